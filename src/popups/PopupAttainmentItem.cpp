/*
 * Builds one step row of a stage package, shows its state and pays its jewels once. The row works
 * on its own copy of the step, while the player's time record holds the entry that counts;
 * InitData copies the rewarded flag from that entry before drawing. A click leads to GetReward,
 * which checks everything again, marks the record, pays, saves and then calls InitData, so the new
 * flag reaches the copy and the widgets. Whether the package is bought is asked of the parent
 * popup, so SetData sets the parent before it draws.
 */
#include "popups/PopupAttainmentItem.h"

#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RewardManager.h"
#include "data/eDataType.h"
#include "data/records/TimeData.h"
#include "data/spec/PackAttainmentMetaData.h"
#include "engine/Button.h"
#include "popups/PopupOpener.h"
#include "popups/PopupPackageStage.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "screen/cards/RewardUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

PopupAttainmentItem* PopupAttainmentItem::Build(engine::Node* parent, const std::string& name, engine::Vector2 size,
                                                bool withTitle) {
  engine::Node* row = PopupWidgets::CreateRow(parent, name, size);
  auto* item = row->AddComponent<PopupAttainmentItem>();
  // Horizontal positions are offsets from the row's middle. For a 600 by 100 row, half is 300 and
  // cell is 86, so an untitled row puts the cell at -300 + 43 + 20 = -237.
  const float half = size.x / 2;
  const float cell = size.y - 14;
  if (withTitle) {
    item->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
        row, "Title", {-half + 150, 0}, {260, 50}, 28.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  }
  // The cell shows the amount itself: the row has no amount label of its own.
  item->rewardUI =
      engine::Ref<RewardUI>(RewardUI::Build(row, "Reward", {withTitle ? 40.0f : -half + cell / 2 + 20, 0}, cell));
  engine::Button* receive =
      PopupStyle::CreateButton(row, "Receive", {half - 90, 0}, {150, size.y - 16}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(receive), LanguageID::COMMON_RECEIVE);
  PopupStyle::ButtonLabel(receive)->fontSize = 24.0f;
  item->goReceive = engine::Ref<engine::Node>(receive->GetNode());
  // Both marks take the same place and size as the receive button, so InitData has to switch them
  // to match the state. The member pointer tells the loop which handle to fill.
  const struct {
    const char* name;
    LanguageID label;
    engine::Ref<engine::Node> PopupAttainmentItem::*field;
  } marks[] = {
      {"ReceiveDone", LanguageID::COMMON_RECEIVED, &PopupAttainmentItem::goReceiveDone},
      {"NotReceive", LanguageID::COMMON_NOT_RECEIVED, &PopupAttainmentItem::goNotReceive},
  };
  for (const auto& mark : marks) {
    engine::Node* node = PopupStyle::CreateInset(row, mark.name, {half - 90, 0}, {150, size.y - 16});
    PopupStyle::SetText(PopupStyle::CreateLabel(node, "Label", {0, 0}, {140, size.y - 20}, 22.0f,
                                                PopupStyle::kHintText, engine::TextAnchor::MiddleCenter),
                        mark.label);
    item->*mark.field = engine::Ref<engine::Node>(node);
  }
  engine::Ref<PopupAttainmentItem> self(item);
  receive->onClick.Add([self] {
    if (PopupAttainmentItem* p = self.Get()) p->OnClickReceive();
  });
  return item;
}

void PopupAttainmentItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textTitle);
  map.Remap(textAmount);
  map.Remap(rewardUI);
  for (auto* ref : {&goReceive, &goReceiveDone, &goNotReceive}) map.Remap(*ref);
  map.Remap(parent);
}

void PopupAttainmentItem::SetData(const AttainmentPackage& _packData, PopupPackageStage* _parent) {
  packData = _packData;
  packData.UpdateData();
  parent = engine::Ref<PopupPackageStage>(_parent);
  InitData();
}

// Finds the entry by id and returns a pointer into the time record's list, so changes made through
// it reach the saved data. Fetch it anew for each use instead of keeping it, as a change to the
// list could leave it dangling.
AttainmentPackage* PopupAttainmentItem::Record() const {
  TimeData* time = DataManager::Time();
  if (!time) return nullptr;
  for (AttainmentPackage& pack : time->listAttainmentPack) {
    if (pack.id == packData.id) return &pack;
  }
  return nullptr;
}

// Without a parent popup the answer is false, so such a row shows as not received and cannot pay.
bool PopupAttainmentItem::IsBought() const {
  const PopupPackageStage* popup = parent.Get();
  return popup && popup->IsBought();
}

void PopupAttainmentItem::InitData() {
  const PackAttainmentMetaData* row = packData.MetaData();
  if (!row) {
    base::Log::Warning("Stage package: step " + std::to_string(packData.id) + " names no row");
    GetNode()->SetActive(false);
    return;
  }
  // Without a matching record the copy keeps the flag it already has.
  if (const AttainmentPackage* record = Record()) packData.rewarded = record->rewarded;
  const bool bought = IsBought();
  const UserData* user = DataManager::User();
  // Without user data the stage counts as 0, which leaves steps from 0 upwards not receivable.
  const int32_t stage = user ? user->stage : 0;
  if (textTitle) {
    PopupStyle::SetText(textTitle.Get(),
                        base::Format("{0} {1}", LanguageManager::Text(LanguageID::COMMON_STAGE), row->attainment));
  }
  if (RewardUI* cell = rewardUI.Get()) {
    const RewardData reward(eRewardType::JEWEL, 0, row->reward_amount);
    cell->SetData(&reward);
  }
  if (textAmount) PopupStyle::SetText(textAmount.Get(), base::Format("x{0}", row->reward_amount));
  // The comparison is strict, because the step's stage must be passed and not just reached: a step
  // for stage 20 is refused at stage 20 and opens at 21.
  const bool receivable = bought && !packData.rewarded && row->attainment < stage;
  if (goNotReceive) goNotReceive->SetActive(!bought || row->attainment >= stage);
  if (goReceiveDone) goReceiveDone->SetActive(bought && packData.rewarded);
  if (goReceive) goReceive->SetActive(receivable);
}

void PopupAttainmentItem::GetReward() {
  const PackAttainmentMetaData* row = packData.MetaData();
  AttainmentPackage* record = Record();
  const UserData* user = DataManager::User();
  RewardManager* rewards = RewardManager::Instance();
  DataManager* data = DataManager::Instance();
  // A button left on screen pays only what is receivable now.
  if (!row || !record || !user || !rewards || !data || record->rewarded || !IsBought() ||
      row->attainment >= user->stage) {
    // Redrawing here brings a row whose state has changed since it was last drawn up to date.
    InitData();
    return;
  }
  // Marked before anything is shown or paid, so a further call finds the step already rewarded and
  // stops at the check above.
  record->rewarded = true;
  std::vector<RewardData> list{RewardData(eRewardType::JEWEL, 0, row->reward_amount)};
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  rewards->SaveRewards(list);
  // Saved only after both the flag and the jewels are in place, and for both data types together,
  // so the stored step and the stored balance agree.
  data->SaveData(eDataType::User | eDataType::Time);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  InitData();
}
