#include "battle/BackgroundManager.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "battle/BackgroundConnector.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "engine/Engine.h"

namespace {

engine::Node* InstantiateUnder(engine::Node* prefab, engine::Node* parent) {
  if (prefab == nullptr || parent == nullptr) return nullptr;
  engine::Node* copy = parent->GetEngine()->Instantiate(*prefab, parent);
  copy->localPosition = engine::Vector3::Zero();
  copy->SetActive(true);
  return copy;
}

}  // namespace

void BackgroundManager::ChangeBackground(int32_t newBgId) {
  if (newBgId != bgId || !connector) {
    const BackgroundData* data = nullptr;
    for (const BackgroundData& entry : listBgData) {
      if (entry.id == newBgId) {
        data = &entry;
        break;
      }
    }
    if (data == nullptr) {
      base::Log::Error("No background for id " + std::to_string(newBgId));
      return;
    }
    if (BackgroundConnector* shown = connector.Get()) engine::Destroy(shown->GetNode());
    if (engine::Node* sky = goSky.Get()) engine::Destroy(sky);
    connector.Reset();
    goSky.Reset();
    bgId = newBgId;
    if (engine::Node* scenery = InstantiateUnder(data->connector.Get(), GetNode())) {
      connector = scenery->GetComponent<BackgroundConnector>();
    }
    if (engine::Node* sky = InstantiateUnder(data->goSky.Get(), trSkyAnchor.Get())) {
      sky->localEulerAngles = engine::Vector3::Zero();
      goSky = sky;
    }
  }
  PlaceTiles();
}

void BackgroundManager::PlaceTiles() {
  activeBgIdx = 0;
  BackgroundConnector* shown = connector.Get();
  if (shown == nullptr) return;
  const auto& tiles = shown->ListBG();
  for (size_t i = 0; i < tiles.size(); ++i) {
    engine::Node* tile = tiles[i].Get();
    if (tile == nullptr) continue;
    engine::Vector3 pos = tile->GetPosition();
    pos.x = static_cast<float>(i) * BG_CHAGE_VALUE;
    tile->SetPosition(pos);
  }
}

void BackgroundManager::Init() {
  const UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  const StageMetaData* row = user && spec ? spec->GetStageMetaData(user->stage) : nullptr;
  if (row == nullptr) {
    base::Log::Error("No stage row for the background");
    return;
  }
  ChangeBackground(row->bg_id);
}

void BackgroundManager::CheckSwitchBG() {
  engine::Node* cam = trCamera.Get();
  BackgroundConnector* shown = connector.Get();
  if (cam == nullptr || shown == nullptr || shown->ListBG().size() < 2) return;
  auto n = static_cast<int32_t>(std::floor(cam->GetPosition().x / BG_CHAGE_VALUE));
  if (activeBgIdx >= n) return;
  engine::Node* tile = shown->ListBG()[activeBgIdx % 2].Get();
  if (tile != nullptr) {
    tile->SetPosition({static_cast<float>(n + 1) * BG_CHAGE_VALUE, kTileY, tile->GetPosition().z});
  }
  ++activeBgIdx;
}
