/*
 * Lays out five equipment sub-tabs, each with a scrolling page of grade rows, and merges surplus
 * pieces of the open type into the next item. The parallel arrays in Build and InitData share one
 * order, in which sub-tab index i stands for eEquipType value i + 1. Show and the tab clicks lead
 * to InitData, which redraws the pages. MergeAll changes the player's records in place, marks the
 * panel for saving and redraws once at the end.
 */
#include "screen/lobby/LobbyTabEquipContent.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "data/spec/EquipMetaData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"
#include "screen/equip/EquipGradeItem.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Node;
using engine::Ref;

namespace {

// Build counts its grade rows from 1 up to this value, so each page gets seven.
constexpr int32_t kRarities = 7;

// The first record of the player's list of `type` with that grade and rarity, or nullptr.
EquipData* FindEquip(std::vector<EquipData>& list, eEquipType type, int32_t grade, int32_t rarity) {
  // Records without a design-table row are skipped. The result points into the list, so it holds
  // only while the list is not resized.
  for (EquipData& d : list) {
    const EquipMetaData* row = d.MetaData();
    if (row != nullptr && row->type == type && row->grade == grade && row->rarity == rarity) return &d;
  }
  return nullptr;
}

}  // namespace

LobbyTabEquipContent* LobbyTabEquipContent::Build(Node* panel) {
  auto* content = panel->AddComponent<LobbyTabEquipContent>();
  Ref<LobbyTabEquipContent> self(content);
  const LanguageID labels[] = {LanguageID::COMMON_WEAPON, LanguageID::COMMON_RING, LanguageID::COMMON_GLOVE,
                               LanguageID::COMMON_SHOE, LanguageID::COMMON_BELT};
  const char* names[] = {"Weapon", "Ring", "Glove", "Shoe", "Belt"};
  Ref<UETabButton>* tabs[] = {&content->tabWeapon, &content->tabRing, &content->tabGlove, &content->tabShoe,
                              &content->tabBelt};
  Ref<Node>* pages[] = {&content->goWeaponContent, &content->goRingContent, &content->goGloveContent,
                        &content->goShoeContent, &content->goBeltContent};
  std::vector<Ref<EquipGradeItem>>* rows[] = {&content->listWeaponGradeItem, &content->listRingGradeItem,
                                              &content->listGloveGradeItem, &content->listShoeGradeItem,
                                              &content->listBeltGradeItem};
  Node* tabBar = ScreenKit::Rect(panel, "Tabs", {0, 300}, {700, 56});
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    // Centres the five tabs on the bar at x -280, -140, 0, 140 and 280; widths of 134 leave gaps
    // of 6.
    UETabButton* tab = ScreenKit::TabButton(tabBar, names[i], i, {-280.0f + 140.0f * static_cast<float>(i), 0},
                                            {134, 56}, labels[i]);
    *tabs[i] = Ref<UETabButton>(tab);
    content->tabSubscriptions.push_back(tab->onTab.Subscribe([self](int32_t index) {
      if (LobbyTabEquipContent* c = self.Get()) c->OnClickTab(index);
    }));
    Node* page = ScreenKit::Rect(panel, std::string(names[i]) + "Page", {0, -20}, {700, 560});
    *pages[i] = Ref<Node>(page);
    Node* list = ScreenKit::ScrollList(page, "List", {}, {700, 560}, 8);
    for (int32_t grade = 1; grade <= kRarities; ++grade) rows[i]->emplace_back(EquipGradeItem::Build(list, grade));
  }
  engine::Button* merge = ScreenKit::Button(panel, "AllMerge", {0, -340}, {260, 64}, Color::FromRgba(0x2E6B3AFF), "",
                                            LanguageID::COMMON_ALL_MERGE);
  merge->onClick.Add([self] {
    if (LobbyTabEquipContent* c = self.Get()) c->OnClickAllMerge();
  });
  content->goAllMergeButton = Ref<Node>(merge->GetNode());
  return content;
}

void LobbyTabEquipContent::Show() {
  LobbyTabContentBase::Show();
  InitData();
}

void LobbyTabEquipContent::InitData() {
  UETabButton* tabs[] = {tabWeapon.Get(), tabRing.Get(), tabGlove.Get(), tabShoe.Get(), tabBelt.Get()};
  Node* pages[] = {goWeaponContent.Get(), goRingContent.Get(), goGloveContent.Get(), goShoeContent.Get(),
                   goBeltContent.Get()};
  std::vector<Ref<EquipGradeItem>>* rows[] = {&listWeaponGradeItem, &listRingGradeItem, &listGloveGradeItem,
                                              &listShoeGradeItem, &listBeltGradeItem};
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    if (tabs[i] != nullptr) tabs[i]->SetSelected(i == activeTab);
    ScreenKit::SetActive(pages[i], i == activeTab);
  }
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    for (const auto& ref : *rows[i]) {
      if (EquipGradeItem* row = ref.Get()) {
        // The type must be set before UpdateData, since Build gave the row only its grade. The
        // ring tab, index 1, passes type 2.
        row->SetType(i + 1);
        row->UpdateData();
      }
    }
  }
  const UserData* user = DataManager::User();
  // The button first appears at guide mission 10017, and stays hidden without a user or a guide
  // mission.
  ScreenKit::SetActive(goAllMergeButton.Get(), user != nullptr && user->guideMission && user->guideMission->id > 10016);
}

void LobbyTabEquipContent::OnClickTab(int32_t tab) {
  activeTab = tab;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyTabEquipContent::OnClickAllMerge() {
  MergeAll();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

bool LobbyTabEquipContent::MergeAll() {
  std::vector<EquipData>* list = DataManager::EquipList();
  if (activeTab < 0 || activeTab >= TAB_COUNT || list == nullptr) return false;
  const auto type = static_cast<eEquipType>(activeTab + 1);
  // Finds the highest id of the open type; the walk below leaves that record unmerged. Starting
  // from the smallest int32 lets the first matching id replace it.
  int32_t topId = std::numeric_limits<int32_t>::min();
  for (const EquipData& d : *list) {
    if (d.MetaData() != nullptr && d.MetaData()->type == type) topId = std::max(topId, d.id);
  }
  bool merged = false;
  // Indices, not pointers: the walk reads the list while it changes counts, never its size.
  for (size_t i = 0; i < list->size(); ++i) {
    EquipData& r = (*list)[i];
    const EquipMetaData* row = r.MetaData();
    if (row == nullptr || row->type != type || r.id == topId) continue;
    // Whole pieces only: a row whose merge size is below one piece merges nothing.
    const auto per = static_cast<int64_t>(row->merge);
    if (!(row->merge > 0.0f) || per <= 0 || r.count < per) continue;
    // floor(count / merge) in doubles (exact for every count a player can hold), kept to what the
    // record can pay.
    int64_t n = static_cast<int64_t>(std::floor(static_cast<double>(r.count) / static_cast<double>(row->merge)));
    // With 13 pieces and a merge size of 4, n is 3: the record pays 12 and keeps 1, and the target
    // gains 3.
    n = std::min(n, r.count / per);
    if (n <= 0) continue;
    EquipData* target = FindEquip(*list, type, row->grade + 1, row->rarity);
    // The next item is one grade up in the same rarity, or else grade 1 of the next rarity: if
    // rarity 2 ends at grade 4, that grade feeds rarity 3, grade 1. When neither exists the pieces
    // stay where they are.
    if (target == nullptr) target = FindEquip(*list, type, 1, row->rarity + 1);
    if (target == nullptr) continue;
    r.count -= n * per;
    // Compares with the maximum minus n because the sum itself could overflow; the count then
    // stops at the int64 maximum.
    target->count = target->count > std::numeric_limits<int64_t>::max() - n ? std::numeric_limits<int64_t>::max()
                                                                             : target->count + n;
    if (target->lv <= 0) target->lv = 0;
    DataManager::EquipChanged();
    // Only sets the mark; the data is written by SaveIfMarked.
    SetNeedSave();
    // The guide mission gets 1 for each merged record, whatever its size, while the quest gets the
    // n pieces made. Gloves, shoes and belts report to neither.
    if (type == eEquipType::WEAPON || type == eEquipType::RING) {
      if (MissionManager* mission = MissionManager::Instance()) mission->ReportMission(GuideMissionType::MERGE_WEAPON, 1);
      if (QuestManager* quest = QuestManager::Instance()) {
        quest->ReportQuest(type == eEquipType::WEAPON ? QuestID::MERGE_WEAPON : QuestID::MERGE_RING, n, false, true);
      }
    }
    merged = true;
  }
  // Kept outside the walk so that a pass over many records plays one sound and redraws once.
  if (merged) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_merge);
    if (DataManager* dm = DataManager::Instance()) dm->CheckEquipTimePackage(true);
    InitData();
  }
  return merged;
}

// A copied panel has to refer to its own tabs, pages and rows, so a Ref field added to the class
// needs remapping here too.
void LobbyTabEquipContent::RemapRefs(const engine::CloneMap& map) {
  for (auto* r : {&tabWeapon, &tabRing, &tabGlove, &tabShoe, &tabBelt}) map.Remap(*r);
  for (auto* r : {&goWeaponContent, &goRingContent, &goGloveContent, &goShoeContent, &goBeltContent, &goAllMergeButton}) {
    map.Remap(*r);
  }
  for (auto* list : {&listWeaponGradeItem, &listRingGradeItem, &listGloveGradeItem, &listShoeGradeItem, &listBeltGradeItem}) {
    for (auto& r : *list) map.Remap(r);
  }
}
