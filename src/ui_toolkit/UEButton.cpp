/*
 * Turns pointer events into clicks and a scale animation that runs on two clocks, one for each
 * axis. The handlers set flags and start tweens; Update advances the clocks, writes the node's
 * scale and counts down the time to the next repeat. OnPointerDown opens a press by clearing
 * cancelClick and clickInvoked. Leaving the button during the press sets cancelClick, which blocks
 * ForceClick until the next press. Animations start through TweenScale, so both clocks run for the
 * same time.
 */
#include "ui_toolkit/UEButton.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"

// The tween values hold pointers to the clocks of their own button, so they are left unbound here
// rather than copied.
UEButton::UEButton(const UEButton& other)
    : Button(other),
      useContinueClick(other.useContinueClick),
      reactionType(other.reactionType) {}

float UEButton::RoundToHundredth(float value) {
  // 1.248 / 0.01 is about 124.8, which rounds to 125 and gives 1.25; 0.904 gives 0.90.
  return std::nearbyint(value / 0.01f) * 0.01f;  // the default rounding mode: halves to even
}

void UEButton::TweenScale(float d, float x0, float x1, float y0, float y1) {
  tweenScaleX.Reset(d, &EasingObject::LinearEasing, 0.0f, 0.0f);
  tweenScaleY.Reset(d, &EasingObject::LinearEasing, 0.0f, 0.0f);
  tweenScaleXValue = tweenScaleX.CreateTween(x0, x1);
  tweenScaleYValue = tweenScaleY.CreateTween(y0, y1);
}

void UEButton::JellyTweenReady() { TweenScale(0.15f, 1.0f, 1.248f, 1.0f, 0.904f); }

void UEButton::punchTweenReady() { TweenScale(0.15f, 1.0f, 1.1f, 1.0f, 1.1f); }

void UEButton::BackToNormal() {
  engine::Node* node = GetNode();
  // From where the animation stands (the node's scale when none ran yet).
  float x = tweenScaleXValue.Tweener() ? tweenScaleXValue.Value() : node->localScale.x;
  // Both values must be read before TweenScale, which restarts the clocks they depend on.
  float y = tweenScaleYValue.Tweener() ? tweenScaleYValue.Value() : node->localScale.y;
  TweenScale(0.2f, x, 1.0f, y, 1.0f);
}

// Measures real time, in step with the unscaled time that Update feeds the clocks, so a changed
// time scale does not pull the waits and the tweens apart.
engine::Task UEButton::WaitForRealSeconds(float seconds) {
  const engine::Clock& clock = GetEngine()->GetClock();
  double begin = clock.RealtimeSinceStartup();
  // A named awaiter: g++ 12 destroys a temporary one holding a std::function twice.
  engine::WaitUntil passed{
      [&clock, begin, seconds] { return clock.RealtimeSinceStartup() - begin >= seconds; }};
  co_await passed;
}

engine::Task UEButton::JellyTweenStart() {
  struct Step {
    float d, x0, x1, y0, y1, wait;
  };
  // The first row starts where JellyTweenReady ends, at 1.248 and 0.904, and the last ends at 1. A
  // wait longer than its tween holds the pose: the first row moves for 0.1 s and rests for 0.05 s.
  // The last row needs no wait, because Update plays its tween out after the coroutine has ended.
  static constexpr Step kSteps[] = {
      {0.1f, 1.248f, 0.92f, 0.904f, 1.12f, 0.15f},
      {0.15f, 0.92f, 1.112f, 1.12f, 0.888f, 0.15f},
      {0.15f, 1.112f, 0.944f, 0.904f, 1.0f, 0.15f},
      {0.2f, 0.944f, 1.04f, 1.0f, 0.976f, 0.2f},
      {0.15f, 1.04f, 1.0f, 0.976f, 1.0f, 0.0f},
  };
  for (const Step& s : kSteps) {
    TweenScale(s.d, s.x0, s.x1, s.y0, s.y1);
    if (s.wait > 0.0f) co_await WaitForRealSeconds(s.wait);
  }
}

void UEButton::OnPointerDown(engine::PointerEventData& e) {
  if (reactionType == UEReactionType::None) return;
  Button::OnPointerDown(e);
  continueCount = 0;
  continueThreshold = inital_continue_time;
  cancelClick = false;
  clickInvoked = false;
  buttonPressed = true;
  if (reactionType == UEReactionType::Punch) {
    punchTweenReady();
  } else if (reactionType == UEReactionType::Jelly) {
    JellyTweenReady();
  }
}

void UEButton::OnPointerUp(engine::PointerEventData& e) {
  if (reactionType == UEReactionType::None) return;
  // A cancelled press ends too: the button no longer shows pressed when the pointer comes back.
  Button::OnPointerUp(e);
  // OnPointerExit has already ended this press and started the return to normal. cancelClick stays
  // set so that a click event after this release is dropped too.
  if (cancelClick) return;
  buttonPressed = false;
  if (reactionType == UEReactionType::Punch) {
    BackToNormal();
  } else if (reactionType == UEReactionType::Jelly && isActiveAndEnabled()) {
    StartCoroutine(JellyTweenStart());
  }
}

void UEButton::OnPointerExit(engine::PointerEventData& e) {
  if (reactionType == UEReactionType::None) return;
  Button::OnPointerExit(e);
  // Only a held press is cancelled; a pointer that merely passes over changes nothing.
  if (buttonPressed) {
    buttonPressed = false;
    cancelClick = true;
    BackToNormal();
  }
}

void UEButton::OnPointerClick(engine::PointerEventData& e) {
  if (reactionType == UEReactionType::None) {
    Button::OnPointerClick(e);
    return;
  }
  clickInvoked = false;
  ForceClick();
}

void UEButton::ForceClick() {
  if (cancelClick || clickInvoked) return;
  // In hold mode the flag stays clear, so that each repeat of the same press gets through.
  if (!useContinueClick) clickInvoked = true;
  // A greyed-out (non-interactable) or inactive button stays silent.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void UEButton::Update() {
  const engine::Clock& clock = GetEngine()->GetClock();
  float dt = clock.UnscaledDeltaTime();
  // The X clock answers for both, since they start together with the same duration.
  if (!tweenScaleX.Completed()) {
    tweenScaleX.Update(dt);
    tweenScaleY.Update(dt);
    GetNode()->localScale = engine::Vector3(RoundToHundredth(tweenScaleXValue.Value()),
                                            RoundToHundredth(tweenScaleYValue.Value()), 1.0f);
  }
  if (useContinueClick && buttonPressed) {
    if (continueThreshold > 0.0f) {
      continueThreshold -= dt;
    } else {
      ForceClick();
      // The first repeat comes after inital_continue_time. The gap is then 0.1 s once and 0.05 s
      // from there on, where the lower limit holds it.
      continueThreshold = std::max(0.05f, continue_continue_time - 0.05f * static_cast<float>(continueCount));
      ++continueCount;
    }
  }
}

void UEButton::Start() {
  Button::Start();
  restingScale = GetNode()->localScale;
}

void UEButton::OnEnable() {
  Button::OnEnable();
  // Zero means that no resting scale has been taken yet. Otherwise the stored one is put back.
  if (restingScale == engine::Vector3::Zero()) {
    restingScale = GetNode()->localScale;
  } else {
    GetNode()->localScale = restingScale;
  }
}

void UEButton::OnDisable() {
  Button::OnDisable();
  // Stops the clocks before the scale is restored, so that a half-played tween does not leave the
  // button at an odd size.
  tweenScaleX.Kill();
  tweenScaleY.Kill();
  GetNode()->localScale = restingScale;
  buttonPressed = false;
}
