/*
 * Builds an equipment card, draws an equipment record on it and opens the info popup on a tap.
 * Build creates the parts, Awake binds the tap, Show stores a record and draws it, and UpdateData
 * draws the stored record again. Draw combines the record with its table row and the user's
 * equipped ids, and asks IsGuide whether the arrow should point here. For a reward card,
 * SetRewardType must follow Show, because Show clears the reward flag and Draw sets the cover and
 * the equipped symbol anew.
 */
#include "screen/cards/EquipCard.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/GuideMissionType.h"
#include "data/ImageManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "engine/Button.h"
#include "engine/UiBuilder.h"
#include "popups/PopupEquipInfo.h"
#include "popups/PopupManager.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"

using engine::Node;
using engine::Vector2;

EquipCard* EquipCard::Build(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  Node* root = ScreenKit::Rect(parent, name, position, size);
  auto* card = root->AddComponent<EquipCard>();
  root->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
  root->AddComponent<engine::Button>();
  // The background is inset by 3 on each side, so the root's image remains visible as a rim, which
  // Draw colours by rarity.
  Node* bg = engine::UiBuilder::CreateRect(root, "GradeBg", {0, 0}, {1, 1}, {}, {-6, -6});
  auto* bgImage = bg->AddComponent<engine::Image>();
  bgImage->raycastTarget = false;
  bgImage->color = ScreenKit::kPlateSolid;
  card->imageGradeBg = engine::Ref<engine::Image>(bgImage);
  card->imageIcon = engine::Ref<engine::Image>(
      ScreenKit::Icon(root, "Icon", "equip", "equip", {0, 4}, {size.x * 0.62f, size.x * 0.62f}));
  card->textGrade = engine::Ref<engine::Text>(ScreenKit::Label(root, "Grade", {0, size.y * 0.5f - 12}, {size.x - 6, 20},
                                                               15, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  card->textLevel = engine::Ref<engine::Text>(ScreenKit::Label(root, "Level", {0, size.y * 0.5f - 12}, {size.x - 8, 20},
                                                               15, ScreenKit::kGold, engine::TextAnchor::MiddleRight));
  engine::Image* gauge = ScreenKit::Gauge(root, "Gauge", {0, -size.y * 0.5f + 12}, {size.x - 12, 16},
                                          engine::Color::FromRgba(0x66BB6AFF));
  card->imageGauge = engine::Ref<engine::Image>(gauge);
  card->textAmount = engine::Ref<engine::Text>(ScreenKit::Label(gauge->GetNode()->GetParent(), "Amount", {}, {size.x, 16}, 13));
  Node* dim = ScreenKit::Fill(root, "Dimmed");
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->color = ScreenKit::kCover;
  dimImage->raycastTarget = false;
  card->goDimmed = engine::Ref<Node>(dim);
  // The tier and level stay readable over the picture and over the cover of an item not owned.
  for (engine::Text* label : {card->textGrade.Get(), card->textLevel.Get()}) {
    label->outlineColor = engine::Color::FromRgba(0x000000E0);
    label->outlineWidth = 1.5f;
    // Moves the label behind "Dimmed" in sibling order, and so in front of it on screen.
    label->GetNode()->SetAsLastSibling();
  }
  card->goEquipSymbol = engine::Ref<Node>(
      ScreenKit::Plate(root, "EquipSymbol", {-size.x * 0.5f + 12, -size.y * 0.5f + 30}, {16, 16},
                       engine::Color::FromRgba(0x66BB6AFF))
          ->GetNode());
  card->goGuide = engine::Ref<Node>(ScreenKit::GuideArrow(root, "Guide"));
  // Entry 0 is the colour of rarity 1, so the five entries cover rarities 1 to 5.
  card->listGradeColor = {engine::Color::FromRgba(0xD0D0D0FF), engine::Color::FromRgba(0x7EC8F7FF),
                          engine::Color::FromRgba(0xC58AF0FF), engine::Color::FromRgba(0xF3C65EFF),
                          engine::Color::FromRgba(0xF07A7AFF)};
  return card;
}

void EquipCard::Awake() {
  // Bound here, not when built: a card copied from a template must answer for itself.
  if (auto* button = GetNode()->GetComponent<engine::Button>()) {
    // Clearing first leaves this card's handler as the only one, so a tap opens the popup once.
    button->onClick.RemoveAll();
    button->onClick.Add([this] { OnClickCard(); });
  }
}

void EquipCard::Show(const EquipData& _data) {
  data = _data;
  isReward = false;
  Draw();
}

// Redraws the record from the last Show, for instance after the equipped item changed; before the
// first Show it does nothing.
void EquipCard::UpdateData() {
  if (data) Draw();
}

// Needs a stored record, which Show sets and UpdateData checks for. A record without a table row
// hides the whole card, since type, rarity and merge count all come from that row.
void EquipCard::Draw() {
  const EquipMetaData* row = data->MetaData();
  if (row == nullptr) {
    base::Log::Warning("EquipCard: equipment " + std::to_string(data->id) + " has no row; the card is hidden");
    GetNode()->SetActive(false);
    return;
  }
  // The shown grade runs against the stored one: grade 1 is shown as 4, and grade 4 as 1.
  ScreenKit::SetText(textGrade.Get(), base::Format(ScreenKit::Text(LanguageID::EQUIP_GRADE), 5 - row->grade));
  // Level 3 reads "+3"; level 0 and the -1 of an item not owned show nothing.
  if (textLevel) textLevel->text = data->lv > 0 ? "+" + std::to_string(data->lv) : std::string();
  if (textAmount) textAmount->text = std::to_string(data->count) + "/" + base::Format("{0}", row->merge);
  const ImageManager* images = ImageManager::Instance();
  if (engine::Image* icon = imageIcon.Get(); icon && images) {
    switch (row->type) {
      case eEquipType::WEAPON: icon->sprite = images->GetEquipWeaponIcon(data->id); break;
      case eEquipType::RING: icon->sprite = images->GetEquipRingIcon(data->id); break;
      case eEquipType::GLOVE: icon->sprite = images->GetEquipGloveIcon(data->id); break;
      case eEquipType::SHOE: icon->sprite = images->GetEquipShoesIcon(data->id); break;
      case eEquipType::BELT: icon->sprite = images->GetEquipBeltIcon(data->id); break;
      default: break;
    }
  }
  if (engine::Image* bg = imageGradeBg.Get(); bg && images) bg->sprite = images->GetGradeBg(row->rarity);
  if (engine::Image* gauge = imageGauge.Get()) {
    // With a merge count of 5, three copies fill 0.6 of the gauge and seven are capped at 1. A
    // merge count of 0 or less shows a full gauge and avoids dividing by zero.
    const float rate = row->merge > 0 ? static_cast<float>(data->count) / row->merge : 1.0f;
    gauge->SetFillAmount(std::min(rate, 1.0f));
  }
  ScreenKit::SetActive(goDimmed.Get(), data->lv == -1);
  // Rarity counts from 1 and the list from 0; a rarity outside the list leaves the rim's colour as
  // it was.
  if (row->rarity >= 1 && static_cast<size_t>(row->rarity) <= listGradeColor.size()) {
    if (auto* own = GetNode()->GetComponent<engine::Image>()) own->color = listGradeColor[row->rarity - 1];
  }
  ScreenKit::SetActive(goGuide.Get(), data->lv >= 0 && IsGuide());
  bool equipped = false;
  // The id is compared with the user's slot for the item's own type; with no user loaded the
  // symbol stays off.
  if (const UserData* user = DataManager::User()) {
    switch (row->type) {
      case eEquipType::WEAPON: equipped = user->weapon == data->id; break;
      case eEquipType::RING: equipped = user->ring == data->id; break;
      case eEquipType::GLOVE: equipped = user->glove == data->id; break;
      case eEquipType::SHOE: equipped = user->shoe == data->id; break;
      case eEquipType::BELT: equipped = user->belt == data->id; break;
      default: break;
    }
  }
  ScreenKit::SetActive(goEquipSymbol.Get(), equipped);
}

// Tells whether the current guide mission can be served by this card. It relies on Draw having
// found the table row, which is used here without another check.
bool EquipCard::IsGuide() const {
  if (!InGameUI::IsGuiding()) return false;
  const UserData* user = DataManager::User();
  if (user == nullptr || !user->guideMission || user->guideMission->MetaData() == nullptr) return false;
  const EquipMetaData* row = data->MetaData();
  switch (user->guideMission->MetaData()->type) {
    // Level 1 with five copies qualifies; with four it does not.
    case GuideMissionType::MERGE_WEAPON: return data->lv >= 1 && data->count > 4;
    case GuideMissionType::UP_EQUIPMENT: return data->lv == 0;
    // Points at weapons and rings other than the one in the slot: with weapon 7 equipped, weapon 8
    // gets the arrow and 7 does not.
    case GuideMissionType::EQUIP_WEAPON:
      return (row->type == eEquipType::WEAPON && data->id != user->weapon) ||
             (row->type == eEquipType::RING && data->id != user->ring);
    default: return false;
  }
}

// Turns taps off and removes the cover and the equipped symbol, so a reward looks the same whether
// or not the player owns the item. A later Show does not turn taps on again.
void EquipCard::SetRewardType() {
  isClick = false;
  isReward = true;
  ScreenKit::SetActive(goDimmed.Get(), false);
  ScreenKit::SetActive(goEquipSymbol.Get(), false);
}

void EquipCard::OnClickCard() {
  if (!isClick) return;
  // The popup is opened first and then looked up to receive the record, so it gets its data only
  // after it is shown.
  PopupManager::Show(ePopupType::EquipInfo);
  if (PopupEquipInfo* popup = PopupManager::GetPopup<PopupEquipInfo>(); popup && data) popup->SetData(*data);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // The arrow goes away on the tap; the next Draw brings it back if the mission still points here.
  ScreenKit::SetActive(goGuide.Get(), false);
}

// In a copied card the references have to lead to the copy's own parts, or drawing it would change
// the template. A new reference member needs its line here too.
void EquipCard::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textGrade);
  map.Remap(textLevel);
  map.Remap(textAmount);
  map.Remap(imageIcon);
  map.Remap(imageGradeBg);
  map.Remap(imageGauge);
  map.Remap(goDimmed);
  map.Remap(goEquipSymbol);
  map.Remap(goGuide);
}
