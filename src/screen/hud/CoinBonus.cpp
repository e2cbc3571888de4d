/*
 * Runs one reward bubble as a small timed state machine driven by Update: while hidden it waits
 * and asks CheckShowBody for permission, while shown it drains the gauge and closes the bubble at
 * WAIT_TIME. Both states share accTime, counted up when shown and down when hidden. ShowButton
 * fixes the reward once, and GetCoinBonus later pays that stored figure, so the sum on the label
 * is the sum granted. The next permitted time and the grant count live in TimeData and are saved,
 * so they outlast this component.
 */
#include "screen/hud/CoinBonus.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/InGameManager.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/QuestID.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/eDataType.h"
#include "data/records/RewardData.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/StageMetaData.h"
#include "engine/Engine.h"
#include "popups/PopupManager.h"
#include "popups/PopupReward.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AdMediationManager.h"
#include "server/NetworkManager.h"

namespace {

// a * b, held at the largest int64 instead of overflowing.
int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t out = 0;
  // An overflowing product has no zero factor, so comparing the two signs is enough to pick the
  // limit.
  if (__builtin_mul_overflow(a, b, &out)) return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                                                                       : std::numeric_limits<int64_t>::max();
  return out;
}

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b < 0 ? std::numeric_limits<int64_t>::min()
                                                       : std::numeric_limits<int64_t>::max();
  return out;
}

// Without a DataManager every setting reads as 0, which turns waits and reward parts built from it
// into zero.
int32_t Config(ConfigType type) {
  const DataManager* dm = DataManager::Instance();
  return dm ? dm->GetIntConfig(type) : 0;
}

}  // namespace

// HideBody leaves accTime alone, so a hidden bubble first counts down from the value it had
// reached.
void CoinBonus::Update() {
  if (DataManager::Instance() == nullptr || !DataManager::IsDataLoaded()) return;
  const float dt = GetEngine()->GetClock().DeltaTime();
  if (IsShown()) {
    if (accTime >= WAIT_TIME) {
      HideBody();
    } else {
      accTime += dt;
      // The gauge shows the time left: 30 s into 120 s gives a fill of 0.75.
      if (progress) progress->SetFillAmount(1.0f - accTime / WAIT_TIME);
    }
  } else if (accTime <= 0.0f) {
    CheckShowBody();
    accTime = CHECK_INTERVAL;
  } else {
    accTime -= dt;
  }
}

void CoinBonus::CheckShowBody() {
  if (IsShown()) return;
  TimeData* time = DataManager::Time();
  const UserData* user = DataManager::User();
  if (time == nullptr || user == nullptr || time->coinRCount > MAX_DAILY_COUNT) return;
  const auto* guide = user->guideMission ? user->guideMission->MetaData() : nullptr;
  if (guide == nullptr || static_cast<int32_t>(guide->type) < 10017) return;
  if (InGameManager::BattleMode() == eBattleMode::Intro) return;
  // An ad must be ready (the check starts a load), even for the ad-free purchase.
  AdMediationManager* ads = AdMediationManager::Instance();
  if (ads == nullptr || !ads->CheckRewardBasedVideo()) return;
  const double now = NetworkManager::NowSeconds();
  // The comparison is strict, so an offer needs a moment later than the stored time.
  if (!(time->nextCoinRTime < now)) return;
  // The next wait is written and saved before the bubble opens, so an ignored offer still uses up
  // its term.
  time->nextCoinRTime = std::floor(now) + Config(ConfigType::popcoin_term);
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::Time);
  ShowButton();
}

// The reward must be computed before the label is written, since the label prints the stored
// field.
void CoinBonus::ShowButton() {
  UpdateCoinReward();
  if (coinText) coinText->text = base::Format("{0:n0}", reward);
  if (progress) progress->SetFillAmount(0.0f);
  accTime = 0.0f;
  ScreenKit::SetActive(body.Get(), true);
}

void CoinBonus::UpdateCoinReward() {
  const UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  const StageMetaData* row = user && spec ? spec->GetStageMetaData(user->stage) : nullptr;
  if (row == nullptr) {
    base::Log::Warning("CoinBonus: the player's stage has no row; the bubble offers nothing");
    reward = 0;
    return;
  }
  // For example gold 50, 10 spawns, 5 waves, multiple 2 and default 1234 give 5000 + 1234 = 6234;
  // a roll of 1.1 makes 6857, paid as 6800.
  int64_t base = SaturatingMul(row->gold, row->spawn_cnt);
  base = SaturatingMul(base, row->wave);
  base = SaturatingMul(base, Config(ConfigType::popcoin_multiple));
  base = SaturatingAdd(base, Config(ConfigType::popcoin_default));
  const double r = base::Random::Gameplay().Range(0.9f, 1.2f);
  const double scaled = std::trunc(static_cast<double>(base) * r);
  // 2^63 is not an int64: anything from there on is held at the largest.
  const int64_t whole = scaled >= 9.2233720368547758e18 ? std::numeric_limits<int64_t>::max()
                        : scaled <= -9.2233720368547758e18 ? std::numeric_limits<int64_t>::min()
                                                           : static_cast<int64_t>(scaled);
  // Integer division drops the last two digits, so a result below 100 becomes 0.
  reward = whole / 100 * 100;
}

void CoinBonus::OnClickShowAdd() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  if (DataManager::IsAdFree()) {
    HideBody();
    GetCoinBonus();
    return;
  }
  AdMediationManager* ads = AdMediationManager::Instance();
  // With no advertisement ready the bubble stays up and can be tapped again.
  if (ads == nullptr || !ads->CheckRewardBasedVideo()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST);
    return;
  }
  // The callback may run after this component is gone, so it holds a Ref and checks it instead of
  // using a bare this.
  engine::Ref<CoinBonus> self(this);
  // The bubble goes whatever the outcome; the coins only for a watched ad.
  ads->PlayReward([self](bool isSuccess) {
    CoinBonus* bonus = self.Get();
    if (bonus == nullptr) return;
    bonus->HideBody();
    if (isSuccess) bonus->GetCoinBonus();
  });
}

void CoinBonus::GetCoinBonus() {
  DataManager* dm = DataManager::Instance();
  TimeData* time = DataManager::Time();
  if (dm == nullptr || time == nullptr) return;
  dm->AddCoin(reward);
  PopupManager::Show(ePopupType::Reward);
  if (PopupReward* popup = PopupManager::GetPopup<PopupReward>()) {
    popup->SetData({RewardData(eRewardType::COIN, 0, reward)}, eRewardLocation::NONE);
  }
  if (time->coinRCount < MAX_DAILY_COUNT) {
    // The wait grows with the grants made before this one: count 0 adds nothing, count 3 adds
    // three terms. It must therefore be computed before the increment below.
    time->nextCoinRTime =
        std::floor(NetworkManager::NowSeconds()) + time->coinRCount * Config(ConfigType::popcoin_term);
  }
  time->coinRCount += 1;
  if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::WATCH_AD, 1, false, true);
  // Saved last, so coins, count and quest progress go out together.
  dm->SaveData(eDataType::User | eDataType::Time | eDataType::Quest);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
}

void CoinBonus::HideBody() { ScreenKit::SetActive(body.Get(), false); }

void CoinBonus::RemapRefs(const engine::CloneMap& map) {
  map.Remap(body);
  map.Remap(coinText);
  map.Remap(progress);
}
