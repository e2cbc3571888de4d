#pragma once
// The language choice ("Popup/LanguageSelect"): four tabs ("English", "Korean", "Tc", "Sc"),
// "Confirm" and "Close". Confirming another language saves every category of the player's data
// with the new language in the user record, and only once the server took that save does it
// store the language on the device and restart the game at the title. Meanwhile the loading veil
// is up; a save that fails or gets no answer in SAVE_WAIT_SECONDS leaves the game running in the
// old language (its data held back for the next save) with the save-failed toast.
#include <cstdint>
#include <string>

#include "data/Language.h"
#include "engine/DelayedCalls.h"
#include "popups/PopupBase.h"

class UETabButton;

class PopupLanguageSelect : public PopupBase {
  ENGINE_COMPONENT(PopupLanguageSelect)

 public:
  static constexpr double SAVE_WAIT_SECONDS = 60.0;
  static constexpr double RESTART_DELAY = 0.2;

  engine::Ref<UETabButton> tabEnglish, tabKorean, tabTc, tabSc;
  int32_t activeLanIdx = 0;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void UpdateToggle();
  void OnClickLanguage(int id);
  Language GetLanguage() const;
  void OnClickConfirm();
  // A language change waits for its save.
  bool IsChanging() const { return changing; }

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SelectOnly(int id);
  void OnChangeSaved(uint32_t generation, bool saved);

  bool changing = false;
  uint32_t changeGeneration = 0;
  Language pendingLanguage = Language::NONE;
  std::string previousLan;
  engine::DelayedCall saveWait;
};
