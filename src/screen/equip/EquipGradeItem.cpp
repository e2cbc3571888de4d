/*
 * Lays out one rarity row of an equipment page and fills its cards from the player's equipment
 * records. Build creates the title and the cards once, and InitData refills them for the current
 * grade and equipType. SetType only stores the type, so UpdateData or InitData has to follow
 * before the row shows it.
 */
#include "screen/equip/EquipGradeItem.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/spec/EquipMetaData.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"
#include "screen/cards/EquipCard.h"

using engine::Node;
using engine::Ref;

EquipGradeItem* EquipGradeItem::Build(Node* list, int32_t grade) {
  Node* row = ScreenKit::Rect(list, "Grade" + std::to_string(grade), {}, {680, 120});
  ScreenKit::Plate(row, "Bg", {}, {680, 120}, ScreenKit::kPlate);
  auto* item = row->AddComponent<EquipGradeItem>();
  item->grade = grade;
  item->textGradeTitle = Ref<engine::Text>(ScreenKit::Label(row, "Title", {-270, 0}, {124, 100}, 22, ScreenKit::kGold));
  for (int32_t i = 0; i < CARDS; ++i) {
    // Card centres step by 130 from -110, giving x = -110, 20, 150 and 280; the last card's right
    // edge is then 336, inside the row's half width of 340.
    EquipCard* card = EquipCard::Build(row, "Card" + std::to_string(i), {-110.0f + 130.0f * static_cast<float>(i), 0},
                                       {112, 112});
    item->listEquip.emplace_back(card);
  }
  return item;
}

std::string EquipGradeItem::GetGradeName() const {
  switch (grade) {
    case 1: return ScreenKit::Text(LanguageID::COMMON_GRADE_NORMAL);
    case 2: return ScreenKit::Text(LanguageID::COMMON_GRADE_RARE);
    case 3: return ScreenKit::Text(LanguageID::COMMON_GRADE_UNIQUE);
    case 4: return ScreenKit::Text(LanguageID::COMMON_GRADE_HERO);
    case 5: return ScreenKit::Text(LanguageID::COMMON_GRADE_LEGENDARY);
    case 6: return ScreenKit::Text(LanguageID::COMMON_GRADE_EPIC);
    case 7: return ScreenKit::Text(LanguageID::COMMON_GRADE_ANCIENT);
    default: return {};
  }
}

void EquipGradeItem::InitData() {
  ScreenKit::SetText(textGradeTitle.Get(), GetGradeName());
  ScreenKit::FitWidth(textGradeTitle.Get(), 12);
  std::vector<const EquipData*> items;
  if (const std::vector<EquipData>* equip = DataManager::Equip()) {
    for (const EquipData& d : *equip) {
      const EquipMetaData* row = d.MetaData();
      // Records without a spec row are dropped here, which is what lets the sort below dereference
      // MetaData() unchecked.
      if (row != nullptr && row->rarity == grade && static_cast<int32_t>(row->type) == equipType) items.push_back(&d);
    }
  }
  // The sort is stable, so items of equal grade keep their record order and don't swap cards
  // between refreshes.
  std::stable_sort(items.begin(), items.end(),
                   [](const EquipData* a, const EquipData* b) { return a->MetaData()->grade < b->MetaData()->grade; });
  for (size_t i = 0; i < listEquip.size(); ++i) {
    EquipCard* card = listEquip[i].Get();
    if (card == nullptr) continue;
    // A card without an item of its own (a spec with fewer items in the rarity) stays empty.
    ScreenKit::SetActive(card->GetNode(), i < items.size());
    if (i < items.size()) card->Show(*items[i]);
  }
}

void EquipGradeItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textGradeTitle);
  for (auto& card : listEquip) map.Remap(card);
}
