/*
 * Connects the game to the platform store: it registers the product ids, answers price queries and
 * turns store events into calls on this component. Start hands over the listener, Update pumps the
 * store, and OnInitialized sets the flag that the price and purchase methods test first. The
 * single slot onPurchaseFinish ties a purchase by string id to its outcome, which PostPurchase or
 * OnPurchaseFailed reports.
 */
#include "server/PurchaseManager.h"

#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "platform/DeploymentSettings.h"
#include "platform/StoreService.h"
#include "popups/PopupManager.h"
#include "popups/ePopupType.h"

void PurchaseManager::Awake() {
  SceneSingleton<PurchaseManager>::Awake();
  plcode = platform::DeploymentSettings::Get("store_payload");
}

void PurchaseManager::Start() {
  // Once the store has reported success, another Start must not register the products and listener
  // again.
  if (storeController) return;
  std::vector<std::string> products;
  // The enumerator names are the store's product ids, so renaming a ProductID changes which
  // product is asked for.
  for (const auto& [id, name] : base::JsonEnumNames<ProductID>::names) products.emplace_back(name);
  // The store keeps the listener, so each callback tests this reference and does nothing once the
  // component is gone.
  engine::Ref<PurchaseManager> self(this);
  platform::StoreService::Listener listener;
  listener.onInitialized = [self](bool success) {
    if (!self) return;
    if (success) {
      self->OnInitialized();
    } else {
      self->OnInitializeFailed("the store did not initialise");
    }
  };
  listener.onPurchase = [self](const std::string& id, const std::string& receipt) {
    if (self) self->ProcessPurchase(id, receipt);
  };
  listener.onPurchaseFailed = [self](const std::string& id, const std::string& reason) {
    if (self) self->OnPurchaseFailed(id, reason);
  };
  platform::StoreService::Current().Initialize(products, std::move(listener));
}

void PurchaseManager::Update() {
  platform::StoreService::Current().Pump();
}

void PurchaseManager::OnInitialized() { storeController = true; }

void PurchaseManager::OnInitializeFailed(const std::string& error) {
  base::Log::Warning("PurchaseManager: " + error + "; prices stay \"...\"");
}

std::string PurchaseManager::GetProductPrice(ProductID id) const { return GetProductPrice(base::EnumName(id)); }

std::string PurchaseManager::GetProductPrice(const std::string& id) const {
  if (!IsInitialized()) return NO_PRICE;
  auto product = platform::StoreService::Current().Product(id);
  // An id the store does not know gives the same placeholder as a store that is not ready.
  return product ? product->localizedPrice : NO_PRICE;
}

void PurchaseManager::BuyItem(ProductID, OnPurchaseFinish) { PopupManager::Show(ePopupType::End, false); }

void PurchaseManager::BuyItem(const std::string& productID, OnPurchaseFinish callback) {
  onPurchaseFinish = std::move(callback);
  BuyProductID(productID);
}

void PurchaseManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) return;
  auto product = platform::StoreService::Current().Product(productId);
  if (!product || !product->availableToPurchase) return;
  platform::StoreService::Current().StartPurchase(productId, plcode);
}

void PurchaseManager::PostPurchase(const std::string& id, const std::string& orderId) {
  // The slot is emptied before the call, so a callback that starts another purchase can fill it
  // without losing the new entry.
  OnPurchaseFinish callback = std::move(onPurchaseFinish);
  onPurchaseFinish = nullptr;
  if (!callback) return;
  // Also a product of the maker's other game, whose ids share one fixed prefix (a setting).
  const std::string sibling = platform::DeploymentSettings::Get(SIBLING_PRODUCT_PREFIX_KEY);
  // With the prefix "ab." the id "ab.gem" matches, but "ab." alone does not, as something must
  // follow. An empty setting has to be ruled out first, because an empty prefix would match every
  // non-empty id.
  const bool siblingProduct = !sibling.empty() && id.size() > sibling.size() && id.compare(0, sibling.size(), sibling) == 0;
  if (base::EnumFromName<ProductID>(id) || siblingProduct) {
    callback(true, orderId);
  } else {
    callback(false, std::string());
  }
}

// The result is the same for every id, and the listener set in Start discards it.
PurchaseManager::PurchaseProcessingResult PurchaseManager::ProcessPurchase(const std::string& productId,
                                                                            const std::string&) {
  base::Log::Info("PurchaseManager: a delivered purchase of " + productId + " is completed without a grant");
  return PurchaseProcessingResult::Complete;
}

void PurchaseManager::OnPurchaseFailed(const std::string&, const std::string&) {
  OnPurchaseFinish callback = std::move(onPurchaseFinish);
  onPurchaseFinish = nullptr;
  if (callback) callback(false, std::string());
}
