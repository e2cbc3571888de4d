#pragma once
// The store, in the game's end-of-service state: every product is registered with the purchase
// framework so the shop can show its localised price, but a buy button only opens the
// end-of-service notice. The framework's purchase path stays wired (a purchase start carries the
// developer payload of the deployment settings) and a purchase it delivers is completed without
// a grant.
#include <functional>
#include <string>

#include "data/ProductID.h"
#include "data/SceneSingleton.h"

class PurchaseManager : public SceneSingleton<PurchaseManager> {
  ENGINE_COMPONENT(PurchaseManager)

 public:
  using OnPurchaseFinish = std::function<void(bool isSuccess, const std::string& orderId)>;
  static constexpr const char* NO_PRICE = "...";
  // Framework result of ProcessPurchase: the purchase is complete.
  enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

  bool storeController = false;  // the framework reported initialisation
  std::string plcode;            // developer payload (deployment settings)
  OnPurchaseFinish onPurchaseFinish;

  bool IsLoaded() const { return IsInitialized(); }
  bool IsInitialized() const { return storeController; }
  std::string GetProductPrice(ProductID id) const;
  std::string GetProductPrice(const std::string& id) const;
  // The shop's buy buttons: opens the end-of-service notice; `onPurchaseFinish` is never called.
  void BuyItem(ProductID productID, OnPurchaseFinish onPurchaseFinish);
  void BuyItem(const std::string& productID, OnPurchaseFinish onPurchaseFinish);
  void BuyProductID(const std::string& productId);
  void RestorePurchases() {}
  // The deployment setting with the product-id prefix of the maker's other game.
  static constexpr const char* SIBLING_PRODUCT_PREFIX_KEY = "store_sibling_product_prefix";
  void PostPurchase(const std::string& id, const std::string& orderId);

  // Store-listener operations.
  virtual void OnInitializeFailed(const std::string& error);
  virtual PurchaseProcessingResult ProcessPurchase(const std::string& productId, const std::string& receipt);
  virtual void OnPurchaseFailed(const std::string& productId, const std::string& failureReason);
  virtual void OnInitialized();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
