#pragma once
// One day cell of the 30-day attendance ("Popup/Attendance/Days/Day<d>"): the day ("Day"), the
// reward cell ("Cell"), the claim button ("Get", only on today's claimable day), the greyed
// button ("Locked"), the claimed mark ("Done") and a guide arrow ("Guide"). The seven-day
// event's cells share the layout (PopupSevenDayEventItem).
#include <cstdint>
#include <optional>

#include "data/records/RewardData.h"
#include "data/spec/AttendanceData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/cards/RewardUI.h"

class PopupBase;

class PopupAttendanceItem : public engine::Component {
  ENGINE_COMPONENT(PopupAttendanceItem)

 public:
  int32_t day = 0;
  engine::Ref<engine::Node> doneObj, disGetBtnObj, getBtnObj;
  engine::Ref<engine::Text> dayText;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> guideObj;
  engine::Ref<PopupBase> parent;
  std::optional<AttendanceData> data;  // a copy of its table row
  std::optional<RewardData> rewardData;

  // A cell of the layout under `grid`, named "Day<day>", with component T.
  template <class T>
  static T* Build(engine::Node* grid, int32_t day, engine::Vector2 position) {
    engine::Node* cell = BuildCell(grid, day, position);
    T* item = cell->AddComponent<T>();
    item->day = day;
    item->Bind();
    return item;
  }

  // The cell of `_day` of the popup `pop` (its row of the Attendance table).
  void Init(PopupBase* pop, int32_t _day);
  // The day whose cell is claimable: days claimed mod 30, plus 1.
  static int32_t GetAttendanceDay();
  virtual void SetData();
  virtual void OnClickGetReward();

  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // Takes its parts from the cell's children and wires the claim button.
  void Bind();
  // Shows the reward, credits it and saves (or marks) with the mask of what it paid.
  virtual void GetReward();
  // Draws the day text and the reward cell from `data`; false (the cell blank) without a row.
  bool DrawReward();

 private:
  static engine::Node* BuildCell(engine::Node* grid, int32_t day, engine::Vector2 position);
};
