#pragma once
// A skill card of the main panel: the hero of one deck slot with stars, grade background and
// name, the cool-down of its skill as a shrinking veil with the seconds left, and a tap that
// fires the skill. An empty slot shows nothing, or a lock with the party level that opens it.
// The card reads the hero's battle unit through a weak handle: once the unit is gone the card
// reads as having none.
#include <optional>
#include <vector>

#include "data/records/HeroData.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class UnitHero;

class IGCard : public engine::Component {
  ENGINE_COMPONENT(IGCard)

 public:
  static constexpr double GUIDE_DELAY = 0.1;

  engine::Ref<engine::Text> textCoolTime, textStar, textNeedLevel;
  engine::Ref<engine::Image> imageProfile, imageCoolTime, imageBg;
  engine::Ref<engine::Node> goStarUnder5, goStarOver5, goEmpty, goLock, goCoolTime, goPassive;
  engine::SpritePtr commonBg, rareBg, epicBg, legendBg;
  std::vector<engine::Ref<engine::Node>> listStar;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Node> goGuide;
  engine::Ref<engine::Node> psGuideEffect;
  engine::Ref<UnitHero> hero;
  int32_t deckID = 0;

  // A card of `size` (a button) under `parent`.
  static IGCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 size);

  // `_data` may be null (an empty slot).
  void Show(const HeroData* _data, int32_t _deckID);
  void UpdateData();
  const HeroData* Data() const { return data ? &*data : nullptr; }
  void OnClickSkill();

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  std::optional<HeroData> data;
};
