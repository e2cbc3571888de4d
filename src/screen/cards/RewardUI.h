#pragma once
// The reward cell: one reward with the icon (or the hero, equipment or book card) of its kind
// and its amount as "x1,234". A reward of a kind without a face shows an empty cell; a hero,
// equipment or book id that names no row hides the cell.
#include <optional>

#include "data/records/RewardData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class BookCard;
class EquipCard;
class LobbyCard;

class RewardUI : public engine::Component {
  ENGINE_COMPONENT(RewardUI)

 public:
  engine::Ref<engine::Node> coinObj, jewelObj, stoneObj, expObj, oreObj, scrollObj, torchObj, medalObj,
      randomLegendaryHeroObj;
  engine::Ref<engine::Text> coinValueText, jewelValueText, stoneValueText, expValueText, oreValueText,
      scrollValueText, torchValueText, medalValueText, randomLegendaryHeroValueText;
  engine::Ref<engine::Node> heroObj;
  engine::Ref<LobbyCard> lobbyCard;
  engine::Ref<engine::Text> heroNameText, heroValueText;
  engine::Ref<engine::Node> equipObj;
  engine::Ref<EquipCard> equipCard;
  engine::Ref<engine::Text> equipNameText, equipValueText;
  engine::Ref<engine::Node> bookObj;
  engine::Ref<BookCard> bookCard;
  engine::Ref<engine::Text> bookNameText, bookValueText;

  // A square cell of `side` with every face.
  static RewardUI* Build(engine::Node* parent, const std::string& name, engine::Vector2 position, float side);
  // "x" and the amount as a whole number with thousands separators.
  static std::string AmountText(const base::Decimal& count);

  // nullptr hides the cell.
  virtual void SetData(const RewardData* _data);
  const RewardData* Data() const { return data ? &*data : nullptr; }
  void UpdateData();

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Draw();
  std::optional<RewardData> data;
};
