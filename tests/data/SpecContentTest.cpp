// Consistency of the sample content (content/spec, content/config): every id that one table names
// in another resolves, the ranges the lookups walk are contiguous, every text id has its texts and
// every configuration key has a number.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/records/ConfigData.h"
#include "data/LanguageID.h"
#include "data/SpecDataManager.h"
#include "tests/support/ContentFiles.h"

namespace {

// Collects every fault so that one run lists them all.
class Problems {
 public:
  void Add(const std::string& text) { list_.push_back(text); }
  template <class... Parts>
  void Check(bool ok, const Parts&... parts) {
    // The message parts are put together only on failure, so passing checks cost no formatting.
    if (ok) return;
    std::ostringstream s;
    (s << ... << parts);
    list_.push_back(s.str());
  }
  bool Empty() const { return list_.empty(); }
  std::string Describe() const {
    std::string out = std::to_string(list_.size()) + " problem(s):";
    // Prints at most 40 entries to keep the output readable; the heading still gives the full
    // number.
    for (size_t i = 0; i < list_.size() && i < 40; ++i) out += "\n  " + list_[i];
    return out;
  }

 private:
  std::vector<std::string> list_;
};

// Loads the sample tables once for the whole suite and shares them, so tests must only read them.
class SpecContentTest : public ::testing::Test {
 protected:
  // Leaves one of three states for SetUp to tell apart: no spec when the file is missing or
  // unreadable, a spec with loaded false when its text is refused, or a loaded spec.
  static void SetUpTestSuite() {
    auto path = ContentFiles::SpecFile();
    if (!path) return;
    auto text = ContentFiles::ReadText(*path);
    if (!text) return;
    fileName = new std::string(path->filename().string());
    spec = new SpecDataManager();
    loaded = spec->Load(*text);
  }
  static void TearDownTestSuite() {
    delete spec;
    spec = nullptr;
    delete fileName;
    fileName = nullptr;
  }
  void SetUp() override {
    // Missing sample content skips each test, whereas content that exists but does not load fails
    // it.
    if (!spec) GTEST_SKIP() << "no sample spec at " TAVRIN_CONTENT_DIR "/spec/tavrinhold-spec-<N>.json yet";
    ASSERT_TRUE(loaded) << *fileName << " does not load (see the error line above)";
  }

  static SpecDataManager* spec;
  static std::string* fileName;
  static bool loaded;
};

// The pointers start out null, which is what SetUp takes to mean that there is nothing to test.
SpecDataManager* SpecContentTest::spec = nullptr;
std::string* SpecContentTest::fileName = nullptr;
bool SpecContentTest::loaded = false;

template <class Rows, class Check>
void ForEachRow(const Rows& rows, Check check) {
  // Hands over the index too, so that a message can name the faulty row by its position in the
  // table.
  for (size_t i = 0; i < rows.size(); ++i) check(rows[i], i);
}

TEST_F(SpecContentTest, EveryIdNamedInAnotherTableResolves) {
  const SpecDataManager& s = *spec;
  Problems p;
  // Tells whether some item has this rarity and grade. With anyType set, the type argument is
  // ignored and any slot will do.
  auto equipOf = [&](int32_t rarity, int32_t grade, eEquipType type, bool anyType) {
    for (const auto& e : s.Equip()) {
      if (e.rarity == rarity && e.grade == grade && (anyType || e.type == type)) return true;
    }
    return false;
  };
  // Checks the key of a reward against the table its type points to. For heroes, equipment and
  // books a key of 0 is accepted as naming no particular entry, but a chest reward must always
  // name a real chest. Other reward types are not looked up.
  auto reward = [&](const char* where, size_t row, eRewardType type, int32_t key) {
    switch (type) {
      case eRewardType::HERO:
        if (key != 0) p.Check(s.GetHeroMetaData(key), where, "[", row, "] hero ", key);
        break;
      case eRewardType::EQUIP:
        if (key != 0) p.Check(s.GetEquipMetaData(key), where, "[", row, "] equipment ", key);
        break;
      case eRewardType::BOOK:
        if (key != 0) p.Check(s.GetBookMetaData(key), where, "[", row, "] book ", key);
        break;
      case eRewardType::CHEST:
        p.Check(s.GetChestMetaData(key), where, "[", row, "] chest ", key);
        break;
      default:
        break;
    }
  };
  auto texts = [&](const char* where, const auto& rows) {
    // Reads every table through the common LocalizedMetaData type, so one lambda serves them all.
    // A key of 0 or below means the row has no such text and is passed over.
    ForEachRow(rows, [&](const LocalizedMetaData& r, size_t i) {
      if (r.name_key > 0) p.Check(s.GetLanguageData(r.name_key), where, "[", i, "] name_key ", r.name_key);
      if (r.desc_key > 0) p.Check(s.GetLanguageData(r.desc_key), where, "[", i, "] desc_key ", r.desc_key);
    });
  };
  texts("Hero", s.Hero());
  texts("Stage", s.Stage());
  texts("Boss", s.Boss());
  texts("Training", s.Training());
  texts("Equipment", s.Equip());
  texts("GuideMission", s.GuideMission());
  texts("Quest", s.Quest());
  texts("Achievement", s.Achievement());
  texts("Chest", s.Chest());
  texts("GuideChest", s.GuideChest());
  texts("Skill", s.Skill());
  texts("Own", s.Own());
  texts("Mission", s.Mission());
  texts("Shop", s.Shop());
  texts("HeroChestLv", s.HeroChestLv());
  texts("EquipmentChestLv", s.EquipmentChestLv());
  texts("ClassUp", s.ClassUp());
  texts("Package", s.Package());
  texts("Dungeon", s.Dungeon());
  texts("Rune", s.Rune());
  texts("RuneCost", s.RuneCost());
  texts("Book", s.Book());
  texts("IntroStage", s.IntroStage());
  texts("Awaken", s.Awaken());
  texts("SetBonus", s.SetBonus());
  texts("Honor", s.Honor());
  texts("MileageShop", s.MileageShop());
  texts("PackageAttainment", s.PackageAttainment());

  // Both ids are required: unlike the optional ids further down, a 0 here is reported.
  ForEachRow(s.Hero(), [&](const HeroMetaData& r, size_t i) {
    p.Check(s.GetOwnMetaData(r.own_id), "Hero[", i, "] own_id ", r.own_id);
    p.Check(s.GetSkillMetaData(r.skill_id), "Hero[", i, "] skill_id ", r.skill_id);
  });
  for (eHeroGrade g : {eHeroGrade::COMMON, eHeroGrade::RARE, eHeroGrade::EPIC, eHeroGrade::LEGEND}) {
    bool any = false;
    // Hero 10001 does not count. If it were the only COMMON hero, that grade would be reported as
    // having nobody to draw.
    for (const auto& h : s.Hero()) any = any || (h.grade == g && h.id != 10001);
    p.Check(any, "no hero of grade ", base::EnumName(g), " to draw");
  }
  ForEachRow(s.Stage(), [&](const StageMetaData& r, size_t i) {
    p.Check(s.GetMonsterPoolMetaData(r.monster_pool_id), "Stage[", i, "] monster_pool_id ", r.monster_pool_id);
    // A stage must have a boss, while missions, dungeons and intro stages below may leave theirs
    // at 0.
    p.Check(s.GetBossMetaData(r.boss_id), "Stage[", i, "] boss_id ", r.boss_id);
    // A rarity of 0 means that no equipment drop is checked. Otherwise one item of that rarity and
    // grade in any slot is enough.
    if (r.equip_rarity > 0) {
      p.Check(equipOf(r.equip_rarity, r.equip_grade, eEquipType::NONE, true), "Stage[", i, "] drops rarity ",
              r.equip_rarity, " grade ", r.equip_grade, ": no such equipment");
    }
  });
  ForEachRow(s.Mission(), [&](const MissionMetaData& r, size_t i) {
    p.Check(s.GetMonsterPoolMetaData(r.monster_pool_id), "Mission[", i, "] monster_pool_id ", r.monster_pool_id);
    if (r.boss_id > 0) p.Check(s.GetBossMetaData(r.boss_id), "Mission[", i, "] boss_id ", r.boss_id);
  });
  ForEachRow(s.Dungeon(), [&](const DungeonMetaData& r, size_t i) {
    p.Check(s.GetMonsterPoolMetaData(r.monster_pool_id), "Dungeon[", i, "] monster_pool_id ", r.monster_pool_id);
    if (r.boss_id > 0) p.Check(s.GetBossMetaData(r.boss_id), "Dungeon[", i, "] boss_id ", r.boss_id);
  });
  ForEachRow(s.ClassUp(), [&](const ClassUpMetaData& r, size_t i) {
    // Despite its field name, this id is looked up among the bosses.
    p.Check(s.GetBossMetaData(r.monster_id), "ClassUp[", i, "] monster_id ", r.monster_id);
  });
  ForEachRow(s.IntroStage(), [&](const IntroStageMetaData& r, size_t i) {
    if (r.boss_id > 0) p.Check(s.GetBossMetaData(r.boss_id), "IntroStage[", i, "] boss_id ", r.boss_id);
  });

  ForEachRow(s.Shop(), [&](const ShopMetaData& r, size_t i) { reward("Shop", i, r.reward_type, r.reward_key); });
  ForEachRow(s.MileageShop(),
             [&](const MileageShopMetaData& r, size_t i) { reward("MileageShop", i, r.reward_type, r.reward_key); });
  ForEachRow(s.Quest(), [&](const QuestMetaData& r, size_t i) { reward("Quest", i, r.reward_type, r.reward_key); });
  ForEachRow(s.Achievement(),
             [&](const AchievementMetaData& r, size_t i) { reward("Achievement", i, r.reward_type, r.reward_key); });
  ForEachRow(s.GuideMission(),
             [&](const GuideMissionMetaData& r, size_t i) { reward("GuideMission", i, r.reward_type, r.reward_key); });
  ForEachRow(s.Attendance(),
             [&](const AttendanceData& r, size_t i) { reward("Attendance", i, r.reward_type, r.reward_key); });
  ForEachRow(s.SevenDayEvent(),
             [&](const AttendanceData& r, size_t i) { reward("SevenDayEvent", i, r.reward_type, r.reward_key); });
  ForEachRow(s.VideoUrl(),
             [&](const VideoUrlMetaData& r, size_t i) { reward("VideoUrl", i, r.reward_type, r.reward_key); });
  ForEachRow(s.PassReward(), [&](const PassRewardMetaData& r, size_t i) {
    // Each pass row carries two rewards, and both are checked under the same row index.
    reward("PassReward", i, r.n_reward_type, r.n_reward_key);
    reward("PassReward", i, r.v_reward_type, r.v_reward_key);
    bool hasEvent = false;
    // Checked in both directions: here a reward row needs an event with its set id, and the next
    // loop asks for at least one reward row per event.
    for (const auto& e : s.PassEvent()) hasEvent = hasEvent || e.set_id == r.set_id;
    p.Check(hasEvent, "PassReward[", i, "] set_id ", r.set_id, ": no pass event");
  });
  ForEachRow(s.PassEvent(), [&](const PassEventMetaData& r, size_t i) {
    bool hasRewards = false;
    for (const auto& w : s.PassReward()) hasRewards = hasRewards || w.set_id == r.set_id;
    p.Check(hasRewards, "PassEvent[", i, "] set_id ", r.set_id, ": no pass rewards");
  });

  ForEachRow(s.Package(), [&](const PackageMetaData& r, size_t i) {
    // The parts of a package are optional; only ids above 0 are looked up.
    if (r.weapon_id > 0) p.Check(s.GetEquipMetaData(r.weapon_id), "Package[", i, "] weapon_id ", r.weapon_id);
    if (r.ring_id > 0) p.Check(s.GetEquipMetaData(r.ring_id), "Package[", i, "] ring_id ", r.ring_id);
    if (r.set_id > 0) p.Check(s.GetSetBonusMetaData(r.set_id), "Package[", i, "] set_id ", r.set_id);
  });
  ForEachRow(s.PackageAttainment(), [&](const PackAttainmentMetaData& r, size_t i) {
    // A stage-attainment package is offered by the shop row whose reward key is its id.
    bool offered = false;
    // Any shop row with a matching reward key is enough, whatever its reward type is.
    for (const auto& shop : s.Shop()) offered = offered || shop.reward_key == r.package_id;
    p.Check(offered, "PackageAttainment[", i, "] package_id ", r.package_id);
  });
  ForEachRow(s.GuideChest(), [&](const GuideChestMetaData& r, size_t i) {
    // A 0 marks an unused slot of the chest, for the five heroes as well as for the ten items.
    for (int32_t hero : {r.hero_key_1, r.hero_key_2, r.hero_key_3, r.hero_key_4, r.hero_key_5}) {
      if (hero != 0) p.Check(s.GetHeroMetaData(hero), "GuideChest[", i, "] hero ", hero);
    }
    for (int32_t equip : {r.equip_key_1, r.equip_key_2, r.equip_key_3, r.equip_key_4, r.equip_key_5, r.equip_key_6,
                          r.equip_key_7, r.equip_key_8, r.equip_key_9, r.equip_key_10}) {
      if (equip != 0) p.Check(s.GetEquipMetaData(equip), "GuideChest[", i, "] equipment ", equip);
    }
  });
  ForEachRow(s.RuneCost(), [&](const RuneCostMetaData& r, size_t i) {
    p.Check(s.GetRuneMetaData(r.rune_id), "RuneCost[", i, "] rune_id ", r.rune_id);
    for (int32_t equip : {r.equip_1st, r.equip_2nd, r.equip_3rd}) {
      if (equip > 0) p.Check(s.GetEquipMetaData(equip), "RuneCost[", i, "] equipment ", equip);
    }
  });
  ForEachRow(s.Rune(), [&](const RuneMetaData& r, size_t i) {
    // The reverse of the check above: cost rows must name real runes, and each rune must in turn
    // have a cost at level 0.
    p.Check(s.GetRuneCostMetaData(r.id, 0), "Rune[", i, "] ", r.id, " has no cost row for level 0");
  });
  // Chests draw equipment of their slot in every rarity and grades 1 to 4.
  std::set<eEquipType> drawnSlots;
  for (const auto& c : s.Chest()) {
    // Chests without an equipment type add no slot, so only slots that some chest names have to be
    // complete.
    if (c.equip_type != eEquipType::NONE) drawnSlots.insert(c.equip_type);
  }
  for (eEquipType slot : drawnSlots) {
    // Each drawn slot needs all 7 x 4 = 28 pairs of rarity and grade. A single empty pair is
    // reported, since a draw could then land on nothing.
    for (int rarity = 1; rarity <= 7; ++rarity) {
      for (int grade = 1; grade <= 4; ++grade) {
        p.Check(equipOf(rarity, grade, slot, false), "no equipment of slot ", static_cast<int>(slot), " rarity ",
                rarity, " grade ", grade, " for the chests");
      }
    }
  }
  // Reaching guide missions name training lines by id.
  ForEachRow(s.GuideMission(), [&](const GuideMissionMetaData& r, size_t i) {
    // Picks the training line that a mission type depends on. The other types give 0 and are not
    // checked.
    int32_t line = r.type == GuideMissionType::REACH_TRAINING_GOLD_ATTACK   ? 40007
                   : r.type == GuideMissionType::REACH_TRAINING_GOLD_HEALTH ? 40008
                   : r.type == GuideMissionType::REACH_TRAINING_GOLD_CRIT_DMG ? 40009
                                                                               : 0;
    if (line) p.Check(s.GetTrainingMetaData(line), "GuideMission[", i, "] needs training line ", line);
  });
  EXPECT_TRUE(p.Empty()) << p.Describe();
}

// `last` of each row equals `exp` of the row before, from 0 up.
template <class Rows, class Value>
void CheckContiguous(Problems& p, const char* where, const Rows& rows, Value zero) {
  // An empty table counts as a fault, because the loop below would otherwise accept it silently.
  if (rows.empty()) return p.Add(std::string(where) + ": no rows");
  // The type of zero decides the arithmetic: level experience is compared as a decimal, the chest
  // totals as 64-bit integers.
  Value expected = zero;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto* r = rows[i];
    // Ranges 0 to 10 and 10 to 25 pass. With 0 to 10 and 12 to 25, row 1 is reported, as its 12 is
    // not the 10 it should continue from.
    p.Check(r->last == expected, where, "[", i, "] begins where the row before does not end");
    // The comparison is strict, so a row from 10 to 10 is reported, and so is one that runs
    // backwards.
    p.Check(r->last < r->exp, where, "[", i, "] is an empty range");
    // Continues from the row's own end even after a fault, so one gap gives one message and not
    // one for each later row.
    expected = r->exp;
  }
}

// Turns a whole table into the list of pointers that CheckContiguous takes, so that it can also
// check a filtered selection. The pointers refer to the given rows, which must outlive them.
template <class Row>
std::vector<const Row*> Pointers(const std::vector<Row>& rows) {
  std::vector<const Row*> out;
  for (const Row& r : rows) out.push_back(&r);
  return out;
}

TEST_F(SpecContentTest, RangesThatLookupsWalkAreContiguous) {
  const SpecDataManager& s = *spec;
  Problems p;
  CheckContiguous(p, "LevelExp", Pointers(s.LevelExp()), base::Decimal());
  ForEachRow(s.LevelExp(), [&](const LevelExpMetaData& r, size_t i) {
    // Row 0 must be level 1, row 1 level 2 and so on, without a gap or a repeat.
    p.Check(r.lv == static_cast<int32_t>(i) + 1, "LevelExp[", i, "] lv ", r.lv, " is not ", i + 1);
  });
  CheckContiguous(p, "HeroChestLv", Pointers(s.HeroChestLv()), int64_t{0});
  // The chest table mixes the ranges of five types, so each type is picked out and checked alone.
  // A type with no rows at all is reported by CheckContiguous.
  for (int type = 1; type <= 5; ++type) {
    std::vector<const EquipChestLvMetaData*> rows;
    for (const auto& r : s.EquipmentChestLv()) {
      if (static_cast<int>(r.type) == type) rows.push_back(&r);
    }
    // The temporary string lives until the call has returned, so passing its c_str is fine.
    CheckContiguous(p, ("EquipmentChestLv type " + std::to_string(type)).c_str(), rows, int64_t{0});
  }
  for (const auto& rune : s.Rune()) {
    std::vector<const RuneCostMetaData*> rows;
    for (const auto& r : s.RuneCost()) {
      if (r.rune_id == rune.id) rows.push_back(&r);
    }
    // Cost ranges begin at 0 for each rune and join end to start: 0 to 5 followed by 5 to 10
    // passes, while 0 to 5 followed by 6 to 10 is reported.
    int32_t expected = 0;
    for (const RuneCostMetaData* r : rows) {
      p.Check(r->lv_min == expected && r->lv_min < r->lv_max, "RuneCost of rune ", rune.id, " range (", r->lv_min,
              ",", r->lv_max, "] does not follow ", expected);
      expected = r->lv_max;
    }
    // The cost rows may go past the rune's highest level but must not stop short of it, or the
    // last upgrades would have no price.
    p.Check(s.GetMaxLevelRuneCost(rune.id) >= rune.maxLv, "RuneCost of rune ", rune.id, " stops below maxLv ",
            rune.maxLv);
  }
  ForEachRow(s.Stage(), [&](const StageMetaData& r, size_t i) {
    // The id must equal the position plus one, so the table holds stages 1, 2, 3 and on in order;
    // the class levels below follow the same rule.
    p.Check(r.stage_id == static_cast<int32_t>(i) + 1, "Stage[", i, "] stage_id ", r.stage_id, " is not ", i + 1);
  });
  ForEachRow(s.ClassUp(), [&](const ClassUpMetaData& r, size_t i) {
    p.Check(r.class_level == static_cast<int32_t>(i) + 1, "ClassUp[", i, "] class_level ", r.class_level);
  });
  ForEachRow(s.HeroStar(), [&](const HeroStarMetaData& r, size_t i) {
    // Stars may begin at any number, as the first row is exempt, but must then rise by exactly
    // one.
    if (i > 0) p.Check(r.star == s.HeroStar()[i - 1].star + 1, "HeroStar[", i, "] star ", r.star, " skips a star");
  });
  // The chain starts at 10001 and runs through increasing ids (gaps are stepped over).
  ForEachRow(s.GuideMission(), [&](const GuideMissionMetaData& r, size_t i) {
    // The first id is fixed and each later one must be larger. 10001, 10002, 10005 passes; a
    // repeated or falling id is reported.
    p.Check(i == 0 ? r.id == 10001 : r.id > s.GuideMission()[i - 1].id, "GuideMission[", i, "] id ", r.id,
            " breaks the chain");
  });
  EXPECT_TRUE(p.Empty()) << p.Describe();
}

TEST_F(SpecContentTest, EveryLanguageIdHasItsSevenTexts) {
  Problems p;
  // The enum is the master list: its numeric values are the row ids, so a member added in code
  // without a row in the content is reported by name.
  for (const auto& [id, name] : base::JsonEnumNames<LanguageID>::names) {
    const LanguageMetaData* row = spec->GetLanguageData(static_cast<int32_t>(id));
    if (!row) {
      p.Add(std::string(name) + " (" + std::to_string(static_cast<int32_t>(id)) + "): no row");
      // A missing row is one problem; going on would dereference null for its texts.
      continue;
    }
    for (Language lan : {Language::EN, Language::KR, Language::JP, Language::TC, Language::SC, Language::DE,
                         Language::RU}) {
      p.Check(!row->GetText(lan).empty(), name, ": no ", base::EnumName(lan), " text");
    }
  }
  EXPECT_TRUE(p.Empty()) << p.Describe();
}

// How the game reads each key (the data manager's getter it calls for it).
enum class ConfigRead { Int, Float, Decimal };
// Keys not named here are read as integers. A new key with a fractional value has to be added, or
// the content check will refuse it.
ConfigRead ReadAs(ConfigType type) {
  switch (type) {
    case ConfigType::stage_box_reward_value: return ConfigRead::Decimal;
    case ConfigType::stageReward_multiple:
    case ConfigType::offlineReward_multiple: return ConfigRead::Float;
    default: return ConfigRead::Int;
  }
}

// Every key has a row whose value the game's own getter reads without falling back to 0.
Problems CheckConfigRows(const std::vector<std::pair<std::string, std::string>>& keyValues) {
  std::vector<ConfigData> rows;
  for (const auto& [key, value] : keyValues) {
    ConfigData row;
    row.key = key;
    row.value = value;
    rows.push_back(row);
  }
  // A local manager holding only these rows, so the result depends on nothing but the pairs passed
  // in.
  DataManager manager;
  manager.SetConfig(rows);
  Problems p;
  for (const auto& [type, name] : base::JsonEnumNames<ConfigType>::names) {
    // A missing key is reported as such and left, since there is no value to read.
    if (!manager.GetConfig(type)) {
      p.Add(std::string(name) + ": no row");
      continue;
    }
    // A new capture for each key, so a warning counted below belongs to this key alone.
    base::LogCapture log;
    // The numbers returned are dropped on purpose. A result of 0 could be the real value, so the
    // getter's warning is what tells a failed read apart.
    switch (ReadAs(type)) {
      case ConfigRead::Int: manager.GetIntConfig(type); break;
      case ConfigRead::Float: manager.GetFloatConfig(type); break;
      case ConfigRead::Decimal: manager.GetDecimalConfig(type); break;
    }
    p.Check(log.Count(base::LogLevel::Warning) == 0, name, ": \"", *manager.GetConfig(type),
            "\" does not read as the game reads it");
  }
  return p;
}

TEST(ConfigContentTest, EveryConfigTypeHasANumber) {
  auto path = ContentFiles::ConfigFile();
  // Absent content only skips the test, but a file that is there and cannot be read or parsed
  // fails it.
  if (!path) GTEST_SKIP() << "no sample configuration at " TAVRIN_CONTENT_DIR "/config/config.json yet";
  auto text = ContentFiles::ReadText(*path);
  ASSERT_TRUE(text);
  base::Json root;
  std::string error;
  ASSERT_TRUE(base::ParseJson(*text, root, &error)) << error;
  // The rows as the configuration reply carries them: a list, or the reply's `data` list.
  const base::Json* rows = &root;
  // Both steps are optional, so a bare list, a list under data, a list under config, and a config
  // list inside data are all accepted.
  if (root.is_object() && root.contains("data")) rows = &root["data"];
  if (rows->is_object() && rows->contains("config")) rows = &(*rows)["config"];
  ASSERT_TRUE(rows->is_array()) << "config.json holds no list of rows";
  std::vector<std::pair<std::string, std::string>> keyValues;
  for (const auto& row : *rows) {
    // Rows without a text key are passed over. If the game needs that key, it turns up later as
    // having no row.
    if (!row.is_object() || !row.contains("key") || !row["key"].is_string()) continue;
    // A missing value, or one that GetString gives no text for, becomes empty text, so the key is
    // still present and is judged by how it reads.
    auto value = row.contains("value") ? base::GetString(row["value"]) : std::nullopt;
    keyValues.emplace_back(row["key"].get<std::string>(), value.value_or(""));
  }
  Problems p = CheckConfigRows(keyValues);
  EXPECT_TRUE(p.Empty()) << p.Describe();
}

TEST(ConfigContentTest, TheCheckRefusesWhatTheGameCannotRead) {
  std::vector<std::pair<std::string, std::string>> rows;
  // The text 2 reads as an integer, a float and a decimal alike, so the starting set has no
  // problems whatever the kind of each key.
  for (const auto& [type, name] : base::JsonEnumNames<ConfigType>::names) rows.emplace_back(name, "2");
  EXPECT_TRUE(CheckConfigRows(rows).Empty()) << CheckConfigRows(rows).Describe();
  for (auto& [key, value] : rows) {
    // Three values are changed but only this one may be reported: 0.3 is valid for a decimal key
    // and 1e-1 for a float key.
    if (key == "bossReward_multiple") value = "20.0";  // an integer key: the game would read 0
    if (key == "stage_box_reward_value") value = "0.3";
    if (key == "offlineReward_multiple") value = "1e-1";
  }
  Problems p = CheckConfigRows(rows);
  EXPECT_EQ(p.Describe(), "1 problem(s):\n  bossReward_multiple: \"20.0\" does not read as the game reads it");
  // Takes away the last enum key to provoke a missing row. The 20.0 problem is normally still
  // listed, so the text is searched and not compared whole.
  rows.pop_back();
  EXPECT_NE(CheckConfigRows(rows).Describe().find(": no row"), std::string::npos);
}

}  // namespace
