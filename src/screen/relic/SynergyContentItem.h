#pragma once
// One row of the relic tab's synergy page: an equipment set (every item of one rarity and
// grade), the stat bonus that owning all of it releases, the jewels paid on release and the
// button in its state (not yet, release, released).
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/SetBonusData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/relic/SynergyNeedCard.h"

class LobbyTabRelicContent;
class EquipData;
class SetBonusMetaData;

class SynergyContentItem : public engine::Component {
  ENGINE_COMPONENT(SynergyContentItem)

 public:
  static constexpr float HEIGHT = 180.0f;

  engine::Ref<engine::Text> textTtile, textStat, textRewardAmount;
  engine::Ref<engine::Node> goReleaseNotYetButton, goReleaseActiveButton, goReleaseCompleteButton;
  std::vector<engine::Ref<SynergyNeedCard>> listSynergyCard;
  engine::Ref<LobbyTabRelicContent> parent;
  int32_t setBonusId = 0;

  // A row with `cards` item cards (the number of items of its set).
  static SynergyContentItem* Build(engine::Node* parent, const std::string& name, size_t cards);
  // The player's equipment records of the set, in list order.
  static std::vector<const EquipData*> SetItems(const SetBonusMetaData& row);
  static std::string Title(const SetBonusMetaData& row);
  static std::string Stat(const SetBonusMetaData& row);

  void SetData(LobbyTabRelicContent* _parent, const SetBonusData& _data);
  SetBonusData* Data() const;
  bool CanRelease() const;
  bool IsRelease() const;
  void UpdateData();
  void OnClickRelease();
};
