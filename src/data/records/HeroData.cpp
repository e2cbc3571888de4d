/*
 * Turns a hero's saved levels and stars into stats, promotion costs and display texts. The figures
 * come from four spec rows: hero, skill, possession and level-up. None of these pointers is saved,
 * so UpdateSpecData must run after a read. The hero row leads to the skill and possession rows,
 * while the level picks the level-up row.
 */
#include "data/records/HeroData.h"

#include <algorithm>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"

HeroData::HeroData(const HeroMetaData& data) : id(data.id) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = &data;
  if (spec) {
    skillMetaData = spec->GetSkillMetaData(data.skill_id);
    ownMetaData = spec->GetOwnMetaData(data.own_id);
    // The level is still 0 here, so this looks up the row for level 0.
    levelUpMetaData = spec->GetHeroLevelUpMetaData(level);
  }
}

void HeroData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetHeroMetaData(id) : nullptr;
  // A hero row exists only when the manager does, so testing metaData also guards the use of spec.
  skillMetaData = metaData ? spec->GetSkillMetaData(metaData->skill_id) : nullptr;
  ownMetaData = metaData ? spec->GetOwnMetaData(metaData->own_id) : nullptr;
  // The row belongs to the level at this moment. After a level change this method must run again
  // before Hp follows it.
  levelUpMetaData = spec ? spec->GetHeroLevelUpMetaData(level) : nullptr;
}

void HeroData::CreateNew() {
  // Zero star and level make Own() false, while isNew is set all the same.
  star = 0;
  level = 0;
  isNew = true;
}

void HeroData::SetNewHeroData() {
  level = 1;
  skillLevel = 1;
  ownLevel = 1;
  // The starting star comes from the hero row, so the row should be linked first; without one it
  // is 1.
  star = metaData ? metaData->init_lv : 1;
  isNew = true;
}

float HeroData::SkillRate() const {
  if (!skillMetaData) return 0;
  return skillMetaData->base_rate + skillMetaData->inc_rate * static_cast<float>(skillLevel);
}

float HeroData::OwnRate() const {
  if (!metaData) return 0;
  // The numbers come from the hero row; the possession row only supplies the description text.
  return metaData->own_value + metaData->own_inc * static_cast<float>(ownLevel);
}

int64_t HeroData::Hp() const {
  if (!metaData) return 0;
  if (!levelUpMetaData) return metaData->hp;
  // The fraction is dropped: hp 105 with a multiple of 1.5 gives 157. Without a level-up row the
  // base hp stands.
  return Util::TruncateToLong(static_cast<float>(metaData->hp) * levelUpMetaData->multiple);
}

int64_t HeroData::Atk() const {
  // Every hero reports the attack in the row of the hero TavrinData returns, not its own; AtkRate
  // is what differs by hero.
  const HeroData* tavrin = DataManager::TavrinData();
  return tavrin && tavrin->metaData ? tavrin->metaData->atk : 0;
}

int64_t HeroData::GetTavrinAtk() const { return Atk(); }

float HeroData::AtkRate() const {
  if (!metaData) return 0;
  // Star 1 gives the bare base_rate; a base_rate of 1.5 with baseInc 0.25 gives 2.0 at star 3.
  return metaData->base_rate + metaData->baseInc * static_cast<float>(int64_t{star} - 1);
}

float HeroData::SkillCoolTime() const {
  if (!skillMetaData) return 0;
  const float cool = static_cast<float>(skillMetaData->cool);
  // The belt rate is a share taken off: cool 10 with a rate of 0.2 leaves 8.
  return cool - cool * DataManager::GetBeltRate();
}

int32_t HeroData::MaxStar() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  int32_t maxStar = 0;
  if (!spec) return maxStar;
  for (const HeroStarMetaData& row : spec->HeroStar()) maxStar = std::max(maxStar, row.star);
  return maxStar;
}

int32_t HeroData::GetNeedExp() const {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const HeroStarMetaData* row = spec ? spec->GetHeroStarMetaData(star) : nullptr;
  // -1 means no cost is known, so callers must test for it before comparing with exp.
  if (!row || !metaData) return -1;
  switch (metaData->grade) {
    case eHeroGrade::COMMON: return row->Common;
    case eHeroGrade::RARE: return row->Rare;
    case eHeroGrade::EPIC: return row->Epic;
    case eHeroGrade::LEGEND: return row->Legendary;
    default: return -1;
  }
}

std::string HeroData::GetOwnStatText() const { return Util::GetPercentText(OwnRate()); }

std::string HeroData::OwnDescText() const {
  return ownMetaData ? base::Format(ownMetaData->GetDesc(), GetOwnStatText()) : std::string();
}

std::string HeroData::GetSkillStatText() const {
  const float value = SkillRate();
  // Without a skill row the value is 0 and is shown as a plain number, "0".
  switch (skillMetaData ? skillMetaData->value_type : eValueType::NUMBER) {
    case eValueType::NUMBER: return Util::GetConvertUnit(Util::TruncateToLong(value));
    case eValueType::TIME: {
      const LanguageManager* language = LanguageManager::Instance();
      return base::Format("{0:#.##}{1}", value, language ? language->GetSecText() : std::string("sec"));
    }
    case eValueType::PERCENT: return Util::GetPercentText(value);
  }
  // Reached only when the row's value type is none of the three above.
  return {};
}

std::string HeroData::SkillDescText() const {
  return skillMetaData ? base::Format(skillMetaData->GetDesc(), GetSkillStatText()) : std::string();
}

const base::FieldTable<HeroData>& HeroData::JsonFields() {
  using T = HeroData;
  static const auto table = base::FieldTable<T>()
                                .Add("id", &T::id)
                                .Add("level", &T::level)
                                .Add("skillLevel", &T::skillLevel)
                                .Add("ownLevel", &T::ownLevel)
                                .Add("star", &T::star)
                                .Add("exp", &T::exp)
                                .Add("inc_multiple", &T::inc_multiple)
                                .Add("overLevel", &T::overLevel)
                                .Add("overLevelDate", &T::overLevelDate);
  return table;
}
