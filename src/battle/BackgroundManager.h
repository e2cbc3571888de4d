#pragma once
// The scenery of the current stage or mode: a sky and two ground tiles that leapfrog ahead of the
// camera so the ground never ends. With the art set, a background is dressed when first shown:
// the painted sky stays with the camera, the far strip and the ground tiles scroll with the walk.
#include <cstdint>
#include <vector>

#include "battle/BackgroundData.h"
#include "data/SceneSingleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class BackgroundConnector;

class BackgroundManager : public SceneSingleton<BackgroundManager> {
  ENGINE_COMPONENT(BackgroundManager)

 public:
  static constexpr float BG_CHAGE_VALUE = 16.92f;  // width of one ground tile
  static constexpr float kTileY = 0.45f;
  static constexpr float kSkyHeight = 8.0f;            // the painted sky covers the view
  static constexpr float kStripHeight = 1.7f;          // the far strip over the ground
  static constexpr float kScenePixelsPerUnit = 56.0f;  // the set's ground tiles at the units' size

  engine::Ref<engine::Node> trCamera;
  engine::Ref<engine::Node> trSkyAnchor;
  std::vector<BackgroundData> listBgData;
  engine::Ref<BackgroundConnector> connector;
  engine::Ref<engine::Node> goSky;
  int32_t activeBgIdx = 0;
  int32_t bgId = 0;

  // Shows the background `bgId` (an id without an entry is refused, logged, and the shown one
  // stays) and lines its tiles up from x 0.
  void ChangeBackground(int32_t bgId);
  // The background of the player's current stage.
  void Init();
  // Moves the tile left behind ahead of the camera; at most one tile per call.
  void CheckSwitchBG();
  void CreateBackground() {}

  void Update() override { CheckSwitchBG(); }

 private:
  void PlaceTiles();
};
