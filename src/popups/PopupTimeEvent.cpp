/*
 * Draws the play-time header and a list of rows paired with today's entries. Show and UpdateData
 * both go through InitData, which adds missing rows, fills or hides the existing ones and ends
 * with the header; Update then redraws just the header as the played time goes on. Two flags keep
 * the warnings from repeating while the popup is open.
 */
#include "popups/PopupTimeEvent.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/TimeEventData.h"
#include "data/spec/TimeEventMetaData.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Ref;

namespace {
// Rows go down from the first one: row 0 at y 190, row 1 at 84, row 2 at -22.
constexpr float kRowStep = 106.0f;
constexpr float kFirstRowY = 190.0f;
}  // namespace

PopupBase* PopupTimeEvent::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "TimeEvent", {680, 980});
  auto* popup = panel->AddComponent<PopupTimeEvent>();
  popup->InitPopup(ePopupType::TimeEvent, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_TIME_EVENT);
  popup->textActiveTime = Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Active", {0, 350}, {600, 50}, 34, PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter));
  popup->imageTimeGauge =
      Ref<engine::Image>(ScreenKit::Gauge(panel, "Gauge", {0, 296}, {560, 30}, ScreenKit::kGold));
  popup->trRows = Ref<Node>(engine::UiBuilder::CreateRect(panel, "Rows", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 10}));
  PopupStyle::CreateCloseButton(panel, popup);
  return popup;
}

void PopupTimeEvent::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(textActiveTime);
  map.Remap(imageTimeGauge);
  map.Remap(trRows);
  for (auto& item : listItem) map.Remap(item);
}

void PopupTimeEvent::Show() {
  PopupBase::Show();
  // Both flags are reset before InitData, which may log again and set them.
  loggedPairing = false;
  loggedNoRows = false;
  InitData();
}

void PopupTimeEvent::InitData() {
  const TimeData* time = DataManager::Time();
  const size_t entries = time ? time->listTimeEvent.size() : 0;
  const size_t tableRows = SpecDataManager::Current().TimeEvent().size();
  if (entries != tableRows && !loggedPairing) {
    loggedPairing = true;
    base::Log::Warning("Time event: " + std::to_string(entries) + " entries of today against " +
                       std::to_string(tableRows) + " table rows; the rows that do not pair stay hidden");
  }
  // With 5 entries and 4 table rows, 4 are shown. Rows are added but not removed, so a later call
  // reuses them and hides those past this count.
  const size_t shown = std::min(entries, tableRows);
  while (listItem.size() < shown && trRows) {
    const size_t i = listItem.size();
    listItem.emplace_back(PopupTimeEventItem::Build(trRows.Get(), "Row" + std::to_string(i),
                                                    {0, kFirstRowY - kRowStep * static_cast<float>(i)}));
  }
  for (size_t i = 0; i < listItem.size(); ++i) {
    PopupTimeEventItem* item = listItem[i].Get();
    if (!item) continue;
    if (i < shown) {
      // `time` cannot be null here: without it `entries`, and so `shown`, is 0 and this branch is
      // not reached.
      item->SetData(time->listTimeEvent[i]);
    } else {
      item->dataId = 0;
      item->GetNode()->SetActive(false);
    }
  }
  UpdateHeader();
}

void PopupTimeEvent::Update() { UpdateHeader(); }

void PopupTimeEvent::UpdateHeader() {
  int32_t max = 0;
  for (const TimeEventMetaData& row : SpecDataManager::Current().TimeEvent()) max = std::max(max, row.second);
  const TimeData* time = DataManager::Time();
  // Also keeps a zero maximum out of the division below.
  if (max <= 0 || !time) {
    if (!loggedNoRows) {
      loggedNoRows = true;
      base::Log::Warning("Time event: no play-time thresholds; the header stays blank");
    }
    PopupStyle::SetText(textActiveTime.Get(), std::string());
    if (imageTimeGauge) imageTimeGauge->SetFillAmount(0.0f);
    return;
  }
  // The text drops the fraction and shows a negative time as 0, while the gauge keeps the fraction
  // and is capped at full: with a maximum of 3600, 900 fills a quarter and 5400 fills it all.
  const auto played = static_cast<int64_t>(std::trunc(std::max(0.0f, time->timeEvent)));
  const std::string text = Util::GetMinute(played) + "/" + Util::GetMinute(max);
  if (textActiveTime && textActiveTime->text != text) PopupStyle::SetText(textActiveTime.Get(), text);
  if (imageTimeGauge) imageTimeGauge->SetFillAmount(std::min(1.0f, time->timeEvent / static_cast<float>(max)));
}
