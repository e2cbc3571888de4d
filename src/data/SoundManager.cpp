#include "data/SoundManager.h"

#include "engine/AudioToolkit.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"

engine::AudioToolkit* SoundManager::Toolkit() { return engine::AudioToolkit::Current(); }

void SoundManager::PlayEffect(std::string_view id) {
  engine::AudioToolkit* toolkit = Toolkit();
  if (!toolkit) return;
  // At the main camera, where the listener is.
  engine::Vector3 at{};
  if (const engine::Engine* engine = GetEngine()) {
    if (const engine::Camera* camera = engine::Camera::Main(*engine)) {
      if (const engine::Node* node = camera->GetNode()) at = node->GetPosition();
    }
  }
  toolkit->PlaySfx(id, at);
}

void SoundManager::PlayMusicUnlessCurrent(std::string_view id) {
  engine::AudioToolkit* toolkit = Toolkit();
  if (!toolkit || toolkit->CurrentMusicId() == id) return;
  toolkit->PlayMusic(id, 1.0f);
}

void SoundManager::PlaySFX(eSoundID sfx, bool forceInSilence) {
  (void)forceInSilence;
  PlayEffect(base::EnumName(sfx));
}

void SoundManager::PlayClick() { PlayEffect("sfx_click"); }

void SoundManager::PlayTitleBgm() {
  if (engine::AudioToolkit* toolkit = Toolkit()) toolkit->PlayMusic("bgm_title", 1.0f);
}

void SoundManager::PlayIntroMovie() { PlayMusicUnlessCurrent("intro"); }
void SoundManager::PlayIntroBgm() { PlayMusicUnlessCurrent("bgm_intro"); }
void SoundManager::PlayStageBgm() { PlayMusicUnlessCurrent("bgm_stage"); }
void SoundManager::PlayBossBgm() { PlayMusicUnlessCurrent("bgm_boss"); }
void SoundManager::PlayDungeon() { PlayMusicUnlessCurrent("bgm_stage_2"); }

void SoundManager::SetBGMVolume(float f) {
  if (engine::AudioToolkit* toolkit = Toolkit()) {
    toolkit->SetCategoryVolume(engine::AudioToolkit::kMusic, f);
  }
}

void SoundManager::SetSFXVolume(float f) {
  if (engine::AudioToolkit* toolkit = Toolkit()) {
    toolkit->SetCategoryVolume(engine::AudioToolkit::kSfx, f);
  }
}

void SoundManager::Stop() {
  if (engine::AudioToolkit* toolkit = Toolkit()) toolkit->StopAll();
}
