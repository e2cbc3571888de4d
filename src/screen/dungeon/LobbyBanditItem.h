#pragma once
// One floor of the bandit raid on the dungeon tab: its medals, the scrolls an entry costs and
// the two entries (by scrolls or by one torch), dimmed until the floor below is cleared.
#include <string>

#include "data/spec/BanditMetaData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class LobbyBanditItem : public engine::Component {
  ENGINE_COMPONENT(LobbyBanditItem)

 public:
  static constexpr float HEIGHT = 110.0f;

  engine::Ref<engine::Text> textFloor, textMedal, textInfo, textNeedScroll;
  engine::Ref<engine::Node> goDimmed;
  BanditMetaData data;

  static LobbyBanditItem* Build(engine::Node* parent, const std::string& name);

  void SetData(const BanditMetaData& _data);
  void UpdateData();
  void OnClickEnterScroll();
  void OnClickEnterTorch();

 private:
  // The floor is open to the player: the raid unlocked and the floor below cleared (else a toast).
  bool CanEnter() const;
  void EnterBanditBattle();
};
