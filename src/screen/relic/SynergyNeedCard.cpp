/*
 * Shows one item of a set, with a dark veil over its card until the player owns it.
 */
#include "screen/relic/SynergyNeedCard.h"

#include "engine/Image.h"
#include "screen/ScreenKit.h"

SynergyNeedCard* SynergyNeedCard::Build(engine::Node* parent, const std::string& name, engine::Vector2 position) {
  engine::Node* root = ScreenKit::Rect(parent, name, position, {76, 76});
  auto* need = root->AddComponent<SynergyNeedCard>();
  need->card = engine::Ref<EquipCard>(EquipCard::Build(root, "Equip", {}, {76, 76}));
  // Added after the card, so that it covers it.
  engine::Node* dim = ScreenKit::Fill(root, "Dimmed");
  auto* image = dim->AddComponent<engine::Image>();
  image->color = engine::Color::FromRgba(0x000000B8);
  // Lets taps through the veil to what lies below.
  image->raycastTarget = false;
  need->goDimmed = engine::Ref<engine::Node>(dim);
  return need;
}

void SynergyNeedCard::SetData(const EquipData& _data) {
  // Keeps a copy, so the card does not depend on the caller's record afterwards.
  data = _data;
  ScreenKit::SetActive(goDimmed.Get(), !data->Own());
  if (EquipCard* c = card.Get()) {
    c->Show(*data);
    c->SetRewardType();
  }
}
