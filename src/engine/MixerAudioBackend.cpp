/*
 * Turns sound ids into SDL_mixer playback. Each effect id is resolved through FileFor once and its
 * chunk kept until destruction, while music holds one track that PlayMusic replaces. Mixer calls
 * are guarded by open_, which the constructor sets only after the device has opened, so a failed
 * start leaves an object that makes no sound.
 */
#include "engine/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "base/Log.h"
#include "engine/ArtLibrary.h"

namespace engine {

MixerAudioBackend::MixerAudioBackend(std::string soundDir)
    : dir_(soundDir.empty() ? std::string(TAVRIN_CONTENT_DIR) + "/sound" : std::move(soundDir)) {
  // initedAudio_ records that this object started the subsystem, so the destructor leaves alone
  // one that was already running.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      base::Log::Warning(std::string("Audio: no audio subsystem, staying silent: ") + SDL_GetError());
      return;
    }
    initedAudio_ = true;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    base::Log::Warning(std::string("Audio: no device, staying silent: ") + Mix_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (open_) {
    // Playback stops before the chunks and the track it reads are freed, and they are freed while
    // the device is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [id, c] : chunks_) {
      if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
  }
  if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::FileFor(const std::string& id) const {
  // Ids name files inside the sound folder only.
  if (id.empty() || id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
      id.find("..") != std::string::npos) {
    return {};
  }
  for (const char* ext : {".ogg", ".wav"}) {
    std::filesystem::path p = std::filesystem::path(dir_) / (id + ext);
    // With an error_code the check does not throw; a path that cannot be queried counts as not
    // found.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  // Else the installed art set's sound for that id.
  return ArtLibrary::Instance().SoundFile(id);
}

void MixerAudioBackend::PlaySfx(const std::string& id, float volume) {
  if (!open_ || volume <= 0.0f) return;
  auto it = chunks_.find(id);
  if (it == chunks_.end()) {
    std::string file = FileFor(id);
    // A failed lookup or load is cached as null too, so a missing sound is searched for once only.
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    it = chunks_.emplace(id, chunk).first;
  }
  if (!it->second) return;
  int channel = Mix_PlayChannel(-1, it->second, 0);
  // The channel is known only after the start and is -1 when none is free. Volume 0.5 becomes 64
  // of 128.
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::PlayMusic(const std::string& id, float volume) {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_), music_ = nullptr;
  std::string file = FileFor(id);
  if (file.empty()) return;
  music_ = Mix_LoadMUS(file.c_str());
  if (!music_) return;
  musicVolume_ = volume;
  Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_PlayMusic(music_, -1);
}

void MixerAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  if (open_) Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::SetSfxVolume(float volume) {
  if (open_) Mix_Volume(-1, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

}  // namespace engine
