/*
 * Draws one quest as a list row and pays its reward when the claim button is clicked. Awake binds
 * the row's parts and its button, SetData records which quest the row shows, and Init redraws it
 * from the record that Data looks up again on each call. A claim marks that record, pays through
 * the data manager, passes the resulting save mask to the popup and ends by having the popup
 * rebuild its list.
 */
#include "popups/PopupQuestItem.h"

#include <vector>

#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/records/QuestData.h"
#include "data/spec/QuestMetaData.h"
#include "engine/Button.h"
#include "popups/PopupQuest.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;
using engine::Text;

// The `true` asks BuildRow for the quest-only parts, which Awake then looks up as "Locked" and
// "Done".
PopupQuestItem* PopupQuestItem::Build(Node* parent, const std::string& name) {
  Node* row = PopupQuest::BuildRow(parent, name, true);
  return row->AddComponent<PopupQuestItem>();
}

void PopupQuestItem::Awake() {
  Node* row = GetNode();
  PopupQuest::BindRow(row, rewardUI, titleText, progressObj, progressText, progressSlider, getBtnObj);
  getBtnDisObj = Ref<Node>(row->FindChild("Locked"));
  doneObj = Ref<Node>(row->FindChild("Done"));
  guideObj = Ref<Node>(getBtnObj ? getBtnObj->FindChild("Guide") : nullptr);
  // The listener holds a Ref, not a bare `this`, and tests it on each click, so a click that
  // outlives the row does nothing.
  Ref<PopupQuestItem> self(this);
  PopupQuest::OnClick(getBtnObj.Get(), [self] {
    if (PopupQuestItem* p = self.Get()) p->OnClickGetReward();
  });
}

// A copied row must point at its own parts, so a new reference member needs a line here too;
// dataId is a plain number and needs none.
void PopupQuestItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(rewardUI);
  map.Remap(titleText);
  map.Remap(progressText);
  map.Remap(progressSlider);
  for (Ref<Node>* r : {&progressObj, &getBtnObj, &getBtnDisObj, &doneObj, &guideObj}) map.Remap(*r);
  map.Remap(parent);
}

QuestData* PopupQuestItem::Data() const { return PopupQuest::FindQuest(dataId); }

// Only the id is kept from `_data`: a claim has to set `rewarded` on the player's own record, not
// on an entry of a sorted copy.
void PopupQuestItem::SetData(PopupQuest* _parent, const QuestData& _data) {
  parent = Ref<PopupQuest>(_parent);
  dataId = _data.id;
  Init();
}

void PopupQuestItem::Init() {
  const QuestData* data = Data();
  const QuestMetaData* row = data ? data->MetaData() : nullptr;
  // With no quest or no metadata the row keeps whatever it showed before.
  if (!row) return;
  const RewardData reward(row->reward_type, row->reward_key, row->reward_count);
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&reward);
  PopupStyle::SetText(titleText.Get(), row->GetName());
  // The two flags give three states: unfinished shows progress and the greyed button, finished
  // shows the claim button, and claimed shows the mark alone of these. `rewarded` overrides
  // `done`.
  const bool done = data->IsDone();
  ScreenKit::SetActive(progressObj.Get(), !done && !data->rewarded);
  ScreenKit::SetActive(getBtnDisObj.Get(), !done && !data->rewarded);
  ScreenKit::SetActive(getBtnObj.Get(), done && !data->rewarded);
  ScreenKit::SetActive(doneObj.Get(), data->rewarded);
  if (progressSlider) progressSlider->SetFillAmount(data->Rate());
  PopupStyle::SetText(progressText.Get(), std::to_string(data->cur) + "/" + std::to_string(row->value));
  ScreenKit::SetActive(guideObj.Get(), done && !data->rewarded &&
                                           DataManager::IsGuideMission(GuideMissionType::GET_QUEST_REWARD, true));
}

void PopupQuestItem::OnClickGetReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  QuestData* data = Data();
  DataManager* manager = DataManager::Instance();
  PopupQuest* popup = parent.Get();
  // The amount paid is read from the reward cell, so a row whose cell was never filled cannot pay.
  // The `rewarded` test stops a second click from paying again.
  if (!data || !manager || !rewardUI || !rewardUI->Data() || !data->IsDone() || data->rewarded) return;
  if (popup && !popup->TakesInput()) return;
  data->rewarded = true;
  std::vector<RewardData> list{*rewardUI->Data()};
  PopupQuest::ShowRewardToast(list.front());
  const int32_t mask = manager->SaveRewards(list);
  if (popup) popup->SetNeedSave(mask);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (MissionManager* missions = MissionManager::Instance()) missions->ReportMission(GuideMissionType::GET_QUEST_REWARD, 1);
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
  Init();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_reward);
  // The rebuild re-binds the list's rows (this one included, destroyed at the end of the frame).
  if (popup) {
    popup->Init();
    popup->UpdateRedDot();
  }
}
