#pragma once
// The lobby's top bar: nickname, jewels, coins and stones in short units, party level with its
// experience bar, and the settings, mailbox (badge while posts wait) and videos (badge while a
// video of the player's language is unwatched) buttons. Every Refresh redraws it from the
// player's data; it keeps no state.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "engine/Text.h"

class LobbyTop : public engine::Component {
  ENGINE_COMPONENT(LobbyTop)

 public:
  engine::Ref<engine::Text> textUserName;
  engine::Ref<engine::Text> textJewel;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Text> textStone;
  engine::Ref<engine::Text> textExpRate;
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Slider> sliderExp;
  engine::Ref<engine::Node> goMailNoti;
  engine::Ref<engine::Node> goVideoNoti;

  void Init() { Refresh(); }
  // Redraws the bar from the player's state. Changes no game state.
  virtual void Refresh();
  void OnClickSetting();
  void OnClickMailBox();
  void OnClickVideo();

  // Whether a video row with a link for the player's language is not yet watched.
  static bool HasNewVideo();

  void RemapRefs(const engine::CloneMap& map) override;
};
