/*
 * Builds the panel and its day cells, refills the cells from the day table on each show and runs
 * the countdown on each update. Claims do not save at once: a cell reports its reward categories
 * through SetNeedSave, they collect in saveMask, and Hide turns them into a single save before the
 * base popup closes.
 */
#include "popups/PopupSevenDayEvent.h"

#include "data/DataManager.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "server/NetworkManager.h"

using engine::Node;
using engine::Ref;

PopupBase* PopupSevenDayEvent::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "SevenDayEvent", {680, 700});
  auto* popup = panel->AddComponent<PopupSevenDayEvent>();
  popup->InitPopup(ePopupType::SevenDayEvent, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_7DAYS_EVENT);
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, 240}, {600, 40}, 24, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_7DAYS_EVENT);
  popup->remainTimeText = Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Remain", {0, 198}, {600, 36}, 24, PopupStyle::kHintText, engine::TextAnchor::MiddleCenter));
  Node* grid = engine::UiBuilder::CreateRect(panel, "Days", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {640, 340});
  for (int32_t day = 1; day <= DAYS; ++day) {
    // Four cells above, three below.
    const int32_t row = day <= 4 ? 0 : 1;
    const int32_t column = row == 0 ? day - 1 : day - 5;
    // Each row is centred on its own: with a step of 110, days 1 to 4 stand at x -165, -55, 55 and
    // 165, and days 5 to 7 at -110, 0 and 110. Day 6 has column 1, so it lands at (0, -84).
    const float startX = row == 0 ? -165.0f : -110.0f;
    popup->items.emplace_back(PopupAttendanceItem::Build<PopupSevenDayEventItem>(
        grid, day, {startX + 110.0f * static_cast<float>(column), 88.0f - 172.0f * static_cast<float>(row)}));
  }
  engine::Button* close = PopupStyle::CreateButton(panel, "Close", {0, -285}, {280, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CONFIRM);
  Ref<PopupSevenDayEvent> self(popup);
  close->onClick.Add([self] {
    if (PopupSevenDayEvent* p = self.Get()) p->OnClickConfirm();
  });
  return popup;
}

// A cloned popup must hold its own cells and label; a reference left out here would still point
// into the popup it was copied from.
void PopupSevenDayEvent::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto& item : items) map.Remap(item);
  map.Remap(remainTimeText);
}

void PopupSevenDayEvent::Show() {
  PopupBase::Show();
  Init();
}

void PopupSevenDayEvent::Hide() {
  if (GetNode()->activeInHierarchy() && isNeedSave) {
    // Mark and mask are cleared with the save, so closing again without a new claim writes
    // nothing.
    isNeedSave = false;
    // The claimed day and its flag live in the time record, so Time is saved whatever the reward
    // was.
    const int32_t mask = saveMask | eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Quest;
    saveMask = 0;
    if (DataManager* data = DataManager::Instance()) data->SaveData(mask);
  }
  PopupBase::Hide();
}

void PopupSevenDayEvent::Init() {
  for (auto& ref : items) {
    if (PopupSevenDayEventItem* item = ref.Get()) item->Init(this);
  }
}

void PopupSevenDayEvent::SetNeedSave(int32_t mask) {
  PopupBase::SetNeedSave();
  saveMask |= mask;
}

void PopupSevenDayEvent::Update() { PopupStyle::SetLeftTime(remainTimeText.Get(), NetworkManager::Tommorrow()); }
