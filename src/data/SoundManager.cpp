/*
 * Turns requests for named music and effects into calls on the current audio toolkit. The toolkit
 * is looked up on each call and never stored, so it may appear or go away between calls. Effects
 * pass through PlayEffect, which works out where they sound. The title track is sent straight to
 * the toolkit, while the other tracks pass through PlayMusicUnlessCurrent, which leaves a running
 * track alone.
 */
#include "data/SoundManager.h"

#include "engine/AudioToolkit.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

constexpr std::string_view kTitleBgm = "bgm_title";
constexpr std::string_view kIntroMovie = "intro";
constexpr std::string_view kIntroBgm = "bgm_intro";
constexpr std::string_view kStageBgm = "bgm_stage";
constexpr std::string_view kBossBgm = "bgm_boss";
constexpr std::string_view kDungeonBgm = "bgm_stage_2";
constexpr std::string_view kClick = "sfx_click";

}  // namespace

const std::vector<std::string_view>& SoundManager::MusicIds() {
  // The intro movie's id belongs here because PlayIntroMovie sends it down the same music path. A
  // new track constant must be added by hand.
  static const std::vector<std::string_view> ids{kTitleBgm, kIntroMovie, kIntroBgm, kStageBgm, kBossBgm, kDungeonBgm};
  return ids;
}

std::vector<std::string_view> SoundManager::EffectIds() {
  std::vector<std::string_view> ids{kClick};
  // Starts at 1, so the enum value 0 gets no id. The upper bound is a named member: a member with
  // a higher value stays out of the list until the bound is moved.
  for (int32_t i = 1; i <= static_cast<int32_t>(eSoundID::sfx_sickle_hit_supercritical); ++i) {
    ids.push_back(base::EnumName(static_cast<eSoundID>(i)));
  }
  return ids;
}

engine::AudioToolkit* SoundManager::Toolkit() { return engine::AudioToolkit::Current(); }

void SoundManager::PlayEffect(std::string_view id) {
  engine::AudioToolkit* toolkit = Toolkit();
  if (!toolkit) return;
  // At the main camera, where the listener is.
  engine::Vector3 at{};
  // If the engine, its main camera or the camera's node is missing, `at` keeps its initial value
  // and the effect is still sent to the toolkit.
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

void SoundManager::PlayClick() { PlayEffect(kClick); }

void SoundManager::PlayTitleBgm() {
  if (engine::AudioToolkit* toolkit = Toolkit()) toolkit->PlayMusic(kTitleBgm, 1.0f);
}

void SoundManager::PlayIntroMovie() { PlayMusicUnlessCurrent(kIntroMovie); }
void SoundManager::PlayIntroBgm() { PlayMusicUnlessCurrent(kIntroBgm); }
void SoundManager::PlayStageBgm() { PlayMusicUnlessCurrent(kStageBgm); }
void SoundManager::PlayBossBgm() { PlayMusicUnlessCurrent(kBossBgm); }
void SoundManager::PlayDungeon() { PlayMusicUnlessCurrent(kDungeonBgm); }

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
