#pragma once
// One row of the knights tab's hero list: the hero's card, name and two rates (attack against
// the title hero's, attack speed), the use button (a hero outside the deck) or the change button
// (a hero in it), the not-owned cover, the red dot and two guide pointers. Tapping the row opens
// the hero panel. The row shows the hero the tab gives it (by id) and keeps nothing else.
#include <cstdint>
#include <string>

#include "data/GuideMissionType.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class HeroData;
class LobbyCard;
class LobbyTabKnightsContent;

class LobbyKnightCell : public engine::Component {
  ENGINE_COMPONENT(LobbyKnightCell)

 public:
  engine::Ref<engine::Text> textName, textAddLevelAtkSpd, textAddLevelAtk;
  engine::Ref<LobbyCard> card;
  engine::Ref<engine::Node> goUseBtn, goChangeBtn, goNoOwn, goRedDot, goGuide, goGuideEquip;
  int32_t heroID = -1;
  engine::Ref<LobbyTabKnightsContent> parent;

  // The row template: `size` under `parent`, inactive.
  static LobbyKnightCell* Build(engine::Node* parent, const std::string& name, engine::Vector2 size);

  // Shows `data` (the row takes the hero's id as its name).
  void Show(const HeroData* data, LobbyTabKnightsContent* _parent);
  void InitData();
  void UpdateRedDot();
  bool GetReddotState() const;
  bool GetUseHeroState(int32_t id) const;
  static bool GetCheckGuide(GuideMissionType type, const HeroData& hero);
  void OnClickHeroInfo();
  void OnClickUse();
  HeroData* Data() const;

  void RemapRefs(const engine::CloneMap& map) override;
};
