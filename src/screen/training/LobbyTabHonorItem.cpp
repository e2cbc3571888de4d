/*
 * Shows one honor stat as a row and raises its level for medals. The row stores just its type;
 * level, cost and stat values are read from the matching HonorData record whenever they are
 * needed. Build sets the type, SetData then writes the fixed texts and calls UpdateData for the
 * changing ones. A press checks stage, level cap and price in turn before it changes the record,
 * then redraws and tells the parent tab that there is something to save.
 */
#include "screen/training/LobbyTabHonorItem.h"

#include <string>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/records/HonorData.h"
#include "data/records/UserData.h"
#include "data/spec/HonorMetaData.h"
#include "engine/Button.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTabTrainingContent.h"
#include "screen/lobby/LobbyUI.h"

using engine::Color;
using engine::Node;
using engine::Ref;

LobbyTabHonorItem* LobbyTabHonorItem::Build(Node* list, int32_t type) {
  // No position is given, as placing the row is left to the list. The type becomes part of the
  // node name: type 3 is called Honor3.
  Node* row = ScreenKit::Rect(list, "Honor" + std::to_string(type), {}, {680, 96});
  ScreenKit::Plate(row, "Bg", {}, {680, 96}, ScreenKit::kPlate);
  auto* item = row->AddComponent<LobbyTabHonorItem>();
  // Must be set before SetData, because Data finds the record by this number.
  item->type = type;
  const auto label = [&](const char* name, engine::Vector2 pos, engine::Vector2 size, float font, Color color,
                         engine::TextAnchor align) {
    return Ref<engine::Text>(ScreenKit::Label(row, name, pos, size, font, color, align));
  };
  item->textStatName = label("Name", {-170, 24}, {320, 34}, 24, ScreenKit::kText, engine::TextAnchor::MiddleLeft);
  item->textCurrentLv = label("Level", {-250, -20}, {160, 30}, 22, ScreenKit::kGold, engine::TextAnchor::MiddleLeft);
  item->textMaxLv = label("MaxLevel", {-90, -20}, {160, 30}, 16, Color::FromRgba(0xA9A391FF),
                          engine::TextAnchor::MiddleLeft);
  item->textUpStat = label("Stat", {70, 24}, {120, 30}, 20, ScreenKit::kText, engine::TextAnchor::MiddleRight);
  // The arrow between the present and the next value does not change, so no reference to it is
  // kept.
  ScreenKit::Label(row, "Arrow", {110, -4}, {40, 20}, 16, ScreenKit::kGold)->text = "\xE2\x86\x93";  // a down arrow
  item->textNextUpStat = label("NextStat", {70, -30}, {120, 30}, 20, Color::FromRgba(0x8BE08BFF),
                               engine::TextAnchor::MiddleRight);
  Ref<LobbyTabHonorItem> self(item);
  engine::Button* button = ScreenKit::Button(row, "Upgrade", {248, 0}, {170, 80}, Color::FromRgba(0x5B2B7EFF), "", LanguageID{});
  button->onClick.Add([self] {
    if (LobbyTabHonorItem* i = self.Get()) i->OnClickHonorUpgrade();
  });
  ScreenKit::Icon(button->GetNode(), "Medal", "ui", "icon_medal", {-52, 0}, {34, 34});
  item->textCost = Ref<engine::Text>(ScreenKit::Label(button->GetNode(), "Cost", {18, 0}, {110, 40}, 22, ScreenKit::kGold));
  item->psUpEffect = Ref<Node>(ScreenKit::Flash(row, "UpEffect", Color::FromRgba(0xC56BFF40)));
  return item;
}

// Searches the list on every call instead of keeping a pointer, which would dangle if the vector
// moved its elements. The first record of the type wins, and nullptr means there is none.
HonorData* LobbyTabHonorItem::Data() const {
  std::vector<HonorData>* list = DataManager::Honor();
  if (list == nullptr) return nullptr;
  for (HonorData& d : *list) {
    // Records without metadata are skipped, so callers can use MetaData on the result without
    // another test.
    if (d.MetaData() != nullptr && static_cast<int32_t>(d.MetaData()->honor_type) == type) return &d;
  }
  return nullptr;
}

void LobbyTabHonorItem::SetData(LobbyTabTrainingContent* _parent) {
  parent = Ref<LobbyTabTrainingContent>(_parent);
  const HonorData* d = Data();
  // With no record for its type the row hides itself, as it would have nothing to show or upgrade.
  if (d == nullptr) {
    GetNode()->SetActive(false);
    return;
  }
  ScreenKit::SetText(textStatName.Get(), d->MetaData()->GetName());
  ScreenKit::FitWidth(textStatName.Get(), 14);
  // The name and the level cap come from the metadata and stay the same over an upgrade, so they
  // are written here and not in UpdateData.
  ScreenKit::SetText(textMaxLv.Get(),
                     base::Format("{0} : {1}", ScreenKit::Text(LanguageID::COMMON_MAX_LEVEL), d->MetaData()->maxLv));
  UpdateData();
}

void LobbyTabHonorItem::UpdateData() {
  const HonorData* d = Data();
  if (d == nullptr) return;
  ScreenKit::SetText(textCurrentLv.Get(), "Lv. " + std::to_string(d->lv));
  // Stats are stored as fractions: 0.5 is shown as 50%.
  ScreenKit::SetText(textUpStat.Get(), base::Format("{0}%", d->Stat() * 100.0f));
  ScreenKit::SetText(textNextUpStat.Get(), base::Format("{0}%", d->NextStat() * 100.0f));
  ScreenKit::SetText(textCost.Get(), Util::GetConvertUnit(d->Cost()));
}

void LobbyTabHonorItem::OnClickHonorUpgrade() {
  HonorData* d = Data();
  DataManager* dm = DataManager::Instance();
  if (d == nullptr || dm == nullptr) return;
  // The lock cover's test, made by the action too.
  const UserData* user = DataManager::User();
  const int32_t openStage = dm->GetIntConfig(ConfigType::bandit_open_stage);
  // The player's stage has to be greater than the configured one: with 100 configured, stage 100
  // is still refused and 101 passes. A missing user record is refused with the same message.
  if (user == nullptr || openStage >= user->stage) {
    ToastPop::Show(base::Format(ScreenKit::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), openStage));
    return;
  }
  // The cap is tested before the medals are taken, so a press at the maximum level costs nothing.
  if (d->IsMaxLevel()) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  // A price that wrapped below zero is refused like a price the player cannot pay: a spend of a
  // negative amount would add medals.
  const int64_t cost = d->Cost();
  // UseMedal comes last among the tests because it spends the medals; once it succeeds, nothing
  // below can refuse the upgrade.
  if (cost < 0 || !dm->UseMedal(cost)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_MEDAL);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_levelup, false);
  ScreenKit::PlayFlash(psUpEffect.Get());
  // The level is raised before the redraw, so UpdateData shows the new level together with the
  // cost and value of the one after it.
  d->lv += 1;
  UpdateData();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
  // The row does not write the data itself. It marks the parent tab as needing a save, and without
  // a parent no mark is set.
  if (LobbyTabTrainingContent* p = parent.Get()) p->SetNeedSave();
}

void LobbyTabHonorItem::RemapRefs(const engine::CloneMap& map) {
  // Covers the six texts; the flash node and the parent tab follow separately because their Ref
  // types differ. The type is a plain number and needs no remapping.
  for (auto* r : {&textStatName, &textCurrentLv, &textMaxLv, &textUpStat, &textNextUpStat, &textCost}) map.Remap(*r);
  map.Remap(psUpEffect);
  map.Remap(parent);
}
