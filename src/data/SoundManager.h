#pragma once
// Plays the game's music and sound effects through the audio toolkit, which owns the sounds, the
// "Music" and "SFX" volume categories and the one current music track. Effects are named by
// eSoundID (the member's name is the audio id). Without a toolkit every call does nothing.
#include <string_view>
#include <vector>

#include "data/SceneSingleton.h"
#include "data/eSoundID.h"

namespace engine {
class AudioToolkit;
}

class SoundManager : public SceneSingleton<SoundManager> {
  ENGINE_COMPONENT(SoundManager)

 public:
  // `forceInSilence` changes nothing.
  void PlaySFX(eSoundID sfx, bool forceInSilence = false);
  void PlayClick();
  // The title music always starts anew; the others keep playing when already current.
  void PlayTitleBgm();
  void PlayIntroMovie();
  void PlayIntroBgm();
  void PlayStageBgm();
  void PlayBossBgm();
  void PlayDungeon();
  virtual void SetBGMVolume(float f);
  virtual void SetSFXVolume(float f);
  void Stop();

  // The audio ids of the music tracks the game plays, and of every sound effect (eSoundID's
  // members and the click).
  static const std::vector<std::string_view>& MusicIds();
  static std::vector<std::string_view> EffectIds();

 private:
  static engine::AudioToolkit* Toolkit();
  void PlayEffect(std::string_view id);
  void PlayMusicUnlessCurrent(std::string_view id);
};
