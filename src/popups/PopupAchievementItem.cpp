/*
 * Fills one achievement row and pays out its claim. SetData keeps the achievement's id, the popup
 * and a refresh callback, then Init looks the record up by that id and draws it. A click checks
 * the record again, works out the amount, takes the paid progress off the count, raises the level,
 * saves the reward, redraws the row and finally calls the refresh callback. Init has to run before
 * a click can pay, because the click copies the reward that Init put in the cell.
 */
#include "popups/PopupAchievementItem.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/records/AchievementData.h"
#include "data/spec/AchievementMetaData.h"
#include "popups/PopupQuest.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Ref;

PopupAchievementItem* PopupAchievementItem::Build(Node* parent, const std::string& name) {
  Node* row = PopupQuest::BuildRow(parent, name, false);
  return row->AddComponent<PopupAchievementItem>();
}

void PopupAchievementItem::Awake() {
  Node* row = GetNode();
  PopupQuest::BindRow(row, rewardUI, titleText, progressObj, progressText, progressSlider, getBtnObj);
  guideObj = Ref<Node>(getBtnObj ? getBtnObj->FindChild("Guide") : nullptr);
  // The handler captures a handle instead of `this`, so a click that arrives after the row is gone
  // does nothing.
  Ref<PopupAchievementItem> self(this);
  PopupQuest::OnClick(getBtnObj.Get(), [self] {
    if (PopupAchievementItem* p = self.Get()) p->OnClickGetReward();
  });
}

void PopupAchievementItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(rewardUI);
  map.Remap(titleText);
  map.Remap(descText);
  map.Remap(progressText);
  map.Remap(progressSlider);
  for (Ref<Node>* r : {&progressObj, &getBtnObj, &guideObj}) map.Remap(*r);
  map.Remap(parent);
}

AchievementData* PopupAchievementItem::Data() const { return PopupQuest::FindAchievement(dataId); }

// A record without a table row is refused too, so after a true result MetaData() can be used
// unchecked and its value can serve as a divisor.
bool PopupAchievementItem::IsUsable(const AchievementData& data) {
  const AchievementMetaData* row = data.MetaData();
  if (row && row->value > 0) return true;
  base::Log::Warning("Quest popup: achievement " + std::to_string(data.id) +
                     (row ? " has no positive target" : " has no table row") + "; its row stays blank");
  return false;
}

void PopupAchievementItem::SetData(PopupQuest* _parent, const AchievementData& _data,
                                   std::function<void(bool)> _onRefresh) {
  parent = Ref<PopupQuest>(_parent);
  dataId = _data.id;
  // The click handler calls a copy of this callback, because the refresh can lead back here and
  // replace the member while it is still running.
  onRefresh = std::move(_onRefresh);
  Init();
}

void PopupAchievementItem::Init() {
  const AchievementData* data = Data();
  const bool usable = data && IsUsable(*data);
  // This switches every child, the claim button and the guide arrow included, so their own state
  // has to be set after it.
  for (size_t i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->GetChild(i)->SetActive(usable);
  if (!usable) return;
  const AchievementMetaData* row = data->MetaData();
  const RewardData reward(row->reward_type, row->reward_key, row->reward_count);
  // The plain table reward stays in the cell at the top level; below it, the amount of the next
  // claim replaces it.
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&reward);
  PopupStyle::SetText(titleText.Get(),
                      "<color=#FF9B00>Lv. " + std::to_string(data->lv) + " </color> " + row->GetName());
  const bool top = data->IsMaxLvel();
  if (top) {
    if (progressSlider) progressSlider->SetFillAmount(0.0f);
    PopupStyle::SetText(progressText.Get(), LanguageID::COMMON_MAX_LEVEL);
  } else {
    rewardCount = GetRewardCount();
    if (progressSlider) progressSlider->SetFillAmount(data->Rate());
    PopupStyle::SetText(progressText.Get(), std::to_string(data->cur) + "/" + std::to_string(data->Max()));
    if (RewardUI* cell = rewardUI.Get()) {
      RewardData amount = reward;
      amount.count = base::Decimal(int64_t{rewardCount});
      cell->SetData(&amount);
    }
  }
  // A top-level achievement offers no claim, whatever its count.
  const bool claimable = data->IsDone() && !top;
  ScreenKit::SetActive(getBtnObj.Get(), claimable);
  const MissionManager* missions = MissionManager::Instance();
  ScreenKit::SetActive(guideObj.Get(),
                       claimable && missions && missions->CurGuideMission == GuideMissionType::GET_QUEST_REWARD);
}

int32_t PopupAchievementItem::GetRewardCount() const {
  const AchievementData* data = Data();
  const AchievementMetaData* row = data ? data->MetaData() : nullptr;
  if (!row || row->value <= 0) return 0;
  if (data->cur <= row->value) return row->reward_count;
  // Only whole multiples of the target pay: with a count of 25, a target of 10 and a reward of 3,
  // times is 2 and the amount 6.
  const double times = std::floor(static_cast<double>(data->cur) / static_cast<double>(row->value));
  const double amount = times * static_cast<double>(row->reward_count);
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // The cap comes before the cast, since converting a double beyond the int32_t range is
  // undefined.
  return static_cast<int32_t>(std::min(amount, kMax));
}

void PopupAchievementItem::OnClickGetReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  AchievementData* data = Data();
  DataManager* manager = DataManager::Instance();
  PopupQuest* popup = parent.Get();
  if (!data || !manager || !rewardUI || !rewardUI->Data() || !IsUsable(*data)) return;
  if (!data->CanClaim()) return;
  if (popup && !popup->TakesInput()) return;
  const AchievementMetaData* row = data->MetaData();
  // Taken before the count is reduced, as both the amount and times depend on the full count.
  rewardCount = GetRewardCount();
  const auto times = static_cast<int64_t>(std::floor(static_cast<double>(data->cur) / static_cast<double>(row->value)));
  // The remainder carries over to the next level: 25 against a target of 10 leaves 5. The level
  // rises by one however many multiples were paid.
  data->cur -= times * row->value;
  data->lv += 1;
  RewardData reward = *rewardUI->Data();
  reward.count = base::Decimal(int64_t{rewardCount});
  PopupQuest::ShowRewardToast(reward);
  std::vector<RewardData> list{reward};
  // The mask returned here goes to the popup, which collects what to save.
  const int32_t mask = manager->SaveRewards(list);
  if (popup) popup->SetNeedSave(mask);
  if (MissionManager* missions = MissionManager::Instance()) missions->ReportMission(GuideMissionType::GET_QUEST_REWARD, 1);
  Init();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_reward);
  // Last: the rebuild re-binds the rows (this one among them).
  if (std::function<void(bool)> refresh = onRefresh) refresh(true);
}
