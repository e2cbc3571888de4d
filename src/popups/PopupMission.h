#pragma once
// The mission entry ("Popup/Mission"): the current mission stage's map and name, its ten steps
// (cleared, current, to come), the rewards of the step to play and the player's scrolls. Start
// enters the mission battle while the player has a scroll.
#include <vector>

#include "data/records/MissionData.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/PopupMissionItem.h"

class PopupMission : public PopupBase {
  ENGINE_COMPONENT(PopupMission)

 public:
  engine::Ref<engine::Text> textScroll, textTitle, textJewelReward, textStoneReward, textScrollCost;
  engine::Ref<engine::Image> imageBg;
  std::vector<engine::Ref<PopupMissionItem>> listItem;
  std::vector<engine::SpritePtr> listMapSprite;
  MissionData data;

  static PopupBase* Build(engine::Node* parent);

  // The caller shows the popup first.
  void SetData(const MissionData& _data);
  void InitData();
  void OnClickMission(int idx);
  void OnClickMissionStart();
};
