#include "screen/hud/BoostItemStateUI.h"

#include <string_view>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

void ShowIcon(engine::Node* parent, std::string_view name, bool isShow) {
  if (engine::Node* icon = parent->FindChild(name); icon && icon->activeSelf() != isShow) icon->SetActive(isShow);
}

}  // namespace

void BoostItemStateUI::Update() {
  TimeData* time = DataManager::Time();
  if (!DataManager::IsDataLoaded() || !time) return;
  ShowIcon(GetNode(), "Gold", DataManager::IsBoostGold());
  ShowIcon(GetNode(), "Exp", DataManager::IsBoostExp());
  ShowIcon(GetNode(), "Ore", DataManager::IsBoostOre());
  ShowIcon(GetNode(), "SuperBoost", DataManager::IsThirtyDaysBoost());

  const double dt = GetEngine()->GetClock().DeltaTime();
  if (DataManager::IsBoostGold()) time->timeBoostGold -= dt;
  if (DataManager::IsBoostExp()) time->timeBoostExp -= dt;
  if (DataManager::IsBoostOre()) time->timeBoostOre -= dt;
}
