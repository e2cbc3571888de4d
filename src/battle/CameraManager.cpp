/*
 * Moves the battle camera through a chain of three nodes, each with its own job. The root glides
 * along x after the follow target, the anchor below it carries the stage-start zoom and the shake,
 * and the camera node keeps the fixed distance, height and tilt. Because the movements sit on
 * different nodes, following never disturbs a zoom or a shake. Each frame follows first and shakes
 * second.
 */
#include "battle/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "data/DataManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/TweenLibrary.h"

namespace {

// Critically damped spring towards `target` (no speed limit); `velocity` carries between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below away from zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A rational approximation of e^-x, which stays between 0 and 1 for any positive step, so a long
  // frame cannot make the spring blow up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    // Clamping also brings the velocity to zero, so the next frame starts from rest.
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

// Null when there is no manager or its camera node no longer resolves, so callers have to check.
engine::Camera* CameraManager::RenderCamera() {
  CameraManager* manager = Instance();
  engine::Node* cam = manager ? manager->tr3DCamera.Get() : nullptr;
  return cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

CameraManager* CameraManager::CreateRig(engine::Engine& engine, engine::Node* parent) {
  engine::Node* root = engine.CreateNode("CameraManager", parent);
  engine::Node* anchor = root->CreateChild("Anchor");
  engine::Node* camNode = anchor->CreateChild("3DCamera");
  camNode->localPosition = {0.0f, kCameraHeight, -kCameraDistance};
  camNode->localEulerAngles = {kCameraTilt, 0.0f, 0.0f};
  auto* cam = camNode->AddComponent<engine::Camera>();
  cam->projection = engine::Projection::Perspective;
  cam->fieldOfView = kFieldOfView;
  auto* manager = root->AddComponent<CameraManager>();
  manager->trAnchor = anchor;
  manager->tr3DCamera = camNode;
  return manager;
}

void CameraManager::Awake() {
  SceneSingleton::Awake();
  trObj = GetNode();
}

void CameraManager::Init() {
  if (engine::Node* obj = trObj.Get()) obj->localPosition = engine::Vector3::Zero();
}

void CameraManager::StartGame() {
  activeShakeTime = -1.0f;
  engine::Node* anchor = trAnchor.Get();
  if (anchor == nullptr) return;
  engine::Engine* eng = GetEngine();
  // A glide left from the previous stage has to end before the anchor jumps in, or two tweens
  // would write the same position.
  if (eng) eng->Tweens().Kill(anchor);
  anchor->localPosition = {0.0f, 0.5f, 2.7f};
  if (eng) {
    eng->Tweens().MoveLocalTo(anchor, engine::Vector3::Zero(), 2.0f).SetTimeMode(engine::TimeMode::Real);
  }
}

// A hit during a running shake restarts its timer rather than adding a second shake.
void CameraManager::ShakeCamera() {
  if (!DataManager::IsSettingCameraShake()) return;
  activeShakeTime = 0.0f;
}

void CameraManager::Update() {
  float dt = GetEngine()->GetClock().DeltaTime();
  Follow(dt);
  Shake(dt);
}

// Only x is followed. With the spawn point at x = 3 and a gap of 0.5 the goal is 3.5: a camera at
// 3.45 rests inside the dead zone, one at 3.3 moves. The dead zone keeps tiny differences from
// stirring the camera.
void CameraManager::Follow(float dt) {
  engine::Node* obj = trObj.Get();
  engine::Node* spawn = followTarget ? followTarget() : nullptr;
  if (obj == nullptr || spawn == nullptr) return;
  float targetX = spawn->GetPosition().x + cameraGap;
  engine::Vector3 pos = obj->GetPosition();
  if (std::fabs(pos.x - targetX) <= kFollowDeadZone) return;
  pos.x = SmoothDamp(pos.x, targetX, velocity.x, kFollowSmoothTime, dt);
  velocity.y = 0.0f;
  velocity.z = 0.0f;
  obj->SetPosition(pos);
}

void CameraManager::Shake(float dt) {
  if (activeShakeTime <= -1.0f) return;
  // No shaking while a skill slows the battle down or the game is paused.
  const UserData* user = DataManager::User();
  float battleSpeed = user ? user->timescale : 1.0f;
  // Returning before the timer advances holds the shake where it is, and it carries on once the
  // battle's own speed is back.
  if (GetEngine()->GetClock().TimeScale() != battleSpeed) return;
  engine::Node* anchor = trAnchor.Get();
  if (anchor == nullptr) return;
  activeShakeTime += dt;
  // The cosmetic generator keeps these draws apart from the gameplay ones, so the shake setting
  // cannot change a battle's outcome.
  auto& random = base::Random::Cosmetic();
  // The anchor's present z is kept, so a shake during the stage-start zoom leaves the zoom depth
  // alone until the shake ends.
  shakePos = {random.Range(-shakeGap, shakeGap), random.Range(-shakeGap, shakeGap),
              anchor->localPosition.z};
  anchor->localPosition = shakePos;
  if (activeShakeTime > shakeTime) {
    activeShakeTime = -1.0f;
    anchor->localPosition = engine::Vector3::Zero();
  }
}
