/*
 * Builds the language popup and carries a language change through its save and restart. Tab
 * presses only move a highlight and an index. Confirm compares that index with the running
 * language, writes the new name into the user record and starts a save with a timeout beside it.
 * The save's answer and the timeout both end in OnChangeSaved, where the first to arrive decides
 * between restarting and putting the old name back. The changing flag and the generation counter
 * tie each answer to the attempt it belongs to.
 */
#include "popups/PopupLanguageSelect.h"

#include <string>

#include "base/Json.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Engine.h"
#include "platform/NetworkReachability.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "popups/ToastPop.h"
#include "server/MainUI.h"
#include "ui_toolkit/UETabButton.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{600, 720};

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

}  // namespace

PopupBase* PopupLanguageSelect::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "LanguageSelect", kPanelSize);
  auto* popup = panel->AddComponent<PopupLanguageSelect>();
  popup->InitPopup(ePopupType::LanguageSelect, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::SETTING_LANGUAGE_SELECT);
  // The button handlers hold this Ref and look the popup up at press time, so a press after the
  // popup is gone does nothing.
  engine::Ref<PopupLanguageSelect> self(popup);
  const struct {
    const char* name;
    LanguageID label;
    engine::Ref<UETabButton> PopupLanguageSelect::*field;
  } tabs[] = {
      {"English", LanguageID::SETTING_LANGUAGE_ENGLISH, &PopupLanguageSelect::tabEnglish},
      {"Korean", LanguageID::SETTING_LANGUAGE_KOREAN, &PopupLanguageSelect::tabKorean},
      {"Tc", LanguageID::SETTING_LANGUAGE_CHINESE_TC, &PopupLanguageSelect::tabTc},
      {"Sc", LanguageID::SETTING_LANGUAGE_CHINESE_SC, &PopupLanguageSelect::tabSc},
  };
  // Tab ids run from 1 to 4 and are cast straight to Language, so the order of this table has to
  // match both that enum and the arrays in SelectOnly and GetLanguage. The tabs sit at y 190, 90,
  // -10 and -110.
  for (int i = 0; i < 4; ++i) {
    UETabButton* tab = PopupWidgets::CreateTab(panel, tabs[i].name, {0, 190.0f - 100.0f * static_cast<float>(i)},
                                               {460, 84}, tabs[i].label, i + 1);
    popup->*tabs[i].field = engine::Ref<UETabButton>(tab);
    tab->onTab.Add([self](int32_t id) {
      if (PopupLanguageSelect* p = self.Get(); p && p->TakesInput()) p->OnClickLanguage(id);
    });
  }
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {-140, -270}, {250, 96}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  confirm->onClick.Add([self] {
    if (PopupLanguageSelect* p = self.Get(); p && p->TakesInput()) p->OnClickConfirm();
  });
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {140, -270}, {250, 96}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupLanguageSelect* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupLanguageSelect::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto* ref : {&tabEnglish, &tabKorean, &tabTc, &tabSc}) map.Remap(*ref);
}

void PopupLanguageSelect::Show() {
  PopupBase::Show();
  UpdateToggle();
}

// Runs on every Show, so a tab picked in an earlier opening but not confirmed is forgotten. A
// language value outside 1 to 4, or no manager, becomes 0, which matches no tab and leaves all
// four unselected.
void PopupLanguageSelect::UpdateToggle() {
  const LanguageManager* language = LanguageManager::Instance();
  const int current = language ? static_cast<int>(language->GetLanguage()) : 0;
  activeLanIdx = current >= 1 && current <= 4 ? current : 0;
  SelectOnly(activeLanIdx);
}

// Sets all four tabs on each call so that at most one is selected: id 3 selects tabTc and clears
// the others.
void PopupLanguageSelect::SelectOnly(int id) {
  UETabButton* tabs[] = {tabEnglish.Get(), tabKorean.Get(), tabTc.Get(), tabSc.Get()};
  for (int i = 0; i < 4; ++i) {
    if (tabs[i]) tabs[i]->SetSelected(i + 1 == id);
  }
}

void PopupLanguageSelect::OnClickLanguage(int id) {
  activeLanIdx = id;
  SelectOnly(id);
  PlayClick();
}

// Reads the choice back from the tabs' own selected state rather than from activeLanIdx, and gives
// NONE when no tab is selected.
Language PopupLanguageSelect::GetLanguage() const {
  const UETabButton* tabs[] = {tabEnglish.Get(), tabKorean.Get(), tabTc.Get(), tabSc.Get()};
  for (int i = 0; i < 4; ++i) {
    if (tabs[i] && tabs[i]->IsSelected()) return static_cast<Language>(i + 1);
  }
  return Language::NONE;
}

void PopupLanguageSelect::OnClickConfirm() {
  PlayClick();
  // The popup closes on Confirm whatever the checks below decide; picking the current language is
  // simply a close.
  PopupManager::Hide(popupType);
  const LanguageManager* language = LanguageManager::Instance();
  if (changing || !language || activeLanIdx == static_cast<int>(language->GetLanguage())) return;
  const Language chosen = GetLanguage();
  UserData* user = DataManager::User();
  DataManager* data = DataManager::Instance();
  if (chosen == Language::NONE || !user || !data) return;
  // Reached only when a change really starts, so a refused Confirm leaves the settings popup as it
  // was.
  PopupManager::Hide(ePopupType::Setting);

  // The restart drops every manager: the save of the player's data has to land first.
  changing = true;
  // Both callbacks below capture this number. If attempt 1 times out and attempt 2 is under way, a
  // late answer to attempt 1 still carries 1 and is ignored.
  const uint32_t generation = ++changeGeneration;
  pendingLanguage = chosen;
  // The old name is kept for the rollback, and the new one has to be in the record before SaveData
  // is called so that the save carries it.
  previousLan = user->lan;
  user->lan = base::EnumName(chosen);
  PopupManager::Show(ePopupType::Loading, false);
  engine::Ref<PopupLanguageSelect> self(this);
  // Without a network the attempt is settled as failed within this call, so no timer is started.
  if (!platform::NetworkReachability::IsReachable()) {
    data->SaveData(eDataType::All);
    OnChangeSaved(generation, false);
    return;
  }
  // The timer is set before the save starts, so even an answer given inside SaveData finds a
  // handle to cancel.
  saveWait = GetEngine()->Invoke(
      SAVE_WAIT_SECONDS,
      [self, generation] {
        if (PopupLanguageSelect* p = self.Get()) p->OnChangeSaved(generation, false);
      },
      engine::TimeMode::Real);
  data->SaveData(eDataType::All, [self, generation](bool saved) {
    if (PopupLanguageSelect* p = self.Get()) p->OnChangeSaved(generation, saved);
  });
}

void PopupLanguageSelect::OnChangeSaved(uint32_t generation, bool saved) {
  // Only the first answer of an attempt passes: it clears changing, so the timeout after a save's
  // answer, or the answer after a timeout, stops here.
  if (!changing || generation != changeGeneration) return;
  changing = false;
  engine::Engine* engine = GetEngine();
  engine->CancelInvoke(saveWait);
  saveWait = {};
  if (!saved) {
    base::Log::Warning("Language change: the save did not land; the game keeps its language");
    // Puts the old name back in memory, so a later save does not carry a language the game never
    // switched to.
    if (UserData* user = DataManager::User()) user->lan = previousLan;
    PopupManager::Hide(ePopupType::Loading);
    const LanguageManager* language = LanguageManager::Instance();
    ToastPop::Show(language ? language->GetSaveFailedText() : std::string("Save failed."));
    return;
  }
  // The loading popup is not hidden on this path; it stays up through the 0.2 second delay until
  // the restart.
  const Language chosen = pendingLanguage;
  base::Log::Info(std::string("Language change to ") + base::EnumName(chosen) + ": restarting at the title");
  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(chosen));
  // The managers go in the same frame as the game scene, so nothing of the scene runs on without
  // the data it points into.
  engine->Invoke(RESTART_DELAY, [] { MainUI::RestartGame(); }, engine::TimeMode::Real);
}
