/*
 * Turns finished missions, quests and achievements into ready message texts and shows them one by
 * one. The Show overloads format at once and append to notiList; Update takes the front text when
 * no tween is running, and LateUpdate fades it by the node's vertical scale.
 */
#include "screen/hud/NotiUI.h"

#include <algorithm>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/records/AchievementData.h"
#include "data/records/GuideMissionData.h"
#include "data/records/QuestData.h"
#include "data/spec/AchievementMetaData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/QuestMetaData.h"
#include "engine/UiSystem.h"
#include "screen/ScreenKit.h"
#include "ui_toolkit/STweenScaleY.h"

void NotiUI::Show(const GuideMissionData& data) {
  const GuideMissionMetaData* row = data.MetaData();
  notiList.push_back(base::Format(ScreenKit::Text(LanguageID::MSG_DONE_MISSION), row ? row->GetName() : std::string()));
}

void NotiUI::Show(const QuestData& data) {
  const QuestMetaData* row = data.MetaData();
  std::string name = row ? row->GetName() : std::string();
  // A quest name may hold its own {0} for the target value; it is filled here, before the name
  // goes into the message.
  if (row != nullptr && name.find("{0}") != std::string::npos) name = base::Format(name, row->value);
  notiList.push_back(base::Format(ScreenKit::Text(LanguageID::MSG_DONE_QUEST), name));
}

void NotiUI::Show(const AchievementData& data) {
  const AchievementMetaData* row = data.MetaData();
  notiList.push_back(
      base::Format(ScreenKit::Text(LanguageID::MSG_DONE_ACHIEVEMENT), row ? row->GetName() : std::string()));
}

void NotiUI::Update() {
  STweenScaleY* tween = enScaleY.Get();
  if (notiList.empty() || (tween != nullptr && tween->IsPlaying())) return;
  ScreenKit::SetText(notiText.Get(), notiList.front());
  notiList.pop_front();
  if (tween != nullptr) tween->Begin();
  if (DataManager::IsSettingVibration()) {
    if (engine::UiSystem* ui = engine::UiSystem::Of(GetEngine())) ui->Vibrate();
  }
}

void NotiUI::LateUpdate() {
  engine::Text* text = notiText.Get();
  if (text == nullptr) return;
  const float open = GetNode()->localScale.y;
  // Transparent up to a scale of 0.7, then linear: 0.85 gives alpha 0.5 and 1.0 gives 1. The clamp
  // holds an overshooting scale at 1.
  text->color.a = std::clamp((open - 0.7f) / 0.3f, 0.0f, 1.0f);
}

void NotiUI::RemapRefs(const engine::CloneMap& map) {
  map.Remap(enScaleY);
  map.Remap(notiText);
}
