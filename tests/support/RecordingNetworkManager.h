#pragma once
// The server client as the game code calls it, for tests: the uid, the save upload and the ranking
// post go to the test's callbacks; nothing is sent and no periodic check runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "server/NetworkManager.h"

class RecordingNetworkManager : public NetworkManager {
  ENGINE_COMPONENT_NO_COPY(RecordingNetworkManager)

 public:
  int32_t uidValue = 42;
  std::function<void(SaveItemList, SaveResultCallback)> onSave;
  std::function<void(const std::string&, float, std::optional<RankInfo>)> onRanking;

  int32_t UID() const override { return uidValue; }
  void SaveDataAll(SaveItemList items, SaveResultCallback answer) override {
    if (onSave) onSave(std::move(items), std::move(answer));
  }
  void UpdateWeeklyRanking(const std::string& key, float score, std::optional<RankInfo> info,
                           ResultCallback<WeeklyRankingInfo>) override {
    if (onRanking) onRanking(key, score, std::move(info));
  }

 protected:
  void UpdatePeriodicChecks(float) override {}
};
