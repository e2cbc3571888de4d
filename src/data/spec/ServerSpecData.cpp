#include "data/spec/ServerSpecData.h"

#include "base/Json.h"

namespace {

template <class Row>
bool ReadTable(const base::Json& root, const char* key, std::vector<Row>& rows, std::string& error) {
  auto it = root.find(key);
  if (it == root.end()) {
    error = std::string("table \"") + key + "\" is missing";
    return false;
  }
  const base::Json& table = *it;
  if (!table.is_array()) {
    error = std::string("table \"") + key + "\": expected an array, got " + base::JsonTypeName(table);
    return false;
  }
  const auto& fields = Row::JsonFields();
  rows.clear();
  rows.resize(table.size());
  std::string inner;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!fields.Read(table[i], rows[i], inner)) {
      error = std::string("table \"") + key + "\" row " + std::to_string(i) + ": " + inner;
      return false;
    }
  }
  return true;
}

}  // namespace

bool ServerSpecData::Parse(std::string_view text, ServerSpecData& out, std::string& error) {
  base::Json root;
  std::string parseError;
  if (!base::ParseJson(text, root, &parseError)) {
    error = "the text is not valid JSON (" + parseError + ")";
    return false;
  }
  if (!root.is_object()) {
    error = std::string("expected a JSON object of tables, got ") + base::JsonTypeName(root);
    return false;
  }
  return ReadTable(root, "Hero", out.Hero, error) &&
         ReadTable(root, "HeroStar", out.HeroStar, error) &&
         ReadTable(root, "Stage", out.Stage, error) &&
         ReadTable(root, "Boss", out.Boss, error) &&
         ReadTable(root, "Training", out.Training, error) &&
         ReadTable(root, "Equipment", out.Equipment, error) &&
         ReadTable(root, "Language", out.Language, error) &&
         ReadTable(root, "LevelExp", out.LevelExp, error) &&
         ReadTable(root, "MonsterPool", out.MonsterPool, error) &&
         ReadTable(root, "SevenDayEvent", out.SevenDayEvent, error) &&
         ReadTable(root, "Attendance", out.Attendance, error) &&
         ReadTable(root, "GuideMission", out.GuideMission, error) &&
         ReadTable(root, "Quest", out.Quest, error) &&
         ReadTable(root, "Achievement", out.Achievement, error) &&
         ReadTable(root, "HeroLevelUp", out.HeroLevelUp, error) &&
         ReadTable(root, "Chest", out.Chest, error) &&
         ReadTable(root, "GuideChest", out.GuideChest, error) &&
         ReadTable(root, "Skill", out.Skill, error) &&
         ReadTable(root, "Own", out.Own, error) &&
         ReadTable(root, "Mission", out.Mission, error) &&
         ReadTable(root, "Shop", out.Shop, error) &&
         ReadTable(root, "HeroChestLv", out.HeroChestLv, error) &&
         ReadTable(root, "EquipmentChestLv", out.EquipmentChestLv, error) &&
         ReadTable(root, "ClassUp", out.ClassUp, error) &&
         ReadTable(root, "Package", out.Package, error) &&
         ReadTable(root, "Dungeon", out.Dungeon, error) &&
         ReadTable(root, "Rune", out.Rune, error) &&
         ReadTable(root, "RuneCost", out.RuneCost, error) &&
         ReadTable(root, "Book", out.Book, error) &&
         ReadTable(root, "TimeEvent", out.TimeEvent, error) &&
         ReadTable(root, "IntroStage", out.IntroStage, error) &&
         ReadTable(root, "Awaken", out.Awaken, error) &&
         ReadTable(root, "SetBonus", out.SetBonus, error) &&
         ReadTable(root, "Honor", out.Honor, error) &&
         ReadTable(root, "Bandit", out.Bandit, error) &&
         ReadTable(root, "MileageShop", out.MileageShop, error) &&
         ReadTable(root, "PackageAttainment", out.PackageAttainment, error) &&
         ReadTable(root, "VideoUrl", out.VideoUrl, error) &&
         ReadTable(root, "PassEvent", out.PassEvent, error) &&
         ReadTable(root, "PassReward", out.PassReward, error);
}
