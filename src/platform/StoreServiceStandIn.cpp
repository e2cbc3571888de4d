/*
 * Plays the store's side of the purchase interface from values a test sets. `Initialize` only
 * keeps the product ids and the listener; the next `Pump` settles the result and reports it, and
 * until then `Product` finds nothing. Purchases are just recorded, and the listener hears of one
 * only through `Deliver` or `Fail`.
 */
#include "platform/StoreServiceStandIn.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

StoreService& StoreService::Current() { return ServiceSlot<StoreService, StoreServiceStandIn>::Get(); }

std::unique_ptr<StoreService> StoreService::Install(std::unique_ptr<StoreService> service) {
  return ServiceSlot<StoreService, StoreServiceStandIn>::Install(std::move(service));
}

void StoreServiceStandIn::Initialize(const std::vector<std::string>& consumableIds, Listener listener) {
  registered_ = consumableIds;
  listener_ = std::move(listener);
  waiting_ = true;
}

void StoreServiceStandIn::Pump() {
  if (!waiting_) return;
  // Cleared before answering, so one `Initialize` gets one answer however often `Pump` runs.
  waiting_ = false;
  initialized_ = initializeSucceeds;
  base::Log::Info(std::string("store (stand-in): ") + (initialized_ ? "initialised" : "initialisation failed"));
  if (listener_.onInitialized) listener_.onInitialized(initialized_);
}

std::optional<StoreProduct> StoreServiceStandIn::Product(const std::string& id) const {
  // A product needs both a registration and a price: an id in `prices` that was never registered
  // is not listed, nor is a registered id without a price.
  if (!initialized_ || std::find(registered_.begin(), registered_.end(), id) == registered_.end()) return std::nullopt;
  auto it = prices.find(id);
  if (it == prices.end()) return std::nullopt;
  return StoreProduct{id, it->second, "USD", true};
}

void StoreServiceStandIn::StartPurchase(const std::string& id, const std::string& developerPayload) {
  base::Log::Info("store (stand-in): purchase of " + id + " started; nothing is bought here");
  started_.push_back({id, developerPayload});
}

// Does not check initialisation or registration, so a test can also deliver an unknown product.
void StoreServiceStandIn::Deliver(const std::string& productId, const std::string& receipt) {
  if (listener_.onPurchase) listener_.onPurchase(productId, receipt);
}

void StoreServiceStandIn::Fail(const std::string& productId, const std::string& reason) {
  if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, reason);
}

}  // namespace platform
