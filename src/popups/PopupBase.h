#pragma once
// Base of every popup: the show and hide animations (fade, bubble, slide; 0.2 s on real time),
// the completion steps a subclass hooks into, the close-button handler and the save-on-hide
// mark. At the end of every fade-out it deactivates the popup (a common dialog is destroyed)
// and lets the manager bring up the next queued popup.
//
// The popup node is the content panel itself (rtContent is its own rect); the manager's shared
// backdrop sits right below the top-most popup on show and dims and blocks what lies beneath.
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "popups/ePopupType.h"

class PopupBase : public engine::Component {
  ENGINE_COMPONENT(PopupBase)

 public:
  enum class eAnimType { None = 0, Fade = 1, Bubble = 2, Slide = 3 };
  enum class eState { Hidden, Showing, Shown, Hiding };

  static constexpr float FADE_DURATION = 0.2f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> rtContent;
  bool isNeedSave = false;
  ePopupType popupType = ePopupType::None;
  eAnimType animType = eAnimType::None;
  // How dark the shared backdrop gets under this popup (0: clear, yet it still blocks input).
  float dimAlpha = 0.72f;

  virtual void Show();
  virtual void Hide();
  virtual void UpdateData() {}
  // The close button's handler: closes the popup through the manager, then the click sound.
  virtual void OnClickClose();
  // The device back key reached this popup (it is the top-most). The base closes it like the
  // close button; popups that must be answered override it.
  virtual void OnBackKey() { OnClickClose(); }

  void SetNeedSave() { isNeedSave = true; }
  void SetType(ePopupType _type) { popupType = _type; }

  eState State() const { return state; }
  // Showing or shown (a hiding popup counts as hidden).
  bool IsShown() const;
  // False from the moment the popup starts to close until it is shown again: its buttons (and
  // the handlers that close it) take no input meanwhile, so one opening answers one press.
  bool TakesInput() const { return state != eState::Hiding; }

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(canvasGroup);
    map.Remap(rtContent);
  }

 protected:
  virtual void ShowComplete() {}
  virtual void HideComplete() {}

  // Gives the popup its opacity group and takes its own rect as the content (builders call it).
  void InitPopup(ePopupType type, eAnimType anim);

 private:
  void StopTweens();
  void SetTakesInput(bool value);
  void FadeIn();
  void FadeOut();
  void OnHideFinished();

  eState state = eState::Hidden;
};
