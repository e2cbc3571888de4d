/*
 * Simulates particles on the CPU, relative to their node. Play resets the clock and emits the
 * first burst; Simulate then ages and moves the live particles, drops the expired ones and emits
 * new ones. playing_ lasts until the final particle is gone, while emitting_ ends earlier, and
 * Finish runs once both emission and particles are over.
 */
#include "engine/ParticleSystem.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {
namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

// Runs from 0 at birth to 1 at death; a lifetime of zero counts as fully aged, which avoids the
// division.
float Life(const ParticleSystem::Particle& p) {
  return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

float ParticleSystem::Next() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateDebt_ = 0.0f;
  seed_ = seed_ * 1664525u + 1013904223u + ObjectIndex();
  Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
  if (!playing_) return;
  // Fills only the room left: with 995 live particles, a request for 12 emits 5.
  count = std::clamp(count, 0, kMaxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    float arc = std::clamp(arcAngle, 0.0f, 360.0f);
    float angle = (arcDirection + (Next() - 0.5f) * arc) * kRadians;
    float speed = startSpeed * (1.0f - std::clamp(speedRandom, 0.0f, 1.0f) * (1.0f - Next()));
    Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
    if (shapeRadius > 0.0f) {
      // The square root spreads births evenly over the disc's area; a plain random radius would
      // crowd the centre.
      float at = Next() * 6.2831853f, r = shapeRadius * std::sqrt(Next());
      p.position = {std::cos(at) * r, std::sin(at) * r, 0.0f};
    }
    p.velocity = dir * speed;
    p.lifetime = startLifetime * (1.0f - std::clamp(lifetimeRandom, 0.0f, 1.0f) * Next());
    p.size = 1.0f - std::clamp(sizeRandom, 0.0f, 1.0f) * Next();
    p.rotation = alignToDirection ? angle / kRadians
                                  : startRotation + (Next() * 2.0f - 1.0f) * rotationRandom;
    p.spin = angularVelocity;
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (playing_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the callbacks, so a listener that calls Play is not undone here.
  playing_ = false;
  emitting_ = false;
  onStopped.Invoke();
  if (GetNode()) SendMessage(GetNode(), "OnParticleSystemStopped");
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float life = Life(p);
  // With startSize 0.12, size 1 and an end factor of 0.5, a particle at half its life measures
  // 0.09.
  return startSize * p.size * (1.0f + (sizeOverLifetimeEnd - 1.0f) * life);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color over = Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, Life(p));
  return {startColor.r * over.r, startColor.g * over.g, startColor.b * over.b,
          std::clamp(startColor.a * over.a, 0.0f, 1.0f)};
}

void ParticleSystem::Update() {
  Engine* e = GetEngine();
  if (!e) return;
  Simulate(useUnscaledTime ? e->GetClock().UnscaledDeltaTime() : e->GetClock().DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!playing_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
  time_ += dt;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    if (alignToDirection && (p.velocity.x != 0.0f || p.velocity.y != 0.0f)) {
      p.rotation = std::atan2(p.velocity.y, p.velocity.x) / kRadians;
    } else {
      p.rotation += p.spin * dt;
    }
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_ && rateOverTime > 0.0f) {
    float until = std::min(time_, duration);
    // A system that does not loop counts only the part of the step before duration: at time 1.01
    // after a step of 0.02, duration 1 leaves 0.01.
    float span = loop ? dt : std::max(0.0f, until - (time_ - dt));
    rateDebt_ += rateOverTime * span;
    int whole = static_cast<int>(std::min(rateDebt_, static_cast<float>(kMaxParticles)));
    // The fraction is carried over: at 10 per second and 0.016 s steps, the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    rateDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (emitting_ && time_ >= duration) {
    if (loop && duration > 0.0f) {
      // Keeps the overshoot, so 1.25 with duration 1 starts the next cycle at 0.25.
      time_ = std::fmod(time_, duration);
      Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) Finish();
}

}  // namespace engine
