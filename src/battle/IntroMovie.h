#pragma once
// The intro cut-scene: plays the movie with the intro music, and once it has played through hands
// over to the intro battle 3 s later. The skip button (shown only when the player replays the
// intro) asks whether to skip. The pending hand-over belongs to this component: hiding the movie
// cancels it.
//
// The movie and its waits run on real time: a cut-scene plays at its own pace whatever the
// battle speed.
#include "engine/Component.h"
#include "engine/CutScenePlayer.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class IntroMovie : public engine::Component {
  ENGINE_COMPONENT(IntroMovie)

 public:
  static constexpr double kStartDelay = 0.8;
  static constexpr double kEndDelay = 3.0;

  engine::Ref<engine::CutScenePlayer> psIntro;
  engine::Ref<engine::Node> goSkip;
  bool isComplete = false;

  void Show();
  void ShowSkip();
  void Hide();
  void OnClickSkipIntro();

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
