/*
 * Shows one mission stage as running, cleared or still locked, and opens its popup when it is the
 * running one. The row keeps only the stage id and looks the mission up in DataManager on each
 * refresh and click, so it works with the current progress and not with a copy.
 */
#include "screen/dungeon/LobbyMissionItem.h"

#include <vector>

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/spec/MissionMetaData.h"
#include "engine/Button.h"
#include "popups/PopupManager.h"
#include "popups/PopupMission.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Ref;

LobbyMissionItem* LobbyMissionItem::Build(Node* parent, const std::string& name, engine::Vector2 position) {
  Node* root = ScreenKit::Rect(parent, name, position, {330, 100});
  auto* item = root->AddComponent<LobbyMissionItem>();
  item->goActive = Ref<Node>(ScreenKit::Plate(root, "Active", {}, {330, 100}, ScreenKit::kGold)->GetNode());
  engine::Button* button = ScreenKit::Button(root, "Button", {}, {320, 90}, ScreenKit::kButton, "", LanguageID{});
  button->onClick.Add([item] { item->OnClickMission(); });
  item->textName = Ref<engine::Text>(ScreenKit::Label(root, "Name", {0, 20}, {300, 34}, 24));
  Node* gauge = ScreenKit::Rect(root, "Gauge", {0, -22}, {290, 20});
  item->imageGauge = Ref<engine::Image>(ScreenKit::Gauge(gauge, "Bar", {}, {290, 20}, ScreenKit::kGold));
  item->goGauge = Ref<Node>(gauge);
  engine::Text* clear = ScreenKit::Label(root, "Clear", {0, -22}, {290, 28}, 22, engine::Color::FromRgba(0x8BC83DFF));
  ScreenKit::SetText(clear, LanguageID::COMMON_COMPLETE);
  item->goClear = Ref<Node>(clear->GetNode());
  Node* dim = ScreenKit::Cover(root, "Dimmed", engine::Color::FromRgba(0x05070BC0));
  ScreenKit::Icon(dim, "Icon", "ui", "icon_lock", {}, {36, 36});
  item->goDimmed = Ref<Node>(dim);
  return item;
}

// Takes just the id from `data`; the values shown come from the lookup in InitData.
void LobbyMissionItem::SetData(const MissionData& data) {
  stageId = data.stageId;
  InitData();
}

// Returns a pointer into DataManager's own list, or null when the stage is not there. Use it at
// once and do not store it, as a change to the list can invalidate it.
MissionData* LobbyMissionItem::Data() const {
  if (std::vector<MissionData>* missions = DataManager::Mission()) {
    for (MissionData& mission : *missions) {
      if (mission.stageId == stageId) return &mission;
    }
  }
  return nullptr;
}

void LobbyMissionItem::InitData() {
  const MissionData* data = Data();
  if (data == nullptr) return;
  const MissionMetaData* row = data->MetaData();
  ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
  if (imageGauge) {
    // Both sides are cast to float, since an integer division would leave the bar empty until the
    // last step.
    imageGauge->SetFillAmount(static_cast<float>(data->progress) / static_cast<float>(MissionData::MISSION_MAX_STAGE));
  }
  const int32_t current = DataManager::GetMissionStage();
  // The gauge and the "complete" text share one place, so they exclude each other through Clear().
  // With stage 5 current and not cleared, row 5 has the gauge and the frame, while row 6 is
  // dimmed.
  ScreenKit::SetActive(goGauge.Get(), !data->Clear() && data->stageId == current);
  ScreenKit::SetActive(goClear.Get(), data->Clear());
  ScreenKit::SetActive(goActive.Get(), data->stageId == current);
  ScreenKit::SetActive(goDimmed.Get(), current < data->stageId);
}

void LobbyMissionItem::OnClickMission() {
  const MissionData* data = Data();
  // Only the current, uncleared stage opens the popup; on other rows the tap just clicks.
  if (data != nullptr && !data->Clear() && data->stageId == DataManager::GetMissionStage()) {
    PopupManager::Show(ePopupType::Mission);
    if (PopupMission* popup = PopupManager::GetPopup<PopupMission>()) popup->SetData(*data);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
