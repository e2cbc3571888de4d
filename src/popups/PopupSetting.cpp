/*
 * Lets the player switch stored settings on and off, choose a frame rate and open related screens.
 * Build lays out the buttons from small tables that pair a name and label with a member function,
 * and Show refreshes the version line and the check marks. Toggle clicks go through Flip and frame
 * clicks through ChangeActiveFrame; both write to DataManager first and then redraw the marks from
 * what it holds. DataManager is thus the source of the displayed state, and the popup keeps no
 * copy of it.
 */
#include "popups/PopupSetting.h"

#include <string>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "platform/DeviceInfo.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 1060};
constexpr int kFrameCount = 3;
// The position in this list is the frame index that DataManager stores, so reordering the labels
// would change the meaning of saved settings.
const char* const kFrameLabels[kFrameCount] = {"30", "45", "60"};

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Maps a preference to its getter. A new toggle needs a case here: the default answers false, so
// Flip would turn it on at each click and its mark would never show.
bool IsOn(Pref pref) {
  switch (pref) {
    case Pref::SETTING_BGM: return DataManager::IsSettingBGM();
    case Pref::SETTING_SFX: return DataManager::IsSettingSFX();
    case Pref::SETTING_CAMERA_SHAKE: return DataManager::IsSettingCameraShake();
    case Pref::SETTING_DAMAGE_TEXT: return DataManager::IsSettingDamageText();
    case Pref::SETTING_VIBRATION: return DataManager::IsSettingVibration();
    case Pref::SETTING_SKILL_READY: return DataManager::IsSettingSkillReady();
    default: return false;
  }
}

}  // namespace

PopupBase* PopupSetting::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Setting", kPanelSize);
  auto* popup = panel->AddComponent<PopupSetting>();
  popup->InitPopup(ePopupType::Setting, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::SETTING_TITLE);
  popup->textVersion = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Version", {0, 420}, {600, 44}, 22.0f, PopupStyle::kHintText, engine::TextAnchor::MiddleCenter));
  engine::Ref<PopupSetting> self(popup);

  // Ties a toggle to the member that holds its check mark and to its click handler. The table
  // order is also the order on screen, left to right and then down.
  const struct {
    const char* name;
    LanguageID label;
    engine::Ref<engine::Node> PopupSetting::*check;
    void (PopupSetting::*click)();
  } toggles[] = {
      {"BGM", LanguageID::SETTING_BGM, &PopupSetting::goBGMCheck, &PopupSetting::OnClickBGM},
      {"SFX", LanguageID::SETTING_SFX, &PopupSetting::goSFXCheck, &PopupSetting::OnClickSFX},
      {"CameraShake", LanguageID::SETTING_CAMERA_SHAKE, &PopupSetting::goCameraShakeCheck,
       &PopupSetting::OnClickCameraShake},
      {"DamageText", LanguageID::SETTING_DAMAGE_TEXT, &PopupSetting::goDamageText, &PopupSetting::OnClickDamageText},
      {"Vibration", LanguageID::SETTING_VIBRATION, &PopupSetting::goVibration, &PopupSetting::OnClickVibration},
      {"SkillReady", LanguageID::SETTING_SKILL_READY, &PopupSetting::goSkillReady, &PopupSetting::OnClickSkillReady},
  };
  // The bound must match the number of table rows.
  for (int i = 0; i < 6; ++i) {
    // Even entries go left and odd ones right, with a new line after two: entry 3 lands at x 148
    // and y 330 - 110 * 1 = 220.
    const Vector2 at{i % 2 == 0 ? -148.0f : 148.0f, 330.0f - 110.0f * static_cast<float>(i / 2)};
    // CreateToggle hands the mark's node back through this variable.
    engine::Node* check = nullptr;
    engine::Button* button =
        PopupWidgets::CreateToggle(panel, toggles[i].name, at, {284, 92}, toggles[i].label, check);
    popup->*toggles[i].check = engine::Ref<engine::Node>(check);
    // The member pointer is copied into the handler because the table is local to Build and gone
    // by the time of a click.
    button->onClick.Add([self, click = toggles[i].click] {
      if (PopupSetting* p = self.Get(); p && p->TakesInput()) (p->*click)();
    });
  }

  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "FrameTitle", {0, -4}, {600, 48}, 30.0f, PopupStyle::kTitleText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::SETTING_GAME_FRAME);
  for (int i = 0; i < kFrameCount; ++i) {
    // The three buttons are centred at x -200, 0 and 200.
    engine::Button* button = PopupStyle::CreateButton(panel, "Frame" + std::to_string(i),
                                                      {-200.0f + 200.0f * static_cast<float>(i), -84}, {170, 84},
                                                      PopupStyle::ButtonKind::Neutral);
    PopupStyle::SetText(PopupStyle::ButtonLabel(button), kFrameLabels[i]);
    engine::Node* mark = engine::UiBuilder::CreateRect(button->GetNode(), "Check", {1, 1}, {1, 1}, {-8, -8}, {30, 30});
    auto* image = mark->AddComponent<engine::Image>();
    image->color = engine::Color::FromRgba(0x67B457FF);
    // Keeps the mark from catching clicks meant for the button beneath it.
    image->raycastTarget = false;
    // Marks are added in index order, which ChangeActiveFrame relies on when it compares positions
    // with the stored index.
    popup->listGoFrameCheck.emplace_back(mark);
    button->onClick.Add([self, i] {
      if (PopupSetting* p = self.Get(); p && p->TakesInput()) p->OnClickFrameSetting(i);
    });
  }

  const struct {
    const char* name;
    LanguageID label;
    float y;
    void (PopupSetting::*click)();
  } actions[] = {
      {"Language", LanguageID::SETTING_LANGUAGE_CHANGE, -190, &PopupSetting::OnClickLanguageChange},
      {"Intro", LanguageID::SETTING_INTRO_SHOW_AGAIN, -280, &PopupSetting::OnClickShowIntroMovie},
      {"Notice", LanguageID::COMMON_NOTICE, -370, &PopupSetting::OnClickNotice},
  };
  // Action handlers follow the same pattern as the toggles, including the TakesInput test before
  // the member call.
  for (const auto& action : actions) {
    engine::Button* button =
        PopupStyle::CreateButton(panel, action.name, {0, action.y}, {440, 78}, PopupStyle::ButtonKind::Neutral);
    PopupStyle::SetText(PopupStyle::ButtonLabel(button), action.label);
    PopupStyle::ButtonLabel(button)->fontSize = 30.0f;
    button->onClick.Add([self, click = action.click] {
      if (PopupSetting* p = self.Get(); p && p->TakesInput()) (p->*click)();
    });
  }
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -466}, {280, 80}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupSetting* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

// Covers the six toggle marks and the list of frame marks besides the version label. A new
// reference member has to be added here, or a clone would keep pointing at the source's node.
void PopupSetting::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(textVersion);
  for (auto* ref : {&goBGMCheck, &goSFXCheck, &goCameraShakeCheck, &goDamageText, &goVibration, &goSkillReady}) {
    map.Remap(*ref);
  }
  for (auto& ref : listGoFrameCheck) map.Remap(ref);
}

void PopupSetting::Show() {
  PopupBase::Show();
  const SpecDataManager* spec = SpecDataManager::Instance();
  const UserData* user = DataManager::User();
  if (textVersion) {
    // A missing spec or user does not suppress the line; its number is shown as 0.
    PopupStyle::SetText(textVersion.Get(), "APP VER. " + platform::DeviceInfo::AppVersion() + "  REAL  |  SPEC VER. " +
                                               std::to_string(spec ? spec->SpecVersion() : 0) + "  |  UID. " +
                                               std::to_string(user ? user->uid : 0));
  }
  DrawChecks();
  // Passing the stored index writes the same choice back and draws the marks, so showing the popup
  // does not alter the setting.
  ChangeActiveFrame(DataManager::SettingFrameIdx());
}

// Redraws the six marks at once, whichever toggle changed. The marks follow IsOn and not the
// click.
void PopupSetting::DrawChecks() {
  const std::pair<engine::Ref<engine::Node>*, Pref> checks[] = {
      {&goBGMCheck, Pref::SETTING_BGM},           {&goSFXCheck, Pref::SETTING_SFX},
      {&goCameraShakeCheck, Pref::SETTING_CAMERA_SHAKE}, {&goDamageText, Pref::SETTING_DAMAGE_TEXT},
      {&goVibration, Pref::SETTING_VIBRATION},    {&goSkillReady, Pref::SETTING_SKILL_READY},
  };
  for (const auto& [check, pref] : checks) {
    if (engine::Node* node = check->Get()) node->SetActive(IsOn(pref));
  }
}

void PopupSetting::Flip(Pref pref) {
  // The new value is worked out before the store is changed; reading it afterwards would give the
  // opposite volume below.
  const bool on = !IsOn(pref);
  if (DataManager* data = DataManager::Instance()) data->SetSetting(pref, on);
  DrawChecks();
  if (SoundManager* sound = SoundManager::Instance()) {
    // Storing the preference is followed by setting the volume here, so music and effects react at
    // once. The other preferences need no such step in this popup.
    if (pref == Pref::SETTING_BGM) sound->SetBGMVolume(on ? 1.0f : 0.0f);
    if (pref == Pref::SETTING_SFX) sound->SetSFXVolume(on ? 1.0f : 0.0f);
  }
  // Comes after the volume change, so the click is requested with the new setting in force.
  PlayClick();
}

void PopupSetting::OnClickFrameSetting(int idx) {
  ChangeActiveFrame(idx);
  PlayClick();
}

void PopupSetting::ChangeActiveFrame(int changeIdx) {
  if (DataManager* data = DataManager::Instance()) data->SetSettingFrame(changeIdx);
  // Reads the index back instead of using the argument, so the marks show what is really stored,
  // even if there is no DataManager to store the choice.
  const int current = DataManager::SettingFrameIdx();
  for (size_t i = 0; i < listGoFrameCheck.size(); ++i) {
    // At most one mark is active; an index outside the list hides them all.
    if (engine::Node* mark = listGoFrameCheck[i].Get()) mark->SetActive(static_cast<int>(i) == current);
  }
}

void PopupSetting::OnClickLanguageChange() {
  // This popup is not hidden here, unlike when the intro movie starts.
  PopupManager::Show(ePopupType::LanguageSelect, false);
  PlayClick();
}

void PopupSetting::OnClickShowIntroMovie() {
  InGameManager::ShowIntroMovie(true);
  // The settings popup is hidden once the movie has been requested.
  PopupManager::Hide(popupType);
  PlayClick();
}

void PopupSetting::OnClickNotice() {
  PopupManager::Show(ePopupType::End, false);
  PlayClick();
}
