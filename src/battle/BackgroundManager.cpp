/*
 * Shows one background at a time by cloning its templates, and keeps ground ahead of the camera by
 * reusing two tiles. Init looks up the stage's background id and hands it to ChangeBackground,
 * which replaces the copies if needed, dresses them from the art library and lines the tiles up.
 * From then on CheckSwitchBG moves tiles forward, guided by activeBgIdx, the count of switches
 * since the last line-up. Tile positions and that count belong together, so PlaceTiles resets
 * both.
 */
#include "battle/BackgroundManager.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "battle/BackgroundConnector.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "engine/ArtLibrary.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

namespace {

// Returns null when the template or the parent is missing, and the caller then leaves that part
// empty.
engine::Node* InstantiateUnder(engine::Node* prefab, engine::Node* parent) {
  if (prefab == nullptr || parent == nullptr) return nullptr;
  engine::Node* copy = parent->GetEngine()->Instantiate(*prefab, parent);
  copy->localPosition = engine::Vector3::Zero();
  copy->SetActive(true);
  return copy;
}

// The art set's scenery for background `id` on a shown copy (the sky, and per ground tile the far
// strip and the ground), made when the background is first shown and shared by every copy. The
// flat colours stay where the set has no scenery.
void DressWithArt(int32_t id, BackgroundConnector* scenery, engine::Node* sky) {
  engine::ArtLibrary& art = engine::ArtLibrary::Instance();
  const engine::ArtLibrary::Backdrop* backdrop = art.BackdropOf(id);
  if (backdrop == nullptr) return;
  // Changes nothing and returns false unless the node has a renderer and there is a sprite; sizes
  // and positions below are adjusted only after it returns true.
  auto dress = [](engine::Node* node, engine::SpritePtr sprite) {
    auto* r = node != nullptr ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (r == nullptr || sprite == nullptr) return false;
    r->sprite = std::move(sprite);
    r->color = engine::Color::White();
    return true;
  };
  if (sky != nullptr) {
    if (dress(sky, art.Load(backdrop->sky))) {
      // A painted landscape, 4:3, over the whole view.
      auto* r = sky->GetComponent<engine::SpriteRenderer>();
      r->size = {BackgroundManager::kSkyHeight * 4.0f / 3.0f, BackgroundManager::kSkyHeight};
    }
  }
  if (scenery == nullptr) return;
  // 16.92 units at 56 pixels each is 947.52, cut to 947 pixels.
  const int width = static_cast<int>(BackgroundManager::BG_CHAGE_VALUE * BackgroundManager::kScenePixelsPerUnit);
  for (const auto& ref : scenery->ListBG()) {
    engine::Node* tile = ref.Get();
    if (tile == nullptr) continue;
    bool dressed = false;
    if (engine::Node* ground = tile->Find("Ground")) {
      auto* r = ground->GetComponent<engine::SpriteRenderer>();
      const int height = r ? static_cast<int>(r->size.y * BackgroundManager::kScenePixelsPerUnit) : 0;
      dressed = dress(ground, art.Tiled(backdrop->ground, width, height, true));
    }
    if (engine::Node* hills = tile->Find("Hills")) {
      auto* r = hills->GetComponent<engine::SpriteRenderer>();
      if (r != nullptr) {
        // The strip changes height but keeps its lower edge. With a centre at 2 and a height of 1
        // the edge is 1.5, so at height 1.7 the centre moves to 2.35.
        const float bottom = hills->localPosition.y - r->size.y * 0.5f;
        const float height = BackgroundManager::kStripHeight;
        if (dress(hills, art.Tiled(backdrop->strip, width,
                                   static_cast<int>(height * BackgroundManager::kScenePixelsPerUnit), false))) {
          r->size = {BackgroundManager::BG_CHAGE_VALUE, height};
          hills->localPosition.y = bottom + height * 0.5f;
        }
      }
    }
    // The painted ground needs no stones.
    if (dressed) {
      for (size_t i = 0; i < tile->ChildCount(); ++i) {
        engine::Node* child = tile->GetChild(i);
        if (child->name.rfind("Stone", 0) == 0) child->SetActive(false);
      }
    }
  }
}

}  // namespace

void BackgroundManager::ChangeBackground(int32_t newBgId) {
  // The same id with its connector still set skips the rebuild and only lines up the tiles; an
  // empty connector forces a rebuild even for the same id.
  if (newBgId != bgId || !connector) {
    const BackgroundData* data = nullptr;
    for (const BackgroundData& entry : listBgData) {
      if (entry.id == newBgId) {
        data = &entry;
        break;
      }
    }
    // The lookup comes before anything is destroyed, which is what lets a refused id leave the
    // scene untouched.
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
    DressWithArt(bgId, connector.Get(), goSky.Get());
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
  // A missing user, table or row ends in the same logged error, with no change of background.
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
  // The tile index below is taken modulo 2, so two tiles must exist.
  if (cam == nullptr || shown == nullptr || shown->ListBG().size() < 2) return;
  // n is the tile-wide stretch the camera is in. At x 20 it is 1, so tile 0 moves from 0 to 33.84;
  // past 33.84 it is 2, and tile 1 moves from 16.92 to 50.76.
  auto n = static_cast<int32_t>(std::floor(cam->GetPosition().x / BG_CHAGE_VALUE));
  // Nothing moves until the camera enters a further stretch, and walking back does not undo a
  // move.
  if (activeBgIdx >= n) return;
  engine::Node* tile = shown->ListBG()[activeBgIdx % 2].Get();
  if (tile != nullptr) {
    tile->SetPosition({static_cast<float>(n + 1) * BG_CHAGE_VALUE, kTileY, tile->GetPosition().z});
  }
  ++activeBgIdx;
}
