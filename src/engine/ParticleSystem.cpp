#include "engine/ParticleSystem.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  seed_ = seed_ * 1664525u + 1013904223u + ObjectIndex();
  Burst();
}

void ParticleSystem::Burst() {
  for (int i = 0; i < std::clamp(burstCount, 0, 1000); ++i) {
    seed_ = seed_ * 1664525u + 1013904223u;
    float angle = static_cast<float>(seed_ >> 8) / 16777216.0f * 6.2831853f;
    seed_ = seed_ * 1664525u + 1013904223u;
    float speed = startSpeed * (0.5f + static_cast<float>(seed_ >> 8) / 16777216.0f * 0.5f);
    particles_.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f}, 0.0f,
                          startLifetime});
  }
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (playing_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  playing_ = false;
  emitting_ = false;
  onStopped.Invoke();
  if (GetNode()) SendMessage(GetNode(), "OnParticleSystemStopped");
}

void ParticleSystem::Update() {
  Engine* e = GetEngine();
  if (!e) return;
  Simulate(useUnscaledTime ? e->GetClock().UnscaledDeltaTime() : e->GetClock().DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || !(dt > 0.0f)) return;
  time_ += dt;
  for (auto& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_ && time_ >= duration) {
    if (loop && duration > 0.0f) {
      time_ = std::fmod(time_, duration);
      Burst();
    } else {
      emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) Finish();
}

}  // namespace engine
