#pragma once
// Rewarded video ads: initialises the advertising SDK, keeps one rewarded ad loaded, shows it on
// request and tells the caller, a tenth of a second of real time after the ad closed, whether the
// player earned the reward (and reports the completed ad to the attribution service). A show
// asked for while one is showing is refused: its callback gets false at once and the showing
// ad's caller keeps its callback. The interstitial and banner units are kept as settings only:
// nothing in the game shows them.
//
// Callers' contract (every rewarded button): an ad-free account is granted at once without an
// ad; else `CheckRewardBasedVideo()` false shows the toast MSG_NOT_ENOUGH_ADS_REQUEST; else
// `PlayReward`, granting only on true.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Ref.h"

class AdMediationManager : public engine::Component {
  ENGINE_COMPONENT(AdMediationManager)

 public:
  using RewardCallback = std::function<void(bool isRewarded)>;
  static constexpr float REWARD_DELAY_SECONDS = 0.1f;

  std::string adRewarVideodId_ANDROID;
  std::string adInterstitialId_ANDROID;
  std::string adBannerdId_ANDROID;
  std::string adRewarVideodId_IOS = "rewarded_id_ios";
  std::string adInterstitialId_IOS = "interstitial_id_ios";
  std::string adBannerdId_IOS = "banner_id_ios";
  bool rewardBasedVideo = false;  // the SDK's initialisation made the rewarded ad
  RewardCallback OnRewardShowComplete;
  bool isInitialized = false;
  bool isRewarded = false;

  static AdMediationManager* Instance() { return instance.Get(); }

  bool CheckRewardBasedVideo();
  bool IsRwdAdLoaded() const;
  void RequestRewardBasedVideo();
  void PlayReward(RewardCallback onCallback);
  void ShowRewardAd();
  const std::string& AdRewarVideodId() const { return adRewarVideodId_ANDROID; }
  const std::string& AdInterstitialId() const { return adInterstitialId_ANDROID; }
  const std::string& AdBannerdId() const { return adBannerdId_ANDROID; }
  bool IsShowing() const { return showing_; }

  // The rewarded-button contract in one place: an ad-free account gets `grant` at once (after the
  // toast MSG_ADS_REMOVE_NOTI when `toastWhenAdFree`); without a ready ad the toast
  // MSG_NOT_ENOUGH_ADS_REQUEST shows and a load starts; else the ad plays and `grant` runs only
  // when the player earned the reward. A button's own limits are checked before.
  static void PlayRewardFor(std::function<void()> grant, bool toastWhenAdFree = false);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnClosed();
  // An accepted show that the SDK could not play.
  void OnFailedToShow();
  static bool InEditor();

  static inline engine::Ref<AdMediationManager> instance;
  bool showing_ = false;
  engine::DelayedCall rewardDelay_;
};
