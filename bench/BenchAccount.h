#pragma once
// What the game benchmarks do to the player and the battle before they measure: a grown account,
// and the skill storm's ten enemies that never fall and its casters.
#include <cstdint>
#include <vector>

#include "battle/BattleController.h"
#include "battle/EnemyData.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/records/RuneData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "engine/Node.h"

namespace bench {

// Every hero, item, book and rune owned and grown; the party is `deck`, or the first nine heroes.
inline void GrowAccount(const std::vector<int32_t>& deck = {}) {
  constexpr size_t kPartySize = 9;
  UserData* user = DataManager::User();
  if (user == nullptr) return;
  user->isIntroView = false;
  user->nickName = "Bench";
  user->deck.clear();
  for (HeroData& hero : *DataManager::HeroList()) {
    hero.star = 5;
    hero.level = 50;
    hero.skillLevel = 20;
    hero.ownLevel = 20;
    if (user->deck.size() < kPartySize && hero.id < 90000) user->deck.push_back(hero.id);
  }
  if (!deck.empty()) user->deck = deck;
  for (EquipData& equip : *DataManager::EquipList()) equip.lv = 30;
  for (BookData& book : *DataManager::Book()) book.lv = 10;
  for (RuneData& rune : *DataManager::Rune()) rune.lv = 10;
  for (TrainingData& line : *DataManager::TrainingList()) line.lv = 50;
}

// Ten enemies in all: the wave's, then more of the same monster beside them, each with 1,000
// health, attacking the party.
inline void FillStormWave(BattleController& b, ObjectPoolManager& pools, engine::Node& enemies) {
  int32_t count = 0;
  for (const auto& ref : b.listBattleUnit) count += ref && ref->Team() == eUnitTeam::Enemy ? 1 : 0;
  for (int32_t i = count; i < 10; ++i) {
    engine::Node* go = pools.GetObjectFromPool(ObjectPool::EnemyPoolObjectType::Enemy_10001, engine::Vector3::Zero());
    auto* unit = go ? go->GetComponent<UnitEnemy>() : nullptr;
    if (unit == nullptr) break;
    go->SetParent(&enemies, false);
    go->localPosition = {0.3f * static_cast<float>(i), 0.0f, 0.0f};
    unit->SetParent(&enemies);
    unit->Init();
    EnemyData data;
    data.hp = base::Decimal(int64_t{1000});
    unit->SetData(data);
    unit->SetTarget(UnitHero::Leader());
    b.listBattleUnit.emplace_back(unit);
    unit->AttackStart();
  }
}

// The party's heroes who cast, in party order (the title hero does not).
inline std::vector<engine::Ref<UnitHero>> StormCasters(const BattleController& b) {
  std::vector<engine::Ref<UnitHero>> casters;
  for (const auto& ref : b.listBattleUnit) {
    auto* hero = dynamic_cast<UnitHero*>(ref.Get());
    if (hero != nullptr && hero->data != nullptr && hero->data->id != UnitHero::TITLE_HERO_ID) casters.emplace_back(hero);
  }
  return casters;
}

}  // namespace bench
