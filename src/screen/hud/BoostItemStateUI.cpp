/*
 * Shows the running boosts on the HUD and counts down three of them frame by frame. Gold, exp and
 * ore store remaining seconds in the time record, which Update itself reduces, while the
 * thirty-day boost stores an end time that is compared with the network clock.
 */
#include "screen/hud/BoostItemStateUI.h"

#include <cmath>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "engine/Engine.h"
#include "screen/ScreenKit.h"
#include "server/NetworkManager.h"

void BoostItemStateUI::Update() {
  TimeData* time = DataManager::Time();
  if (!DataManager::IsDataLoaded() || time == nullptr) return;
  const bool gold = DataManager::IsBoostGold();
  const bool exp = DataManager::IsBoostExp();
  const bool ore = DataManager::IsBoostOre();
  const bool superBoost = DataManager::IsThirtyDaysBoost();
  ScreenKit::SetActive(goGoldIcon.Get(), gold);
  ScreenKit::SetActive(goExpIcon.Get(), exp);
  ScreenKit::SetActive(goOreIcon.Get(), ore);
  ScreenKit::SetActive(goSuperBoostIcon.Get(), superBoost);

  const double dt = GetEngine()->GetClock().DeltaTime();
  // The seconds are taken by reference, so this drains the record itself, even without a label; a
  // second active copy of this component would drain it twice as fast. With 150 seconds left, 2.5
  // minutes reads "2M", and below half a minute it reads "0M".
  auto countDown = [dt](bool running, double& seconds, engine::Text* label) {
    if (!running) return;
    seconds -= dt;
    // Minutes to the nearest whole one, halves to even as the number format rounds.
    if (label != nullptr) label->text = base::Format("{0:n0}M", seconds / 60.0);
  };
  countDown(gold, time->timeBoostGold, textGoldRemainTime.Get());
  countDown(exp, time->timeBoostExp, textExpRemainTime.Get());
  countDown(ore, time->timeBoostOre, textOreRemainTime.Get());
  if (superBoost && textSuperBoostRemainTime) {
    textSuperBoostRemainTime->text =
        Util::GetLeftTimeStringForOneType(static_cast<int64_t>(time->time30daysBoost - NetworkManager::NowSeconds()));
  }
}

void BoostItemStateUI::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textGoldRemainTime);
  map.Remap(textExpRemainTime);
  map.Remap(textOreRemainTime);
  map.Remap(textSuperBoostRemainTime);
  map.Remap(goGoldIcon);
  map.Remap(goExpIcon);
  map.Remap(goOreIcon);
  map.Remap(goSuperBoostIcon);
}
