#pragma once
// The hero panel of the knights tab: one owned hero with its card, name and rates, and its three
// growth actions, each paid in stones: promotion (one more star, spending the promotion
// experience the star needs), the skill-level up and the possession-level up. Every action makes
// all its checks itself (the covers only show what will be refused), changes the player's
// records, redraws the panel and the lobby and marks the knights tab for its save on closing.
// The panel shows the hero by id and looks the record up in the player's data on every use.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class HeroData;
class LobbyCard;
class LobbyTabKnightsContent;

class LobbyKnightInfo : public engine::Component {
  ENGINE_COMPONENT(LobbyKnightInfo)

 public:
  engine::Ref<engine::Text> textName, textAtk, textAtkSpd;
  engine::Ref<LobbyCard> card;
  engine::Ref<engine::Text> textSkillCost, textPossessiveCost, textTranscendenceCost;
  engine::Ref<engine::Image> imageSkill, imagePossessive;
  engine::Ref<engine::Text> textSkillName, textSkillDesc, textSkillCurrentStat, textSkillNextStat;
  engine::Ref<engine::Text> textPossessiveName, textPossessiveDesc, textPossessiveCurrentStat,
      textPossessiveNextStat;
  engine::Ref<engine::Node> goSkillUpButton, goOwnUpButton;
  engine::Ref<engine::Node> goDimmedTranscendence, goDimmedSkill, goDimmedOwn;
  engine::Ref<engine::Node> goGuideStarUp, goGuideSkillUp, goGuideOwnUp;
  engine::Ref<engine::Node> goTranscentRedDot;
  engine::Ref<engine::Node> psEvolustionEffect, psSkillUpEffect, psOwnUpEffect;
  engine::Ref<LobbyTabKnightsContent> parent;
  int32_t heroID = -1;
  bool canExp = false;
  bool canSkill = false;
  bool canOwn = false;
  int64_t transcendenceCost = 0;
  int64_t skillCost = 0;
  int64_t ownCost = 0;

  // The panel as an overlay filling `tab` below its title; it starts hidden.
  static LobbyKnightInfo* Build(engine::Node* tab);

  // Stones of the next skill or possession level after `level` ((level - 1) x 10 + 100).
  static int64_t LevelUpCost(int32_t level);
  // The hero is below its top star, has the experience the next star needs and the live balance
  // holds the stones it costs.
  static bool CanPromote(const HeroData& hero);

  void SetKnight(LobbyTabKnightsContent* _parent, const HeroData* heroData);
  void InitData();
  void RefreshData();
  void OnClickEvolution();
  void OnClickSkillUp();
  void OnClickPossessionUp();
  void OnClickClose();
  HeroData* Data() const;

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  // The knights tab is unlocked and the panel shows a hero; else the refusal's toast.
  HeroData* ActionHero() const;
  // A skill or possession level up: the cap, then the stones, then the level.
  void LevelUp(bool LobbyKnightInfo::*can, int64_t LobbyKnightInfo::*cost, const engine::Ref<engine::Node>& effect,
               int32_t HeroData::*level, bool updateRedDot);
};
