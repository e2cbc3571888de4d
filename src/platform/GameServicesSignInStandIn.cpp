/*
 * Plays a sign-in from its settings: ParseSettings turns a text into them, and Authenticate queues
 * the answer through MainThreadPost. An accepted user is stored when the queued answer runs, so
 * IsAuthenticated does not change before then.
 */
#include "platform/GameServicesSignInStandIn.h"

#include "base/Log.h"
#include "platform/DeviceInfo.h"
#include "platform/MainThreadPost.h"
#include "platform/ServiceSlot.h"

namespace platform {

GameServicesSignIn& GameServicesSignIn::Current() {
  return ServiceSlot<GameServicesSignIn, GameServicesSignInStandIn>::Get();
}

std::unique_ptr<GameServicesSignIn> GameServicesSignIn::Install(
    std::unique_ptr<GameServicesSignIn> service) {
  return ServiceSlot<GameServicesSignIn, GameServicesSignInStandIn>::Install(std::move(service));
}

// "accept:42:Ann:B" gives id "42" and name "Ann:B", since the first colon ends the id; "accept:42"
// keeps the default name, and "accept:" is rejected for its empty id.
std::optional<GameServicesSignInStandIn::Settings> GameServicesSignInStandIn::ParseSettings(
    std::string_view text) {
  Settings settings;
  if (text == "refuse") {
    settings.answer = Answer::Refuse;
    return settings;
  }
  if (text == "silent") {
    settings.answer = Answer::Silent;
    return settings;
  }
  if (text == "accept") return settings;
  constexpr std::string_view prefix = "accept:";
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = text.substr(prefix.size());
  size_t colon = rest.find(':');
  settings.playerId = std::string(rest.substr(0, colon));
  if (colon != std::string_view::npos) settings.playerName = std::string(rest.substr(colon + 1));
  if (settings.playerId.empty()) return std::nullopt;
  return settings;
}

void GameServicesSignInStandIn::Authenticate(Callback onResult) {
  ++authenticateCount_;
  switch (settings_.answer) {
    case Answer::Silent:
      base::Log::Info("game services (stand-in): sign-in left unanswered");
      return;
    case Answer::Refuse:
      // This answer touches no member, so it needs no check that the service still exists.
      MainThreadPost::After(settings_.delaySeconds, [onResult = std::move(onResult)] {
        base::Log::Info("game services (stand-in): sign-in refused");
        if (onResult) onResult(false);
      });
      return;
    case Answer::Accept:
      break;
  }
  // The user is fixed here, so settings changed during the delay do not alter this answer.
  SignInUser user{settings_.playerId, settings_.playerName};
  if (user.id.empty()) user.id = "pc-" + DeviceInfo::DeviceId();
  // A weak pointer keeps nothing alive: alive_ dies with the service, and the expired pointer then
  // stops the queued answer from using this.
  std::weak_ptr<int> alive = alive_;
  MainThreadPost::After(settings_.delaySeconds, [this, alive, user = std::move(user),
                                                 onResult = std::move(onResult)] {
    if (alive.expired()) return;  // replaced and destroyed meanwhile
    // Stored before onResult so that the callback finds LocalUser filled.
    user_ = user;
    base::Log::Info("game services (stand-in): signed in as " + user.id);
    if (onResult) onResult(true);
  });
}

}  // namespace platform
