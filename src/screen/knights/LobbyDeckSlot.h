#pragma once
// One slot of the knights tab's deck row: the hero card of the deck entry it shows (or an empty
// frame), the lock cover with the party level that opens it, the arrow that offers it as the
// target of a pending change, the select flash and the deck guide's effect. The tab redraws it;
// it keeps only which hero it shows (by id) and whether it is locked.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class HeroData;
class LobbyCard;
class LobbyTabKnightsContent;

class LobbyDeckSlot : public engine::Component {
  ENGINE_COMPONENT(LobbyDeckSlot)

 public:
  static constexpr float NAME_FONT_SIZE = 16.0f;

  int32_t deckID = 0;
  int32_t limitHeroCount = 0;
  engine::Ref<LobbyTabKnightsContent> parent;
  engine::Ref<LobbyCard> card;
  engine::Ref<engine::Node> goArrow;
  engine::Ref<engine::Node> lockObj;
  engine::Ref<engine::Node> goGuideFx;
  engine::Ref<engine::Node> psSelect;
  engine::Ref<engine::Text> lockText;
  // The hero in the slot (-1 for none); the record is looked up in the player's data when used.
  int32_t heroID = -1;
  bool isLock = false;

  // A slot named `name` of `size` under `row` (its button is the node itself).
  static LobbyDeckSlot* Build(engine::Node* row, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size);

  void Show(const HeroData* data, LobbyTabKnightsContent* _parent, int32_t _deckID, int32_t _limitHeroCount);
  // An open slot offers itself as the target of the pending change; slot 0 keeps the title hero.
  void ReadyChange();
  void CancelChange();
  void Select();
  void ShowGuideFx();
  void OnClickSlot();
  bool Empty() const { return heroID < 0; }
  bool IsArrowShown() const;
  HeroData* Data() const;

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  // The party level at which slot `index` opens: the first LevelExp row whose knights_cnt is
  // index + 1; 0 without one.
  static int32_t OpenLevel(int32_t index);
};
