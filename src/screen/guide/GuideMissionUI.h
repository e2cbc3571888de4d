#pragma once
// The HUD's guide-mission bar: the player's current guide mission (one link of the chain kept in
// the user record) with its name and progress, its description and its reward, and one of three
// buttons: Guide (the tutorial missions: points at the place of the goal), Move (the later ones:
// opens the lobby tab and sub-tab where the goal is worked on) or Get (the goal is reached: pays
// the reward and moves the chain on). A tap on the body slides it aside and back, once the
// tutorial is over. It redraws on every progress report of the mission rules.
//
// Get moves the chain on before the reward is saved, and the save carries the user record (the
// chain) with every category the reward touched, so an app killed after Get can never pay the
// same mission twice.
#include <cstdint>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class RewardUI;
class STweenPositionX;

class GuideMissionUI : public engine::Component {
  ENGINE_COMPONENT(GuideMissionUI)

 public:
  static constexpr float HIDE_POS_X = 400.0f;
  // Types from here on are the later missions (Move); those below are the tutorial (Guide).
  static constexpr int32_t FIRST_MOVE_TYPE = 10017;
  // The title's size, shrunk down to the smallest one to keep to its width.
  static constexpr float TITLE_FONT_SIZE = 20.0f;
  static constexpr float TITLE_MIN_FONT_SIZE = 12.0f;

  // The whole bar (the component's own node stays active, so that it keeps listening).
  engine::Ref<engine::Node> goBar;
  engine::Ref<engine::Text> titleText, descText;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> guideBtnobj, getBtnobj, moveBtnObj, arrowGuideObj, goClearSymbol;
  engine::Ref<STweenPositionX> tweenPosX;
  engine::Ref<engine::Node> onFxObj;

  bool IsShowing() const { return isShowing; }
  bool IsGuiding() const { return isGuiding; }

  void Init();
  virtual void Refresh();
  // Pays the done mission from the guide toast, then hides the toast.
  void GetGuideReward();
  void OnClickGet();
  void OnClickGuide();
  void OnClickBody();
  void OnClickMove();

  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SetData();
  void ShowGuide();
  void GetReward();
  void Show();
  void Hide();
  void MoveGuideMissionMenu();

  bool isShowing = true;
  bool isGuiding = false;
  base::Subscription missionUpdated;
};
