/*
 * Builds the rebirth popup's node tree in code and fills its labels from the user record. Build
 * creates the labels empty and stores a Ref to them in the popup; Show then calls InitData, which
 * writes the current values, so the numbers are as fresh as the last showing. The book reward
 * comes from the user's stage, while the bonuses and the level-up cost come from the knights
 * level. Without a user record the labels keep whatever text they had.
 */
#include "popups/PopupRebirth.h"

#include <algorithm>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/PopupStyle.h"

using engine::Vector2;

PopupBase* PopupRebirth::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Rebirth", {640, 860});
  auto* popup = panel->AddComponent<PopupRebirth>();
  popup->InitPopup(ePopupType::Rebirth, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_PROMOTION);
  PopupStyle::CreateIcon(panel, "BookIcon", "book", {-200, 300}, {64, 64});
  popup->textUserBook = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "UserBook", {40, 300}, {360, 60}, 36.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  // Pairs a caption and its value label with the member that will hold the value, so one loop
  // builds the three rows. The rows are 70 units apart: 190, 120, 50.
  const struct {
    const char* caption;
    const char* name;
    LanguageID label;
    float y;
    engine::Ref<engine::Text> PopupRebirth::*field;
  } rates[] = {
      {"HpCaption", "HpRate", LanguageID::STAT_HEALTH, 190, &PopupRebirth::textHpRate},
      {"AtkCaption", "AtkRate", LanguageID::STAT_ATTACK, 120, &PopupRebirth::textAtkRate},
      {"CriticalCaption", "CriticalRate", LanguageID::STAT_CRIT_RATE, 50, &PopupRebirth::textCriticalRate},
  };
  for (const auto& rate : rates) {
    PopupStyle::SetText(PopupStyle::CreateLabel(panel, rate.caption, {-100, rate.y}, {300, 56}, 30.0f,
                                                PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft),
                        rate.label);
    popup->*rate.field = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
        panel, rate.name, {170, rate.y}, {200, 56}, 30.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleRight));
  }
  PopupStyle::CreateIcon(panel, "AddBookIcon", "book", {-200, -70}, {56, 56});
  popup->textAddBookAmount = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "AddBookAmount", {40, -70}, {360, 56}, 32.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft));
  // The click handlers capture a Ref and test it before use, so a click does nothing once Get
  // returns null. A captured raw pointer could not be tested that way.
  engine::Ref<PopupRebirth> self(popup);
  engine::Button* levelUp =
      PopupStyle::CreateButton(panel, "KnightsLevelUp", {-140, -220}, {260, 110}, PopupStyle::ButtonKind::Neutral);
  PopupStyle::SetText(PopupStyle::ButtonLabel(levelUp), LanguageID::COMMON_LEVEL_UP_CHAR);
  PopupStyle::ButtonLabel(levelUp)->fontSize = 26.0f;
  // The caption moves up by 18 and shrinks to 26 to leave room for the cost line, which is centred
  // 26 below the middle of the same button.
  engine::RectTransform::Of(PopupStyle::ButtonLabel(levelUp)->GetNode())->anchoredPosition = {0, 18};
  popup->textLevelUpBookCost = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      levelUp->GetNode(), "LevelUpBookCost", {0, -26}, {240, 40}, 24.0f, PopupStyle::kBodyText,
      engine::TextAnchor::MiddleCenter));
  levelUp->onClick.Add([self] {
    if (PopupRebirth* p = self.Get()) p->OnClickKnightsLevelUp();
  });
  engine::Button* rebirth =
      PopupStyle::CreateButton(panel, "Rebirth", {140, -220}, {260, 110}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(rebirth), LanguageID::COMMON_START);
  rebirth->onClick.Add([self] {
    if (PopupRebirth* p = self.Get()) p->OnClickRebirth();
  });
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -350}, {280, 86}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupRebirth* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

// The base class remaps its own references first, then the label references are passed through the
// map, so that a cloned popup writes to its own labels and not to those of the source. A new label
// member must be added to this list.
void PopupRebirth::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto* ref : {&textUserBook, &textHpRate, &textAtkRate, &textCriticalRate, &textKnightsLevel,
                    &textAddBookAmount, &textLevelUpBookCost}) {
    map.Remap(*ref);
  }
}

// InitData runs on each showing because stage, books and level may have changed since the last
// one.
void PopupRebirth::Show() {
  PopupBase::Show();
  InitData();
}

int32_t PopupRebirth::GetBookCount() {
  const UserData* user = DataManager::User();
  // Bounded so the sum fits: a stage past 65 535 counts as that.
  const int64_t stage = user ? std::clamp<int64_t>(user->stage, 1, 65'535) : 1;
  // Closed form of the sum: stage 5 gives 4 * 5 / 2 = 10, which is 1 + 2 + 3 + 4. Stage 1, or no
  // user, gives 0. The product is taken in 64 bits, since at stage 65535 it is 4294770690 before
  // halving; the result 2147385345 fits an int32_t.
  return static_cast<int32_t>((stage - 1) * stage / 2);
}

void PopupRebirth::InitData() {
  const UserData* user = DataManager::User();
  if (!user) return;
  const int32_t level = user->knightsLevel;
  PopupStyle::SetText(textUserBook.Get(), Util::GetConvertUnit(user->book));
  // Level 1 is the base without a bonus, so the steps count from it: level 4 has 3 steps, and a
  // rate of 0.05 would read as 15 percent.
  const float steps = static_cast<float>(level) - 1.0f;
  const std::pair<engine::Ref<engine::Text>*, float> rates[] = {
      {&textHpRate, DataManager::REBIRTH_HP_RATE},
      {&textAtkRate, DataManager::REBIRTH_ATK_RATE},
      {&textCriticalRate, DataManager::REBIRTH_CRITICAL_RATE},
  };
  for (const auto& [label, rate] : rates) {
    engine::Text* text = label->Get();
    if (!text) continue;
    // At level 1 the values are hidden rather than shown as zero; their captions stay visible.
    text->GetNode()->SetActive(level > 1);
    PopupStyle::SetText(text, base::Format("+{0}%", rate * steps * 100.0f));
  }
  PopupStyle::SetText(textAddBookAmount.Get(), base::Format("+{0}", GetBookCount()));
  // The cost grows linearly with the level: at level 3 it is three times the constant. The cast
  // makes the multiplication 64-bit, so a high level cannot overflow an int32_t.
  PopupStyle::SetText(textLevelUpBookCost.Get(),
                      base::Format("-{0}", static_cast<int64_t>(DataManager::REBIRTH_LEVEL_UP_COST) * level));
}
