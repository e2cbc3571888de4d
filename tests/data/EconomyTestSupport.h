#pragma once
// What the economy tests share: a new account on the economy fixture (stage prices, bonus rows of
// every kind, the super-boost shop row) and a server clock that the test steps.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "data/records/ConfigData.h"
#include "server/NetworkManager.h"
#include "tests/data/DataTestSupport.h"

class EconomyTestBase : public DataManagerTestBase {
 protected:
  void SetUp() override {
    DataManagerTestBase::SetUp();
    ASSERT_TRUE(spec.Load(ReadTextFile(DataFixturePath("economy_spec_fixture.json"))));
    previousClock = base::DateTime::SetClock([this] { return ticks; });
    ASSERT_TRUE(Load(R"({"UserData":null})"));
  }

  void TearDown() override {
    base::DateTime::SetClock(previousClock);
    DataManagerTestBase::TearDown();
  }

  // Moves the clock on; a whole day can pass at once.
  void Step(double seconds) { ticks += static_cast<int64_t>(seconds * 1e7); }
  static double Now() { return NetworkManager::NowSeconds(); }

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

  UserData& User() { return *DataManager::User(); }
  TimeData& Time() { return *DataManager::Time(); }

  int64_t ticks = base::DateTime(2024, 5, 1).Ticks() + 12 * 3600 * int64_t{10'000'000};
  base::DateTime::Clock previousClock;
};
