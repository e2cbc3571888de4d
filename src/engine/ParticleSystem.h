#pragma once
// ParticleSystem: hit sparks, slashes, buffs, auras and chest bursts. Play() starts it; it emits
// for `duration` seconds (again and again when looping): `burstCount` particles at the start of
// each cycle and `rateOverTime` per second in between. Once it has stopped emitting and its last
// particle died, it stops: onStopped fires and the node's method "OnParticleSystemStopped" is
// called (what returns a pooled effect).
//
// A particle is born in a disc of `shapeRadius` around the node, flying within an arc of
// `arcAngle` degrees centred on `arcDirection` (0 = +x, counter-clockwise) at up to `startSpeed`,
// pulled by `gravity`. Its size runs from 1 to `sizeOverLifetimeEnd` times its start size, its
// colour from startColor * colorOverLifetimeStart to startColor * colorOverLifetimeEnd. It draws
// as `sprite` (a flat square without one), `aspect` times as high as wide, turned by its
// rotation, blended normally or additively. Positions follow the node.
#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawCommand.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  // Listed while enabled on an active node, for the scene renderer (no kind bit of its own).
  ParticleSystem() : Component(EngineKind{}, EngineRegistry::Particles) {}

  static constexpr int kMaxParticles = 1000;

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  int burstCount = 12;          // emitted at the start of each cycle
  float rateOverTime = 0.0f;    // particles per second while emitting
  float startLifetime = 0.5f;   // seconds
  float lifetimeRandom = 0.0f;  // 0..1: a lifetime can be that much shorter
  float startSpeed = 2.0f;      // world units per second
  float speedRandom = 0.5f;     // 0..1: a speed can be that much slower
  float startSize = 0.12f;      // world units
  float sizeRandom = 0.0f;      // 0..1: a size can be that much smaller
  float sizeOverLifetimeEnd = 0.5f;
  float startRotation = 0.0f;   // degrees
  float rotationRandom = 0.0f;  // degrees either way
  float angularVelocity = 0.0f; // degrees per second
  bool alignToDirection = false;  // rotation follows the flight (slashes, streaks)
  float shapeRadius = 0.0f;
  float arcAngle = 360.0f;
  float arcDirection = 0.0f;
  Vector3 gravity;
  Color startColor{1.0f, 0.9f, 0.5f, 1.0f};
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
  SpritePtr sprite;
  float aspect = 1.0f;
  BlendMode blendMode = BlendMode::Normal;
  int sortingLayer = 0;
  int sortingOrder = 10;
  bool useUnscaledTime = false;

  struct Particle {
    Vector3 position;  // relative to the node
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 1.0f;      // times startSize
    float rotation = 0.0f;  // degrees, counter-clockwise
    float spin = 0.0f;      // degrees per second
  };

  void Play();
  // Stops emitting; with `clear` the live particles go at once (and the stop is reported now).
  void Stop(bool clear = false);
  // Emits `count` particles now (a burst on top of the schedule; needs Play first).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // What a particle looks like at its age: world size and colour.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  base::Event<> onStopped;

  void Awake() override;
  void Update() override;
  // Advances by `dt` seconds (Update does it with the frame's delta).
  void Simulate(float dt);

 private:
  float Next();
  void Finish();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float rateDebt_ = 0.0f;
  uint32_t seed_ = 12345;
};

}  // namespace engine
