#pragma once
// One hero of the account (save category "hero", inside HeroWrapperData).
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"

class HeroMetaData;
class SkillMetaData;
class OwnMetaData;
class HeroLevelUpMetaData;

class HeroData {
 public:
  int32_t id = 0;
  std::optional<std::string> name;  // not saved; filled for a new account
  int32_t level = 0;
  int32_t skillLevel = 0;
  int32_t ownLevel = 0;
  int32_t star = 0;  // 0 = not owned
  int32_t exp = 0;   // promotion experience
  float inc_multiple = 0;
  int64_t overLevel = 0;
  std::string overLevelDate;
  bool isNew = false;  // not saved

  HeroData() = default;
  explicit HeroData(const HeroMetaData& data);

  void UpdateSpecData();
  void CreateNew();
  void SetNewHeroData();
  void SaveData() {}

  const HeroMetaData* MetaData() const { return metaData; }
  const ::SkillMetaData* SkillMetaData() const { return skillMetaData; }
  const ::OwnMetaData* OwnMetaData() const { return ownMetaData; }

  float SkillRate() const;
  float OwnRate() const;
  int64_t Hp() const;
  int64_t Atk() const;
  int64_t GetTavrinAtk() const;
  float AtkRate() const;
  float SkillCoolTime() const;
  bool Own() const { return level > 0 && star > 0; }
  static int32_t MaxStar();
  bool IsMaxEvolution() const { return star >= MaxStar(); }
  int32_t GetNeedExp() const;
  bool CanUpgrade() const { return int64_t{level} < int64_t{star} * 10; }
  bool CanSkillUpgrade() const { return int64_t{skillLevel} < int64_t{star} * 10; }
  bool CanOwnUpgrade() const { return int64_t{ownLevel} < int64_t{star} * 10; }

  // Display texts: the possession bonus as a percentage ("12.3%") and the Own row's description
  // with it as {0}; the skill's value by the Skill row's value type (a number in the unit form, a
  // time as "1.5" and the seconds word, a percentage) and the Skill row's description with it.
  std::string GetOwnStatText() const;
  std::string OwnDescText() const;
  std::string GetSkillStatText() const;
  std::string SkillDescText() const;

  static const base::FieldTable<HeroData>& JsonFields();

 private:
  const HeroMetaData* metaData = nullptr;
  const ::SkillMetaData* skillMetaData = nullptr;
  const ::OwnMetaData* ownMetaData = nullptr;
  const HeroLevelUpMetaData* levelUpMetaData = nullptr;
};
