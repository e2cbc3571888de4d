/*
 * Shows one material of a rune's cost: SetData stores the item's id and the copies needed, and
 * UpdateData looks the item up in the player's equipment and sets card, amount and gauge. The node
 * hides itself when there is nothing to show, and a later SetData can bring it back.
 */
#include "screen/relic/RuneNeedCard.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"

RuneNeedCard* RuneNeedCard::Build(engine::Node* parent, const std::string& name, engine::Vector2 position) {
  engine::Node* root = ScreenKit::Rect(parent, name, position, {92, 96});
  auto* card = root->AddComponent<RuneNeedCard>();
  card->equipCard = engine::Ref<EquipCard>(EquipCard::Build(root, "Equip", {0, 14}, {68, 68}));
  // Both gauges lie in the same place and UpdateData shows one of them; the amount label is added
  // after them to be drawn on top.
  engine::Image* green = ScreenKit::Gauge(root, "GreenGauge", {0, -36}, {88, 20}, engine::Color::FromRgba(0x66BB6AFF));
  engine::Image* red = ScreenKit::Gauge(root, "RedGauge", {0, -36}, {88, 20}, engine::Color::FromRgba(0xD84343FF));
  card->imageGreenGauge = engine::Ref<engine::Image>(green);
  card->imageRedGauge = engine::Ref<engine::Image>(red);
  card->textAmount = engine::Ref<engine::Text>(ScreenKit::Label(root, "Amount", {0, -36}, {88, 20}, 15));
  return card;
}

void RuneNeedCard::SetData(int32_t _equipID, int32_t _count) {
  equipID = _equipID;
  count = _count;
  UpdateData();
}

void RuneNeedCard::UpdateData() {
  const EquipData* equip = nullptr;
  if (const std::vector<EquipData>* equips = DataManager::EquipList()) {
    for (const EquipData& e : *equips) {
      if (e.id == equipID) {
        equip = &e;
        break;
      }
    }
  }
  // The test of count also keeps the division below from a zero divisor.
  const bool show = equip != nullptr && count > 0;
  ScreenKit::SetActive(GetNode(), show);
  if (!show) return;
  if (EquipCard* c = equipCard.Get()) {
    c->Show(*equip);
    c->SetRewardType();
  }
  const int64_t owned = equip->count;
  if (textAmount) textAmount->text = base::Format("{0}/{1}", owned, count);
  // Capped at a full bar: 3 of 4 fills 0.75, 9 of 4 fills 1.
  const float fill = std::min(1.0f, static_cast<float>(owned) / static_cast<float>(count));
  for (engine::Image* gauge : {imageGreenGauge.Get(), imageRedGauge.Get()}) {
    if (gauge) gauge->SetFillAmount(fill);
  }
  // The image's parent is switched, so the gauge goes as a whole. At 4 of 4 green shows, at 3 of 4
  // red.
  if (imageGreenGauge) ScreenKit::SetActive(imageGreenGauge->GetNode()->GetParent(), owned >= count);
  if (imageRedGauge) ScreenKit::SetActive(imageRedGauge->GetNode()->GetParent(), owned < count);
}
