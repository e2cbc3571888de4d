#pragma once
// The play-time event ("Popup/TimeEvent"): today's play time against the largest threshold
// ("Active", "Gauge/Fill"), and one row per threshold of the TimeEvent table
// (`PopupTimeEventItem`, "Rows/Row<i>"), paired by position with today's time-event entries.
// Entries without their table row, or rows without an entry, stay hidden (with a log line);
// without any threshold the header is blank.
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/PopupTimeEventItem.h"

class PopupTimeEvent : public PopupBase {
  ENGINE_COMPONENT(PopupTimeEvent)

 public:
  engine::Ref<engine::Text> textActiveTime;
  engine::Ref<engine::Image> imageTimeGauge;
  engine::Ref<engine::Node> trRows;
  std::vector<engine::Ref<PopupTimeEventItem>> listItem;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void UpdateData() override { InitData(); }
  void InitData();
  void Update() override;

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void UpdateHeader();
  // True when a bad pairing was logged since the last show (one line per show).
  bool loggedPairing = false;
  bool loggedNoRows = false;
};
