#pragma once
// The notification banner of the game scene: one text at a time, first in first out, for a
// finished guide mission, quest or achievement; each banner plays the vertical-scale tween once
// and vibrates the device when the player has vibration on. Show only queues; the next frame
// after the running banner ends shows the oldest text.
#include <deque>
#include <string>

#include "data/SceneSingleton.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class GuideMissionData;
class QuestData;
class AchievementData;
class STweenScaleY;

class NotiUI : public SceneSingleton<NotiUI> {
  ENGINE_COMPONENT(NotiUI)

 public:
  engine::Ref<STweenScaleY> enScaleY;
  engine::Ref<engine::Text> notiText;
  std::deque<std::string> notiList;

  virtual void Show(const GuideMissionData& data);
  virtual void Show(const QuestData& data);
  virtual void Show(const AchievementData& data);

  void Update() override;
  // The text shows only as far as the banner has opened: closed, it is not drawn over the stage
  // banner beneath.
  void LateUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
