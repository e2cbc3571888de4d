#pragma once
// One threshold of the play-time event ("Popup/TimeEvent/Rows/Row<i>"): the play time it asks
// ("Time"), the jewels it pays ("Reward"), and one of three faces: the receive button
// ("Receive", the time is reached and nothing taken yet), the greyed button ("Locked", not yet
// reached) and the received mark ("Received").
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class TimeEventData;

class PopupTimeEventItem : public engine::Component {
  ENGINE_COMPONENT(PopupTimeEventItem)

 public:
  engine::Ref<engine::Text> textTime, textReward;
  engine::Ref<engine::Node> goReceiveButton, goDisReceiveButton, goReceivedButton;
  // Its entry of today's time events by id (0: none); looked up again at every use, so a list
  // rebuilt by a load never leaves the row pointing at a gone entry.
  int32_t dataId = 0;

  static PopupTimeEventItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);

  void SetData(const TimeEventData& data);
  void InitData();
  // Pays the row's jewels once its time is reached (checked again here: a button left on screen
  // across the daily roll-over pays nothing on the new day).
  void OnClickReceive();
  TimeEventData* Data() const;

  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(textTime);
    map.Remap(textReward);
    map.Remap(goReceiveButton);
    map.Remap(goDisReceiveButton);
    map.Remap(goReceivedButton);
  }
};
