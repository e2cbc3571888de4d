/*
 * Shows one equipment item on two pages, mastery and merge, and carries out equipping, upgrading
 * and merging on the player's data. The popup keeps item ids, not pointers, and looks the items up
 * in the DataManager list whenever it needs them. InitData redraws both pages from that data, so
 * the handlers change the data first, then call InitData, and only then start an effect, because
 * InitData stops running effects. Stepping to a neighbour and finding the merge result share
 * NextItem, which goes through the grades and then the rarities.
 */
#include "popups/PopupEquipInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "data/spec/EquipMetaData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/EquipCard.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyUI.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Node;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{680, 980};
// Grades run from 1 to this value within a rarity; NextItem and PrevItem change rarity at its
// ends.
constexpr int32_t kTopGrade = 4;

// Type 0 and unknown values give an empty LanguageID. UpdateMasteryContent hides an own-effect
// line whose type is 0, so its title does not matter.
LanguageID StatName(eEquipStatType type) {
  switch (static_cast<int32_t>(type)) {
    case 1: return LanguageID::STAT_ATTACK;
    case 2: return LanguageID::STAT_HEALTH;
    case 3: return LanguageID::STAT_CRIT_DMG;
    case 4: return LanguageID::STAT_MANA;
    case 5: return LanguageID::STAT_GOLD;
    case 6: return LanguageID::STAT_EXP;
    case 7: return LanguageID::STAT_ATTACK_SPD;
    case 8: return LanguageID::STAT_MOVE_SPD;
    case 9: return LanguageID::STAT_SKILL_COOL_TIME;
    case 10: return LanguageID::STAT_SKILL_DMG;
    case 11: return LanguageID::STAT_AVOID_HIT;
    case 12: return LanguageID::STAT_DAMAGE_RED;
    default: return LanguageID{};
  }
}

// Rates are fractions: 0.25 is shown as 25%.
std::string Percent(float rate) { return base::Format("{0}%", rate * 100.0f); }

// Id 0 stands for no item. Items without a metadata row are passed over, so callers can use
// MetaData() on the result without a test. The pointer leads into the player's list, so changes
// made through it change the stored item.
EquipData* FindById(int32_t id) {
  std::vector<EquipData>* list = DataManager::Equip();
  if (list == nullptr || id == 0) return nullptr;
  for (EquipData& d : *list) {
    if (d.id == id && d.MetaData() != nullptr) return &d;
  }
  return nullptr;
}

// The first item of `type` with that rarity and grade, or nullptr.
EquipData* FindItem(eEquipType type, int32_t rarity, int32_t grade) {
  std::vector<EquipData>* list = DataManager::Equip();
  if (list == nullptr) return nullptr;
  for (EquipData& d : *list) {
    const EquipMetaData* row = d.MetaData();
    if (row != nullptr && row->type == type && row->rarity == rarity && row->grade == grade) return &d;
  }
  return nullptr;
}

// The lowest and highest rarity among the items of `type`.
std::pair<int32_t, int32_t> RarityRange(eEquipType type) {
  // With no item of the type the range stays inverted, lowest INT32_MAX and highest INT32_MIN.
  // NextItem and PrevItem pass the type of an item they already hold, so for an item from the list
  // there is at least one match.
  int32_t lo = INT32_MAX;
  int32_t hi = INT32_MIN;
  if (const std::vector<EquipData>* list = DataManager::Equip()) {
    for (const EquipData& d : *list) {
      const EquipMetaData* row = d.MetaData();
      if (row == nullptr || row->type != type) continue;
      lo = std::min(lo, row->rarity);
      hi = std::max(hi, row->rarity);
    }
  }
  return {lo, hi};
}

// The item one step up: the next grade, or grade 1 of the next rarity once the grade is 4. Rarity
// 2 grade 3 leads to rarity 2 grade 4, and that leads to rarity 3 grade 1. Nullptr at the highest
// rarity, or when the list lacks that exact item. The item must have a metadata row.
EquipData* NextItem(const EquipData& item) {
  const EquipMetaData* row = item.MetaData();
  if (row->grade < kTopGrade) return FindItem(row->type, row->rarity, row->grade + 1);
  if (row->rarity >= RarityRange(row->type).second) return nullptr;
  return FindItem(row->type, row->rarity + 1, 1);
}

// The reverse of NextItem: rarity 3 grade 1 leads back to rarity 2 grade 4, and grade 1 of the
// lowest rarity has nothing before it.
EquipData* PrevItem(const EquipData& item) {
  const EquipMetaData* row = item.MetaData();
  if (row->grade > 1) return FindItem(row->type, row->rarity, row->grade - 1);
  if (row->rarity <= RarityRange(row->type).first) return nullptr;
  return FindItem(row->type, row->rarity - 1, kTopGrade);
}

// Returns the address of the user's field for the type, so that callers can both read and write
// the equipped id. Each type has a single slot, and other types give nullptr.
int32_t* EquippedSlot(UserData& user, eEquipType type) {
  switch (type) {
    case eEquipType::WEAPON: return &user.weapon;
    case eEquipType::RING: return &user.ring;
    case eEquipType::GLOVE: return &user.glove;
    case eEquipType::SHOE: return &user.shoe;
    case eEquipType::BELT: return &user.belt;
    default: return nullptr;
  }
}

// Only weapons and rings can be upgraded. The mastery button's visibility and OnClickMastery both
// ask here, so they cannot disagree.
bool IsMasteryType(const EquipMetaData* row) {
  return row != nullptr && (row->type == eEquipType::WEAPON || row->type == eEquipType::RING);
}

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// A stat line: name, current value, arrow and next value.
void StatLine(Node* parent, const std::string& name, float y, Ref<engine::Text>& title, Ref<engine::Text>& cur,
              Ref<Node>& arrow, Ref<engine::Text>& next, Ref<Node>* row) {
  Node* line = ScreenKit::Rect(parent, name, {0, y}, {600, 44});
  ScreenKit::Plate(line, "Bg", {}, {600, 44}, PopupStyle::kBodyInset);
  title = Ref<engine::Text>(PopupStyle::CreateLabel(line, "Title", {-170, 0}, {250, 40}, 22, PopupStyle::kBodyText,
                                                    engine::TextAnchor::MiddleLeft));
  cur = Ref<engine::Text>(PopupStyle::CreateLabel(line, "Current", {60, 0}, {140, 40}, 22, PopupStyle::kTitleText,
                                                  engine::TextAnchor::MiddleRight));
  arrow = Ref<Node>(PopupStyle::CreateLabel(line, "Arrow", {160, 0}, {40, 40}, 22, PopupStyle::kHintText,
                                            engine::TextAnchor::MiddleCenter)
                        ->GetNode());
  arrow->GetComponent<engine::Text>()->text = ">";
  next = Ref<engine::Text>(PopupStyle::CreateLabel(line, "Next", {240, 0}, {120, 40}, 22, Color::FromRgba(0x8BE08BFF),
                                                   engine::TextAnchor::MiddleLeft));
  // The caller asks for the line's node only where the line may be hidden; the equip line passes
  // nullptr.
  if (row != nullptr) *row = Ref<Node>(line);
}

}  // namespace

PopupBase* PopupEquipInfo::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "EquipInfo", kPanelSize);
  auto* popup = panel->AddComponent<PopupEquipInfo>();
  popup->InitPopup(ePopupType::EquipInfo, eAnimType::Bubble);
  popup->textTitle = Ref<engine::Text>(PopupStyle::CreateTitleBar(panel, LanguageID{}));
  Ref<PopupEquipInfo> self(popup);
  // Wraps a member function as a click handler. The popup is looked up through the Ref at click
  // time, and TakesInput drops presses while the popup is not accepting them, so the handlers need
  // not test either.
  const auto on = [self](void (PopupEquipInfo::*fn)()) {
    return [self, fn] {
      if (PopupEquipInfo* p = self.Get(); p && p->TakesInput()) (p->*fn)();
    };
  };
  const auto button = [&](Node* at, const char* name, Vector2 pos, Vector2 size, PopupStyle::ButtonKind kind,
                          const std::string& label, void (PopupEquipInfo::*fn)()) {
    engine::Button* b = PopupStyle::CreateButton(at, name, pos, size, kind);
    PopupStyle::SetText(PopupStyle::ButtonLabel(b), label);
    b->onClick.Add(on(fn));
    return b->GetNode();
  };
  using Kind = PopupStyle::ButtonKind;
  button(panel, "Close", {285, 392}, {72, 62}, Kind::Cancel, "X", &PopupEquipInfo::OnClickClose);
  button(panel, "Prev", {-290, 230}, {64, 100}, Kind::Neutral, "<", &PopupEquipInfo::OnClickPrevEquip);
  button(panel, "Next", {290, 230}, {64, 100}, Kind::Neutral, ">", &PopupEquipInfo::OnClickNextEquip);
  PopupStyle::CreateIcon(panel, "OreIcon", "icon_ore", {-290, 410}, {34, 34});
  popup->textOre = Ref<engine::Text>(PopupStyle::CreateLabel(panel, "Ore", {-190, 410}, {160, 36}, 24,
                                                             PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft));
  Node* tabs = ScreenKit::Rect(panel, "Tabs", {0, 350}, {300, 56});
  const LanguageID tabLabels[] = {LanguageID::COMMON_MASTERY, LanguageID::COMMON_MERGE};
  const char* tabNames[] = {"Mastery", "Merge"};
  // The labels, names and refs are matched by position. Index 0 must stay mastery and 1 merge,
  // since InitData compares activeTabIdx with these numbers.
  Ref<UETabButton>* tabRefs[] = {&popup->tabMastery, &popup->tabMerge};
  for (int32_t i = 0; i < 2; ++i) {
    UETabButton* tab = ScreenKit::TabButton(tabs, tabNames[i], i, {-75.0f + 150.0f * static_cast<float>(i), 0},
                                            {144, 56}, tabLabels[i]);
    *tabRefs[i] = Ref<UETabButton>(tab);
    // The subscription is kept in the popup, so it is held for as long as the popup's list is.
    popup->tabSubscriptions.push_back(tab->onTab.Subscribe([self](int32_t index) {
      if (PopupEquipInfo* p = self.Get(); p && p->TakesInput()) p->OnClickTab(index);
    }));
  }
  popup->goMergeTabGuide = Ref<Node>(ScreenKit::GuideArrow(popup->tabMerge->GetNode(), "Guide"));

  // The mastery page.
  Node* mastery = ScreenKit::Rect(panel, "MasteryContent", {0, -60}, {640, 780});
  popup->goMasteryContent = Ref<Node>(mastery);
  EquipCard* card = EquipCard::Build(mastery, "Card", {0, 290}, {150, 150});
  // The card is only a picture here, so its own click is switched off; the merge cards are treated
  // the same way.
  card->isClick = false;
  popup->masteryCard = Ref<EquipCard>(card);
  PopupStyle::SetText(PopupStyle::CreateLabel(mastery, "EquipHeader", {0, 200}, {600, 36}, 24, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleLeft),
                      LanguageID::COMMON_EQUIP_EFFECT);
  StatLine(mastery, "EquipStat", 158, popup->textMasteryEquipTitle, popup->textCurMasteryEquipStat,
           popup->goEquipEffectArrow, popup->textNextMasteryEquipStat, nullptr);
  PopupStyle::SetText(PopupStyle::CreateLabel(mastery, "OwnHeader", {0, 100}, {600, 36}, 24, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleLeft),
                      LanguageID::COMMON_OWN_EFFECT);
  StatLine(mastery, "OwnStat1", 58, popup->textMasteryOwnTitle1, popup->textCurMasteryOwnStat1,
           popup->goEquipOwn1EffectArrow, popup->textNextMasteryOwnStat1, &popup->goOwnStat1);
  StatLine(mastery, "OwnStat2", 8, popup->textMasteryOwnTitle2, popup->textCurMasteryOwnStat2,
           popup->goEquipOwn2EffectArrow, popup->textNextMasteryOwnStat2, &popup->goOwnStat2);
  StatLine(mastery, "OwnStat3", -42, popup->textMasteryOwnTitle3, popup->textCurMasteryOwnStat3,
           popup->goEquipOwn3EffectArrow, popup->textNextMasteryOwnStat3, &popup->goOwnStat3);
  Node* group = ScreenKit::Rect(mastery, "Buttons", {0, -250}, {640, 200});
  popup->goButtonGroup = Ref<Node>(group);
  Node* masteryButton = button(group, "Mastery", {-150, 0}, {260, 110}, Kind::Confirm,
                               ScreenKit::Text(LanguageID::COMMON_UPGRADE), &PopupEquipInfo::OnClickMastery);
  engine::Text* masteryLabel = PopupStyle::ButtonLabel(masteryButton->GetComponent<engine::Button>());
  engine::RectTransform::Of(masteryLabel->GetNode())->anchoredPosition = {0, 20};
  masteryLabel->fontSize = 34;
  ScreenKit::FitWidth(masteryLabel, 16);
  PopupStyle::CreateIcon(masteryButton, "OreIcon", "icon_ore", {-36, -28}, {28, 28});
  popup->textMasteryCost = Ref<engine::Text>(PopupStyle::CreateLabel(
      masteryButton, "Cost", {40, -28}, {100, 32}, 22, PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  popup->goMasteryButton = Ref<Node>(masteryButton);
  popup->goMasteryGuide = Ref<Node>(ScreenKit::GuideArrow(masteryButton, "Guide"));
  Node* equip = button(group, "Equip", {150, 0}, {260, 110}, Kind::Neutral, ScreenKit::Text(LanguageID::COMMON_EQUIP_OWN),
                       &PopupEquipInfo::OnClickEquip);
  popup->goEquipButton = Ref<Node>(equip);
  popup->goEquipGuide = Ref<Node>(ScreenKit::GuideArrow(equip, "Guide"));
  // This button has the same place as Equip. UpdateMasteryContent shows at most one of the two.
  popup->goEquipIngButton = Ref<Node>(button(group, "Equipped", {150, 0}, {260, 110}, Kind::Cancel,
                                             ScreenKit::Text(LanguageID::COMMON_EQUIP_OWN_ING),
                                             &PopupEquipInfo::OnClickUnEquip));
  popup->psMasteryEffect = Ref<Node>(ScreenKit::Plate(card->GetNode(), "MasteryEffect", {}, {170, 170},
                                                      Color::FromRgba(0xFFD76A60))
                                         ->GetNode());

  // The merge page.
  Node* merge = ScreenKit::Rect(panel, "MergeContent", {0, -60}, {640, 780});
  popup->goMergeContent = Ref<Node>(merge);
  // Builds one half of the merge page, title, card and count, and writes the widgets into the
  // caller's refs, so the current and next sides differ only in x.
  const auto mergeSide = [&](const char* name, float x, Ref<engine::Text>& title, Ref<EquipCard>& sideCard,
                             Ref<engine::Text>& count) {
    title = Ref<engine::Text>(PopupStyle::CreateLabel(merge, std::string(name) + "Title", {x, 300}, {260, 40}, 24,
                                                      PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter));
    EquipCard* c = EquipCard::Build(merge, std::string(name) + "Card", {x, 170}, {150, 150});
    c->isClick = false;
    sideCard = Ref<EquipCard>(c);
    count = Ref<engine::Text>(PopupStyle::CreateLabel(merge, std::string(name) + "Count", {x, 60}, {260, 40}, 24,
                                                      PopupStyle::kBodyText, engine::TextAnchor::MiddleCenter));
    return c;
  };
  mergeSide("Cur", -160, popup->textMergeCurTitle, popup->mergeCurCard, popup->textMergeCurCount);
  mergeSide("Next", 160, popup->textMergeNextTitle, popup->mergeNextCard, popup->textMergeNextCount);
  engine::Text* arrow = PopupStyle::CreateLabel(merge, "Arrow", {0, 170}, {60, 60}, 40, PopupStyle::kTitleText,
                                                engine::TextAnchor::MiddleCenter);
  arrow->text = ">";
  popup->goArrrow = Ref<Node>(arrow->GetNode());
  Node* countBox = ScreenKit::Rect(merge, "Count", {0, -70}, {400, 90});
  popup->goMergeCount = Ref<Node>(countBox);
  button(countBox, "Minus", {-140, 0}, {90, 80}, Kind::Neutral, "-", &PopupEquipInfo::OnClickMinusMergeCount);
  popup->textMergeCount = Ref<engine::Text>(PopupStyle::CreateLabel(countBox, "Value", {}, {160, 60}, 32,
                                                                    PopupStyle::kBodyText, engine::TextAnchor::MiddleCenter));
  button(countBox, "Plus", {140, 0}, {90, 80}, Kind::Neutral, "+", &PopupEquipInfo::OnClickAddMergeCount);
  Node* mergeButton = button(merge, "Merge", {0, -220}, {300, 110}, Kind::Confirm,
                             ScreenKit::Text(LanguageID::COMMON_MERGE), &PopupEquipInfo::OnClickMerge);
  popup->goMergeButton = Ref<Node>(mergeButton);
  popup->goMergeGuide = Ref<Node>(ScreenKit::GuideArrow(mergeButton, "Guide"));
  popup->psMergeEffect = Ref<Node>(
      ScreenKit::Plate(merge, "MergeEffect", {160, 170}, {170, 170}, Color::FromRgba(0x8BE08B60))->GetNode());
  // Both highlights start hidden; PlayEffect shows one of them for a limited time.
  popup->psMasteryEffect->SetActive(false);
  popup->psMergeEffect->SetActive(false);
  return popup;
}

// A fresh lookup for each call. Nullptr when the id is 0, the item has left the list or it has no
// metadata row.
EquipData* PopupEquipInfo::Data() const { return FindById(dataId); }
EquipData* PopupEquipInfo::NextData() const { return FindById(nextId); }

// Only the id is taken, so the caller's object need not outlive the call. A newly opened item
// starts on the mastery tab, while the Prev and Next buttons keep the current tab.
void PopupEquipInfo::SetData(const EquipData& _data) {
  dataId = _data.id;
  activeTabIdx = 0;
  InitData();
}

// Redraws everything from the stored ids. If the item cannot be found, the popup keeps what it
// showed before.
void PopupEquipInfo::InitData() {
  const EquipData* item = Data();
  if (item == nullptr) return;
  ScreenKit::SetText(textTitle.Get(), item->MetaData()->GetName());
  StopEffects();
  if (UETabButton* t = tabMastery.Get()) t->SetSelected(activeTabIdx == 0);
  if (UETabButton* t = tabMerge.Get()) t->SetSelected(activeTabIdx == 1);
  ScreenKit::SetActive(goMasteryContent.Get(), activeTabIdx == 0);
  ScreenKit::SetActive(goMergeContent.Get(), activeTabIdx == 1);
  // Both pages are filled whichever tab is open. This also refreshes nextId and activeMergeCount,
  // which the merge handlers rely on.
  UpdateMasteryContent();
  UpdateMergeContent();
  ScreenKit::SetActive(goEquipGuide.Get(), DataManager::IsGuideMission(GuideMissionType::EQUIP_WEAPON, true));
  ScreenKit::SetActive(goMasteryGuide.Get(),
                       DataManager::IsGuideMission(GuideMissionType::UP_EQUIPMENT, true) && item->lv <= 0);
  const bool mergeGuide = DataManager::IsGuideMission(GuideMissionType::MERGE_WEAPON, true);
  ScreenKit::SetActive(goMergeGuide.Get(), mergeGuide);
  ScreenKit::SetActive(goMergeTabGuide.Get(), false);
  // A timer left from an earlier redraw is cancelled first, so repeated calls do not pile up
  // several of them.
  if (runMergeTabGuide) {
    if (engine::Engine* engine = GetEngine()) engine->CancelInvoke(runMergeTabGuide);
    runMergeTabGuide = {};
  }
  if (mergeGuide) {
    // The mission is tested again when the delay ends, because it may have been completed in the
    // meantime.
    runMergeTabGuide = Invoke(MERGE_TAB_GUIDE_DELAY, [this] {
      ScreenKit::SetActive(goMergeTabGuide.Get(), DataManager::IsGuideMission(GuideMissionType::MERGE_WEAPON, true));
    });
  }
  if (engine::RectTransform* rt = engine::RectTransform::Of(GetNode())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// InitData has already checked that the item exists, so it is used here without a test. Call this
// only through there or after the same check.
void PopupEquipInfo::UpdateMasteryContent() {
  const EquipData* item = Data();
  const EquipMetaData* row = item->MetaData();
  if (EquipCard* card = masteryCard.Get()) card->Show(*item);
  ScreenKit::SetText(textMasteryEquipTitle.Get(), StatName(row->equip_type));
  ScreenKit::SetText(textCurMasteryEquipStat.Get(), Percent(item->CurrentEquipStat()));
  ScreenKit::SetText(textNextMasteryEquipStat.Get(), Percent(item->NextEquipStat()));
  // The three own-effect lines differ only in their widgets and values. The table holds references
  // to the popup's refs and is used up within this function, so one loop can fill them all.
  const struct {
    const Ref<Node>& line;
    eEquipStatType type;
    const Ref<engine::Text>& title;
    const Ref<engine::Text>& cur;
    const Ref<engine::Text>& next;
    float curValue, nextValue;
  } owns[] = {
      {goOwnStat1, row->own_type_1, textMasteryOwnTitle1, textCurMasteryOwnStat1, textNextMasteryOwnStat1,
       item->CurrentOwn1Stat(), item->NextOwn1Stat()},
      {goOwnStat2, row->own_type_2, textMasteryOwnTitle2, textCurMasteryOwnStat2, textNextMasteryOwnStat2,
       item->CurrentOwn2Stat(), item->NextOwn2Stat()},
      {goOwnStat3, row->own_type_3, textMasteryOwnTitle3, textCurMasteryOwnStat3, textNextMasteryOwnStat3,
       item->CurrentOwn3Stat(), item->NextOwn3Stat()},
  };
  for (const auto& own : owns) {
    ScreenKit::SetActive(own.line.Get(), static_cast<int32_t>(own.type) != 0);
    ScreenKit::SetText(own.title.Get(), StatName(own.type));
    ScreenKit::SetText(own.cur.Get(), Percent(own.curValue));
    ScreenKit::SetText(own.next.Get(), Percent(own.nextValue));
  }
  ScreenKit::SetText(textMasteryCost.Get(), base::Format("{0:n0}", item->Cost()));
  // A level of 0 or more marks an owned item. The whole button group is hidden for a negative
  // level, and the equip and mastery handlers refuse it as well.
  ScreenKit::SetActive(goButtonGroup.Get(), item->lv >= 0);
  const bool masteryType = IsMasteryType(row);
  for (const Ref<Node>* n : {&goMasteryButton, &goEquipEffectArrow, &goEquipOwn1EffectArrow, &goEquipOwn2EffectArrow,
                             &goEquipOwn3EffectArrow}) {
    ScreenKit::SetActive(n->Get(), masteryType);
  }
  const bool grows = row->equip_incValue > 0;
  for (const Ref<engine::Text>* t : {&textNextMasteryEquipStat, &textNextMasteryOwnStat1, &textNextMasteryOwnStat2,
                                     &textNextMasteryOwnStat3}) {
    if (engine::Text* label = t->Get()) ScreenKit::SetActive(label->GetNode(), grows);
  }
  UserData* user = DataManager::User();
  const int32_t* slot = user ? EquippedSlot(*user, row->type) : nullptr;
  // A type without a slot leaves both equip buttons hidden, because each of them needs a slot
  // pointer.
  const bool equipped = slot != nullptr && *slot == item->id;
  ScreenKit::SetActive(goEquipButton.Get(), slot != nullptr && !equipped);
  ScreenKit::SetActive(goEquipIngButton.Get(), equipped);
}

// How many merges the held copies pay for, rounded down: 17 copies at 5 each give 3. A missing
// item, no copies or a merge cost that is not above zero gives 0, which also keeps the division
// from dividing by zero.
int32_t PopupEquipInfo::MaxMergeCount() const {
  const EquipData* item = Data();
  if (item == nullptr || !(item->MetaData()->merge > 0.0f) || item->count <= 0) return 0;
  const double n = std::floor(static_cast<double>(item->count) / static_cast<double>(item->MetaData()->merge));
  // The cap is applied while the value is still a double, since converting a larger number to
  // int32_t would be undefined.
  return static_cast<int32_t>(std::min(n, static_cast<double>(INT32_MAX)));
}

void PopupEquipInfo::UpdateMergeContent() {
  const EquipData* item = Data();
  const EquipData* next = NextItem(*item);
  // Id 0 records that there is no next item, and FindById turns it back into nullptr for NextData.
  nextId = next ? next->id : 0;
  ScreenKit::SetText(textMergeCurTitle.Get(), item->MetaData()->GetName());
  if (EquipCard* card = mergeCurCard.Get()) card->Show(*item);
  // The choice starts at the maximum again after each full redraw, so a number picked with plus or
  // minus lasts only until the next InitData.
  activeMergeCount = MaxMergeCount();
  UpdateMergeCount();
}

// Redraws just the parts that depend on the chosen count. The plus and minus handlers call it
// directly, without InitData, so it has its own test for a missing item.
void PopupEquipInfo::UpdateMergeCount() {
  const EquipData* item = Data();
  if (item == nullptr) return;
  const EquipData* next = NextData();
  ScreenKit::SetText(textMergeCount.Get(), std::to_string(activeMergeCount));
  for (const Ref<Node>* n : {&goMergeButton, &goMergeCount, &goArrrow}) ScreenKit::SetActive(n->Get(), next != nullptr);
  if (EquipCard* card = mergeNextCard.Get()) ScreenKit::SetActive(card->GetNode(), next != nullptr);
  if (engine::Text* t = textMergeNextTitle.Get()) ScreenKit::SetActive(t->GetNode(), next != nullptr);
  if (engine::Text* t = textMergeNextCount.Get()) ScreenKit::SetActive(t->GetNode(), next != nullptr);
  // The last item of its type has nothing to merge into: the button, arrow and next side are
  // hidden, and the cost is shown as 0.
  if (next == nullptr) {
    ScreenKit::SetText(textMergeCurCount.Get(), base::Format("{0}<color=red>(-{1})</color>", item->count, 0));
    return;
  }
  // With 17 copies, a merge cost of 5 and 3 merges chosen, this shows 17 with (-15), and the next
  // item's count gets (+3).
  ScreenKit::SetText(textMergeCurCount.Get(), base::Format("{0}<color=red>(-{1})</color>", item->count,
                                                           item->MetaData()->merge * static_cast<float>(activeMergeCount)));
  ScreenKit::SetText(textMergeNextCount.Get(),
                     base::Format("{0}<color=green>(+{1})</color>", next->count, activeMergeCount));
  ScreenKit::SetText(textMergeNextTitle.Get(), next->MetaData()->GetName());
  if (EquipCard* card = mergeNextCard.Get()) card->Show(*next);
}

void PopupEquipInfo::OnClickTab(int32_t _idx) {
  // Keeps the index on an existing page: -1 becomes 0 and 5 becomes 1.
  activeTabIdx = std::clamp(_idx, 0, 1);
  InitData();
  Click();
}

// Writing the id into the slot also takes off whatever item of that type was worn before, as the
// slot holds one id. Items with a negative level are refused.
void PopupEquipInfo::OnClickEquip() {
  Click();
  EquipData* item = Data();
  UserData* user = DataManager::User();
  if (item == nullptr || user == nullptr || item->lv < 0) return;
  int32_t* slot = EquippedSlot(*user, item->MetaData()->type);
  if (slot == nullptr) return;
  *slot = item->id;
  InitData();
  if (MissionManager* mission = MissionManager::Instance()) mission->ReportMission(GuideMissionType::EQUIP_WEAPON, 1);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip);
  MarkEquipTab(false);
}

void PopupEquipInfo::OnClickUnEquip() {
  Click();
  EquipData* item = Data();
  UserData* user = DataManager::User();
  if (item == nullptr || user == nullptr || item->lv < 0) return;
  int32_t* slot = EquippedSlot(*user, item->MetaData()->type);
  // The slot is cleared only if it still holds this item, so another item equipped in the meantime
  // is left alone.
  if (slot == nullptr || *slot != item->id) return;
  *slot = 0;
  InitData();
  MarkEquipTab(false);
}

// Raises the item by one level for ore. The tests run from ownership to maximum level to payment,
// so a press that is refused for one of the first two reasons never reaches the ore.
void PopupEquipInfo::OnClickMastery() {
  Click();
  EquipData* item = Data();
  DataManager* dm = DataManager::Instance();
  // The button shows only on owned weapons and rings; the action makes the same test.
  if (item == nullptr || dm == nullptr || item->lv < 0 || !IsMasteryType(item->MetaData())) return;
  if (item->IsMaxLevel()) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  const int64_t cost = item->Cost();
  // A negative cost is refused before UseOre is called, and is reported like a lack of ore.
  if (cost < 0 || !dm->UseOre(cost)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ORE);
    return;
  }
  item->lv += 1;
  DataManager::EquipChanged();
  // The redraw must come before PlayEffect: InitData calls StopEffects and would hide the
  // highlight straight away.
  InitData();
  PlayEffect(psMasteryEffect.Get());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_bonus);
  if (MissionManager* mission = MissionManager::Instance()) {
    // An upgrade is reported twice, once for its own type and once for equipment in general.
    if (item->MetaData()->type == eEquipType::RING) mission->ReportMission(GuideMissionType::UP_RING, 1);
    if (item->MetaData()->type == eEquipType::WEAPON) mission->ReportMission(GuideMissionType::UP_WEAPON, 1);
    mission->ReportMission(GuideMissionType::UP_EQUIPMENT, 1);
  }
  if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::POWER_UP_EQUIPMENT, 1, false, true);
  MarkEquipTab(true);
}

void PopupEquipInfo::OnClickAddMergeCount() {
  Click();
  // The limit is worked out again from the current copies on each press, not remembered from the
  // last redraw.
  if (activeMergeCount < MaxMergeCount()) {
    activeMergeCount += 1;
    UpdateMergeCount();
  }
  Click();
}

// The count may go down to 0; OnClickMerge answers that with the message about too few copies.
void PopupEquipInfo::OnClickMinusMergeCount() {
  Click();
  if (activeMergeCount > 0) {
    activeMergeCount -= 1;
    UpdateMergeCount();
  }
}

// Turns copies of this item into copies of the next one. With 17 copies, a cost of 5 and 3 merges,
// 15 are taken, 2 remain and the next item gains 3. All tests come before the first change, so a
// refused merge alters nothing.
void PopupEquipInfo::OnClickMerge() {
  Click();
  EquipData* item = Data();
  if (item == nullptr) return;
  if (activeMergeCount <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_EQUIP_MERGE);
    return;
  }
  EquipData* next = NextData();
  if (next == nullptr) return;
  // Never more merges than the copies allow, and never more copies taken than held.
  const int32_t merges = std::min(activeMergeCount, MaxMergeCount());
  if (merges <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_EQUIP_MERGE);
    return;
  }
  // The cost may be fractional, so the total is cut down to whole copies: 3 merges at 2.5 come to
  // 7.5 and take 7.
  const double taken = std::trunc(static_cast<double>(item->MetaData()->merge) * merges);
  item->count -= std::min(item->count, static_cast<int64_t>(taken));
  // The room left is tested by subtraction before adding, because the sum itself could overflow. A
  // count that would pass the int64_t maximum stays at that maximum.
  next->count = next->count > std::numeric_limits<int64_t>::max() - merges ? std::numeric_limits<int64_t>::max()
                                                                            : next->count + merges;
  item->mergeCount += merges;
  // A negative level becomes 0, which makes the received item count as owned; higher levels are
  // kept.
  if (next->lv <= 0) next->lv = 0;
  DataManager::EquipChanged();
  const eEquipType type = item->MetaData()->type;
  if (MissionManager* mission = MissionManager::Instance()) mission->ReportMission(GuideMissionType::MERGE_WEAPON, 1);
  if (QuestManager* quest = QuestManager::Instance()) {
    // The quests receive the number of merges, while the mission above counts one for the whole
    // press.
    if (type == eEquipType::WEAPON) quest->ReportQuest(QuestID::MERGE_WEAPON, merges, false, true);
    if (type == eEquipType::RING) quest->ReportQuest(QuestID::MERGE_RING, merges, false, true);
  }
  // Runs after the counts have changed, so the next proposal fits what is left: 2 copies at a cost
  // of 5 give 0. It also has to precede PlayEffect, as in OnClickMastery.
  InitData();
  PlayEffect(psMergeEffect.Get());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_merge);
  if (DataManager* dm = DataManager::Instance()) dm->CheckEquipTimePackage(true);
  MarkEquipTab(true);
}

void PopupEquipInfo::OnClickPrevEquip() {
  Click();
  if (const EquipData* item = Data()) {
    // At the first item there is no previous one, and the popup stays where it is.
    if (const EquipData* prev = PrevItem(*item)) {
      dataId = prev->id;
      InitData();
    }
  }
  Click();
}

void PopupEquipInfo::OnClickNextEquip() {
  Click();
  if (const EquipData* item = Data()) {
    if (const EquipData* next = NextItem(*item)) {
      dataId = next->id;
      InitData();
    }
  }
  Click();
}

// The earlier effect and its timer are stopped first; otherwise the old timer could hide the new
// highlight too soon.
void PopupEquipInfo::PlayEffect(Node* effect) {
  StopEffects();
  ScreenKit::SetActive(effect, true);
  // The timer holds a Ref, so a node destroyed before the time is up is simply not found.
  Ref<Node> target(effect);
  runEffect = Invoke(EFFECT_SECONDS, [target] { ScreenKit::SetActive(target.Get(), false); });
}

// Cancels the pending timer and hides both highlights, whichever was showing. It can be called
// when nothing is running.
void PopupEquipInfo::StopEffects() {
  if (runEffect) {
    if (engine::Engine* engine = GetEngine()) engine->CancelInvoke(runEffect);
    runEffect = {};
  }
  ScreenKit::SetActive(psMasteryEffect.Get(), false);
  ScreenKit::SetActive(psMergeEffect.Get(), false);
}

// Tells the equip tab that its data needs saving, and redraws it when asked. Upgrading and merging
// ask for the redraw; equipping and taking off do not.
void PopupEquipInfo::MarkEquipTab(bool refresh) {
  if (refresh) {
    if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh(eLobbyTabType::EQUIP, false);
  }
  if (LobbyTabContentBase* tab = LobbyUI::FindContent(eLobbyTabType::EQUIP)) tab->SetNeedSave();
}

// The balance is read anew on each call, so the handlers that spend ore do not have to touch this
// label.
void PopupEquipInfo::Update() {
  ScreenKit::SetText(textOre.Get(), base::Format("{0:n0}", DataManager::Ore()));
}

// Passes the popup's refs through the clone map after the base class has done its own. A new ref
// field must be added to these lists, or it would keep the value it was copied with.
void PopupEquipInfo::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto* r : {&textTitle, &textOre, &textMasteryEquipTitle, &textCurMasteryEquipStat, &textNextMasteryEquipStat,
                  &textMasteryOwnTitle1, &textCurMasteryOwnStat1, &textNextMasteryOwnStat1, &textMasteryOwnTitle2,
                  &textCurMasteryOwnStat2, &textNextMasteryOwnStat2, &textMasteryOwnTitle3, &textCurMasteryOwnStat3,
                  &textNextMasteryOwnStat3, &textMasteryCost, &textMergeCurTitle, &textMergeNextTitle,
                  &textMergeCurCount, &textMergeNextCount, &textMergeCount}) {
    map.Remap(*r);
  }
  map.Remap(tabMastery);
  map.Remap(tabMerge);
  for (auto* r : {&goMasteryContent, &goMergeContent, &goEquipGuide, &goOwnStat1, &goOwnStat2, &goOwnStat3,
                  &goEquipEffectArrow, &goEquipOwn1EffectArrow, &goEquipOwn2EffectArrow, &goEquipOwn3EffectArrow,
                  &goMasteryButton, &goEquipButton, &goEquipIngButton, &goButtonGroup, &psMasteryEffect,
                  &goMasteryGuide, &goArrrow, &goMergeCount, &goMergeButton, &psMergeEffect, &goMergeGuide,
                  &goMergeTabGuide}) {
    map.Remap(*r);
  }
  map.Remap(masteryCard);
  map.Remap(mergeCurCard);
  map.Remap(mergeNextCard);
}
