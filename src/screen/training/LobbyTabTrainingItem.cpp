/*
 * Draws one training line and carries out its upgrades. The row stores only the line's id and
 * looks the player's record up again for each redraw or click, so the record stays the single
 * source of the level. SetData fills the fixed parts and calls UpdateData for those that change
 * with the level. Both click handlers follow the same path: refuse at the top level, take the
 * payment, raise the level through ApplyLevelUp, report to the missions, then tell the parent that
 * there is something to save.
 */
#include "screen/training/LobbyTabTrainingItem.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/records/TrainingData.h"
#include "data/spec/TrainingMetaData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTabTrainingContent.h"
#include "screen/lobby/LobbyUI.h"

using engine::Color;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kWidth = 680;
constexpr float kHeight = 96;

// The mastery lines' reach missions, by line id.
GuideMissionType MasteryReachMission(int32_t id) {
  // The line id doubles as the eTrainingType value here. An id without a mission of its own falls
  // to NONE, which tells the caller to report nothing.
  switch (static_cast<eTrainingType>(id)) {
    case eTrainingType::ATTACK_RATE: return GuideMissionType::REACH_TRAINING_STAT_ATK;
    case eTrainingType::HP_RATE: return GuideMissionType::REACH_TRAINING_STAT_HP;
    case eTrainingType::HP_REGEN_RATE: return GuideMissionType::REACH_TRAINING_STAT_HP_REGEN;
    case eTrainingType::CRIT_RATE: return GuideMissionType::REACH_TRAINING_STAT_CRI_RATE;
    case eTrainingType::CRIT_DMG: return GuideMissionType::REACH_TRAINING_STAT_CRI_DMG;
    case eTrainingType::GOLD: return GuideMissionType::REACH_TRAINING_STAT_GOLD_EARN;
    default: return GuideMissionType::NONE;
  }
}

}  // namespace

// Builds both the gold and the mastery button at the same place, since the category is not looked
// up yet; SetData must follow to show the one that fits the line.
LobbyTabTrainingItem* LobbyTabTrainingItem::Build(Node* list, int32_t id) {
  Node* row = ScreenKit::Rect(list, std::to_string(id), {}, {kWidth, kHeight});
  ScreenKit::Plate(row, "Bg", {}, {kWidth, kHeight}, ScreenKit::kPlate);
  auto* item = row->AddComponent<LobbyTabTrainingItem>();
  item->id = id;
  const auto label = [&](const char* name, engine::Vector2 pos, engine::Vector2 size, float font, Color color,
                         engine::TextAnchor align) {
    return Ref<engine::Text>(ScreenKit::Label(row, name, pos, size, font, color, align));
  };
  item->textStatName = label("Name", {-170, 24}, {320, 34}, 24, ScreenKit::kText, engine::TextAnchor::MiddleLeft);
  item->textCurrentLv = label("Level", {-250, -20}, {160, 30}, 22, ScreenKit::kGold, engine::TextAnchor::MiddleLeft);
  item->textMaxLv = label("MaxLevel", {-90, -20}, {160, 30}, 16, Color::FromRgba(0xA9A391FF),
                          engine::TextAnchor::MiddleLeft);
  item->textUpStat = label("Stat", {70, 24}, {120, 30}, 20, ScreenKit::kText, engine::TextAnchor::MiddleRight);
  ScreenKit::Label(row, "Arrow", {110, -4}, {40, 20}, 16, ScreenKit::kGold)->text = "\xE2\x86\x93";  // a down arrow
  item->textNextUpStat = label("NextStat", {70, -30}, {120, 30}, 20, Color::FromRgba(0x8BE08BFF),
                               engine::TextAnchor::MiddleRight);
  // Both click handlers capture this Ref by value, so they can outlive the row and then do
  // nothing.
  Ref<LobbyTabTrainingItem> self(item);

  Node* gold = ScreenKit::Rect(row, "Gold", {248, 0}, {170, 80});
  // The button gets no caption of its own because the coin icon and the price label, built as its
  // children, take that place.
  engine::Button* goldButton = ScreenKit::Button(gold, "Upgrade", {}, {170, 80}, Color::FromRgba(0x7A5A1CFF), "", LanguageID{});
  goldButton->onClick.Add([self] {
    if (LobbyTabTrainingItem* i = self.Get()) i->OnClickGoldUpgrade();
  });
  ScreenKit::Icon(goldButton->GetNode(), "Coin", "ui", "icon_coin", {-52, 0}, {34, 34});
  item->textCostGold = Ref<engine::Text>(ScreenKit::Label(goldButton->GetNode(), "Cost", {18, 0}, {110, 40}, 22,
                                                          ScreenKit::kGold));
  item->goGoldFxBtn = Ref<Node>(ScreenKit::GuideArrow(goldButton->GetNode(), "Guide"));
  item->goldItem = Ref<Node>(gold);

  Node* mastery = ScreenKit::Rect(row, "Mastery", {248, 0}, {170, 80});
  engine::Button* masteryButton = ScreenKit::Button(mastery, "Upgrade", {}, {170, 80}, Color::FromRgba(0x2E5C8AFF), "",
                                                    LanguageID::COMMON_UPGRADE);
  masteryButton->onClick.Add([self] {
    if (LobbyTabTrainingItem* i = self.Get()) i->OnClickMasteryUpgrade();
  });
  item->goMasteryFxBtn = Ref<Node>(ScreenKit::GuideArrow(masteryButton->GetNode(), "Guide"));
  item->masteryItem = Ref<Node>(mastery);

  Node* superCrit = ScreenKit::Icon(row, "SuperCritInfo", "ui", "icon_lock", {-20, 24}, {26, 26})->GetNode();
  // Starts hidden; UpdateData decides whether the line needs this mark.
  superCrit->SetActive(false);
  item->goSuperCritInfo = Ref<Node>(superCrit);
  item->psUpEffect = Ref<Node>(ScreenKit::Flash(row, "UpEffect", Color::FromRgba(0xFFD76A40)));
  return item;
}

// A record without its spec row is treated as missing, which is why callers use MetaData() without
// a null test once they have a record. The result points into the player's list, so use it at once
// and don't keep it: a reload or a growing vector would leave it dangling.
TrainingData* LobbyTabTrainingItem::DataOf(int32_t id) {
  std::vector<TrainingData>* list = DataManager::TrainingList();
  if (list == nullptr) return nullptr;
  for (TrainingData& d : *list) {
    if (d.id == id && d.MetaData() != nullptr) return &d;
  }
  return nullptr;
}

bool LobbyTabTrainingItem::IsGoldItem() const {
  const TrainingData* d = Data();
  return d != nullptr && d->MetaData()->type == eTrainingCategory::GOLD;
}

void LobbyTabTrainingItem::SetData(LobbyTabTrainingContent* _parent) {
  parent = Ref<LobbyTabTrainingContent>(_parent);
  const TrainingData* d = Data();
  // A line the player has no record for is hidden as a whole, and UpdateData is not reached.
  if (d == nullptr) {
    GetNode()->SetActive(false);
    return;
  }
  const TrainingMetaData* row = d->MetaData();
  ScreenKit::SetActive(goldItem.Get(), row->type == eTrainingCategory::GOLD);
  ScreenKit::SetActive(masteryItem.Get(), row->type == eTrainingCategory::MASTERY);
  ScreenKit::SetText(textStatName.Get(), row->GetName());
  ScreenKit::FitWidth(textStatName.Get(), 14);
  ScreenKit::SetText(textMaxLv.Get(),
                     base::Format("{0} : {1}", ScreenKit::Text(LanguageID::COMMON_MAX_LEVEL), row->train_maxLv));
  UpdateData();
}

// Redraws what a level-up or a mission change can alter. It relies on SetData for the name, the
// top level and the choice of button.
void LobbyTabTrainingItem::UpdateData() {
  const TrainingData* d = Data();
  if (d == nullptr) return;
  // The guide arrow needs both the matching guide mission and a level below 3: a line at level 2
  // still shows it, and the upgrade to 3 removes it.
  ScreenKit::SetActive(goGoldFxBtn.Get(), DataManager::IsGuideMission(GuideMissionType::UP_TRAINING_GOLD, true) && d->lv < 3);
  ScreenKit::SetActive(goMasteryFxBtn.Get(),
                       DataManager::IsGuideMission(GuideMissionType::UP_TRAINING_POINT, true) && d->lv < 3);
  ScreenKit::SetText(textCurrentLv.Get(), "Lv. " + std::to_string(d->lv));
  ScreenKit::SetText(textUpStat.Get(), d->GetStatText(false));
  ScreenKit::SetText(textNextUpStat.Get(), d->GetStatText(true));
  if (d->MetaData()->type == eTrainingCategory::GOLD) ScreenKit::SetText(textCostGold.Get(), Util::GetConvertUnit(d->Cost()));
  // The mark belongs to the super crit line alone and goes away once the crit rate mastery is at
  // its top level. It depends on another line's level, so this row has to be redrawn when that one
  // changes.
  ScreenKit::SetActive(goSuperCritInfo.Get(),
                       id == static_cast<int32_t>(eTrainingType::SUPER_CRIT_RATE) &&
                           !DataManager::IsMasteryMaxLevel(static_cast<int32_t>(eTrainingType::CRIT_RATE)));
}

bool LobbyTabTrainingItem::CanUpdate(const TrainingData* d) {
  // A line at its top level has nothing to buy (no red dot for it).
  if (d == nullptr || d->IsMaxLevel()) return false;
  // Mastery lines cost one point whatever their level, so having any point is enough; gold lines
  // compare the coins with the price at the current level, and an exact match can pay.
  if (d->MetaData()->type == eTrainingCategory::MASTERY) {
    const UserData* user = DataManager::User();
    return user != nullptr && user->mastery > 0;
  }
  return DataManager::Coin() >= d->Cost();
}

void LobbyTabTrainingItem::OnClickGoldUpgrade() {
  TrainingData* d = Data();
  DataManager* dm = DataManager::Instance();
  if (d == nullptr || dm == nullptr) return;
  if (d->IsMaxLevel()) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  // The price must be taken before ApplyLevelUp, as it is the price of the current level. A
  // refused payment leaves the level, missions and save mark untouched.
  if (!dm->UseCoin(d->Cost())) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_GOLD);
    return;
  }
  ApplyLevelUp(*d);
  if (MissionManager* mission = MissionManager::Instance()) {
    mission->ReportMission(GuideMissionType::UP_TRAINING_GOLD, 1);
    // These reach missions get the level itself, not a step of one, and d->lv is already raised
    // here: an upgrade from 9 to 10 reports 10. Other gold lines only count towards the general
    // mission above.
    switch (id) {
      case 40007: mission->ReportReachMission(GuideMissionType::REACH_TRAINING_GOLD_ATTACK, d->lv); break;
      case 40008: mission->ReportReachMission(GuideMissionType::REACH_TRAINING_GOLD_HEALTH, d->lv); break;
      case 40009: mission->ReportReachMission(GuideMissionType::REACH_TRAINING_GOLD_CRIT_DMG, d->lv); break;
      default: break;
    }
  }
  if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::TRAIN_GOLD, 1, false, true);
  MarkParent();
}

void LobbyTabTrainingItem::OnClickMasteryUpgrade() {
  TrainingData* d = Data();
  DataManager* dm = DataManager::Instance();
  if (d == nullptr || dm == nullptr) return;
  if (d->IsMaxLevel()) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  // The top level is tested before this call so that no point is spent on a line that cannot rise.
  if (!dm->UseMastery(1)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_EXP);
    return;
  }
  ApplyLevelUp(*d);
  if (MissionManager* mission = MissionManager::Instance()) {
    mission->ReportMission(GuideMissionType::UP_TRAINING_POINT, 1);
    // The total is read after the level-up and capped before it is narrowed: 3,000,000,000 would
    // be reported as 2,147,483,647 instead of turning negative.
    const int64_t total = DataManager::GetMasteryTotalCount();
    mission->ReportReachMission(GuideMissionType::REACH_TRAINING_STAT_TOTAL,
                                static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    const GuideMissionType reach = MasteryReachMission(id);
    if (reach != GuideMissionType::NONE) {
      mission->ReportReachMission(reach, DataManager::GetMasteryLevel(d->MetaData()->train_type));
    }
  }
  MarkParent();
}

// Expects a caller that has already checked the top level and taken the payment, since neither is
// tested here. The level goes up before UpdateData and the lobby refresh so that both draw the new
// value.
void LobbyTabTrainingItem::ApplyLevelUp(TrainingData& d) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_levelup, false);
  ScreenKit::PlayFlash(psUpEffect.Get());
  d.lv += 1;
  UpdateData();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}

// The row does not save anything itself. The parent comes from SetData, so without that call, or
// once the parent is gone, no save is asked for.
void LobbyTabTrainingItem::MarkParent() {
  if (LobbyTabTrainingContent* p = parent.Get()) p->SetNeedSave();
}

// Nodes and texts need separate loops because a braced list can hold pointers to one type only. A
// Ref left out would still lead a cloned row to the source row's parts.
void LobbyTabTrainingItem::RemapRefs(const engine::CloneMap& map) {
  for (auto* r : {&goldItem, &masteryItem, &goGoldFxBtn, &goMasteryFxBtn, &goSuperCritInfo, &psUpEffect}) map.Remap(*r);
  for (auto* r : {&textStatName, &textCurrentLv, &textMaxLv, &textUpStat, &textNextUpStat, &textCostGold}) map.Remap(*r);
  map.Remap(parent);
}
