#pragma once
// ParticleSystem: a small burst effect (hits, deaths, guide sparkles). Play() starts it; it
// emits for `duration` seconds (again and again when looping) and, once it has stopped
// emitting and its last particle died, it stops: onStopped fires and the node's method
// "OnParticleSystemStopped" is called (what returns a pooled effect).
#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  int burstCount = 12;          // emitted at the start of each cycle
  float startLifetime = 0.5f;   // seconds
  float startSpeed = 2.0f;      // world units per second
  float startSize = 0.12f;      // world units
  Color startColor{1.0f, 0.9f, 0.5f, 1.0f};
  int sortingLayer = 0;
  int sortingOrder = 10;
  bool useUnscaledTime = false;

  struct Particle {
    Vector3 position;  // relative to the node
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
  };

  void Play();
  // Stops emitting; with `clear` the live particles go at once (and the stop is reported now).
  void Stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  base::Event<> onStopped;

  void Awake() override;
  void Update() override;
  // Advances by `dt` seconds (Update does it with the frame's delta).
  void Simulate(float dt);

 private:
  void Burst();
  void Finish();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  uint32_t seed_ = 12345;
};

}  // namespace engine
