/*
 * Shows what the next class promotion gives and starts its battle. Build makes the layout once,
 * while Show reads the user's class again each time through InitData, so the texts and the marker
 * follow a promotion won in between. The popup depends on a spec row for the class after the
 * current one; without that row it hides itself again.
 */
#include "popups/PopupPromotion.h"

#include <limits>
#include <string>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/ImageManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "data/spec/ClassUpMetaData.h"
#include "engine/Button.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "screen/lobby/LobbyUI.h"

using engine::Ref;

PopupBase* PopupPromotion::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Promotion", {660, 900});
  auto* popup = panel->AddComponent<PopupPromotion>();
  popup->InitPopup(ePopupType::Promotion, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_PROMOTION);
  engine::Node* bg = engine::UiBuilder::CreateRect(panel, "Bg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {600, 340});
  popup->imageBg = Ref<engine::Image>(bg->AddComponent<engine::Image>());
  // The markers stand 60 apart and centred: marker 0 at x -270, marker 9 at -270 + 540 = 270. The
  // index is both the printed level and the class that InitData compares with.
  for (int i = 0; i < CLASS_COUNT; ++i) {
    engine::Node* marker = engine::UiBuilder::CreateRect(panel, "Class" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                         {-270.0f + 60.0f * static_cast<float>(i), -30}, {52, 52});
    marker->AddComponent<engine::Image>()->color = PopupStyle::kFrameGold;
    PopupStyle::CreateLabel(marker, "Level", {}, {52, 40}, 26, PopupStyle::kFrameDark, engine::TextAnchor::MiddleCenter)
        ->text = std::to_string(i);
    popup->listGoPromotion.emplace_back(marker);
  }
  auto label = [panel](const char* name, float y) {
    return Ref<engine::Text>(PopupStyle::CreateLabel(panel, name, {0, y}, {560, 50}, 34, PopupStyle::kBodyText,
                                                     engine::TextAnchor::MiddleCenter));
  };
  popup->textAttack = label("Attack", -120);
  popup->textHp = label("Hp", -180);
  Ref<PopupPromotion> self(popup);
  engine::Button* start =
      PopupStyle::CreateButton(panel, "Start", {-140, -360}, {250, 100}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(start), LanguageID::COMMON_START);
  start->onClick.Add([self] {
    if (PopupPromotion* p = self.Get()) p->OnClickPromotion();
  });
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {140, -360}, {250, 100}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupPromotion* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

// The base shows the popup first because InitData may hide it again at once, and that hide has to
// come last.
void PopupPromotion::Show() {
  PopupBase::Show();
  InitData();
}

void PopupPromotion::InitData() {
  const UserData* user = DataManager::User();
  // Without user data the class counts as 0, so the popup offers the promotion to class 1.
  const int32_t classLevel = user ? user->classLevel : 0;
  // The limit check keeps classLevel + 1 from overflowing, which is undefined for signed integers;
  // at the limit there is simply no next class.
  const ClassUpMetaData* next = classLevel < std::numeric_limits<int32_t>::max()
                                    ? SpecDataManager::Current().GetClassUpMetaData(classLevel + 1)
                                    : nullptr;
  if (next == nullptr) {
    PopupManager::Hide(ePopupType::Promotion);
    return;
  }
  // Attack and health both print the same multiple, so one spec value drives the two lines.
  PopupStyle::SetText(textAttack.Get(),
                      LanguageManager::Text(LanguageID::STAT_ATTACK) + " x" + base::FormatValue(next->multiple));
  PopupStyle::SetText(textHp.Get(),
                      LanguageManager::Text(LanguageID::STAT_HEALTH) + " x" + base::FormatValue(next->multiple));
  if (imageBg) {
    if (const ImageManager* images = ImageManager::Instance()) imageBg->sprite = images->GetBackgroundUI(next->bg_id);
  }
  // At class 3 only marker 3 is on. A class outside 0 to 9 matches no index and leaves them all
  // off.
  for (size_t i = 0; i < listGoPromotion.size(); ++i) {
    if (engine::Node* marker = listGoPromotion[i].Get()) marker->SetActive(static_cast<int32_t>(i) == classLevel);
  }
}

// A press while the popup takes no input does nothing at all: no battle, no tab change, no sound.
// Otherwise the battle is entered first, then the lobby tab is cleared and the popup hidden.
void PopupPromotion::OnClickPromotion() {
  if (!TakesInput()) return;
  InGameManager::EnterBattle(eBattleMode::Promotion);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::None);
  PopupManager::Hide(ePopupType::Promotion);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
