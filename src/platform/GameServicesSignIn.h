#pragma once
// The platform's game-services sign-in: authenticates the local user and then knows their
// platform id and display name. The game reaches it through `Current()` (the Linux stand-in,
// GameServicesSignInStandIn, unless another is installed).
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct SignInUser {
  std::string id;
  std::string name;
};

class GameServicesSignIn {
 public:
  // True on success; `LocalUser()` then holds the user.
  using Callback = std::function<void(bool success)>;

  virtual ~GameServicesSignIn() = default;

  // Default configuration, debug log off, made the active social platform.
  virtual void Initialize() = 0;
  virtual bool IsAuthenticated() const = 0;
  // Empty until authenticated.
  virtual SignInUser LocalUser() const = 0;
  // Asks the platform to authenticate; `onResult` runs later on the main thread, or never when
  // the platform does not answer.
  virtual void Authenticate(Callback onResult) = 0;
  virtual void SignOut() = 0;

  static GameServicesSignIn& Current();
  static std::unique_ptr<GameServicesSignIn> Install(std::unique_ptr<GameServicesSignIn> service);
};

}  // namespace platform
