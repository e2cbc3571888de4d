/*
 * Builds a book card and fills it from a book record. Build creates the parts and keeps references
 * to them, SetData copies the record and writes it into those parts, and RemapRefs passes the
 * references through a clone map. A missing part is skipped and the others are still drawn.
 */
#include "screen/cards/BookCard.h"

#include <algorithm>
#include <string>

#include "data/ImageManager.h"
#include "data/spec/BookMetaData.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"

BookCard* BookCard::Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size) {
  engine::Node* root = ScreenKit::Rect(parent, name, position, size);
  auto* card = root->AddComponent<BookCard>();
  ScreenKit::Plate(root, "Bg", {}, size, ScreenKit::kPlateSolid);
  card->imageIcon = engine::Ref<engine::Image>(
      ScreenKit::Icon(root, "Icon", "equip", "book", {0, 6}, {size.x * 0.6f, size.x * 0.6f}));
  card->textName = engine::Ref<engine::Text>(ScreenKit::Label(root, "Name", {0, size.y * 0.5f - 12}, {size.x - 6, 20}, 14));
  engine::Image* gauge = ScreenKit::Gauge(root, "Gauge", {0, -size.y * 0.5f + 12}, {size.x - 12, 16},
                                          engine::Color::FromRgba(0x66BB6AFF));
  card->imageGauge = engine::Ref<engine::Image>(gauge);
  // Gauge returns the bar, so its parent is the dark back; the amount goes there, after the bar,
  // and draws over it.
  card->textAmount = engine::Ref<engine::Text>(ScreenKit::Label(gauge->GetNode()->GetParent(), "Amount", {}, {size.x, 16}, 13));
  return card;
}

void BookCard::SetData(const BookData& _data) {
  data = _data;
  const BookMetaData* row = data->MetaData();
  ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
  if (textAmount) textAmount->text = std::to_string(data->count) + "/" + std::to_string(MAX_MASTERY_COUNT);
  if (imageIcon && ImageManager::Instance()) imageIcon->sprite = ImageManager::Instance()->GetBookIcon(data->id);
  // One copy already fills the gauge: a count of 3 reads "3/1" and is capped at 1.0.
  if (imageGauge) imageGauge->SetFillAmount(std::min(1.0f, static_cast<float>(data->count)));
}

void BookCard::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textName);
  map.Remap(textAmount);
  map.Remap(imageIcon);
  map.Remap(imageGauge);
}
