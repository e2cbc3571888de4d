#include "screen/cards/RewardUI.h"

#include <string>

#include "base/Log.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/spec/BookMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "engine/Image.h"
#include "screen/ScreenKit.h"
#include "screen/cards/BookCard.h"
#include "screen/cards/EquipCard.h"
#include "screen/cards/LobbyCard.h"

using engine::Node;
using engine::Ref;
using engine::Text;
using engine::Vector2;

namespace {

// A simple kind: its icon and the amount below it.
void SimpleKind(Node* root, const std::string& name, float side, Ref<Node>& obj, Ref<Text>& value) {
  Node* n = ScreenKit::Fill(root, name);
  ScreenKit::Icon(n, "Icon", "ui", "icon_" + name, {0, side * 0.08f}, {side * 0.62f, side * 0.62f});
  value = Ref<Text>(ScreenKit::Label(n, "Value", {0, -side * 0.5f + 14}, {side, 24}, 18, ScreenKit::kText));
  obj = Ref<Node>(n);
  n->SetActive(false);
}

void Show(const Ref<Node>& obj, bool show) { ScreenKit::SetActive(obj.Get(), show); }

// A reward's name above its cell, no wider than the cell and a little more: cells stand side
// by side (a pack row's five), so a longer name shrinks, then ends in an ellipsis.
engine::Text* NameLabel(Node* parent, float side) {
  engine::Text* name = ScreenKit::Label(parent, "Name", {0, side * 0.5f + 12}, {side + 12, 22}, 16);
  name->minFontSize = 11.0f;
  return name;
}

}  // namespace

RewardUI* RewardUI::Build(Node* parent, const std::string& name, Vector2 position, float side) {
  Node* root = ScreenKit::Rect(parent, name, position, {side, side});
  auto* cell = root->AddComponent<RewardUI>();
  ScreenKit::Plate(root, "Bg", {}, {side, side}, ScreenKit::kPlateSolid);
  SimpleKind(root, "coin", side, cell->coinObj, cell->coinValueText);
  SimpleKind(root, "jewel", side, cell->jewelObj, cell->jewelValueText);
  SimpleKind(root, "stone", side, cell->stoneObj, cell->stoneValueText);
  SimpleKind(root, "exp", side, cell->expObj, cell->expValueText);
  SimpleKind(root, "ore", side, cell->oreObj, cell->oreValueText);
  SimpleKind(root, "scroll", side, cell->scrollObj, cell->scrollValueText);
  SimpleKind(root, "torch", side, cell->torchObj, cell->torchValueText);
  SimpleKind(root, "medal", side, cell->medalObj, cell->medalValueText);
  SimpleKind(root, "legend", side, cell->randomLegendaryHeroObj, cell->randomLegendaryHeroValueText);
  const Vector2 cardSize{side * 0.8f, side * 0.8f};
  Node* hero = ScreenKit::Fill(root, "Hero");
  cell->heroObj = Ref<Node>(hero);
  cell->lobbyCard = Ref<LobbyCard>(LobbyCard::Build(hero, "Card", {0, side * 0.08f}, cardSize));
  cell->heroNameText = Ref<Text>(NameLabel(hero, side));
  cell->heroValueText = Ref<Text>(ScreenKit::Label(hero, "Value", {0, -side * 0.5f + 14}, {side, 24}, 18));
  hero->SetActive(false);
  Node* equip = ScreenKit::Fill(root, "Equip");
  cell->equipObj = Ref<Node>(equip);
  cell->equipCard = Ref<EquipCard>(EquipCard::Build(equip, "Card", {0, side * 0.08f}, cardSize));
  cell->equipNameText = Ref<Text>(NameLabel(equip, side));
  cell->equipValueText = Ref<Text>(ScreenKit::Label(equip, "Value", {0, -side * 0.5f + 14}, {side, 24}, 18));
  equip->SetActive(false);
  Node* book = ScreenKit::Fill(root, "Book");
  cell->bookObj = Ref<Node>(book);
  cell->bookCard = Ref<BookCard>(BookCard::Build(book, "Card", {0, side * 0.08f}, cardSize));
  cell->bookNameText = Ref<Text>(NameLabel(book, side));
  cell->bookValueText = Ref<Text>(ScreenKit::Label(book, "Value", {0, -side * 0.5f + 14}, {side, 24}, 18));
  book->SetActive(false);
  return cell;
}

std::string RewardUI::AmountText(const base::Decimal& count) {
  return "x" + Util::GetThousandCommaText(base::Decimal::Round(count).ToInt64());
}

void RewardUI::SetData(const RewardData* _data) {
  if (_data == nullptr) {
    data.reset();
    GetNode()->SetActive(false);
    return;
  }
  data = *_data;
  Draw();
}

void RewardUI::UpdateData() {
  if (data) Draw();
}

void RewardUI::Draw() {
  const eRewardType type = data->type;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const int32_t id = data->rewardID;
  // An id that names no row hides the cell rather than drawing a wrong one.
  auto missing = [&](const char* what) {
    base::Log::Warning(std::string("RewardUI: ") + what + " " + std::to_string(id) + " has no row; the cell is hidden");
    GetNode()->SetActive(false);
  };
  const HeroMetaData* heroRow = nullptr;
  const EquipMetaData* equipRow = nullptr;
  const BookMetaData* bookRow = nullptr;
  if (type == eRewardType::HERO && id >= 0) {
    heroRow = spec ? spec->GetHeroMetaData(id) : nullptr;
    if (heroRow == nullptr) return missing("hero");
  } else if (type == eRewardType::EQUIP) {
    equipRow = spec ? spec->GetEquipMetaData(id) : nullptr;
    if (equipRow == nullptr) return missing("equipment");
  } else if (type == eRewardType::BOOK) {
    bookRow = spec ? spec->GetBookMetaData(id) : nullptr;
    if (bookRow == nullptr) return missing("book");
  }
  GetNode()->SetActive(true);
  const std::string amount = AmountText(data->count);
  struct Simple {
    eRewardType kind;
    Ref<Node>* obj;
    Ref<Text>* value;
  };
  const Simple simple[] = {
      {eRewardType::COIN, &coinObj, &coinValueText},       {eRewardType::JEWEL, &jewelObj, &jewelValueText},
      {eRewardType::STONE, &stoneObj, &stoneValueText},    {eRewardType::EXP, &expObj, &expValueText},
      {eRewardType::ORE, &oreObj, &oreValueText},          {eRewardType::SCROLL, &scrollObj, &scrollValueText},
      {eRewardType::TORCH, &torchObj, &torchValueText},    {eRewardType::MEDAL, &medalObj, &medalValueText},
      {eRewardType::HERO_LEGEND, &randomLegendaryHeroObj, &randomLegendaryHeroValueText},
  };
  for (const Simple& s : simple) {
    Show(*s.obj, type == s.kind);
    if (type == s.kind && s.value->Get()) (*s.value)->text = amount;
  }
  Show(heroObj, type == eRewardType::HERO);
  if (type == eRewardType::HERO) {
    if (heroRow != nullptr) {
      HeroData hero(*heroRow);
      if (LobbyCard* card = lobbyCard.Get()) card->Show(&hero, false);
      ScreenKit::SetText(heroNameText.Get(), heroRow->GetName());
    }
    if (heroValueText) heroValueText->text = amount;
  }
  Show(equipObj, type == eRewardType::EQUIP);
  if (type == eRewardType::EQUIP) {
    if (EquipCard* card = equipCard.Get()) {
      card->Show(EquipData(*equipRow));
      card->SetRewardType();
    }
    if (equipValueText) equipValueText->text = amount;
    ScreenKit::SetText(equipNameText.Get(), equipRow->GetName());
  }
  Show(bookObj, type == eRewardType::BOOK);
  if (type == eRewardType::BOOK) {
    if (BookCard* card = bookCard.Get()) card->SetData(BookData(bookRow->id));
    if (bookValueText) bookValueText->text = amount;
    ScreenKit::SetText(bookNameText.Get(), bookRow->GetName());
  }
}

void RewardUI::RemapRefs(const engine::CloneMap& map) {
  for (Ref<Node>* r : {&coinObj, &jewelObj, &stoneObj, &expObj, &oreObj, &scrollObj, &torchObj, &medalObj,
                       &randomLegendaryHeroObj, &heroObj, &equipObj, &bookObj}) {
    map.Remap(*r);
  }
  for (Ref<Text>* r : {&coinValueText, &jewelValueText, &stoneValueText, &expValueText, &oreValueText,
                       &scrollValueText, &torchValueText, &medalValueText, &randomLegendaryHeroValueText,
                       &heroNameText, &heroValueText, &equipNameText, &equipValueText, &bookNameText,
                       &bookValueText}) {
    map.Remap(*r);
  }
  map.Remap(lobbyCard);
  map.Remap(equipCard);
  map.Remap(bookCard);
}
