/*
 * Slides a lobby panel by tweening its anchored y between 0 and a parked position below, and saves
 * its marked data on the way out. Awake has to run before the first Show or Hide, because it fills
 * the transform and the height that Slide and ParkedY read.
 */
#include "screen/lobby/LobbyTabContentBase.h"

#include <string>

#include "base/Log.h"
#include "data/DataManager.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TweenLibrary.h"
#include "screen/lobby/LobbyUI.h"

void LobbyTabContentBase::Awake() {
  rtContent = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(GetNode()));
  if (engine::RectTransform* rt = rtContent.Get()) {
    contentHeight = rt->sizeDelta.y;
    // Needs contentHeight from the line above: a height of 780 parks the panel at y -880.
    rt->anchoredPosition.y = ParkedY();
  }
}

void LobbyTabContentBase::Start() { isLoaded = true; }

void LobbyTabContentBase::Show() {
  GetNode()->SetActive(true);
  Slide(0.0f, false);
}

void LobbyTabContentBase::Hide() {
  SaveIfMarked();
  Slide(ParkedY(), true);
}

void LobbyTabContentBase::SaveIfMarked() {
  if (SaveMask() == 0 || !isSaveNeed || !GetNode()->activeInHierarchy()) return;
  isSaveNeed = false;
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(SaveMask());
}

void LobbyTabContentBase::OnClickTab(int32_t index) {
  base::Log::Info("Lobby: tab " + std::to_string(static_cast<int>(type)) + " has no sub-tab " +
                  std::to_string(index) + " yet");
}

void LobbyTabContentBase::OnClickClose() {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::None);
}

void LobbyTabContentBase::Slide(float y, bool deactivateAtEnd) {
  engine::RectTransform* rt = rtContent.Get();
  if (rt == nullptr) return;
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  // Without this, a Hide still under way would fight a new Show over y and then switch the
  // reopened panel off.
  tweens.Kill(rt);
  engine::Tween tween = tweens.To<float>(
      rt, [rt] { return rt->anchoredPosition.y; }, [rt](const float& v) { rt->anchoredPosition.y = v; }, y,
      SLIDE_SECONDS);
  tween.SetEase(engine::Ease::OutCubic).SetTimeMode(engine::TimeMode::Real);
  if (deactivateAtEnd) {
    engine::Ref<engine::Node> node(GetNode());
    tween.OnComplete([node] {
      if (engine::Node* n = node.Get()) n->SetActive(false);
    });
  }
}
