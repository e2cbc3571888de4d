#pragma once
// The settings popup ("Popup/Setting"): the version line ("Version"), the six device settings as
// toggles ("BGM", "SFX", "CameraShake", "DamageText", "Vibration", "SkillReady", each with its
// check mark ".../Box/Check"), the frame rate ("Frame0" 30, "Frame1" 45, "Frame2" 60 per second)
// and the buttons of the language choice ("Language"), the intro movie ("Intro") and the
// end-of-service notice ("Notice"); "Close". The settings live in the data manager and the
// preference store: the popup flips them, music and effects take their volume at once.
#include <vector>

#include "data/Pref.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupSetting : public PopupBase {
  ENGINE_COMPONENT(PopupSetting)

 public:
  engine::Ref<engine::Text> textVersion;
  engine::Ref<engine::Node> goBGMCheck, goSFXCheck, goCameraShakeCheck, goDamageText, goVibration, goSkillReady;
  std::vector<engine::Ref<engine::Node>> listGoFrameCheck;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void OnClickBGM() { Flip(Pref::SETTING_BGM); }
  void OnClickSFX() { Flip(Pref::SETTING_SFX); }
  void OnClickCameraShake() { Flip(Pref::SETTING_CAMERA_SHAKE); }
  void OnClickDamageText() { Flip(Pref::SETTING_DAMAGE_TEXT); }
  void OnClickVibration() { Flip(Pref::SETTING_VIBRATION); }
  void OnClickSkillReady() { Flip(Pref::SETTING_SKILL_READY); }
  void OnClickFrameSetting(int idx);
  void ChangeActiveFrame(int changeIdx);
  void OnClickLanguageChange();
  void OnClickShowIntroMovie();
  void OnClickNotice();

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Flip(Pref pref);
  void DrawChecks();
};
