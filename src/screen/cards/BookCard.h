/*
 * Keeps a copy of one book record and references to the parts that show it; Build makes the card,
 * then SetData fills it.
 */
#pragma once
// A book relic card: name, "count/1", icon and gauge.
#include <optional>

#include "data/records/BookData.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class BookCard : public engine::Component {
  ENGINE_COMPONENT(BookCard)

 public:
  static constexpr int32_t MAX_MASTERY_COUNT = 1;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textAmount;
  engine::Ref<engine::Image> imageIcon;
  engine::Ref<engine::Image> imageGauge;

  static BookCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size);
  void SetData(const BookData& _data);
  // Null until the first SetData; after that it points at the card's own copy, which the next
  // SetData overwrites.
  const BookData* Data() const { return data ? &*data : nullptr; }
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  std::optional<BookData> data;
};
