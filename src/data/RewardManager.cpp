#include "data/RewardManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/spec/EquipMetaData.h"

namespace {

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

void ReportQuest(QuestID qid, int64_t count) {
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(qid, count, false, true);
}

void ReportReach(GuideMissionType type, int64_t value) {
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportReachMission(type, static_cast<int32_t>(static_cast<uint32_t>(value)));
  }
}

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

void GrantHero(DataManager& data, RewardData& reward) {
  HeroData* hero = data.GetHeroData(reward.rewardID);
  if (!hero) {
    base::Log::Warning("RewardManager: no hero " + std::to_string(reward.rewardID));
    return;
  }
  ReportQuest(QuestID::GET_HERO, reward.count.ToInt32());
  if (const UserData* user = DataManager::User()) {
    ReportReach(GuideMissionType::GET_HERO, user->accHeroSummon);
  }
  if (hero->star == 0) {
    hero->SetNewHeroData();
    reward.count -= base::Decimal(int32_t{1});
  }
  hero->exp = SaturatingAdd32(hero->exp, reward.count.ToInt32());
}

void GrantEquip(RewardData& reward) {
  EquipData* equip = FindEquip(reward.rewardID);
  if (!equip) {
    base::Log::Warning("RewardManager: no equipment " + std::to_string(reward.rewardID));
    return;
  }
  const EquipMetaData* row = equip->MetaData();
  const UserData* user = DataManager::User();
  if (row && row->type == eEquipType::WEAPON) {
    ReportQuest(QuestID::GET_WEAPON, reward.count.ToInt32());
    if (user) ReportReach(GuideMissionType::GET_WEAPON, user->accWeaponSummon);
  } else if (row && row->type == eEquipType::RING) {
    ReportQuest(QuestID::GET_RING, reward.count.ToInt32());
    if (user) ReportReach(GuideMissionType::GET_RING, user->accRingSummon);
  }
  if (equip->lv == -1) {
    equip->SetNewEquipData();
    reward.count -= base::Decimal(int32_t{1});
  }
  equip->count = SaturatingAdd64(equip->count, reward.count.ToInt32());
}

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
  if (!data || !DataManager::User()) {
    base::Log::Warning("RewardManager: rewards granted before the player's data is loaded");
    return;
  }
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
      default: break;
    }
  }
  data->CheckEquipTimePackage(true);
}
