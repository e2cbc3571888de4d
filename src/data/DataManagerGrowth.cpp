// Growth rules of the data manager: the book and rune upgrades, the tests behind the relic tab's
// and the promotion's red dots, the mastery lookups and the hero growth counts that the guide
// missions start from.
#include <limits>
#include <utility>

#include "base/Random.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/RuneCostMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "data/spec/TrainingMetaData.h"

namespace {

// Spends equipment on runes, rolls for book levels, and answers the yes/no and count questions
// asked about the player's growth. The upgrades write to the record passed in; the tests and
// counts only read the player's lists, and a missing list gives false or zero. The book, rune and
// set bonus tests first pass one shared stage gate, then stop at the first record that qualifies.
// Rune payment goes by position in the equipment list, so that list must keep its order until the
// cost is taken.
EquipData* FindEquip(std::vector<EquipData>* equips, int32_t id) {
  if (!equips) return nullptr;
  for (EquipData& equip : *equips) {
    if (equip.id == id) return &equip;
  }
  return nullptr;
}

// The comparison is strict: with an open stage of 30, the feature is closed at stage 30 and open
// from 31. CheckUnlockContents relies on the same boundary for its notices.
bool IsStageAbove(ConfigType openStage) {
  const UserData* user = DataManager::User();
  const DataManager* manager = DataManager::Instance();
  return user && manager && user->stage > manager->GetIntConfig(openStage);
}

}  // namespace

// The rate is a fraction, scaled to compare with a whole-number roll: a rate of 0.25 becomes 25,
// so a roll of 25 succeeds and 26 fails. Only the level changes here; the book's count is neither
// read nor spent.
bool DataManager::UpgradeBook(BookData& _data) {
  const int r = base::Random::Gameplay().Range(0, 100);
  if (_data.UpgradeRate() * 100.0f >= static_cast<float>(r)) {
    _data.lv += 1;
    return true;
  }
  return false;
}

bool DataManager::UpgradeRune(RuneData& _data) {
  const RuneCostMetaData* cost = _data.CostMetaData();
  std::vector<EquipData>* equips = EquipList();
  // All refusals come before the first write, so a false result leaves both the equipment and the
  // rune as they were.
  if (!cost || !equips || !FindEquip(equips, cost->equip_1st)) return false;
  if (!_data.CanUpgrade()) return false;
  // Each cost entry pairs a position in the equipment list with an amount. The positions hold only
  // for the list handed to CostNeeds, so nothing may be inserted, removed or sorted in between.
  for (const auto& [index, need] : _data.CostNeeds(*equips)) (*equips)[index].count -= need;
  _data.lv += 1;
  // Runs after the counts and the level have changed, so the refresh works from the new state. It
  // goes over the whole rune list, not just the upgraded rune.
  UpdateRuneData();
  return true;
}

void DataManager::UpdateRuneData() {
  std::vector<RuneData>* runes = Rune();
  if (!runes) return;
  for (RuneData& rune : *runes) rune.UpdateSpecData();
}

bool DataManager::CanBookUpgrade() const {
  if (!IsStageAbove(ConfigType::book_open_stage)) return false;
  const std::vector<BookData>* books = Book();
  if (!books) return false;
  for (const BookData& book : *books) {
    // One copy of one book is enough; the chance of success plays no part in the answer.
    if (book.count > 0) return true;
  }
  return false;
}

bool DataManager::CanRuneUpgrade() const {
  if (!IsStageAbove(ConfigType::rune_open_stage)) return false;
  const std::vector<RuneData>* runes = Rune();
  if (!runes) return false;
  for (const RuneData& rune : *runes) {
    // This is the same test that guards UpgradeRune, so a change to CanUpgrade moves both the hint
    // and the upgrade itself.
    if (rune.CanUpgrade()) return true;
  }
  return false;
}

bool DataManager::CanReleaseSetBonus(const SetBonusData& _data) {
  const SetBonusMetaData* row = _data.MetaData();
  const std::vector<EquipData>* equips = EquipList();
  if (!row || !equips) return false;
  // A set is complete when it has items and the player owns every one of them.
  bool any = false;
  for (const EquipData& equip : *equips) {
    const EquipMetaData* item = equip.MetaData();
    // Membership in a set is not stored: an item belongs when its rarity and grade both equal the
    // row's. Items without a row are passed over and cannot block a set.
    if (!item || item->rarity != row->rarity || item->grade != row->grade) continue;
    if (!equip.Own()) return false;
    any = true;
  }
  // Stays false when no item matched, so a row that fits no equipment is not taken for a finished
  // set.
  return any;
}

bool DataManager::CanSetBonusUpgrade() const {
  if (!IsStageAbove(ConfigType::synergy_open_stage)) return false;
  const std::vector<SetBonusData>* bonuses = SetBonus();
  if (!bonuses) return false;
  for (const SetBonusData& bonus : *bonuses) {
    // The flag is tested first, which spares activated sets the walk through the whole equipment
    // list.
    if (!bonus.activated && CanReleaseSetBonus(bonus)) return true;
  }
  return false;
}

bool DataManager::CanPromotion() {
  const UserData* user = User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  // The highest class level has no next one (and no row could name it).
  if (!user || !spec || user->classLevel == std::numeric_limits<int32_t>::max()) return false;
  const ClassUpMetaData* next = spec->GetClassUpMetaData(user->classLevel + 1);
  // With class level 4 the row for level 5 decides: if it recommends stage 100, promotion is
  // offered from stage 101. A missing row means no promotion.
  return next && next->recommend_stage < user->stage;
}

int32_t DataManager::GetMasteryLevel(eTrainingType _type) {
  const std::vector<TrainingData>* lines = TrainingList();
  if (!lines) return 0;
  for (const TrainingData& line : *lines) {
    // The first line of the wanted type wins. Zero comes back both for a line at level zero and
    // for a type the player has no line for.
    if (line.MetaData() && line.MetaData()->train_type == _type) return line.lv;
  }
  return 0;
}

// Looks up by the line's id, unlike GetMasteryLevel, which goes by training type. An unknown id
// counts as not at maximum.
bool DataManager::IsMasteryMaxLevel(int32_t _id) {
  const std::vector<TrainingData>* lines = TrainingList();
  if (!lines) return false;
  for (const TrainingData& line : *lines) {
    if (line.id == _id) return line.IsMaxLevel();
  }
  return false;
}

int64_t DataManager::GetMasteryTotalCount() {
  const std::vector<TrainingData>* lines = TrainingList();
  if (!lines) return 0;
  int64_t total = 0;
  for (const TrainingData& line : *lines) {
    // Lines of other categories and lines without a row add nothing: mastery levels 10 and 5
    // beside another line at 7 give 15.
    if (line.MetaData() && line.MetaData()->type == eTrainingCategory::MASTERY) total += line.lv;
  }
  return total;
}

int32_t DataManager::GetHeroEvolutionCount() {
  const std::vector<HeroData>* heroes = HeroList();
  if (!heroes) return 0;
  // Summed in 32 bits as the game does; the sum wraps on purpose instead of overflowing.
  uint32_t total = 0;
  for (const HeroData& hero : *heroes) {
    // A hero's first star is not an evolution, so stars 0, 1 and 4 add 0, 0 and 3. The test also
    // keeps star 0 from adding minus one.
    if (hero.star > 0) total += static_cast<uint32_t>(hero.star - 1);
  }
  return static_cast<int32_t>(total);
}

int32_t DataManager::GetHeroTrainingCount() {
  const std::vector<HeroData>* heroes = HeroList();
  if (!heroes) return 0;
  uint32_t total = 0;
  for (const HeroData& hero : *heroes) {
    // Heroes without a star are left out whatever levels their record holds, and so is the one
    // hero with the excluded id.
    if (hero.star <= 0 || hero.id == TAVRIN_HERO_ID) continue;
    total += static_cast<uint32_t>(hero.skillLevel) + static_cast<uint32_t>(hero.ownLevel);
  }
  return static_cast<int32_t>(total);
}
