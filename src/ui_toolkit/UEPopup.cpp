/*
 * Runs a popup from opening to destruction. Show prepares the node and starts the scale and alpha
 * tweens, Update advances them in unscaled time and writes their values to the body, and the end
 * of the alpha tween marks the popup as shown or, after Hide, destroys its node. The flags showing
 * and completeShow decide when a background tap or the back key may close it. Enabling and
 * disabling keep the shared popupCount in step.
 */
#include "ui_toolkit/UEPopup.h"

#include <algorithm>

#include "data/SoundManager.h"
#include "engine/CanvasGroup.h"
#include "engine/UiSystem.h"
#include "ui_toolkit/EasingObject.h"

engine::Ref<UEPopup> UEPopup::instance;
int32_t UEPopup::popupCount = 0;

// The tweeners and onCompleteHide are left out: the tween callbacks capture this, so copied ones
// would call back into the source popup.
UEPopup::UEPopup(const UEPopup& other)
    : Component(other),
      darkBackground(other.darkBackground),
      popBody(other.popBody),
      cameras(other.cameras),
      canBackgroundClose(other.canBackgroundClose),
      bodyScaleBeginValue(other.bodyScaleBeginValue),
      bodyScaleEndValue(other.bodyScaleEndValue) {}

void UEPopup::RemapRefs(const engine::CloneMap& map) {
  map.Remap(darkBackground);
  map.Remap(popBody);
  for (auto& c : cameras) map.Remap(c);
}

void UEPopup::PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Zeroes alpha, and scale if it is animated, so the body is not seen at full size before the first
// tween step. Without scale animation the node's own scale stays.
void UEPopup::Initialized(bool usingScaleAnim) {
  GetNode()->SetActive(true);
  if (engine::RectTransform* body = popBody.Get()) {
    bodyCanvasGroup = engine::Ref<engine::CanvasGroup>(body->GetComponent<engine::CanvasGroup>());
    if (engine::CanvasGroup* group = bodyCanvasGroup.Get()) group->alpha = 0.0f;
    if (usingScaleAnim) body->GetNode()->localScale = engine::Vector3(0, 0, 0);
  }
  initialized = true;
}

void UEPopup::Show(float tweenDuration, bool usingScaleAnim) {
  if (!initialized) Initialized(usingScaleAnim);
  if (UEPopupBackground* bg = darkBackground.Get()) bg->Show(tweenDuration);
  if (usingScaleAnim) {
    bodyScaleTweener.Reset(tweenDuration, &EasingObject::BackEasingInOut, nullptr);
    bodyScaleTweenValue = bodyScaleTweener.CreateTween(bodyScaleBeginValue, bodyScaleEndValue);
  }
  // The end of showing hangs on the alpha tween, not the scale tween, because this one also runs
  // when usingScaleAnim is false.
  alphaTweener.Reset(tweenDuration, SimpleTweenerEx::EasingType::LinearEasing,
                     [this](const SimpleTweenerEx::Params& p) { OnCompleteShow(p); });
  alphaTweenValue = alphaTweener.CreateTween(0.0f, 1.0f);
  showing = true;
}

void UEPopup::Hide(float tweenDuration, bool usingScaleAnim) {
  if (!showing) return;
  if (UEPopupBackground* bg = darkBackground.Get()) bg->Hide(tweenDuration);
  if (usingScaleAnim) {
    bodyScaleTweener.Reset(tweenDuration * 0.5f, &EasingObject::BackEasingIn, nullptr);
    bodyScaleTweenValue = bodyScaleTweener.CreateTween(bodyScaleEndValue, bodyScaleBeginValue);
  }
  alphaTweener.Reset(tweenDuration * 0.5f, SimpleTweenerEx::EasingType::LinearEasing,
                     [this](const SimpleTweenerEx::Params& p) { OnCompleteHide(p); });
  alphaTweenValue = alphaTweener.CreateTween(1.0f, 0.0f);
  // Makes a later Show prepare the node again.
  initialized = false;
  // Cleared before the fade ends, so a second Hide returns early and cannot restart the tweens.
  showing = false;
}

void UEPopup::OnClickClose() {
  PlayClick();
  Hide(DEFAULT_TWEEN_DURATION, true);
}

void UEPopup::OnClickDarkBackground() {
  if (!canBackgroundClose || !completeShow || !showing) return;
  PlayClick();
  Hide(DEFAULT_TWEEN_DURATION, true);
}

void UEPopup::OnCompleteShow(const SimpleTweenerEx::Params&) { completeShow = true; }

void UEPopup::OnCompleteHide(const SimpleTweenerEx::Params&) {
  completeHide = true;
  // The owner's callback runs with the node already inactive, but before its destruction is
  // requested.
  GetNode()->SetActive(false);
  if (onCompleteHide) onCompleteHide();
  if (engine::Engine* engine = GetEngine()) engine->Destroy(GetNode());
}

float UEPopup::GetCameraDepthMax() const {
  // Also the result when there are no live cameras, and a floor: a lone camera at -150 still gives
  // -100.
  float depth = -100.0f;
  for (const auto& c : cameras) {
    if (const engine::Camera* camera = c.Get()) depth = std::max(depth, camera->depth);
  }
  return depth;
}

void UEPopup::SetCameraDepth(float startDepth) {
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (engine::Camera* camera = cameras[i].Get()) {
      // Depth follows list position: a start of 10 gives three cameras 10, 11 and 12. An empty
      // handle still uses up its number.
      camera->depth = startDepth + static_cast<float>(i);
    }
  }
}

void UEPopup::HideAll(engine::Engine& engine) {
  for (UEPopup* popup : engine.FindObjectsOfType<UEPopup>()) {
    popup->Hide(DEFAULT_TWEEN_DURATION, true);
  }
}

void UEPopup::HideAllForReset(engine::Engine& engine) {
  std::vector<engine::Ref<engine::Node>> nodes;
  for (UEPopup* popup : engine.FindObjectsOfType<UEPopup>(true)) {
    nodes.emplace_back(popup->GetNode());
  }
  // A popup nested in another goes with it; the handles tell which are left.
  for (auto& node : nodes) {
    if (engine::Node* n = node.Get()) engine.DestroyImmediate(n);
  }
}

void UEPopup::OnEnable() { ++popupCount; }

void UEPopup::OnDisable() { --popupCount; }

void UEPopup::Update() {
  const float dt = GetEngine()->GetClock().UnscaledDeltaTime();
  if (!bodyScaleTweener.Completed()) {
    bodyScaleTweener.Update(dt);
    if (engine::RectTransform* body = popBody.Get()) {
      body->GetNode()->localScale = bodyScaleTweenValue.Value();
    }
  }
  if (!alphaTweener.Completed()) {
    alphaTweener.Update(dt);
    if (engine::CanvasGroup* group = bodyCanvasGroup.Get()) group->alpha = alphaTweenValue.Value();
  }
  // Tested after the tweens have moved, so the back key is ignored until the fade-in has ended.
  if (!showing || !completeShow || !canBackgroundClose) return;
  engine::UiSystem* ui = engine::UiSystem::Of(GetEngine());
  if (ui && ui->GetBackKeyDown()) Hide(DEFAULT_TWEEN_DURATION, true);
}
