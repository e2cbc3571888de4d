#pragma once
// The seven-day event ("Popup/SevenDayEvent"): seven day cells ("Days/Day1".."Days/Day7"), the
// next one claimable once a day until the seventh, and the time left until the daily reset
// ("Remain"). Claims mark the popup; it saves once when it closes, with the user, hero, time and
// quest records and whatever else the claims paid.
#include <cstdint>
#include <vector>

#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/PopupSevenDayEventItem.h"

class PopupSevenDayEvent : public PopupBase {
  ENGINE_COMPONENT(PopupSevenDayEvent)

 public:
  static constexpr int32_t DAYS = 7;

  std::vector<engine::Ref<PopupSevenDayEventItem>> items;
  engine::Ref<engine::Text> remainTimeText;
  // The categories the claims since the last save paid, beyond the mask saved on closing.
  int32_t saveMask = 0;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void Hide() override;
  void Init();
  // The close button: the popup hides through the manager.
  void OnClickConfirm() { OnClickClose(); }
  // Marks the popup for its save on closing, adding `mask`.
  void SetNeedSave(int32_t mask);
  void Update() override;

  void RemapRefs(const engine::CloneMap& map) override;
};
