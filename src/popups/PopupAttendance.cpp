/*
 * Lays out thirty day cells in a grid with a countdown and a close button, and refreshes them on
 * each opening. Show starts the base animation, then Init hands each cell its day and the cell
 * redraws itself from that. Update keeps rewriting the countdown, while claiming is left wholly to
 * the cells.
 */
#include "popups/PopupAttendance.h"

#include "engine/Button.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "server/NetworkManager.h"

using engine::Node;
using engine::Ref;

PopupBase* PopupAttendance::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "Attendance", {700, 1100});
  auto* popup = panel->AddComponent<PopupAttendance>();
  popup->InitPopup(ePopupType::Attendance, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_ATTENDANCE);
  popup->remainTimeText = Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Remain", {0, 440}, {600, 40}, 26, PopupStyle::kHintText, engine::TextAnchor::MiddleCenter));
  Node* grid = engine::UiBuilder::CreateRect(panel, "Days", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {660, 820});
  for (int32_t day = 1; day <= DAYS; ++day) {
    // Six columns by five rows: day 8 gives column 1 and row 1, so its cell sits at x = -275 + 110
    // = -165 and y = 328 - 164 = 164.
    const int32_t column = (day - 1) % 6, row = (day - 1) / 6;
    popup->items.emplace_back(PopupAttendanceItem::Build<PopupAttendanceItem>(
        grid, day, {-275.0f + 110.0f * static_cast<float>(column), 328.0f - 164.0f * static_cast<float>(row)}));
  }
  engine::Button* close = PopupStyle::CreateButton(panel, "Close", {0, -480}, {280, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CONFIRM);
  Ref<PopupAttendance> self(popup);
  close->onClick.Add([self] {
    if (PopupAttendance* p = self.Get()) p->OnClickConfirm();
  });
  return popup;
}

void PopupAttendance::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  // A cloned popup would otherwise keep pointing at the cells of the one it was copied from.
  for (auto& item : items) map.Remap(item);
  map.Remap(remainTimeText);
}

void PopupAttendance::Show() {
  PopupBase::Show();
  Init();
}

void PopupAttendance::Init() {
  for (size_t i = 0; i < items.size(); ++i) {
    // Build adds the cells in day order, so index 0 is day 1.
    if (PopupAttendanceItem* item = items[i].Get()) item->Init(this, static_cast<int32_t>(i) + 1);
  }
}

void PopupAttendance::Update() { PopupStyle::SetLeftTime(remainTimeText.Get(), NetworkManager::Tommorrow()); }
