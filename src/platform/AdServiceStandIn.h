#pragma once
// Linux stand-in of the advertising SDK. No ad is drawn: a show plays the scripted outcome on the
// next `Pump` (the manager calls it each frame). By default every load succeeds and every ad is
// watched to the end, so rewarded buttons work in play. Scripts: `Completes` (reward, then
// closed), `ClosedEarly` (closed without reward), `NotLoaded` (loads fail, so no ad is ready),
// `FailsToShow` (the show is accepted, then reported failed, with no closed event).
// A show while one is showing is refused. It records the loads and shows asked for.
#include <string>

#include "platform/AdService.h"

namespace platform {

class AdServiceStandIn : public AdService {
 public:
  enum class Outcome { Completes, ClosedEarly, NotLoaded, FailsToShow };
  Outcome outcome = Outcome::Completes;

  void Initialize(std::function<void()> onDone) override;
  void SetRewardedListener(const std::string& unitId, RewardedListener listener) override;
  void LoadRewarded() override;
  bool IsRewardedLoaded() const override { return loaded_; }
  bool ShowRewarded() override;

  // Answers what waits: the initialisation, a load, a showing.
  void Pump() override;

  int Loads() const { return loads_; }
  int Shows() const { return shows_; }
  int RefusedShows() const { return refused_; }
  const std::string& UnitId() const { return unitId_; }

 private:
  std::function<void()> onInitialized_;
  RewardedListener listener_;
  std::string unitId_;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  int loads_ = 0;
  int shows_ = 0;
  int refused_ = 0;
};

}  // namespace platform
