/*
 * Runs a rewarded ad from loading to the caller's answer. Start registers the listeners and loads
 * the first ad once the SDK is ready; PlayReward stores the callback and shows the ad. The SDK's
 * events then meet in shared state: the earned event sets isRewarded, and the closed event frees
 * showing_ and schedules the answer. PlayRewardFor wraps this for buttons that only want to grant
 * something.
 */
#include "server/AdMediationManager.h"

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageID.h"
#include "popups/ToastPop.h"
#include "engine/Engine.h"
#include "platform/AdService.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "server/AttributionManager.h"

bool AdMediationManager::InEditor() { return platform::DeviceInfo::Runtime() == platform::RuntimeKind::Editor; }

void AdMediationManager::Awake() {
  instance = engine::Ref<AdMediationManager>(this);
  adRewarVideodId_ANDROID = platform::DeploymentSettings::Get("ad_unit_rewarded");
  adInterstitialId_ANDROID = platform::DeploymentSettings::Get("ad_unit_interstitial");
  adBannerdId_ANDROID = platform::DeploymentSettings::Get("ad_unit_banner");
}

// The SDK may finish after this component is gone, so its callbacks hold a Ref and test it.
void AdMediationManager::Start() {
  engine::Ref<AdMediationManager> self(this);
  platform::AdService::Current().Initialize([self] {
    AdMediationManager* manager = self.Get();
    if (!manager) return;
    platform::AdService::RewardedListener listener;
    listener.onEarnedReward = [self] {
      if (self) self->isRewarded = true;
    };
    listener.onClosed = [self] {
      if (self) self->OnClosed();
    };
    listener.onFailedToShow = [self] {
      if (self) self->OnFailedToShow();
    };
    platform::AdService::Current().SetRewardedListener(manager->adRewarVideodId_ANDROID, std::move(listener));
    // Must be set before the request below, which returns early while it is false.
    manager->rewardBasedVideo = true;
    manager->RequestRewardBasedVideo();
    manager->isInitialized = false;
  });
}

void AdMediationManager::Update() {
  platform::AdService::Current().Pump();
}

void AdMediationManager::OnDestroy() {
  if (rewardDelay_) {
    if (engine::Engine* engine = GetEngine()) engine->CancelInvoke(rewardDelay_);
  }
  // The SDK's hooks go with the manager.
  if (rewardBasedVideo) platform::AdService::Current().SetRewardedListener(adRewarVideodId_ANDROID, {});
  // Cleared only if it still points here, so a manager that has since taken over stays registered.
  if (instance.Get() == this) instance.Reset();
}

void AdMediationManager::OnApplicationPause(bool paused) {
  if (!paused && rewardBasedVideo) RequestRewardBasedVideo();
}

// A false answer also starts a load, so a later try can succeed.
bool AdMediationManager::CheckRewardBasedVideo() {
  if (IsRwdAdLoaded()) return true;
  RequestRewardBasedVideo();
  return false;
}

bool AdMediationManager::IsRwdAdLoaded() const {
  return InEditor() || (rewardBasedVideo && platform::AdService::Current().IsRewardedLoaded());
}

void AdMediationManager::RequestRewardBasedVideo() {
  if (InEditor() || !rewardBasedVideo || platform::AdService::Current().IsRewardedLoaded()) return;
  platform::AdService::Current().LoadRewarded();
}

void AdMediationManager::PlayReward(RewardCallback onCallback) {
  // Tested before the callback is stored, otherwise the new request would overwrite the one
  // waiting for the showing ad.
  if (showing_) {
    base::Log::Warning("AdMediationManager: an ad is showing already; this request is refused");
    if (onCallback) onCallback(false);
    return;
  }
  OnRewardShowComplete = std::move(onCallback);
  ShowRewardAd();
}

void AdMediationManager::ShowRewardAd() {
  // The editor shows no ad: the callback gets true inside this call, without the delay.
  if (InEditor()) {
    if (OnRewardShowComplete) OnRewardShowComplete(true);
    return;
  }
  if (!IsRwdAdLoaded()) {
    RequestRewardBasedVideo();
    return;
  }
  // Cleared for each show so that a reward from the previous ad cannot count for this one.
  isRewarded = false;
  showing_ = platform::AdService::Current().ShowRewarded();
}

void AdMediationManager::OnClosed() {
  showing_ = false;
  engine::Engine* engine = GetEngine();
  if (!engine) return;
  engine::Ref<AdMediationManager> self(this);
  // Real time: a paused or slowed game still answers the player who watched the ad.
  rewardDelay_ = engine->Invoke(
      REWARD_DELAY_SECONDS,
      [self] {
        AdMediationManager* manager = self.Get();
        if (!manager) return;
        manager->rewardDelay_ = {};
        if (!manager->OnRewardShowComplete) return;
        manager->OnRewardShowComplete(manager->isRewarded);
        AttributionManager::ReportAdRewardComplete();
      },
      engine::TimeMode::Real, engine::Ref<engine::Object>(this));
}

void AdMediationManager::OnFailedToShow() {
  // No closed event follows: the latch opens here, the caller hears "not rewarded" and the next
  // ad is loaded.
  base::Log::Warning("AdMediationManager: the rewarded ad failed to show");
  showing_ = false;
  isRewarded = false;
  // The callback is moved out and the field emptied before the call, so a callback that asks for
  // another ad can store its own without losing it here.
  if (RewardCallback done = std::move(OnRewardShowComplete)) {
    OnRewardShowComplete = nullptr;
    done(false);
  }
  ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST);
  RequestRewardBasedVideo();
}

void AdMediationManager::PlayRewardFor(std::function<void()> grant, bool toastWhenAdFree) {
  if (DataManager::IsAdFree()) {
    if (toastWhenAdFree) {
      ToastPop::Show(LanguageID::MSG_ADS_REMOVE_NOTI);
    }
    if (grant) grant();
    return;
  }
  AdMediationManager* manager = Instance();
  if (!manager || !manager->CheckRewardBasedVideo()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST);
    return;
  }
  // A refused or unrewarded show reaches this lambda as false, and grant is skipped.
  manager->PlayReward([grant](bool isRewarded) {
    if (isRewarded && grant) grant();
  });
}
