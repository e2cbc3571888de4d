/*
 * Plays the intro cut-scene from its start and hands over to the intro battle after it ends. Show
 * rewinds the player and schedules its start; Update then compares the player's clock with its
 * duration. isComplete ties the two together: Show clears it and Update sets it, so one showing
 * schedules one hand-over.
 */
#include "battle/IntroMovie.h"

#include "battle/InGameManager.h"
#include "data/SoundManager.h"

void IntroMovie::Show() {
  if (engine::Node* skip = goSkip.Get()) skip->SetActive(false);
  GetNode()->SetActive(true);
  isComplete = false;
  engine::CutScenePlayer* player = psIntro.Get();
  if (player != nullptr) {
    player->Stop();
    // Update already runs during the 0.8 s wait, so a clock left at the end of an earlier run
    // would count as finished at once.
    player->time = 0.0;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayIntroMovie();
  Invoke(
      kStartDelay,
      [this] {
        if (engine::CutScenePlayer* p = psIntro.Get()) p->Play();
      },
      engine::TimeMode::Real);
}

void IntroMovie::ShowSkip() {
  if (engine::Node* skip = goSkip.Get()) skip->SetActive(true);
}

void IntroMovie::Hide() {
  if (engine::CutScenePlayer* player = psIntro.Get()) player->Stop();
  // Deactivated, the movie's pending start and hand-over are cancelled.
  GetNode()->SetActive(false);
  isComplete = false;
}

void IntroMovie::OnClickSkipIntro() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  InGameManager::SkipIntro();
}

void IntroMovie::Update() {
  const engine::CutScenePlayer* player = psIntro.Get();
  if (player == nullptr || isComplete || player->time < player->duration) return;
  isComplete = true;
  Invoke(kEndDelay, [] { InGameManager::MoveIntroGame(); }, engine::TimeMode::Real);
}

void IntroMovie::RemapRefs(const engine::CloneMap& map) {
  map.Remap(psIntro);
  map.Remap(goSkip);
}
