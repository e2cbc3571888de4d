#include "screen/cards/RuneCard.h"

#include <string>

#include "data/ImageManager.h"
#include "data/spec/RuneMetaData.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"

RuneCard* RuneCard::Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size) {
  engine::Node* root = ScreenKit::Rect(parent, name, position, size);
  auto* card = root->AddComponent<RuneCard>();
  ScreenKit::Plate(root, "Bg", {}, size, ScreenKit::kPlateSolid);
  card->imageIcon = engine::Ref<engine::Image>(
      ScreenKit::Icon(root, "Icon", "equip", "rune", {0, -6}, {size.x * 0.6f, size.x * 0.6f}));
  card->textName = engine::Ref<engine::Text>(ScreenKit::Label(root, "Name", {0, size.y * 0.5f - 12}, {size.x - 6, 20}, 14));
  return card;
}

void RuneCard::SetData(const RuneData& _data) {
  data = _data;
  const RuneMetaData* row = data->MetaData();
  ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
  if (imageIcon && ImageManager::Instance()) imageIcon->sprite = ImageManager::Instance()->GetRuneIcon(data->id);
}
