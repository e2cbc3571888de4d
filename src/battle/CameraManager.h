#pragma once
// The battle camera: follows the party along x, zooms in at the start of every stage and shakes
// on heavy hits (when the player allows it). The rendering camera (`tr3DCamera`, under the anchor)
// sees the battle in perspective, so the stage-start zoom (the anchor gliding back from 2.7 units
// nearer) shows as units drawn larger and shrinking to their place.
#include <functional>

#include "data/SceneSingleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

class CameraManager : public SceneSingleton<CameraManager> {
  ENGINE_COMPONENT(CameraManager)

 public:
  // The node the camera follows: the current battle controller's ally spawn point. The battle
  // controller wires it; empty (or nullptr) while no battle runs, and then the camera stays.
  static inline std::function<engine::Node*()> followTarget;

  engine::Ref<engine::Node> tr3DCamera;
  engine::Ref<engine::Node> trAnchor;
  float cameraGap = 0.5f;
  float shakeGap = 0.05f;
  float shakeTime = 0.3f;
  engine::Ref<engine::Node> trObj;
  engine::Vector3 velocity;
  engine::Vector3 shakePos;
  float activeShakeTime = -1.0f;

  static constexpr float kFollowDeadZone = 0.1f;
  static constexpr float kFollowSmoothTime = 0.05f;
  // The battle camera's set-up: how far in front of the units it stands, how high, its tilt
  // down (units copy it to face the camera) and its vertical field of view.
  static constexpr float kCameraDistance = 15.0f;
  static constexpr float kCameraHeight = 2.0f;
  static constexpr float kCameraTilt = 4.0f;
  static constexpr float kFieldOfView = 30.0f;

  // The camera component on `tr3DCamera` of the scene's camera manager, or nullptr.
  static engine::Camera* RenderCamera();
  // The manager's node with its anchor and a perspective camera under it, set up as above.
  static CameraManager* CreateRig(engine::Engine& engine, engine::Node* parent = nullptr);

  void Init();
  // The stage-start zoom: the anchor jumps in and glides back over 2 s of real time.
  void StartGame();
  void ShakeCamera();
  engine::Node* GameCamera() const { return tr3DCamera.Get(); }

  void Awake() override;
  void Update() override;

 private:
  void Follow(float dt);
  void Shake(float dt);
};
