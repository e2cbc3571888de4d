/*
 * Builds the mission popup and fills it from a MissionData. Build creates the fixed parts once:
 * title, map, step markers, reward labels and two buttons. SetData then stores a copy of the data
 * and InitData writes it into those parts, so until SetData is called the popup has no stage to
 * show. Start checks the scrolls, enters the battle and closes the popup.
 */
#include "popups/PopupMission.h"

#include <string>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/spec/MissionMetaData.h"
#include "engine/Button.h"
#include "engine/SpriteLibrary.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Ref;
using engine::TextAnchor;

namespace {

constexpr int kMapCount = 20;

// Places an icon and its amount as a pair around x: with x = -140 the icon goes to -200 and the
// label to -105. Returns the label, whose text InitData fills in.
Ref<engine::Text> Reward(engine::Node* panel, const char* name, const char* icon, float x, float y) {
  PopupStyle::CreateIcon(panel, std::string(name) + "Icon", icon, {x - 60, y}, {44, 44});
  return Ref<engine::Text>(
      PopupStyle::CreateLabel(panel, name, {x + 35, y}, {140, 44}, 30, PopupStyle::kBodyText, TextAnchor::MiddleLeft));
}

}  // namespace

PopupBase* PopupMission::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Mission", {660, 1000});
  auto* popup = panel->AddComponent<PopupMission>();
  popup->InitPopup(ePopupType::Mission, eAnimType::Bubble);
  // Gets no real text here, because the title is the stage's name and InitData sets it.
  popup->textTitle = Ref<engine::Text>(PopupStyle::CreateTitleBar(panel, LanguageID{}));
  engine::Node* map = engine::UiBuilder::CreateRect(panel, "Map", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {600, 340});
  popup->imageBg = Ref<engine::Image>(map->AddComponent<engine::Image>());
  auto& library = engine::SpriteLibrary::Instance();
  for (int i = 1; i <= kMapCount; ++i) {
    // Sprite names count from 1 but the list from 0, so map n is found at index n - 1.
    popup->listMapSprite.push_back(library.Get("popup", "mission_map_" + std::to_string(i)));
  }
  Ref<PopupMission> self(popup);
  for (int i = 0; i < MissionData::MISSION_MAX_STAGE; ++i) {
    // Five steps to a row, 116 apart and centred on 0: step 0 is at x = -232 and step 4 at 232.
    // Step 7 is in the second row at x = 0, y = -100.
    const engine::Vector2 position{-232.0f + 116.0f * static_cast<float>(i % 5), i < 5 ? 10.0f : -100.0f};
    PopupMissionItem* item = PopupMissionItem::Build(panel, "Step" + std::to_string(i), position, i);
    engine::Button* button = item->GetNode()->AddComponent<engine::Button>();
    // The index is captured by value and the popup through a Ref, so a click that outlives the
    // popup does nothing.
    button->onClick.Add([self, i] {
      if (PopupMission* p = self.Get()) p->OnClickMission(i);
    });
    // The position in listItem is the step index that InitData passes to Show, so the order of
    // adding matters.
    popup->listItem.emplace_back(item);
  }
  popup->textJewelReward = Reward(panel, "JewelReward", "reward_jewel", -140, -200);
  popup->textStoneReward = Reward(panel, "StoneReward", "reward_stone", 140, -200);
  popup->textScroll = Reward(panel, "Scroll", "reward_scroll", 140, -290);
  engine::Button* start =
      PopupStyle::CreateButton(panel, "Start", {-140, -410}, {250, 100}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(start), LanguageID::COMMON_START);
  start->onClick.Add([self] {
    if (PopupMission* p = self.Get()) p->OnClickMissionStart();
  });
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {140, -410}, {250, 100}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupMission* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupMission::SetData(const MissionData& _data) {
  data = _data;
  InitData();
}

void PopupMission::InitData() {
  const MissionMetaData* row = data.MetaData();
  // A stage without a meta row gets an empty title instead of the name left from the last data.
  PopupStyle::SetText(textTitle.Get(), row ? row->GetName() : std::string());
  PopupStyle::SetText(textScroll.Get(), base::Format("{0}", DataManager::Scroll()));
  PopupStyle::SetText(textJewelReward.Get(), base::Format("{0:n0}", data.JewelReward()));
  PopupStyle::SetText(textStoneReward.Get(), base::Format("{0:n0}", data.StoneReward()));
  // Stage 3 uses listMapSprite[2]. For a stage below 1 or beyond the loaded maps, the picture
  // stays as it was.
  if (imageBg && data.stageId >= 1 && static_cast<size_t>(data.stageId) <= listMapSprite.size()) {
    imageBg->sprite = listMapSprite[static_cast<size_t>(data.stageId) - 1];
  }
  for (size_t i = 0; i < listItem.size(); ++i) {
    if (PopupMissionItem* item = listItem[i].Get()) item->Show(data, static_cast<int>(i));
  }
}

void PopupMission::OnClickMission(int idx) {
  // Both numbers count from 0. Cleared steps and those still to come ignore the press; the current
  // one just clicks, as the battle is entered through Start.
  if (idx != data.progress) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupMission::OnClickMissionStart() {
  // Leaves at once, without even a click sound, while the popup takes no input, so a repeated
  // press does not enter the battle twice.
  if (!TakesInput()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // Only checks that a scroll is there and takes none away. The popup stays open behind the toast.
  if (DataManager::Scroll() <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_SCROLL);
    return;
  }
  InGameManager::EnterBattle(eBattleMode::Mission);
  PopupManager::Hide(ePopupType::Mission);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::None);
}
