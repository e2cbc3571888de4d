#pragma once
// What the growth and purchase tests share: a new account on the growth fixture (equipment of
// several rarities and grades with their set bonuses, offers, pass events, a book, two runes,
// promotion rows and mastery lines), a server clock that the test steps, and config rows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "data/records/ConfigData.h"
#include "server/NetworkManager.h"
#include "tests/data/DataTestSupport.h"

class GrowthTestBase : public DataManagerTestBase {
 protected:
  void SetUp() override {
    DataManagerTestBase::SetUp();
    ASSERT_TRUE(spec.Load(ReadTextFile(DataFixturePath("growth_spec_fixture.json"))));
    previousClock = base::DateTime::SetClock([this] { return ticks; });
    ASSERT_TRUE(Load(R"({"UserData":null})"));
  }

  void TearDown() override {
    base::DateTime::SetClock(previousClock);
    DataManagerTestBase::TearDown();
  }

  void SetNow(const base::DateTime& t) { ticks = t.Ticks(); }

  void SetConfigs(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<ConfigData> list;
    for (const auto& [key, value] : rows) {
      ConfigData row;
      row.key = key;
      row.value = value;
      list.push_back(row);
    }
    manager->SetConfig(list);
  }

  EquipData& Equip(int32_t id) {
    for (EquipData& e : *DataManager::EquipList()) {
      if (e.id == id) return e;
    }
    ADD_FAILURE() << "no equipment " << id;
    static EquipData none;
    return none;
  }

  UserData& User() { return *DataManager::User(); }
  TimeData& Time() { return *DataManager::Time(); }

  int64_t ticks = base::DateTime(2024, 5, 1, 12, 0, 0).Ticks();
  base::DateTime::Clock previousClock;
};
