/*
 * Hands a callback to the engine's delayed calls, raising a negative delay to zero, or runs it
 * directly without an engine.
 */
#include "platform/MainThreadPost.h"

#include "engine/Engine.h"

namespace platform {

void MainThreadPost::After(double seconds, std::function<void()> fn) {
  if (engine::Engine* engine = engine::Engine::Current()) {
    engine->Invoke(seconds < 0.0 ? 0.0 : seconds, std::move(fn), engine::TimeMode::Real);
  } else if (fn) {
    fn();
  }
}

}  // namespace platform
