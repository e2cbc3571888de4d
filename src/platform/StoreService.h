#pragma once
// The app stores' in-app purchase framework: initialised with the consumable products, it lists
// their localised prices, starts purchases with a developer payload and hands over the purchases
// it delivers. Answers come later, on the main thread. The game reaches it through `Current()`
// (StoreServiceStandIn unless another is installed).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
  std::string id;
  std::string localizedPrice;  // as the store shows it ("₩1,200")
  std::string isoCurrencyCode;
  bool availableToPurchase = true;
};

class StoreService {
 public:
  struct Listener {
    std::function<void(bool success)> onInitialized;
    // A purchase the store delivers (also one pending from an earlier run): product id, receipt.
    std::function<void(const std::string& productId, const std::string& receipt)> onPurchase;
    std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
  };
  virtual ~StoreService() = default;
  virtual void Initialize(const std::vector<std::string>& consumableIds, Listener listener) = 0;
  // None before initialisation or for a product the store does not list.
  virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
  virtual void StartPurchase(const std::string& id, const std::string& developerPayload) = 0;

  // Delivers what waits for the main thread; the manager calls it once per frame.
  virtual void Pump() {}

  static StoreService& Current();
  static std::unique_ptr<StoreService> Install(std::unique_ptr<StoreService> service);
};

}  // namespace platform
