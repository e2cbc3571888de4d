/*
 * Rewards pass through here in two stages. The drawing methods turn a chest, package or set row
 * into a list of rewards, reading the player's summon counters and records but changing none of
 * them. SaveRewards then applies such a list to the player's records, lowering the count of
 * entries that unlock something. Chest draws first settle how many items of each grade or rarity
 * come out, and only then which ones, with repeats of an id merged into one entry. A list must be
 * shown before it is granted if the full counts are to be seen, as GetMailReward does.
 */
#include "data/RewardManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Log.h"
#include "base/Random.h"
#include "data/DataManager.h"
#include "data/ListUtil.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/ChestMetaData.h"
#include "data/spec/EquipChestLvMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/GuideChestMetaData.h"
#include "data/spec/HeroChestLvMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/PackageMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "popups/PopupOpener.h"

namespace {

// An addition can only overflow when both operands have the same sign, so the sign of `b` alone
// tells which limit was passed. Adding 1 to 2147483647 stays at 2147483647 instead of turning
// negative.
int32_t SaturatingAdd32(int32_t a, int32_t b) {
  int32_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

int64_t SaturatingAdd64(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The two flags mean that the count is added to the progress and that no save is asked for here.
// Without a registered quest manager the report is dropped.
void ReportQuest(QuestID qid, int64_t count) {
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(qid, count, false, true);
}

// The callers pass a summon counter as it stands at the time of the grant, not the number of
// copies just received.
void ReportReach(GuideMissionType type, int64_t value) {
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportReachMission(type, static_cast<int32_t>(static_cast<uint32_t>(value)));
  }
}

// Linear search by id. The result points into the player's own list, so writes through it change
// the record, and it must not be kept across a change to that list's size. Null covers both a
// missing list and an unknown id.
EquipData* FindEquip(int32_t id) {
  std::vector<EquipData>* list = DataManager::EquipList();
  if (!list) return nullptr;
  for (EquipData& equip : *list) {
    if (equip.id == id) return &equip;
  }
  return nullptr;
}

BookData* FindBook(int32_t id) {
  std::vector<BookData>* list = DataManager::Book();
  if (!list) return nullptr;
  for (BookData& book : *list) {
    if (book.id == id) return &book;
  }
  return nullptr;
}

// Splits the copies between unlock and experience. A reward of 3 for a locked hero reports 3 to
// the quest, unlocks the hero with one copy, leaves 2 in the entry and adds 2 to `exp`; for a hero
// already owned all 3 go to `exp`.
void GrantHero(DataManager& data, RewardData& reward) {
  HeroData* hero = data.GetHeroData(reward.rewardID);
  if (!hero) {
    base::Log::Warning("RewardManager: no hero " + std::to_string(reward.rewardID));
    return;
  }
  // Reported before the unlock takes its copy, otherwise a first hero with count 1 would be
  // reported as 0.
  ReportQuest(QuestID::GET_HERO, reward.count.ToInt32());
  if (const UserData* user = DataManager::User()) {
    ReportReach(GuideMissionType::GET_HERO, user->accHeroSummon);
  }
  // Star 0 is the state of a hero not yet owned.
  if (hero->star == 0) {
    hero->SetNewHeroData();
    reward.count -= base::Decimal(int32_t{1});
  }
  // Runs after SetNewHeroData, so the spare copies are added to whatever experience that call
  // leaves.
  hero->exp = SaturatingAdd32(hero->exp, reward.count.ToInt32());
}

// Same order as GrantHero: report the full count, unlock with one copy if needed, then store the
// rest, here in `count`. An item without a design row reports nothing but is still granted.
void GrantEquip(RewardData& reward) {
  EquipData* equip = FindEquip(reward.rewardID);
  if (!equip) {
    base::Log::Warning("RewardManager: no equipment " + std::to_string(reward.rewardID));
    return;
  }
  const EquipMetaData* row = equip->MetaData();
  const UserData* user = DataManager::User();
  // Only weapons and rings have a quest and a guide mission here; the other slots are granted
  // without a report.
  if (row && row->type == eEquipType::WEAPON) {
    ReportQuest(QuestID::GET_WEAPON, reward.count.ToInt32());
    if (user) ReportReach(GuideMissionType::GET_WEAPON, user->accWeaponSummon);
  } else if (row && row->type == eEquipType::RING) {
    ReportQuest(QuestID::GET_RING, reward.count.ToInt32());
    if (user) ReportReach(GuideMissionType::GET_RING, user->accRingSummon);
  }
  // Level -1 marks an item not yet owned. EquipChanged is called for this unlock only, not when
  // further copies of an owned item arrive.
  if (equip->lv == -1) {
    equip->SetNewEquipData();
    DataManager::EquipChanged();
    reward.count -= base::Decimal(int32_t{1});
  }
  equip->count = SaturatingAdd64(equip->count, reward.count.ToInt32());
}

// Books have no unlock step and no quest, so the whole count is added and the entry stays as it
// was.
void GrantBook(RewardData& reward) {
  BookData* book = FindBook(reward.rewardID);
  if (!book) {
    base::Log::Warning("RewardManager: no book " + std::to_string(reward.rewardID));
    return;
  }
  book->count = SaturatingAdd32(book->count, reward.count.ToInt32());
}

}  // namespace

void RewardManager::SaveRewards(std::vector<RewardData>& listData) {
  DataManager* data = DataManager::Instance();
  // Checked once for the whole list, so without player data nothing is granted rather than a part
  // of it.
  if (!data || !DataManager::User()) {
    base::Log::Warning("RewardManager: rewards granted before the player's data is loaded");
    return;
  }
  // Taken by reference because the hero and equipment grants lower the count in the caller's list.
  for (RewardData& reward : listData) {
    switch (reward.type) {
      case eRewardType::JEWEL: data->AddJewel(reward.count.ToInt64()); break;
      case eRewardType::COIN: data->AddCoin(reward.count.ToInt64()); break;
      case eRewardType::STONE: data->AddStone(reward.count.ToInt64()); break;
      case eRewardType::ORE: data->AddOre(reward.count.ToInt64()); break;
      case eRewardType::SCROLL: data->AddScroll(reward.count.ToInt64()); break;
      case eRewardType::MEDAL: data->AddMedal(reward.count.ToInt64()); break;
      case eRewardType::TORCH: data->AddTorch(reward.count.ToInt32()); break;
      case eRewardType::EXP: data->AddExp(base::Decimal(reward.count.ToInt64())); break;
      case eRewardType::HERO: GrantHero(*data, reward); break;
      case eRewardType::EQUIP: GrantEquip(reward); break;
      case eRewardType::BOOK: GrantBook(reward); break;
      // Types without a case are passed over without a log line.
      default: break;
    }
  }
  // Done once after the whole list, when every granted item is already in the records.
  data->CheckEquipTimePackage(true);
}

// Looks at the types alone, not at whether a record exists, so it gives the same mask before and
// after the grant. A coin and a book give the User and Book bits.
int32_t RewardManager::SaveMaskOf(const std::vector<RewardData>& listData) {
  int32_t mask = static_cast<int32_t>(eDataType::User);
  for (const RewardData& reward : listData) {
    if (reward.type == eRewardType::HERO) mask |= static_cast<int32_t>(eDataType::Hero);
    if (reward.type == eRewardType::EQUIP) mask |= static_cast<int32_t>(eDataType::Equip);
    if (reward.type == eRewardType::BOOK) mask |= static_cast<int32_t>(eDataType::Book);
  }
  return mask;
}

// ---- chests, packages, set offers and mails --------------------------------------------------

namespace {


// Adds one of `id`: to the entry of that id when the list has one (whatever its type), else as a
// new entry of `type`.
void AddOne(std::vector<RewardData>& list, eRewardType type, int32_t id) {
  // Because repeats raise a count, a list can hold fewer entries than draws were made, and its
  // order is that of each id's first draw.
  for (RewardData& r : list) {
    if (r.rewardID == id) {
      r.count += base::Decimal(int32_t{1});
      return;
    }
  }
  list.emplace_back(type, id, 1);
}

// Index of a uniform pick from a list holding weight[i] copies of each i; -1 when all are 0.
template <size_t N>
int PickWeighted(const std::array<int32_t, N>& weights) {
  // Summed in 64 bits so that large weights cannot overflow before the check against the int
  // range, which Range needs. A total beyond that range gives -1 as well.
  int64_t total = 0;
  for (int32_t w : weights) total += std::max(w, 0);
  if (total <= 0 || total > INT32_MAX) return -1;
  int pick = base::Random::Gameplay().Range(0, static_cast<int>(total));
  // Walks the weights, taking each off the pick until it falls inside one. With weights 2, 0, 3
  // and a pick of 2, the first leaves 0, the second has no room for it, and the third takes it:
  // index 2.
  for (size_t i = 0; i < N; ++i) {
    // Negative weights count as 0 here just as in the total, so that both loops agree.
    const int w = std::max(weights[i], 0);
    if (pick < w) return static_cast<int>(i);
    pick -= w;
  }
  return -1;
}

void Append(std::vector<RewardData>& to, std::vector<RewardData> from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The counter selects the row of summon weights for its slot. A slot not listed, or missing player
// data, counts as 0 summons.
int64_t SummonCounter(eEquipType slot) {
  const UserData* u = DataManager::User();
  if (!u) return 0;
  switch (slot) {
    case eEquipType::WEAPON: return u->accWeaponSummon;
    case eEquipType::RING: return u->accRingSummon;
    case eEquipType::GLOVE: return u->accGloveSummon;
    case eEquipType::SHOE: return u->accShoeSummon;
    case eEquipType::BELT: return u->accBeltSummon;
    default: return 0;
  }
}

// Hero rows of a grade in file order, without the title hero.
std::vector<const HeroMetaData*> Candidates(eHeroGrade grade) {
  std::vector<const HeroMetaData*> list;
  // The pointers lead into the design table itself; they serve the draw at hand and are not meant
  // to be kept.
  for (const HeroMetaData& row : SpecDataManager::Current().Hero()) {
    if (row.grade == grade && row.id != RewardManager::TITLE_HERO_ID) list.push_back(&row);
  }
  return list;
}

}  // namespace

std::vector<RewardData> RewardManager::OpenChest(int32_t chestID) {
  const ChestMetaData* row = SpecDataManager::Current().GetChestMetaData(chestID);
  if (!row) {
    base::Log::Error("RewardManager: no chest " + std::to_string(chestID));
    return {};
  }
  return GetOpenChest(*row);
}

// Each part starts from the guaranteed counts, adds the free draws to them by weight, and hands
// the final counts to a picker. A part that cannot be drawn does not stop the parts after it.
std::vector<RewardData> RewardManager::GetOpenChest(const ChestMetaData& row) {
  std::vector<RewardData> list;
  const UserData* user = DataManager::User();

  if (row.hero_count > 0) {
    // Index 3 is LEGEND, which the design columns call `hero_5`; the weights below must keep the
    // same order.
    std::array<int32_t, 4> counts = {row.hero_1, row.hero_2, row.hero_3, row.hero_5};
    // What the guarantees leave open: a `hero_count` of 10 with one `hero_3` and one `hero_5`
    // leaves 8 free draws. Guarantees above the count leave none, yet are still given in full.
    const int64_t free = int64_t{row.hero_count} - row.hero_1 - row.hero_2 - row.hero_3 - row.hero_5;
    if (free > 0) {
      // Read once, so every free draw of this chest uses the same weights, even if the number of
      // heroes would carry the counter past a level.
      const int64_t summons = user ? user->accHeroSummon : 0;
      const HeroChestLvMetaData* lv = SpecDataManager::Current().GetHeroChestLvMetaData(summons);
      // A missing level row becomes all-zero weights, which PickWeighted answers with -1.
      const std::array<int32_t, 4> weights =
          lv ? std::array<int32_t, 4>{lv->hero_1, lv->hero_2, lv->hero_3, lv->hero_5}
             : std::array<int32_t, 4>{};
      for (int64_t i = 0; i < free; ++i) {
        const int grade = PickWeighted(weights);
        if (grade < 0) {
          base::Log::Error("RewardManager: no hero summon weights for count " + std::to_string(summons));
          // The weights stay the same, so further tries would fail too; the counts gathered so far
          // are still drawn below.
          break;
        }
        ++counts[static_cast<size_t>(grade)];
      }
    }
    Append(list, GetPickHeroes(counts[0], counts[1], counts[2], counts[3]));
  }

  if (row.equip_count > 0) {
    const eEquipType slot = row.equip_type;
    // The index is the rarity minus one. Rarities 1 and 2 have no guarantee and come from free
    // draws alone.
    std::array<int32_t, 7> counts = {0, 0, row.equip_3, row.equip_4, row.equip_5, row.equip_6, row.equip_7};
    // Guaranteed rarity-7 items come on top of equip_count.
    const int64_t free = int64_t{row.equip_count} - row.equip_3 - row.equip_4 - row.equip_5 - row.equip_6;
    // With `equip_count` 10, one `equip_5` and one `equip_7`, 9 draws are free and the chest gives
    // 11 items.
    if (free > 0) {
      const int64_t summons = SummonCounter(slot);
      // Each slot has its own counter and rows, so weapon summons do not improve the ring weights.
      const EquipChestLvMetaData* lv = SpecDataManager::Current().GetEquipChestLvMetaData(slot, summons);
      const std::array<int32_t, 7> weights =
          lv ? std::array<int32_t, 7>{lv->equip_1, lv->equip_2, lv->equip_3, lv->equip_4,
                                      lv->equip_5, lv->equip_6, lv->equip_7}
             : std::array<int32_t, 7>{};
      for (int64_t i = 0; i < free; ++i) {
        const int rarity = PickWeighted(weights);
        if (rarity < 0) {
          base::Log::Error("RewardManager: no equipment summon weights for slot " +
                           std::to_string(static_cast<int>(slot)) + " count " + std::to_string(summons));
          break;
        }
        ++counts[static_cast<size_t>(rarity)];
      }
    }
    Append(list, GetPickEquips(slot, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                               counts[6]));
  }

  const std::vector<BookData>* books = DataManager::Book();
  if (row.book > 0) {
    // Range needs at least one book to pick from, and the index below would have nothing to point
    // at.
    if (!books || books->empty()) {
      base::Log::Error("RewardManager: a chest gives books but the player has no book records");
    } else {
      for (int32_t i = 0; i < row.book; ++i) {
        // Every book record of the player is equally likely, and the same one can come up again.
        const int pick = base::Random::Gameplay().Range(0, static_cast<int>(books->size()));
        AddOne(list, eRewardType::BOOK, (*books)[static_cast<size_t>(pick)].id);
      }
    }
  }
  return list;
}

std::vector<RewardData> RewardManager::GetPickHeroes(int32_t common, int32_t rare, int32_t epic,
                                                     int32_t legend) {
  std::vector<RewardData> list;
  const std::array<std::pair<eHeroGrade, int32_t>, 4> grades = {
      {{eHeroGrade::COMMON, common}, {eHeroGrade::RARE, rare}, {eHeroGrade::EPIC, epic}, {eHeroGrade::LEGEND, legend}}};
  for (const auto& [grade, count] : grades) {
    if (count > 0) Append(list, GetPickgradeHeroes(grade, count));
  }
  // The lists were joined grade by grade; shuffling keeps the rarest heroes from always standing
  // last.
  ListUtil::Shuffle(list);
  return list;
}

std::vector<RewardData> RewardManager::GetPickgradeHeroes(eHeroGrade grade, int32_t count) {
  std::vector<RewardData> list;
  if (count <= 0) return list;
  std::vector<const HeroMetaData*> candidates = Candidates(grade);
  if (candidates.empty()) {
    base::Log::Error("RewardManager: no hero of grade " + std::to_string(static_cast<int>(grade)));
    return list;
  }
  // The pick below is uniform with or without this step; the shuffle only changes which index
  // stands for which hero.
  ListUtil::Shuffle(candidates);
  // Drawn with replacement: three draws of A, B and A give an entry for A with count 2 and one for
  // B with count 1.
  for (int32_t i = 0; i < count; ++i) {
    const int pick = base::Random::Gameplay().Range(0, static_cast<int>(candidates.size()));
    AddOne(list, eRewardType::HERO, candidates[static_cast<size_t>(pick)]->id);
  }
  return list;
}

std::vector<RewardData> RewardManager::GetPickEquips(eEquipType slot, int32_t rarity1, int32_t rarity2,
                                                     int32_t rarity3, int32_t rarity4, int32_t rarity5,
                                                     int32_t rarity6, int32_t rarity7) {
  std::vector<RewardData> list;
  const std::array<int32_t, 7> counts = {rarity1, rarity2, rarity3, rarity4, rarity5, rarity6, rarity7};
  for (size_t i = 0; i < counts.size(); ++i) {
    // Index 0 holds rarity 1, hence the `i + 1`.
    if (counts[i] > 0) Append(list, GetPickGradeEquip(slot, static_cast<int32_t>(i + 1), counts[i]));
  }
  ListUtil::Shuffle(list);
  return list;
}

std::vector<RewardData> RewardManager::GetPickGradeEquip(eEquipType slot, int32_t rarity, int32_t count) {
  std::vector<RewardData> list;
  if (count <= 0) return list;
  // The weights add up to 100, so they read as percentages. A pick of 85 passes 50 and 30, leaves
  // 5 and lands in the 15, which is grade 3.
  static constexpr std::array<int32_t, 4> kGradeWeights = {50, 30, 15, 5};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t grade = PickWeighted(kGradeWeights) + 1;
    const EquipMetaData* found = nullptr;
    for (const EquipMetaData& row : SpecDataManager::Current().Equip()) {
      if (row.rarity == rarity && row.type == slot && row.grade == grade) {
        found = &row;
        // The first row in table order wins, so a second row with the same slot, rarity and grade
        // is not drawn.
        break;
      }
    }
    if (!found) {
      base::Log::Error("RewardManager: no equipment of slot " + std::to_string(static_cast<int>(slot)) +
                       " rarity " + std::to_string(rarity) + " grade " + std::to_string(grade));
      // Unlike a missing weight row, this gap concerns one grade only, and the next draw may land
      // on another. The result then holds fewer than `count` items.
      continue;
    }
    AddOne(list, eRewardType::EQUIP, found->id);
  }
  return list;
}

std::vector<GradeRewardData> RewardManager::GetInitGradeList() const {
  return {GradeRewardData(eHeroGrade::COMMON), GradeRewardData(eHeroGrade::RARE),
          GradeRewardData(eHeroGrade::EPIC), GradeRewardData(eHeroGrade::LEGEND)};
}

std::vector<RewardData> RewardManager::GetGradeHero(const std::vector<GradeRewardData>& list) {
  if (list.empty()) return {};
  // The order of the entries does not matter: the first one of a grade counts and an absent grade
  // gives 0. A list with only EPIC 2 asks for 0, 0, 2 and 0 heroes.
  auto countOf = [&](eHeroGrade grade) {
    for (const GradeRewardData& g : list) {
      if (g.grade == grade) return g.count;
    }
    return 0;
  };
  return GetPickHeroes(countOf(eHeroGrade::COMMON), countOf(eHeroGrade::RARE), countOf(eHeroGrade::EPIC),
                       countOf(eHeroGrade::LEGEND));
}

std::vector<RewardData> RewardManager::OpenGuideChest(int32_t chestID) {
  std::vector<RewardData> list;
  const GuideChestMetaData* row = SpecDataManager::Current().GetGuideChestMetaData(chestID);
  if (!row) {
    base::Log::Error("RewardManager: no guide chest " + std::to_string(chestID));
    return list;
  }
  // A key of 0 is an unused column. A key that appears twice gives one entry with count 2.
  for (int32_t key : {row->hero_key_1, row->hero_key_2, row->hero_key_3, row->hero_key_4, row->hero_key_5}) {
    if (key != 0) AddGuideChestRewardData(eRewardType::HERO, key, list);
  }
  for (int32_t key : {row->equip_key_1, row->equip_key_2, row->equip_key_3, row->equip_key_4,
                      row->equip_key_5, row->equip_key_6, row->equip_key_7, row->equip_key_8,
                      row->equip_key_9, row->equip_key_10}) {
    if (key != 0) AddGuideChestRewardData(eRewardType::EQUIP, key, list);
  }
  return list;
}

void RewardManager::AddGuideChestRewardData(eRewardType type, int32_t key, std::vector<RewardData>& list) {
  AddOne(list, type, key);
}

std::vector<RewardData> RewardManager::GetSetEquipment(int32_t setId) {
  std::vector<RewardData> list;
  const SetBonusMetaData* set = SpecDataManager::Current().GetSetBonusMetaData(setId);
  const std::vector<EquipData>* equips = DataManager::EquipList();
  if (!set || !equips) return list;
  // Goes through the player's records without looking at `lv`, so items not yet unlocked are
  // included.
  for (const EquipData& equip : *equips) {
    const EquipMetaData* row = equip.MetaData();
    if (row && row->rarity == set->rarity && row->grade == set->grade) {
      list.emplace_back(eRewardType::EQUIP, equip.id, 1);
    }
  }
  return list;
}

std::vector<RewardData> RewardManager::GetRewardPackage(const PackageMetaData& row) {
  std::vector<RewardData> list;
  // Currencies carry id 0, since SaveRewards goes by their type alone.
  if (row.jewel > 0) list.emplace_back(eRewardType::JEWEL, 0, row.jewel);
  if (row.coin > 0) list.emplace_back(eRewardType::COIN, 0, row.coin);
  if (row.stone > 0) list.emplace_back(eRewardType::STONE, 0, row.stone);
  if (row.ore > 0) list.emplace_back(eRewardType::ORE, 0, row.ore);
  if (row.weapon_id > 0) list.emplace_back(eRewardType::EQUIP, row.weapon_id, 1);
  if (row.ring_id > 0) list.emplace_back(eRewardType::EQUIP, row.ring_id, 1);
  // One hero is picked and given `hero_5` times: a value of 3 makes a single entry with count 3,
  // not three separate picks as in a chest.
  if (row.hero_5 > 0) {
    std::vector<const HeroMetaData*> candidates = Candidates(eHeroGrade::LEGEND);
    if (candidates.empty()) {
      base::Log::Error("RewardManager: package " + std::to_string(row.id) + " gives a hero but none is LEGEND");
    } else {
      ListUtil::Shuffle(candidates);
      const int pick = base::Random::Gameplay().Range(0, static_cast<int>(candidates.size()));
      list.emplace_back(eRewardType::HERO, candidates[static_cast<size_t>(pick)]->id, row.hero_5);
    }
  }
  return list;
}

void RewardManager::GetMailReward(const RewardData& reward) {
  // A mail comes from outside: a count below one would take currency away.
  if (reward.count < base::Decimal(1)) {
    base::Log::Error("RewardManager: mail reward " + std::string(base::EnumName(reward.type)) + " " +
                     std::to_string(reward.rewardID) + " refused: count " + reward.count.ToString() +
                     " is below 1");
    return;
  }
  // A copy, because `reward` is const and SaveRewards may lower the count.
  std::vector<RewardData> list{reward};
  // Comes before the grant: a hero unlocked by a mail of count 1 would otherwise reach the popup
  // with count 0.
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  SaveRewards(list);
}
