#pragma once
// The notification banner of the game scene: one text at a time, first in first out, for a
// finished guide mission, quest or achievement.
#include "data/SceneSingleton.h"

class GuideMissionData;
class QuestData;
class AchievementData;

class NotiUI : public SceneSingleton<NotiUI> {
  ENGINE_COMPONENT(NotiUI)

 public:
  virtual void Show(const GuideMissionData& data);
  virtual void Show(const QuestData& data);
  virtual void Show(const AchievementData& data);
};
