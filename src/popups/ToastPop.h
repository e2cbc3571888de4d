#pragma once
// The toast banner: a one-line notice that slides up, stays 2 s of game time and fades out.
// Each Show restarts it (a second notice replaces the first and gets its own 2 s). It lives on
// the popup root, above every popup ("Popup/Toast"), and takes no press.
#include <string>

#include "data/LanguageID.h"
#include "data/SceneSingleton.h"
#include "engine/CanvasGroup.h"
#include "engine/DelayedCalls.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

class ToastPop : public SceneSingleton<ToastPop> {
  ENGINE_COMPONENT(ToastPop)

 public:
  static constexpr float SHOW_POS_Y = -192.0f;
  static constexpr float HIDE_POS_Y = -300.0f;
  static constexpr float FADE_DURATION = 0.35f;
  static constexpr double STAY_SECONDS = 2.0;

  engine::Ref<engine::Text> textMsg;
  engine::Ref<engine::CanvasGroup> cgAlert;
  engine::Ref<engine::RectTransform> rtAlert;
  engine::DelayedCall runDismiss;

  // Builds the toast (inactive) under the popup root.
  static ToastPop* Build(engine::Node* parent);

  // The text of the id in the player's language (its font too).
  static void Show(LanguageID _langID);
  // The message as it stands.
  static void Show(const std::string& _msg);
  void FadeOut();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(textMsg);
    map.Remap(cgAlert);
    map.Remap(rtAlert);
  }

 protected:
  virtual void ShowToast(LanguageID _langID);
  virtual void ShowToastText(const std::string& _msg);

 private:
  void Open();
  void FadeIn();
  engine::CanvasGroup* Group();

  bool shownOnce = false;
  // The fade-in runs on enabling only once the toast is in use (not while it is being built).
  bool started = false;
};
