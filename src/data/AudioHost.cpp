/*
 * Creates the run's audio toolkit on waking and releases it on destruction.
 */
#include "data/AudioHost.h"

#include "engine/AudioToolkit.h"
#include "engine/RecordingAudioBackend.h"

AudioHost::AudioHost() = default;

// Defined here because unique_ptr needs the complete toolkit type.
AudioHost::~AudioHost() = default;

void AudioHost::Awake() {
  if (engine::AudioToolkit::Current()) return;  // one toolkit per run
  toolkit_ = std::make_unique<engine::AudioToolkit>(std::make_unique<engine::RecordingAudioBackend>());
}

void AudioHost::OnDestroy() { toolkit_.reset(); }
