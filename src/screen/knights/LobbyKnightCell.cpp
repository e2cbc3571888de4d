/*
 * Builds a hero row and keeps it in step with the player's data and the tab's deck. Show stores
 * the hero id and the tab, then InitData looks the record up again and redraws everything, so
 * InitData can also be called alone later. Taps go back to the tab: the use and change buttons
 * start a deck change through SelectChangeHero, while the row itself opens the hero panel for an
 * owned hero.
 */
#include "screen/knights/LobbyKnightCell.h"

#include <string>
#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "data/spec/HeroMetaData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/LobbyCard.h"
#include "screen/knights/LobbyKnightInfo.h"
#include "screen/lobby/LobbyTabKnightsContent.h"

using engine::Color;
using engine::Node;
using engine::Ref;

LobbyKnightCell* LobbyKnightCell::Build(Node* parent, const std::string& name, engine::Vector2 size) {
  Node* root = ScreenKit::Rect(parent, name, {}, size);
  root->AddComponent<engine::Image>()->color = Color::FromRgba(0x2A3142FF);
  auto* cell = root->AddComponent<LobbyKnightCell>();
  root->AddComponent<engine::Button>()->onClick.Add([cell] { cell->OnClickHeroInfo(); });
  // Positions count from the row's centre, so this is its left edge. The card, 92 wide and centred
  // 56 in, covers 10 to 102 from the edge.
  const float left = -size.x * 0.5f;
  LobbyCard* card = LobbyCard::Build(root, "Card", {left + 56, 0}, {92, size.y - 8});
  cell->card = Ref<LobbyCard>(card);
  cell->goRedDot = Ref<Node>(ScreenKit::RedDot(card->GetNode(), "RedDot"));
  cell->goGuide = Ref<Node>(ScreenKit::GuideArrow(card->GetNode(), "Guide"));
  // Half the label width of 340 is added to the wanted start, so the left-aligned text begins 118
  // from the edge, clear of the card.
  const float textX = left + 118 + 170;
  auto label = [&](const char* n, float y, float fontSize, Color colour) {
    return Ref<engine::Text>(ScreenKit::Label(root, n, {textX, y}, {340, 32}, fontSize, colour,
                                              engine::TextAnchor::MiddleLeft));
  };
  cell->textName = label("Name", 30, 26, ScreenKit::kGold);
  cell->textAddLevelAtk = label("AtkRate", -4, 19, ScreenKit::kText);
  cell->textAddLevelAtkSpd = label("AtkSpdRate", -34, 19, ScreenKit::kText);
  // Use and change share one place; InitData shows at most one of them.
  const engine::Vector2 buttonAt{size.x * 0.5f - 82, 0};
  engine::Button* use = ScreenKit::Button(root, "Use", buttonAt, {136, 62}, Color::FromRgba(0x2E6B3AFF), "",
                                          LanguageID::COMMON_USE);
  use->onClick.Add([cell] { cell->OnClickUse(); });
  cell->goUseBtn = Ref<Node>(use->GetNode());
  engine::Button* change = ScreenKit::Button(root, "Change", buttonAt, {136, 62}, Color::FromRgba(0x3F5A8CFF), "",
                                             LanguageID::COMMON_CHANGE);
  // The same action as use: both pick this hero as the one to place, and the tab decides what
  // follows.
  change->onClick.Add([cell] { cell->OnClickUse(); });
  cell->goChangeBtn = Ref<Node>(change->GetNode());
  cell->goGuideEquip = Ref<Node>(ScreenKit::GuideArrow(use->GetNode(), "Guide"));
  // Shades a hero not owned; its taps still reach the row, which says why it cannot open.
  Node* noOwn = ScreenKit::Cover(root, "NoOwn", Color::FromRgba(0x05070BB0));
  noOwn->GetComponent<engine::Image>()->raycastTarget = false;
  noOwn->SetActive(false);
  cell->goNoOwn = Ref<Node>(noOwn);
  return cell;
}

HeroData* LobbyKnightCell::Data() const {
  DataManager* dm = DataManager::Instance();
  return dm && heroID >= 0 ? dm->GetHeroData(heroID) : nullptr;
}

void LobbyKnightCell::Show(const HeroData* data, LobbyTabKnightsContent* _parent) {
  heroID = data ? data->id : -1;
  parent = Ref<LobbyTabKnightsContent>(_parent);
  if (data) GetNode()->name = std::to_string(data->id);
  InitData();
}

void LobbyKnightCell::InitData() {
  const HeroData* hero = Data();
  // Set before the null check, so the pointer follows the guide mission even when the row has no
  // hero.
  ScreenKit::SetActive(goGuideEquip.Get(), DataManager::IsGuideMission(GuideMissionType::ADD_HERO_TO_SLOT, true));
  if (hero == nullptr) return;
  const HeroMetaData* row = hero->MetaData();
  ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
  if (LobbyCard* c = card.Get()) c->Show(hero, false);
  // A star count of 0 marks a hero the player does not own; such a row shows neither button and
  // gets the cover.
  const bool owned = hero->star > 0;
  // Reads the deck through parent, which Show has to set first; without a tab the hero counts as
  // outside the deck.
  const bool inDeck = GetUseHeroState(hero->id);
  ScreenKit::SetActive(goChangeBtn.Get(), owned && inDeck);
  ScreenKit::SetActive(goUseBtn.Get(), owned && !inDeck);
  // The fraction is rounded before it is scaled: a rate of 1.25 reads as 125.
  auto percent = [](float rate) { return base::FormatValue(Util::RoundFloat(rate, 3) * 100.0f); };
  ScreenKit::SetText(textAddLevelAtk.Get(), base::Format(ScreenKit::Text(LanguageID::COMMON_ATTACK_RATE_FROM_CHAR),
                                                         percent(hero->AtkRate())));
  ScreenKit::SetText(textAddLevelAtkSpd.Get(),
                     base::Format(ScreenKit::Text(LanguageID::COMMON_ATTACK_SPPED_FROM_CHAR),
                                  percent(row ? row->atkSpd : 0.0f)));
  ScreenKit::SetActive(goGuide.Get(), owned && (GetCheckGuide(GuideMissionType::PROMOTE_HERO, *hero) ||
                                                GetCheckGuide(GuideMissionType::UP_SKILL, *hero)));
  ScreenKit::SetActive(goNoOwn.Get(), !owned);
  UpdateRedDot();
}

// While its mission is active, UP_SKILL marks any hero given, but PROMOTE_HERO marks just those
// still at star 1. Other types give false. Ownership is not tested here; InitData does that.
bool LobbyKnightCell::GetCheckGuide(GuideMissionType type, const HeroData& hero) {
  if (!DataManager::IsGuideMission(type, true)) return false;
  return type == GuideMissionType::UP_SKILL || (type == GuideMissionType::PROMOTE_HERO && hero.star == 1);
}

void LobbyKnightCell::UpdateRedDot() { ScreenKit::SetActive(goRedDot.Get(), GetReddotState()); }

bool LobbyKnightCell::GetReddotState() const {
  const HeroData* hero = Data();
  if (hero == nullptr || hero->star <= 0) return false;
  // A hero not owned has already been ruled out, so a new or promotable one can raise the dot.
  // CanPromote also weighs the player's stones, so the answer can change without the hero
  // changing.
  return LobbyKnightInfo::CanPromote(*hero) || hero->isNew;
}

bool LobbyKnightCell::GetUseHeroState(int32_t id) const {
  const LobbyTabKnightsContent* tab = parent.Get();
  if (tab == nullptr) return false;
  for (int32_t deckId : tab->listDeck) {
    if (deckId == id) return true;
  }
  return false;
}

void LobbyKnightCell::OnClickUse() {
  LobbyTabKnightsContent* tab = parent.Get();
  if (tab == nullptr || heroID < 0) return;
  tab->SelectChangeHero(heroID);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // Read before the pointer is hidden below, to hand the guidance on from this button to the deck
  // slots. activeSelf is the pointer's own flag, so this also works when the change button is the
  // one in view, although the pointer hangs under use.
  if (goGuideEquip && goGuideEquip->activeSelf()) tab->ShowSlotGuide();
  ScreenKit::SetActive(goGuideEquip.Get(), false);
}

void LobbyKnightCell::OnClickHeroInfo() {
  HeroData* hero = Data();
  LobbyTabKnightsContent* tab = parent.Get();
  if (hero == nullptr || tab == nullptr) return;
  // The row stays tappable under the cover, so the refusal is given here, before the click sound
  // and the panel.
  if (hero->star <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_OWNED_HERO);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  tab->OpenHeroInfo(hero);
}

void LobbyKnightCell::RemapRefs(const engine::CloneMap& map) {
  for (Ref<engine::Text>* r : {&textName, &textAddLevelAtkSpd, &textAddLevelAtk}) map.Remap(*r);
  map.Remap(card);
  for (Ref<Node>* r : {&goUseBtn, &goChangeBtn, &goNoOwn, &goRedDot, &goGuide, &goGuideEquip}) map.Remap(*r);
  map.Remap(parent);
}
