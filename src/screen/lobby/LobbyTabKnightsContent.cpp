/*
 * Runs the hero panel: a deck row, a scrolling hero list and a two-step change that puts a hero
 * into a slot. SelectChangeHero records the hero and covers the list; ChangeDeckHero then takes
 * the slot, edits listDeck, saves it and tells the battle. Cancelling or opening the hero info
 * drops the change. listDeck is a working copy that InitData reloads and that goes back to the
 * user only after a successful change. The cells are built once, by StartUp or the first list
 * update, and refilled afterwards.
 */
#include "screen/lobby/LobbyTabKnightsContent.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "data/spec/LevelExpMetaData.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/LobbyCard.h"
#include "screen/knights/LobbyDeckSlot.h"
#include "screen/knights/LobbyKnightCell.h"
#include "screen/knights/LobbyKnightInfo.h"
#include "screen/lobby/LobbyUI.h"

using engine::Color;
using engine::Node;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr Vector2 kSlotSize{82, 108};
// Measured between slot centres, so slots 82 wide get gaps of 5. Eight slots take 7 x 87 + 82 =
// 691 of the deck's 712.
constexpr float kSlotStep = 87.0f;
constexpr Vector2 kCellSize{690, 118};
constexpr Vector2 kListSize{704, 556};
// Also places the cover of a pending change, which must lie exactly over the list.
constexpr Vector2 kListAt{0, -96};
// The slots the row offers: the most any party level opens (8 in the shipped table).
constexpr int32_t kDefaultSlots = 8;

// Falls back to the default without a table or when its highest count is below 2, because slot 0
// belongs to the title hero and a row of one would leave nowhere to place another.
int32_t SlotCount() {
  int32_t count = 0;
  if (const SpecDataManager* spec = SpecDataManager::Instance()) {
    for (const LevelExpMetaData& row : spec->LevelExp()) count = std::max(count, row.knights_cnt);
  }
  return count >= 2 ? count : kDefaultSlots;
}

}  // namespace

LobbyTabKnightsContent* LobbyTabKnightsContent::Build(Node* panel) {
  auto* tab = panel->AddComponent<LobbyTabKnightsContent>();
  Node* stone = ScreenKit::Anchored(panel, "Stone", {0, 1}, {18, -22}, {190, 40});
  ScreenKit::Plate(stone, "Bg", {}, {190, 40}, Color::FromRgba(0x0B0D14C0));
  ScreenKit::Icon(stone, "Icon", "ui", "icon_stone", {-74, 0}, {32, 32});
  tab->textStone = Ref<engine::Text>(
      ScreenKit::Label(stone, "Value", {16, 0}, {150, 34}, 22, ScreenKit::kText, engine::TextAnchor::MiddleRight));

  Node* deck = ScreenKit::Anchored(panel, "Deck", {0.5f, 1}, {0, -86}, {712, 124});
  ScreenKit::Plate(deck, "Bg", {}, {712, 124}, Color::FromRgba(0x141824FF));
  engine::Image* deckGuide = ScreenKit::Plate(deck, "GuideFx", {}, {716, 128}, Color::FromRgba(0x6AE0FF40));
  deckGuide->GetNode()->SetActive(false);
  tab->goConfirmGuideFx = Ref<Node>(deckGuide->GetNode());
  const int32_t slots = SlotCount();
  for (int32_t i = 0; i < slots; ++i) {
    // Centres the row on x 0: with 8 slots the first sits at -3.5 x 87 = -304.5 and the last at
    // 304.5.
    const float x = (static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f) * kSlotStep;
    tab->listDeckSlot.emplace_back(LobbyDeckSlot::Build(deck, std::to_string(i), {x, 0}, kSlotSize));
  }

  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(panel, "List", kListSize, true, kListAt);
  Node* content = scroll->content->GetNode();
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 6.0f;
  column->padding.top = 6;
  column->padding.bottom = 6;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // Lets the content grow with its cells, which gives the scroll view its range.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  tab->trCellParent = Ref<Node>(content);

  // The pending change: the list is dimmed under the hero being placed and a cancel button.
  Node* dimmed = ScreenKit::Rect(panel, "ChangeDimmed", kListAt, kListSize);
  dimmed->AddComponent<engine::Image>()->color = Color::FromRgba(0x05070BE0);
  tab->changeCard = Ref<LobbyCard>(LobbyCard::Build(dimmed, "Card", {0, 70}, {170, 220}));
  engine::Text* hint = ScreenKit::Label(dimmed, "Hint", {0, -90}, {600, 40}, 24, ScreenKit::kGold);
  ScreenKit::SetText(hint, LanguageID::COMMON_PLACE);
  dimmed->SetActive(false);
  tab->goChangeDimmed = Ref<Node>(dimmed);
  // A child of the panel and not of the cover, so it has to be shown and hidden separately, as
  // SelectChangeHero and EndChange do.
  engine::Button* cancel = ScreenKit::Button(panel, "Cancel", {kListAt.x, kListAt.y - 190}, {240, 72},
                                             Color::FromRgba(0x7A3A22FF), "", LanguageID::COMMON_CANCEL);
  cancel->onClick.Add([tab] { tab->OnClickChangeCancel(); });
  cancel->GetNode()->SetActive(false);
  tab->goChangeCancelBtn = Ref<Node>(cancel->GetNode());

  tab->HeroInfo = Ref<LobbyKnightInfo>(LobbyKnightInfo::Build(panel));
  return tab;
}

bool LobbyTabKnightsContent::IsUnlocked() {
  const UserData* user = DataManager::User();
  return user != nullptr && user->guideMission && user->guideMission->id >= UNLOCK_GUIDE_MISSION;
}

void LobbyTabKnightsContent::OnEnable() {
  // The start-up ends with the loaded flag; an interrupted one starts again.
  if (!isLoaded) StartCoroutine(StartUp());
}

engine::Task LobbyTabKnightsContent::StartUp() {
  co_await engine::WaitUntil{[] { return DataManager::IsDataLoaded(); }};
  // The empty test prevents a second set of cells when the start-up runs again or when
  // UpdateHeroList has already made them.
  if (listCell.empty()) MakeCells(ListedHeroes());
  co_await engine::WaitForSeconds{START_UP_WAIT};
  isLoaded = true;
}

void LobbyTabKnightsContent::Update() {
  if (!DataManager::IsDataLoaded()) return;
  // Polled on each update, so a balance changed elsewhere shows up without a call to this panel.
  if (engine::Text* text = textStone.Get()) text->text = Util::GetConvertUnit(DataManager::Stone());
}

void LobbyTabKnightsContent::Show() {
  LobbyTabContentBase::Show();
  InitData();
  // Reset after InitData, which may still refill the info panel with the hero selected last. Later
  // redraws leave that panel alone until OpenHeroInfo selects a hero again.
  selectedHeroID = -1;
}

void LobbyTabKnightsContent::Hide() {
  if (LobbyKnightInfo* info = HeroInfo.Get()) ScreenKit::SetActive(info->GetNode(), false);
  LobbyTabContentBase::Hide();
}

void LobbyTabKnightsContent::InitData() {
  const UserData* user = DataManager::User();
  // Taken as a copy, so a change can edit it without touching the user's deck before it is
  // accepted. Without a user the deck is empty.
  listDeck = user ? user->deck : std::vector<int32_t>{};
  if (selectedHeroID >= 0) {
    if (LobbyKnightInfo* info = HeroInfo.Get()) {
      DataManager* dm = DataManager::Instance();
      info->SetKnight(this, dm ? dm->GetHeroData(selectedHeroID) : nullptr);
    }
  }
  EndChange();
  ScreenKit::SetActive(goConfirmGuideFx.Get(), DataManager::IsGuideMission(GuideMissionType::ADD_HERO_TO_SLOT, true));
  UpdateDeck();
  UpdateHeroList();
}

// Hides the cover and the button but keeps changeHeroID. Since IsChangePending goes by the cover,
// ChangeDeckHero refuses that leftover id.
void LobbyTabKnightsContent::EndChange() {
  ScreenKit::SetActive(goChangeCancelBtn.Get(), false);
  ScreenKit::SetActive(goChangeDimmed.Get(), false);
}

void LobbyTabKnightsContent::UpdateNoti() {
  for (auto& cell : listCell) {
    if (LobbyKnightCell* c = cell.Get()) c->UpdateRedDot();
  }
}

// Gives 0 when the user, the tables or the level's row is missing, and ChangeDeckHero then refuses
// every slot.
int32_t LobbyTabKnightsContent::OpenSlotCount() const {
  const UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  const LevelExpMetaData* row = user && spec ? spec->GetLevelExpMetaData(user->level) : nullptr;
  return row ? row->knights_cnt : 0;
}

void LobbyTabKnightsContent::UpdateDeck() {
  const int32_t openCount = OpenSlotCount();
  DataManager* dm = DataManager::Instance();
  for (size_t i = 0; i < listDeckSlot.size(); ++i) {
    LobbyDeckSlot* slot = listDeckSlot[i].Get();
    if (slot == nullptr) continue;
    // Slots past the end of the deck get a null hero: a deck of three leaves index 3 and up empty.
    const HeroData* hero = i < listDeck.size() && dm ? dm->GetHeroData(listDeck[i]) : nullptr;
    slot->Show(hero, this, static_cast<int32_t>(i), openCount);
  }
}

// Lists the deck's heroes in slot order, then the owned ones outside it, then those not owned; the
// title hero is left out. With 5 and 3 in the deck, 2 not owned and 4 owned, the order is 5, 3, 4,
// 2.
std::vector<const HeroData*> LobbyTabKnightsContent::ListedHeroes() const {
  std::vector<const HeroData*> heroes;
  DataManager* dm = DataManager::Instance();
  const std::vector<HeroData>* all = DataManager::HeroList();
  if (dm == nullptr || all == nullptr) return heroes;
  for (int32_t id : listDeck) {
    if (id == TITLE_HERO_ID) continue;
    if (const HeroData* hero = dm->GetHeroData(id)) heroes.push_back(hero);
  }
  std::vector<const HeroData*> rest;
  for (const HeroData& hero : *all) {
    if (hero.id == TITLE_HERO_ID || std::find(listDeck.begin(), listDeck.end(), hero.id) != listDeck.end()) continue;
    rest.push_back(&hero);
  }
  // Compares only owned against not owned, not the number of stars; the stable sort keeps the
  // record order within both groups.
  std::stable_sort(rest.begin(), rest.end(),
                   [](const HeroData* a, const HeroData* b) { return (a->star > 0) && !(b->star > 0); });
  heroes.insert(heroes.end(), rest.begin(), rest.end());
  return heroes;
}

void LobbyTabKnightsContent::MakeCells(const std::vector<const HeroData*>& heroes) {
  Node* parent = trCellParent.Get();
  if (parent == nullptr) return;
  for (const HeroData* hero : heroes) {
    LobbyKnightCell* cell = LobbyKnightCell::Build(parent, std::to_string(hero->id), kCellSize);
    cell->Show(hero, this);
    listCell.emplace_back(cell);
  }
}

void LobbyTabKnightsContent::UpdateHeroList() {
  const std::vector<const HeroData*> heroes = ListedHeroes();
  if (listCell.empty()) {
    MakeCells(heroes);
    return;
  }
  // Cells are refilled by position, so a cell can show another hero than the one whose id named
  // its node. No cells are added here; the loop ends with the shorter list.
  for (size_t i = 0; i < heroes.size() && i < listCell.size(); ++i) {
    if (LobbyKnightCell* cell = listCell[i].Get()) cell->Show(heroes[i], this);
  }
}

// First step of a deck change. The guide-mission lock and a missing or unowned hero answer with a
// toast, while the title hero is turned down silently.
void LobbyTabKnightsContent::SelectChangeHero(int32_t heroID) {
  if (!IsUnlocked()) {
    ToastPop::Show(LanguageID::MSG_GUIDE_MISSION_FIRST);
    return;
  }
  DataManager* dm = DataManager::Instance();
  const HeroData* hero = dm ? dm->GetHeroData(heroID) : nullptr;
  if (hero == nullptr || hero->star <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_OWNED_HERO);
    return;
  }
  // The title hero keeps slot 0 and is never placed elsewhere.
  if (heroID == TITLE_HERO_ID) return;
  changeHeroID = heroID;
  for (auto& slot : listDeckSlot) {
    if (LobbyDeckSlot* s = slot.Get()) s->ReadyChange();
  }
  if (LobbyCard* card = changeCard.Get()) card->Show(hero, false);
  ScreenKit::SetActive(goChangeDimmed.Get(), true);
  ScreenKit::SetActive(goChangeCancelBtn.Get(), true);
}

bool LobbyTabKnightsContent::IsChangePending() const {
  const Node* cover = goChangeDimmed.Get();
  // The cover's own flag is the pending state. Using activeSelf keeps the answer independent of
  // whether the panel around it is active.
  return cover != nullptr && cover->activeSelf();
}

void LobbyTabKnightsContent::OnClickChangeCancel() {
  DropPendingChange();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Goes further than EndChange: it also forgets the hero and takes the slots out of the state that
// ReadyChange put them in.
void LobbyTabKnightsContent::DropPendingChange() {
  changeHeroID = -1;
  EndChange();
  for (auto& slot : listDeckSlot) {
    if (LobbyDeckSlot* s = slot.Get()) s->CancelChange();
  }
}

void LobbyTabKnightsContent::ChangeDeckHero(int32_t deckID) {
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  if (dm == nullptr || user == nullptr) return;
  if (!IsUnlocked()) {
    ToastPop::Show(LanguageID::MSG_GUIDE_MISSION_FIRST);
    return;
  }
  const HeroData* hero = dm->GetHeroData(changeHeroID);
  // Only a pending change of an owned hero other than the title hero, onto an open slot past
  // slot 0, changes the deck; the arrows offer nothing else.
  if (hero == nullptr || hero->star <= 0 || changeHeroID == TITLE_HERO_ID || deckID <= TITLE_SLOT ||
      deckID >= OpenSlotCount() || !IsChangePending()) {
    base::Log::Warning("Knights: deck change of hero " + std::to_string(changeHeroID) + " to slot " +
                       std::to_string(deckID) + " refused");
    return;
  }
  const auto slot = static_cast<size_t>(deckID);
  auto found = std::find(listDeck.begin(), listDeck.end(), changeHeroID);
  const bool inDeck = found != listDeck.end();
  LobbyDeckSlot* target = slot < listDeckSlot.size() ? listDeckSlot[slot].Get() : nullptr;
  bool changed = true;
  // A hero from outside the deck replaces the one in a filled slot: placing 7 on slot 2 of title,
  // 5, 3 gives title, 5, 7.
  if (!inDeck && slot < listDeck.size()) {
    listDeck[slot] = changeHeroID;
  } else if (!inDeck) {
    // Appends instead of writing at the chosen index, so the deck gets no gaps: slot 4 chosen with
    // a deck of three puts the hero at index 3.
    listDeck.push_back(changeHeroID);
  } else if (slot < listDeck.size()) {
    // Both heroes stay in the deck and trade places: moving 3 to slot 1 of title, 5, 3 gives
    // title, 3, 5. The checks above keep the title hero in slot 0 out of the swap.
    const auto oldIndex = static_cast<size_t>(found - listDeck.begin());
    std::swap(listDeck[oldIndex], listDeck[slot]);
    if (oldIndex < listDeckSlot.size()) {
      if (LobbyDeckSlot* old = listDeckSlot[oldIndex].Get()) old->Select();
    }
  } else {
    // Moving a deck hero to a slot past the end would leave a hole where it stood, so the deck
    // stays as it is.
    ToastPop::Show(LanguageID::MSG_CANT_MOVE_TO_EMPTY_SLOTS);
    changed = false;
  }
  if (changed && target) target->Select();
  // These redraws read listDeck, so they already show the new order although the user's deck is
  // written further down.
  UpdateHeroList();
  UpdateDeck();
  EndChange();
  // A refused move has still closed the pending change, but it saves and reports nothing.
  if (!changed) return;

  // Read before ReportMission, which may complete this guide mission and so change the answer
  // needed for the skill charge below.
  const bool wasGuided = DataManager::IsGuideMission(GuideMissionType::ADD_HERO_TO_SLOT, true);
  // Has to precede SaveData, which would otherwise store the old deck.
  user->deck = listDeck;
  dm->SaveData(eDataType::User | eDataType::Hero);
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportMission(GuideMissionType::ADD_HERO_TO_SLOT, 1);
  }
  LobbyUI::RefreshMainTabContent(true);
  if (BattleController* battle = InGameManager::Battle()) {
    battle->ChangeHero();
    if (wasGuided) {
      // Looked up after ChangeHero, so the search runs on the changed team; a hero without a unit
      // is skipped.
      if (UnitHero* unit = battle->FindHero(changeHeroID)) unit->SetSkillCoolTimeCharge();
    }
  }
}

void LobbyTabKnightsContent::OpenHeroInfo(HeroData* data) {
  if (data == nullptr) return;
  // The panel never lies over a pending change (its slot arrows and its Cancel): the change is
  // dropped first.
  if (IsChangePending()) DropPendingChange();
  // Seen now, whichever way it was opened (the title hero only opens from its slot).
  if (data->isNew) {
    // Cleared ahead of both red-dot updates, so that they already count the hero as seen.
    data->isNew = false;
    if (LobbyUI* lobby = LobbyUI::Instance()) lobby->UpdateRedDot();
    UpdateNoti();
  }
  // Keeps the id and not the pointer, so InitData can look the record up afresh.
  selectedHeroID = data->id;
  if (LobbyKnightInfo* info = HeroInfo.Get()) {
    info->SetKnight(this, data);
    ScreenKit::SetActive(info->GetNode(), true);
  }
}

void LobbyTabKnightsContent::ShowSlotGuide() {
  // Slot 1 is the first that accepts a hero, as slot 0 is the title hero's; a shorter row shows no
  // guide.
  if (listDeckSlot.size() > 1) {
    if (LobbyDeckSlot* slot = listDeckSlot[1].Get()) slot->ShowGuideFx();
  }
}

// Points a copied panel at its own nodes, slots and cells; a Ref field left out would still follow
// the source panel.
void LobbyTabKnightsContent::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textStone);
  map.Remap(trCellParent);
  map.Remap(changeCard);
  map.Remap(goChangeCancelBtn);
  map.Remap(goChangeDimmed);
  map.Remap(HeroInfo);
  for (auto& slot : listDeckSlot) map.Remap(slot);
  map.Remap(goConfirmGuideFx);
  for (auto& cell : listCell) map.Remap(cell);
}
