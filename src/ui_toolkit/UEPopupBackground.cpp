/*
 * Fades a CanvasGroup between clear and alphaValue. Show and Hide set up the tween, Update
 * advances it and writes the alpha, and the end callbacks switch pointer blocking. Show must run
 * first, since it looks up the group the other methods use.
 */
#include "ui_toolkit/UEPopupBackground.h"

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"

void UEPopupBackground::Show(float tweenDuration) {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  GetNode()->SetActive(true);
  // Half the popup's time: a 0.2 s popup has its full darkness after 0.1 s.
  alphaTweener.Reset(tweenDuration * 0.5f, SimpleTweenerEx::EasingType::LinearEasing,
                     [this](const SimpleTweenerEx::Params& p) { OnCompleteShow(p); });
  alphaTweenValue = alphaTweener.CreateTween(0.0f, alphaValue);
}

void UEPopupBackground::Hide(float tweenDuration) {
  alphaTweener.Reset(tweenDuration * 0.5f, SimpleTweenerEx::EasingType::LinearEasing,
                     [this](const SimpleTweenerEx::Params& p) { OnCompleteHide(p); });
  alphaTweenValue = alphaTweener.CreateTween(alphaValue, 0.0f);
}

void UEPopupBackground::OnCompleteShow(const SimpleTweenerEx::Params&) {
  if (!canvasGroup) return;
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
}

void UEPopupBackground::OnCompleteHide(const SimpleTweenerEx::Params&) {
  if (!canvasGroup) return;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
}

void UEPopupBackground::Update() {
  // Tested before advancing, so the frame that ends the tween still writes its last value.
  if (alphaTweener.Completed()) return;
  alphaTweener.Update(GetEngine()->GetClock().UnscaledDeltaTime());
  if (canvasGroup) canvasGroup->alpha = alphaTweenValue.Value();
}
