#pragma once
// One row of the relic tab's rune page: the rune's card, name, level and top level, its effect
// now and at the next level, the three equipment materials of its current cost row and the
// upgrade button. The row reads the player's record by id at every draw.
#include <cstdint>
#include <string>

#include "data/records/RuneData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/cards/RuneCard.h"
#include "screen/relic/RuneNeedCard.h"

class LobbyTabRelicContent;

class RuneContentItem : public engine::Component {
  ENGINE_COMPONENT(RuneContentItem)

 public:
  static constexpr float HEIGHT = 200.0f;

  engine::Ref<engine::Text> textName, textLevel, textMaxLevel, textCurrentStat, textNextStat, textUpgrade;
  engine::Ref<RuneCard> runeCard;
  engine::Ref<RuneNeedCard> needCard1, needCard2, needCard3;
  engine::Ref<engine::Node> goArrow;
  engine::Ref<engine::Node> goUpgradeEffect;
  engine::Ref<LobbyTabRelicContent> parent;
  int32_t runeId = 0;

  static RuneContentItem* Build(engine::Node* parent, const std::string& name);

  void SetData(LobbyTabRelicContent* _parent, const RuneData& _data);
  RuneData* Data() const;
  void UpdateData();
  void OnClickUpgrade();

  void OnDisable() override;
};
