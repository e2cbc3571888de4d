#pragma once
// The guide toast: when the current guide mission reaches its goal it comes up with the
// mission's name and progress, its description and its reward, a Get button and a bar that
// counts the 5 s (real time) after which it hides itself. It comes up once per completion; Get
// pays through the HUD's guide-mission bar. Fades and slides as the toast's, in real time.
#include "base/Event.h"
#include "data/SceneSingleton.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace engine {
class Engine;
}
class RewardUI;

class GuideToastPop : public SceneSingleton<GuideToastPop> {
  ENGINE_COMPONENT(GuideToastPop)

 public:
  static constexpr float SHOW_POS_Y = 50.0f;
  static constexpr float HIDE_POS_Y = -50.0f;
  static constexpr float MAX_SHOW_TIME = 5.0f;
  static constexpr float FADE_DURATION = 0.35f;
  static constexpr int SORTING_ORDER = 30;
  // The holder's distance from the top of the safe area: the shown toast ends just above the
  // top of an open lobby panel.
  static constexpr float HOLDER_TOP = 430.0f;

  engine::Ref<engine::CanvasGroup> cgAlert;
  engine::Ref<engine::RectTransform> rtAlert;
  engine::Ref<engine::Text> textTitle, textDesc;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> goGetButton, goFxGet;
  engine::Ref<engine::Slider> sliderTime;
  bool isDoneShow = false;
  float activeShowTime = -1.0f;
  // Asked to come up while a popup was on show: it comes up once the popups have closed.
  bool isWaiting = false;

  // Its own canvas over the lobby, below the popups: "GuideToast/Safe/Alert" (inactive).
  static GuideToastPop* Build(engine::Engine& engine);

  static void Show();
  static void Hide();
  virtual void Refresh();
  void OnClickGet();
  void OnClickClose();
  void FadeOut();
  // On show and counting down (not waiting, not fading out).
  bool IsShown() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void FadeIn();
  base::Subscription missionUpdated;
};
