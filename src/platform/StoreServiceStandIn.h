#pragma once
// Linux stand-in of the purchase framework: no store and no money. It initialises when `Pump`
// runs (the manager calls it each frame), succeeding unless told otherwise, lists the prices it
// was given (none by default: the game shows "..."), records every purchase started and completes
// none; a test can deliver a purchase (`Deliver`) or fail one (`Fail`).
#include <map>
#include <string>
#include <vector>

#include "platform/StoreService.h"

namespace platform {

class StoreServiceStandIn : public StoreService {
 public:
  void Initialize(const std::vector<std::string>& consumableIds, Listener listener) override;
  std::optional<StoreProduct> Product(const std::string& id) const override;
  void StartPurchase(const std::string& id, const std::string& developerPayload) override;

  // Script: whether initialisation succeeds, and the prices listed (id -> price text).
  bool initializeSucceeds = true;
  std::map<std::string, std::string> prices;
  // Answers a waiting initialisation.
  void Pump() override;
  void Deliver(const std::string& productId, const std::string& receipt);
  void Fail(const std::string& productId, const std::string& reason);

  // What it was asked.
  const std::vector<std::string>& Registered() const { return registered_; }
  struct Started {
    std::string id;
    std::string payload;
  };
  const std::vector<Started>& PurchasesStarted() const { return started_; }
  bool IsInitialized() const { return initialized_; }

 private:
  Listener listener_;
  std::vector<std::string> registered_;
  std::vector<Started> started_;
  bool waiting_ = false;
  bool initialized_ = false;
};

}  // namespace platform
