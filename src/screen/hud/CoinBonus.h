#pragma once
// The coin bubble over the battle: now and then (checked every 10 s of game time, at most 11 a
// day, once the tutorial guide missions are done and a rewarded advertisement is ready) it
// offers a sum of gold from the current stage for watching an advertisement; it stays up while
// its timer runs to 120 s, with a draining gauge. The grant shows the reward popup and saves.
#include <cstdint>

#include "data/SceneSingleton.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class CoinBonus : public SceneSingleton<CoinBonus> {
  ENGINE_COMPONENT(CoinBonus)

 public:
  static constexpr float CHECK_INTERVAL = 10.0f;
  static constexpr double MAX_DAILY_COUNT = 10;

  float WAIT_TIME = 120.0f;
  engine::Ref<engine::Node> body;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Image> progress;
  float accTime = 0.0f;
  int64_t reward = 0;

  void CheckShowBody();
  void ShowButton();
  void UpdateCoinReward();
  void OnClickShowAdd();
  void GetCoinBonus();
  bool IsShown() const { return body && body->activeSelf(); }

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void HideBody();
};
