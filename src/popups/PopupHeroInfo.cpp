/*
 * Lays out a popup for one hero and fills it on demand. Build creates the nodes and keeps
 * references to those that change; SetData stores the hero's id, and InitData looks up the
 * player's record and the spec row for it and writes them into the nodes. Refresh repeats that
 * lookup for the same id. Name, health, attack and grade come from the spec row, while the star
 * count comes from the player's record.
 */
#include "popups/PopupHeroInfo.h"

#include <string>

#include "base/Format.h"
#include "data/ColorUtil.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "screen/cards/LobbyCard.h"

using engine::Node;
using engine::Ref;
using engine::Vector2;

namespace {

// A grade mark: a tinted plate with the grade's name.
Node* GradeMark(Node* panel, const char* name, eHeroGrade grade, LanguageID text) {
  // All the marks are created at this same position, so InitData must leave at most one of them
  // active.
  Node* plate = PopupStyle::CreateInset(panel, name, {150, 190}, {200, 44});
  if (auto* image = plate->GetComponent<engine::Image>()) image->color = ColorUtil::GetGradeColor(grade);
  engine::Text* label = PopupStyle::CreateLabel(plate, "Text", {}, {196, 40}, 24, PopupStyle::kBodyText,
                                                engine::TextAnchor::MiddleCenter);
  PopupStyle::SetText(label, text);
  return plate;
}

}  // namespace

PopupBase* PopupHeroInfo::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "HeroInfo", {620, 640});
  auto* popup = panel->AddComponent<PopupHeroInfo>();
  popup->InitPopup(ePopupType::HeroInfo, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_INFO_HERO);
  popup->card = Ref<LobbyCard>(LobbyCard::Build(panel, "Card", {-150, 110}, {200, 250}));
  popup->textName = Ref<engine::Text>(PopupStyle::CreateLabel(panel, "Name", {150, 130}, {260, 50}, 32,
                                                              PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter));
  // Creates an icon and the value label beside it at the same height, and returns the label so
  // that InitData can write the number. The icon node is named after the stat, as in "HpIcon" next
  // to "Hp".
  auto stat = [&](const char* name, const char* icon, float y) {
    PopupStyle::CreateIcon(panel, std::string(name) + "Icon", icon, {60, y}, {36, 36});
    return Ref<engine::Text>(PopupStyle::CreateLabel(panel, name, {170, y}, {180, 40}, 28, PopupStyle::kBodyText,
                                                     engine::TextAnchor::MiddleLeft));
  };
  popup->textHp = stat("Hp", "icon_hp", 60);
  popup->textAtk = stat("Atk", "icon_attack", 10);
  popup->goCommon = Ref<Node>(GradeMark(panel, "Common", eHeroGrade::COMMON, LanguageID::COMMON_GRADE_NORMAL));
  popup->goEpic = Ref<Node>(GradeMark(panel, "Epic", eHeroGrade::EPIC, LanguageID::COMMON_GRADE_EPIC));
  popup->goLegend = Ref<Node>(GradeMark(panel, "Legend", eHeroGrade::LEGEND, LanguageID::COMMON_GRADE_LEGENDARY));
  Node* info = PopupStyle::CreateInset(panel, "Info", {0, -110}, {560, 90});
  popup->textInfo = Ref<engine::Text>(PopupStyle::CreateLabel(info, "Text", {}, {540, 80}, 24, PopupStyle::kHintText,
                                                              engine::TextAnchor::MiddleCenter));
  popup->goInfo = Ref<Node>(info);
  // Laid out, never shown and never bound (see the header).
  engine::Button* grade =
      PopupStyle::CreateButton(panel, "Grade", {-140, -220}, {250, 90}, PopupStyle::ButtonKind::Neutral);
  PopupStyle::SetText(PopupStyle::ButtonLabel(grade), LanguageID::COMMON_PROMOTION);
  // It shares its height with the confirm button, and their centres are 140 apart at a width of
  // 250 each, so the two would overlap if this one were shown.
  grade->GetNode()->SetActive(false);
  popup->goGradeButton = Ref<Node>(grade->GetNode());
  Ref<PopupHeroInfo> self(popup);
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, -220}, {250, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  // Only the null test is needed here, because OnClickConfirm checks TakesInput itself.
  confirm->onClick.Add([self] {
    if (PopupHeroInfo* p = self.Get()) p->OnClickConfirm();
  });
  return popup;
}

// Keeps the id and not the pointer, so the record need not outlive the call. Null becomes -1, for
// which InitData returns without touching the nodes.
void PopupHeroInfo::SetData(const HeroData* _data) {
  heroID = _data ? _data->id : -1;
  InitData();
}

// Redraws from the current records; before a hero has been set the id is -1 and nothing happens.
void PopupHeroInfo::Refresh() {
  if (heroID >= 0) InitData();
}

void PopupHeroInfo::InitData() {
  DataManager* dm = DataManager::Instance();
  const HeroData* hero = dm && heroID >= 0 ? dm->GetHeroData(heroID) : nullptr;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const HeroMetaData* row = spec && heroID >= 0 ? spec->GetHeroMetaData(heroID) : nullptr;
  // Both records are needed, and the test comes before the first write, so a failed lookup never
  // leaves one hero's name beside another's numbers.
  if (hero == nullptr || row == nullptr) return;
  PopupStyle::SetText(textName.Get(), row->GetName());
  PopupStyle::SetText(textHp.Get(), Util::GetConvertUnit(row->hp));
  PopupStyle::SetText(textAtk.Get(), Util::GetConvertUnit(row->atk));
  if (LobbyCard* c = card.Get()) {
    c->Show(hero, false);
    // The grade is shown by the popup's own plates, so the card's mark is hidden after Show has
    // filled the card.
    c->HideGrade();
  }
  // Each plate is set on every draw, which also clears the one left by the previous hero. A grade
  // other than these three leaves them all hidden.
  if (Node* n = goCommon.Get()) n->SetActive(row->grade == eHeroGrade::COMMON);
  if (Node* n = goEpic.Get()) n->SetActive(row->grade == eHeroGrade::EPIC);
  if (Node* n = goLegend.Get()) n->SetActive(row->grade == eHeroGrade::LEGEND);
  // With 3 stars the hint is shown and {0} in INFO_TEXT becomes 3; with 0 or 5 the whole inset is
  // hidden and its old text stays unseen.
  const bool hint = hero->star >= 1 && hero->star <= 4;
  if (Node* n = goInfo.Get()) n->SetActive(hint);
  if (hint) PopupStyle::SetText(textInfo.Get(), base::Format(INFO_TEXT, hero->star));
}

void PopupHeroInfo::OnClickConfirm() {
  if (!TakesInput()) return;
  // The popup is hidden through the manager by its type, not by its pointer.
  PopupManager::Hide(popupType);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Redirects the stored references through the clone map, after the base class has handled its own.
// A Ref member added to the class must be added here too, or a clone would keep the reference it
// was copied with. heroID is a plain number and needs no remapping.
void PopupHeroInfo::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (Ref<engine::Text>* r : {&textName, &textHp, &textAtk, &textInfo}) map.Remap(*r);
  map.Remap(card);
  for (Ref<Node>* r : {&goCommon, &goEpic, &goLegend, &goGradeButton, &goInfo}) map.Remap(*r);
}
