#pragma once
// A push button with a press reaction (a short scale animation while pressed and a release
// wobble or return) and an optional hold-to-repeat that fires the click list again and again while
// held. The animations run in real time; the factors are drawn for a resting scale of 1.
//
// With UEReactionType::None it is the standard button. With a reaction, a press that leaves the
// button is cancelled (no click); a click fires only while the button is active and interactable.
#include "engine/Button.h"
#include "engine/Coroutine.h"
#include "engine/Vector3.h"
#include "ui_toolkit/SimpleTweener.h"
#include "ui_toolkit/UEReactionType.h"

class UEButton : public engine::Button {
  ENGINE_COMPONENT(UEButton)
 public:
  UEButton() = default;
  // A copy takes the settings; its animation state starts afresh.
  UEButton(const UEButton& other);

  bool UseContinueClick() const { return useContinueClick; }
  void SetUseContinueClick(bool value) { useContinueClick = value; }
  UEReactionType ReactionType() const { return reactionType; }
  void SetReactionType(UEReactionType value) { reactionType = value; }

  // A scale as shown: rounded to the nearest hundredth, halves to the even one.
  static float RoundToHundredth(float value);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static constexpr float inital_continue_time = 0.5f;
  static constexpr float continue_continue_time = 0.1f;

  void ForceClick();
  void JellyTweenReady();
  void punchTweenReady();
  void BackToNormal();
  // Starts both scale animations from (x0, y0) to (x1, y1).
  void TweenScale(float d, float x0, float x1, float y0, float y1);
  engine::Task JellyTweenStart();
  engine::Task WaitForRealSeconds(float seconds);

  bool useContinueClick = false;
  UEReactionType reactionType = UEReactionType::None;
  engine::Vector3 restingScale = engine::Vector3::Zero();
  SimpleTweener tweenScaleX;
  TweenLerp<float> tweenScaleXValue;
  SimpleTweener tweenScaleY;
  TweenLerp<float> tweenScaleYValue;
  bool cancelClick = false;
  bool clickInvoked = false;
  bool buttonPressed = false;
  int32_t continueCount = 0;
  float continueThreshold = 0.0f;
};
