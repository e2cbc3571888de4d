/*
 * Takes a popup through showing, shown, hiding and hidden with tweens. Show and Hide start a fade
 * on the canvas group and, depending on the animation type, a scale or slide on the panel. Only
 * the end of the fade moves the state on and calls the completion hooks; the panel's tween just
 * runs out beside it. InitPopup has to come first, because without a canvas group the fades finish
 * on the spot.
 */
#include "popups/PopupBase.h"

#include "data/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TweenLibrary.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"

using engine::TimeMode;
using engine::Vector2;
using engine::Vector3;

void PopupBase::InitPopup(ePopupType type, eAnimType anim) {
  popupType = type;
  animType = anim;
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = GetNode()->AddComponent<engine::CanvasGroup>();
  canvasGroup = engine::Ref<engine::CanvasGroup>(group);
  rtContent = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(GetNode()));
}

bool PopupBase::IsShown() const {
  const engine::Node* node = GetNode();
  // The active flag is checked too, because a popup switched off from outside keeps its last
  // state: OnDisable does not change it.
  return node && node->activeSelf() && (state == eState::Showing || state == eState::Shown);
}

void PopupBase::StopTweens() {
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  if (canvasGroup) tweens.Kill(canvasGroup.Get());
  if (rtContent) tweens.Kill(rtContent.Get());
}

void PopupBase::SetTakesInput(bool value) {
  // Only the reaction to input is switched off. Raycasts stay blocked, so a press on a closing
  // popup does not fall through to what lies beneath.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = value;
}

void PopupBase::Show() {
  // Cancels a hide still under way; left running, its end would switch off the popup that has just
  // been reopened.
  StopTweens();
  SetTakesInput(true);
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  engine::RectTransform* content = rtContent.Get();
  switch (animType) {
    case eAnimType::Fade:
      FadeIn();
      break;
    case eAnimType::Bubble:
      FadeIn();
      if (content) {
        engine::Node* node = content->GetNode();
        // Starts from nothing, and the OutBack ease carries the scale slightly past full size
        // before it settles at one.
        node->localScale = Vector3::Zero();
        tweens.Kill(content);
        tweens
            .To<Vector3>(content, [node] { return node->localScale; },
                         [node](const Vector3& s) { node->localScale = s; }, Vector3::One(),
                         FADE_DURATION)
            .SetEase(engine::Ease::OutBack)
            .SetTimeMode(TimeMode::Real);
      }
      break;
    case eAnimType::Slide:
      FadeIn();
      if (content) {
        tweens.Kill(content);
        // Starts one panel height down: a panel 800 high begins at y = -800 and rises to 0,
        // whatever y it was laid out with.
        content->anchoredPosition = {content->anchoredPosition.x, -content->size().y};
        tweens
            .ValueTo(content, content->anchoredPosition.y, 0.0f, FADE_DURATION,
                     [content](float y) { content->anchoredPosition.y = y; })
            .SetEase(engine::Ease::OutCubic)
            .SetTimeMode(TimeMode::Real);
      }
      break;
    // Without an animation the popup is shown at once and ShowComplete is not called.
    default:
      state = eState::Shown;
      GetNode()->SetActive(true);
      break;
  }
}

void PopupBase::FadeIn() {
  state = eState::Showing;
  GetNode()->SetActive(true);
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    state = eState::Shown;
    ShowComplete();
    return;
  }
  GetEngine()->Tweens().Kill(group);
  group->blocksRaycasts = true;
  group->alpha = 0.0f;
  // The popup may be destroyed before the tween ends, so the completion goes through a Ref and not
  // through this.
  engine::Ref<PopupBase> self(this);
  GetEngine()
      ->Tweens()
      .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
               1.0f, FADE_DURATION)
      .SetTimeMode(TimeMode::Real)
      .OnComplete([self] {
        if (PopupBase* p = self.Get()) {
          // Set before the hook, so that ShowComplete already sees the popup as shown.
          p->state = eState::Shown;
          p->ShowComplete();
        }
      });
}

void PopupBase::Hide() {
  StopTweens();
  SetTakesInput(false);
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  engine::RectTransform* content = rtContent.Get();
  switch (animType) {
    case eAnimType::Fade:
      FadeOut();
      break;
    case eAnimType::Bubble:
      FadeOut();
      // Starts from the current scale, as the fade does from the current alpha, so a popup closed
      // halfway through opening shrinks from where it stands without a jump.
      if (content) {
        engine::Node* node = content->GetNode();
        tweens
            .To<Vector3>(content, [node] { return node->localScale; },
                         [node](const Vector3& s) { node->localScale = s; }, Vector3::Zero(),
                         FADE_DURATION)
            .SetEase(engine::Ease::InBack)
            .SetTimeMode(TimeMode::Real);
      }
      break;
    case eAnimType::Slide:
      FadeOut();
      if (content) {
        tweens.Kill(content);
        tweens
            .ValueTo(content, content->anchoredPosition.y, -content->size().y, FADE_DURATION,
                     [content](float y) { content->anchoredPosition.y = y; })
            .SetEase(engine::Ease::OutCubic)
            .SetTimeMode(TimeMode::Real);
      }
      break;
    default:
      state = eState::Hidden;
      GetNode()->SetActive(false);
      break;
  }
}

void PopupBase::FadeOut() {
  state = eState::Hiding;
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    OnHideFinished();
    return;
  }
  GetEngine()->Tweens().Kill(group);
  engine::Ref<PopupBase> self(this);
  GetEngine()
      ->Tweens()
      .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
               0.0f, FADE_DURATION)
      .SetTimeMode(TimeMode::Real)
      .OnComplete([self] {
        if (PopupBase* p = self.Get()) p->OnHideFinished();
      });
}

void PopupBase::OnHideFinished() {
  // The hook runs while the node is still active and the state is still Hiding, so TakesInput is
  // false inside it.
  HideComplete();
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
  state = eState::Hidden;
  // The popup goes first and the queue moves after: a queued popup of this same kind then comes
  // up on a fresh (or re-activated) instance instead of being switched off again at once.
  const ePopupType type = popupType;
  // A common dialog may be gone after DestroyPopup, so no member may be read from here on; the
  // type was copied above for the check below.
  if (dynamic_cast<PopupCommon*>(this)) {
    PopupManager::DestroyPopup(this);
  } else {
    GetNode()->SetActive(false);
  }
  // The end of a reward or loading popup does not move the queue on.
  if (type != ePopupType::Reward && type != ePopupType::StartLoading) PopupManager::CheckLayer();
}

void PopupBase::OnClickClose() {
  if (!TakesInput()) return;
  PopupManager::Hide(popupType);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Takes the popup off the manager's stack however its node came to be disabled, not only after a
// regular hide.
void PopupBase::OnDisable() { PopupManager::RemoveStack(popupType, this); }
