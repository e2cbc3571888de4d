/*
 * Shows one fixed quest, chosen by its metadata number, and pays its reward on a click. Build
 * binds the parts and then activates the widget; each enabling searches the player's quests again
 * and redraws through Init. Unlike a list row, a claim here needs no popup: it pays, saves and
 * redraws by itself.
 */
#include "popups/PopupQuestRewardedItem.h"

#include <vector>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/eDataType.h"
#include "data/records/QuestData.h"
#include "data/spec/QuestMetaData.h"
#include "popups/PopupOpener.h"
#include "popups/PopupQuest.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;

PopupQuestRewardedItem* PopupQuestRewardedItem::Build(Node* parent, const std::string& name, engine::Vector2 position,
                                                      int32_t questID) {
  Node* widget = PopupQuest::BuildDoneWidget(parent, name, position);
  auto* item = widget->AddComponent<PopupQuestRewardedItem>();
  item->questID = questID;
  PopupQuest::BindRow(widget, item->rewardUI, item->titleText, item->progressObj, item->progressText,
                      item->progressSlider, item->getBtnObj);
  item->doneObj = Ref<Node>(widget->FindChild("Done"));
  Ref<PopupQuestRewardedItem> self(item);
  PopupQuest::OnClick(item->getBtnObj.Get(), [self] {
    if (PopupQuestRewardedItem* p = self.Get()) p->OnClickGetReward();
  });
  // Activation comes last because OnEnable searches by questID and Init draws into the bound
  // references, so both must be set by then.
  widget->SetActive(true);
  return item;
}

// Every reference to a part goes through the map so that a copy can draw into its own children.
void PopupQuestRewardedItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(rewardUI);
  map.Remap(titleText);
  map.Remap(progressText);
  map.Remap(progressSlider);
  for (Ref<Node>* r : {&progressObj, &getBtnObj, &doneObj}) map.Remap(*r);
}

QuestData* PopupQuestRewardedItem::Data() const { return PopupQuest::FindQuest(dataId); }

// The search compares questID with the metadata's `qid` but stores the record's own `id`, which is
// what Data looks up. With questID 12, a quest of id 3 whose `qid` is 12 gives dataId 3. The first
// match wins, and the reset to 0 keeps an older match from surviving a failed search.
void PopupQuestRewardedItem::OnEnable() {
  dataId = 0;
  if (const auto* quests = DataManager::QuestList()) {
    for (const QuestData& quest : *quests) {
      if (quest.MetaData() && static_cast<int32_t>(quest.MetaData()->qid) == questID) {
        dataId = quest.id;
        break;
      }
    }
  }
  // A null quest list is not reported, since then nothing could be searched; the warning is for a
  // list that lacks the quest.
  if (dataId == 0 && DataManager::QuestList()) {
    base::Log::Warning("Quest popup: no done-count quest " + std::to_string(questID) + "; its widget stays blank");
  }
  Init();
}

void PopupQuestRewardedItem::Init() {
  const QuestData* data = Data();
  const QuestMetaData* row = data ? data->MetaData() : nullptr;
  // This switches every child on or off together, so it must run before the SetActive calls below,
  // which hide the parts that don't fit the quest's state.
  for (size_t i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->GetChild(i)->SetActive(row != nullptr);
  if (!row) return;
  const RewardData reward(row->reward_type, row->reward_key, row->reward_count);
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&reward);
  PopupStyle::SetText(titleText.Get(), row->GetName());
  const bool done = data->IsDone();
  ScreenKit::SetActive(progressObj.Get(), !done && !data->rewarded);
  if (progressSlider) progressSlider->SetFillAmount(data->Rate());
  PopupStyle::SetText(progressText.Get(), std::to_string(data->cur) + "/" + std::to_string(row->value));
  ScreenKit::SetActive(getBtnObj.Get(), done && !data->rewarded);
  ScreenKit::SetActive(doneObj.Get(), data->rewarded);
}

void PopupQuestRewardedItem::OnClickGetReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  QuestData* data = Data();
  DataManager* manager = DataManager::Instance();
  // Leaves before any payment if the quest is unfinished, already claimed or gone, or if the cell
  // holds no reward; the flag set next makes a repeated click stop here.
  if (!data || !manager || !rewardUI || !rewardUI->Data() || !data->IsDone() || data->rewarded) return;
  data->rewarded = true;
  std::vector<RewardData> list{*rewardUI->Data()};
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  const int32_t mask = manager->SaveRewards(list);
  // Quest is added to the mask because the claim changed a quest record, whatever categories the
  // reward itself touched.
  manager->SaveData(mask | eDataType::Time | eDataType::Quest);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
  Init();
}
