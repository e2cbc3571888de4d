#pragma once
// The 30-day attendance ("Popup/Attendance"): 30 day cells ("Days/Day1".."Days/Day30") of which
// today's is claimable once a day, cycling for ever, and the time left until the daily reset
// ("Remain"). A claim saves at once; "Close" closes.
#include <vector>

#include "engine/Text.h"
#include "popups/PopupAttendanceItem.h"
#include "popups/PopupBase.h"

class PopupAttendance : public PopupBase {
  ENGINE_COMPONENT(PopupAttendance)

 public:
  static constexpr int32_t DAYS = 30;

  std::vector<engine::Ref<PopupAttendanceItem>> items;
  engine::Ref<engine::Text> remainTimeText;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void Init();
  // The close button: the popup hides through the manager.
  void OnClickConfirm() { OnClickClose(); }
  void Update() override;

  void RemapRefs(const engine::CloneMap& map) override;
};
