#pragma once
// One row of the relic tab's book page: the book's card, name, level and top level, its effect
// now and at the next level, the chance that the next upgrade succeeds and the upgrade button,
// which spends one copy on a draw. The row reads the player's record by id at every draw.
#include <cstdint>
#include <string>

#include "data/records/BookData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/cards/BookCard.h"

class LobbyTabRelicContent;

class BookContentItem : public engine::Component {
  ENGINE_COMPONENT(BookContentItem)

 public:
  static constexpr float HEIGHT = 150.0f;

  engine::Ref<engine::Text> textName, textLevel, textMaxLevel, textCurrentStat, textNextStat, textUpgradeRate,
      textUpgrade;
  engine::Ref<engine::Node> goArrow;
  engine::Ref<BookCard> card;
  engine::Ref<engine::Node> goUpgradeEffect;
  engine::Ref<LobbyTabRelicContent> parent;
  int32_t bookId = 0;

  static BookContentItem* Build(engine::Node* parent, const std::string& name);

  void Show(LobbyTabRelicContent* _parent, const BookData& _data);
  // The player's record of this row's book (nullptr once it is gone).
  BookData* Data() const;
  void UpdateData();
  void OnClickUpgrade();

  void OnDisable() override;
};
