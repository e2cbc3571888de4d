/*
 * Lays out a page of twelve labelled values and fills them on request. Build creates the hidden
 * page from a table that ties each line to its text field, and Init reads the current numbers into
 * those fields. The numbers come from three sources: the leading hero, the running battle and
 * DataManager. Nothing is tracked between calls, so the values are as old as the last Init, which
 * the refresh button runs again.
 */
#include "screen/training/LobbyKnightsStat.h"

#include <string>

#include "base/Format.h"
#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Ref;

namespace {

// Whole numbers without decimals. The overload for Decimal lets attack and health be formatted
// without first being turned into a double.
std::string Plain(const base::Decimal& value) { return base::Format("{0:n0}", value); }
std::string Plain(double value) { return base::Format("{0:n0}", value); }
// Takes a rate as a fraction, not as a percentage: 0.25 becomes +25%. Passing 25 would show
// +2,500%.
std::string Percent(double rate) { return base::Format("+{0:n0}%", rate * 100.0); }

}  // namespace

LobbyKnightsStat* LobbyKnightsStat::Build(Node* parent) {
  Node* page = ScreenKit::Cover(parent, "StatPage", engine::Color::FromRgba(0x0B0D14F4));
  auto* stat = page->AddComponent<LobbyKnightsStat>();
  engine::Text* title = ScreenKit::Label(page, "Title", {0, 300}, {600, 44}, 30, ScreenKit::kGold);
  ScreenKit::SetText(title, LanguageID::COMMON_TAVRIN_STAT_NAME);
  struct Line {
    const char* name;
    LanguageID label;
    // A pointer to the member that receives the line's value text. It lets the loop below fill
    // twelve different fields with one assignment.
    Ref<engine::Text> LobbyKnightsStat::*field;
  };
  // The order of the entries is the order on the page, from top to bottom. A new stat needs an
  // entry here, a field, a line in Init and a place in RemapRefs.
  const Line lines[] = {
      {"Atk", LanguageID::STAT_ATTACK, &LobbyKnightsStat::textAtk},
      {"AtkSpd", LanguageID::STAT_ATTACK_SPD, &LobbyKnightsStat::textAtkSpd},
      {"Hp", LanguageID::STAT_HEALTH, &LobbyKnightsStat::textHp},
      {"HpRegen", LanguageID::STAT_HEALTH_REGEN, &LobbyKnightsStat::textHpRegen},
      {"Mana", LanguageID::STAT_MANA, &LobbyKnightsStat::textMana},
      {"ManaRegen", LanguageID::STAT_MANA_REGEN, &LobbyKnightsStat::textManaRegen},
      {"CriRate", LanguageID::STAT_CRIT_RATE, &LobbyKnightsStat::textCriRate},
      {"CriDmg", LanguageID::STAT_CRIT_DMG, &LobbyKnightsStat::textCriDmg},
      {"GoldRate", LanguageID::STAT_GOLD, &LobbyKnightsStat::textGoldRate},
      {"ExpRate", LanguageID::STAT_EXP, &LobbyKnightsStat::textExpRate},
      {"OreRate", LanguageID::STAT_ORE, &LobbyKnightsStat::textOreRate},
      {"SkillDmg", LanguageID::STAT_SKILL_DMG, &LobbyKnightsStat::textSkillDmg},
  };
  // Rows are 40 high and 46 apart. Twelve of them run from 230 down to -276, so the last one ends
  // at -296, just above the refresh button, whose top is at -298. A further row would run into the
  // button.
  float y = 230;
  for (const Line& line : lines) {
    Node* row = ScreenKit::Rect(page, line.name, {0, y}, {620, 40});
    ScreenKit::Plate(row, "Bg", {}, {620, 40}, ScreenKit::kPlate);
    engine::Text* name = ScreenKit::Label(row, "Name", {-140, 0}, {320, 36}, 21, ScreenKit::kText,
                                          engine::TextAnchor::MiddleLeft);
    ScreenKit::SetText(name, line.label);
    ScreenKit::FitWidth(name, 12);
    // Only the value label is kept in the component. The name label is set once here and does not
    // change with the stats.
    stat->*line.field = Ref<engine::Text>(ScreenKit::Label(row, "Value", {160, 0}, {280, 36}, 21, ScreenKit::kGold,
                                                           engine::TextAnchor::MiddleRight));
    y -= 46;
  }
  Ref<LobbyKnightsStat> self(stat);
  engine::Button* refresh = ScreenKit::Button(page, "Refresh", {-120, -330}, {200, 64}, ScreenKit::kButton,
                                              "icon_refresh", LanguageID{});
  // The handler goes through a Ref that it tests on each press, so a missing component makes the
  // press do nothing.
  refresh->onClick.Add([self] {
    if (LobbyKnightsStat* s = self.Get()) s->OnClickRefresh();
  });
  // The page starts hidden and its values are still empty, so Init has to run before they mean
  // anything.
  page->SetActive(false);
  return stat;
}

// The leader and the battle are tested separately, since either can be missing. The texts that
// depend on a missing one are skipped, while the DataManager rates at the end are written in every
// case.
void LobbyKnightsStat::Init() {
  UnitHero* leader = UnitHero::Leader();
  BattleController* battle = InGameManager::Battle();
  const auto set = [](const Ref<engine::Text>& label, const std::string& text) { ScreenKit::SetText(label.Get(), text); };
  // Without a running battle with a leader (between battles) the battle's numbers stay as drawn.
  if (leader != nullptr) {
    set(textAtk, Plain(leader->GetHeroAttack(eCriticalType::None)));
    set(textAtkSpd, Percent(leader->GetAddAtkSpdRate()));
    set(textCriDmg, Percent(leader->GetCriticalDamageRate()));
  }
  if (battle != nullptr) {
    // The maximum health is read once and used for two lines. Regeneration is shown as an amount,
    // not a rate: 5,000 health at a rate of 0.02 gives 100. Mana is worked out in the same way.
    const base::Decimal maxHp = battle->GetHerosMaxHp();
    set(textHp, Plain(maxHp));
    set(textHpRegen, Plain(maxHp * base::Decimal::FromDouble(battle->GetAddHpRate())));
    set(textMana, Plain(static_cast<double>(battle->GetMaxMana())));
    set(textManaRegen, Plain(static_cast<double>(battle->GetAddManaRate()) * battle->GetMaxMana()));
  }
  set(textCriRate, Percent(DataManager::GetTrainingDataStat(eTrainingType::CRIT_RATE)));
  set(textGoldRate, Percent(DataManager::GetEarnCoinRate()));
  set(textExpRate, Percent(DataManager::GetEarnExpRate()));
  set(textOreRate, Percent(DataManager::GetEarnOreRate()));
  set(textSkillDmg, Percent(DataManager::GetOwnHeroRate(eOwnKey::SKILL_DMG)));
}

void LobbyKnightsStat::RemapRefs(const engine::CloneMap& map) {
  // The loop runs over the addresses of the fields, so Remap changes the members themselves and
  // not copies of them.
  for (auto* r : {&textAtk, &textAtkSpd, &textHp, &textHpRegen, &textCriRate, &textCriDmg, &textMana, &textManaRegen,
                  &textGoldRate, &textExpRate, &textOreRate, &textSkillDmg}) {
    map.Remap(*r);
  }
}
