#pragma once
// Owns the audio toolkit for the run (on the keep-alive root), on the silent recording back end
// until a window host plays sound. A toolkit already made by the host is left in place.
#include <memory>

#include "engine/Component.h"

namespace engine {
class AudioToolkit;
}

class AudioHost : public engine::Component {
  ENGINE_COMPONENT_NO_COPY(AudioHost)

 public:
  AudioHost();
  ~AudioHost() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::AudioToolkit> toolkit_;
};
