#pragma once
// One day cell of the seven-day event ("Popup/SevenDayEvent/Days/Day<d>"), laid out as the
// attendance cell: the next day after the last one claimed is claimable once a day; the claim
// marks its popup, which saves when it closes.
#include "popups/PopupAttendanceItem.h"

class PopupSevenDayEventItem : public PopupAttendanceItem {
  ENGINE_COMPONENT(PopupSevenDayEventItem)

 public:
  // The cell of its own day, of the popup `pop` (its row of the SevenDayEvent table).
  void Init(PopupBase* pop);
  void SetData() override;
  void OnClickGetReward() override;

 protected:
  void GetReward() override;
};
