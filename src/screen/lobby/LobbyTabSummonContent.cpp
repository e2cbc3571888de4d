/*
 * Builds the summon panel and draws chest levels and summon rows from the user's counters and the
 * spec tables. Build makes the pages through Page and Section, and each Section appends its three
 * rows to the shared listChestItem. That append order is what ties a row to its chest, as
 * UpdateSummonContent hands the table's chest rows out by index. Show and OnClickTab go through
 * InitData, which sets the open page and the book button before drawing the contents, while
 * UpdateData redraws the contents alone.
 */
#include "screen/lobby/LobbyTabSummonContent.h"

#include <string>

#include "base/Format.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "data/spec/EquipChestLvMetaData.h"
#include "data/spec/HeroChestLvMetaData.h"
#include "screen/ScreenKit.h"
#include "screen/shop/ShopRowKit.h"
#include "screen/summon/LobbyShopChestItem.h"
#include "ui_toolkit/UETabButton.h"

using engine::Node;
using engine::Ref;

namespace {

constexpr engine::Vector2 kPageSize{700, 620};
constexpr float kCardsHeight = 250.0f;
constexpr float kLevelHeight = 64.0f;

// One kind's section: an optional level block, then its three rows (ad, jewels, more jewels).
Node* Section(LobbyTabSummonContent* tab, Node* rows, const char* name, LanguageID title, bool withLevel,
              Ref<engine::Text>* level, Ref<engine::Text>* exp, Ref<engine::Image>* gauge) {
  // With the level block the height is 250 + 64 + 40 = 354, without it 290; the last 40 are for
  // the title line. Positions inside count from the centre, so top is 177 or 145.
  const float height = kCardsHeight + (withLevel ? kLevelHeight : 0.0f) + 40.0f;
  Node* section = ScreenKit::Rect(rows, name, {}, {690, height});
  const float top = height * 0.5f;
  ScreenKit::SetText(ScreenKit::Label(section, "Title", {-180, top - 20}, {320, 36}, 26, ScreenKit::kGold,
                                      engine::TextAnchor::MiddleLeft),
                     title);
  // The three output pointers are written only in this branch. A caller that passes withLevel as
  // true must supply all of them; the book section passes false and nulls.
  if (withLevel) {
    *level = Ref<engine::Text>(ScreenKit::Label(section, "Level", {170, top - 20}, {300, 34}, 24, ScreenKit::kText,
                                                engine::TextAnchor::MiddleRight));
    // Gauge returns the fill image, which is what SetFillAmount needs later. The progress label is
    // hung on the fill's parent, next to the fill and not under it.
    engine::Image* fill =
        ScreenKit::Gauge(section, "Gauge", {0, top - 60}, {660, 26}, engine::Color::FromRgba(0x4FC3F7FF));
    *gauge = Ref<engine::Image>(fill);
    *exp = Ref<engine::Text>(ScreenKit::Label(fill->GetNode()->GetParent(), "Exp", {}, {640, 24}, 18));
  }
  // Puts the cards flush with the section's lower edge: -177 + 125 = -52 with a level block, -145
  // + 125 = -20 without.
  const float cardsY = -height * 0.5f + kCardsHeight * 0.5f;
  for (int i = 0; i < 3; ++i) {
    // Only the first card is paid with an ad; the other two cost jewels. Their x positions are
    // -230, 0 and 230.
    const eCurrencyType cost = i == 0 ? eCurrencyType::AD : eCurrencyType::JEWEL;
    LobbyShopChestItem* item =
        LobbyShopChestItem::Build(section, std::to_string(i), {-230.0f + 230.0f * static_cast<float>(i), cardsY}, cost);
    // The place in this list decides which table row the card will show, so sections have to be
    // built in the table's chest order.
    tab->listChestItem.emplace_back(item);
  }
  return section;
}

// A page and its scrolling column of sections (returned through `rows`).
Node* Page(Node* panel, const char* name, Node*& rows) {
  Node* page = ScreenKit::Anchored(panel, name, {0.5f, 1}, {0, -150}, kPageSize);
  rows = ShopRowKit::ScrollList(page, "Rows", {}, kPageSize, 10);
  return page;
}

}  // namespace

LobbyTabSummonContent* LobbyTabSummonContent::Build(Node* panel) {
  auto* tab = panel->AddComponent<LobbyTabSummonContent>();
  std::vector<UETabButton*> tabs = ShopRowKit::TabStrip(
      panel, {"Hero", "Equip", "Book"}, {LanguageID::COMMON_KNIGHTS, LanguageID::COMMON_EQUIP, LanguageID::COMMON_BOOK},
      -84, 700);
  Ref<LobbyTabSummonContent> self(tab);
  for (UETabButton* button : tabs) {
    // The Ref is resolved at each click, so a button whose panel is gone does nothing.
    button->onTab.Add([self](int32_t idx) {
      if (LobbyTabSummonContent* t = self.Get()) t->OnClickTab(idx);
    });
  }
  tab->tabHero = Ref<UETabButton>(tabs[HERO_TAB]);
  tab->tabEquip = Ref<UETabButton>(tabs[EQUIP_TAB]);
  tab->tabBook = Ref<UETabButton>(tabs[BOOK_TAB]);

  // The rows in the Shop table's order of chest rows: heroes, the five equipment types, books.
  Node* heroRows = nullptr;
  // Page fills heroRows as it returns, so the Section call has to follow in a statement of its
  // own. The other two pages work the same way.
  tab->goHeroContent = Ref<Node>(Page(panel, "Hero", heroRows));
  Section(tab, heroRows, "Hero", LanguageID::SHOP_HERO_SUMMON, true, &tab->textSummonHeroLv, &tab->textSummonHeroExp,
          &tab->iamgeSummonHeroLv);
  Node* equipRows = nullptr;
  tab->goEquipContent = Ref<Node>(Page(panel, "Equip", equipRows));
  Section(tab, equipRows, "Weapon", LanguageID::SHOP_WEAPON_SUMMON, true, &tab->textSummonWeaponLv,
          &tab->textSummonWeaponExp, &tab->iamgeSummonWeaponLv);
  Section(tab, equipRows, "Ring", LanguageID::SHOP_RING_SUMMON, true, &tab->textSummonRingLv, &tab->textSummonRingExp,
          &tab->iamgeSummonRingLv);
  Section(tab, equipRows, "Glove", LanguageID::SHOP_GLOVE_SUMMON, true, &tab->textSummonGloveLv,
          &tab->textSummonGloveExp, &tab->iamgeSummonGloveLv);
  Section(tab, equipRows, "Shoe", LanguageID::SHOP_SHOES_SUMMON, true, &tab->textSummonShoeLv, &tab->textSummonShoeExp,
          &tab->iamgeSummonShoeLv);
  Section(tab, equipRows, "Belt", LanguageID::SHOP_BELT_SUMMON, true, &tab->textSummonBeltLv, &tab->textSummonBeltExp,
          &tab->iamgeSummonBeltLv);
  Node* bookRows = nullptr;
  tab->goBookContent = Ref<Node>(Page(panel, "Book", bookRows));
  // Books have no chest level to show, hence the nulls. With this section the list holds 21 cards:
  // 3 for heroes, 15 for equipment and 3 for books.
  Section(tab, bookRows, "Book", LanguageID::SHOP_BOOK_SUMMON, false, nullptr, nullptr, nullptr);
  return tab;
}

// activeTabIdx is left as it was. InitData is needed here, and not just UpdateSummonContent,
// because it also decides whether the book button is shown.
void LobbyTabSummonContent::Show() {
  LobbyTabContentBase::Show();
  InitData();
}

void LobbyTabSummonContent::OnClickTab(int32_t idx) {
  activeTabIdx = idx;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyTabSummonContent::InitData() {
  // Array position is the tab index, so the order must stay that of the tab constants.
  const struct {
    Ref<UETabButton>* tab;
    Ref<Node>* page;
  } pages[] = {{&tabHero, &goHeroContent}, {&tabEquip, &goEquipContent}, {&tabBook, &goBookContent}};
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(pages)); ++i) {
    if (UETabButton* button = pages[i].tab->Get()) button->SetSelected(i == activeTabIdx);
    ScreenKit::SetActive(pages[i].page->Get(), i == activeTabIdx);
  }
  const UserData* user = DataManager::User();
  const DataManager* dm = DataManager::Instance();
  if (UETabButton* book = tabBook.Get()) {
    // The comparison is strict: with an opening stage of 50 the button is hidden at stage 50 and
    // appears at 51. It also stays hidden while the user or the data manager is missing.
    ScreenKit::SetActive(book->GetNode(),
                         user && dm && user->stage > dm->GetIntConfig(ConfigType::book_open_stage));
  }
  UpdateSummonContent();
}

void LobbyTabSummonContent::UpdateSummonContent() {
  const UserData* user = DataManager::User();
  const SpecDataManager& spec = SpecDataManager::Current();
  // The table's bounds are running totals, as is the counter, so both have the level's start taken
  // off. With last 100, exp 300 and counter 150 the text is 50/200 and the gauge 0.25. A row whose
  // exp does not exceed last leaves the gauge as it is, which avoids dividing by zero.
  auto draw = [](int64_t counter, int32_t lv, int64_t last, int64_t exp, engine::Text* level, engine::Text* progress,
                 engine::Image* gauge) {
    ScreenKit::SetText(level, base::Format(ScreenKit::Text(LanguageID::SHOP_SUMMON_LEVEL), lv));
    ScreenKit::SetText(progress, base::Format("{0}/{1}", counter - last, exp - last));
    if (gauge && exp > last) gauge->SetFillAmount(static_cast<float>(counter - last) / static_cast<float>(exp - last));
  };
  if (user) {
    // The level row is looked up by the running total itself; no level is read from the user's
    // record. If no row is found, the old text and gauge stay.
    if (const HeroChestLvMetaData* row = spec.GetHeroChestLvMetaData(user->accHeroSummon)) {
      draw(user->accHeroSummon, row->lv, row->last, row->exp, textSummonHeroLv.Get(), textSummonHeroExp.Get(),
           iamgeSummonHeroLv.Get());
    }
    // Rebuilt at each call because the counters are copied in, while the widgets are reached
    // through pointers to the panel's own Refs.
    const struct {
      eEquipType type;
      int64_t counter;
      Ref<engine::Text>* level;
      Ref<engine::Text>* exp;
      Ref<engine::Image>* gauge;
    } equips[] = {
        {eEquipType::WEAPON, user->accWeaponSummon, &textSummonWeaponLv, &textSummonWeaponExp, &iamgeSummonWeaponLv},
        {eEquipType::RING, user->accRingSummon, &textSummonRingLv, &textSummonRingExp, &iamgeSummonRingLv},
        {eEquipType::GLOVE, user->accGloveSummon, &textSummonGloveLv, &textSummonGloveExp, &iamgeSummonGloveLv},
        {eEquipType::SHOE, user->accShoeSummon, &textSummonShoeLv, &textSummonShoeExp, &iamgeSummonShoeLv},
        {eEquipType::BELT, user->accBeltSummon, &textSummonBeltLv, &textSummonBeltExp, &iamgeSummonBeltLv},
    };
    for (const auto& e : equips) {
      if (const EquipChestLvMetaData* row = spec.GetEquipChestLvMetaData(e.type, e.counter)) {
        draw(e.counter, row->lv, row->last, row->exp, e.level->Get(), e.exp->Get(), e.gauge->Get());
      }
    }
  }
  // Counts chest rows only, so other products may stand between them in the table. The fourth
  // chest row has index 3 and lands on the weapon section's ad card. The index also advances past
  // an empty Ref, which keeps later cards on their own rows. Chest rows beyond the last card are
  // ignored.
  size_t index = 0;
  for (const ShopMetaData& row : spec.Shop()) {
    if (row.reward_type != eRewardType::CHEST) continue;
    if (index >= listChestItem.size()) break;
    if (LobbyShopChestItem* item = listChestItem[index].Get()) item->SetData(row, this);
    ++index;
  }
}

// Sends each Ref of the panel through the clone map. The loops run over pointers so that the
// members themselves are remapped and not copies; a new Ref field must be added here too.
void LobbyTabSummonContent::RemapRefs(const engine::CloneMap& map) {
  map.Remap(tabHero);
  map.Remap(tabEquip);
  map.Remap(tabBook);
  map.Remap(goHeroContent);
  map.Remap(goEquipContent);
  map.Remap(goBookContent);
  for (Ref<engine::Text>* r : {&textSummonHeroLv, &textSummonWeaponLv, &textSummonRingLv, &textSummonGloveLv,
                               &textSummonShoeLv, &textSummonBeltLv, &textSummonHeroExp, &textSummonWeaponExp,
                               &textSummonRingExp, &textSummonGloveExp, &textSummonShoeExp, &textSummonBeltExp}) {
    map.Remap(*r);
  }
  for (Ref<engine::Image>* r : {&iamgeSummonHeroLv, &iamgeSummonWeaponLv, &iamgeSummonRingLv, &iamgeSummonGloveLv,
                                &iamgeSummonShoeLv, &iamgeSummonBeltLv}) {
    map.Remap(*r);
  }
  for (auto& item : listChestItem) map.Remap(item);
}
