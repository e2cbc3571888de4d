/*
 * Shows one hero in detail and carries out the three upgrades paid with stones: promotion, skill
 * level and possession level. Build creates the hidden panel, SetKnight binds it to a hero id,
 * InitData sets the pictures, and RefreshData draws the numbers and stores the costs and flags the
 * buttons use. Each upgrade passes ActionHero, refreshes those stored values, checks them, pays,
 * changes the record, redraws, and then tells the lobby, the missions and the tab. The record is
 * found again by id each time, so no pointer to it is kept.
 */
#include "screen/knights/LobbyKnightInfo.h"

#include <string>

#include "data/DataManager.h"
#include "data/ImageManager.h"
#include "data/MissionManager.h"
#include "data/NumberConst.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/HeroStarMetaData.h"
#include "data/spec/OwnMetaData.h"
#include "data/spec/SkillMetaData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/LobbyCard.h"
#include "screen/lobby/LobbyTabKnightsContent.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Color;
using engine::Node;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr Color kBlock = Color::FromRgba(0x161B27FF);
constexpr Color kUpFace = Color::FromRgba(0x2E6B3AFF);

// A button with a title over a stone-cost line; returns the cost label.
engine::Text* CostButton(Node* parent, const std::string& name, Vector2 position, Vector2 size, LanguageID title,
                         engine::Button*& button) {
  // The button goes out through the reference parameter because the return value is the cost
  // label. Its built-in caption is left empty, since the title and cost are separate labels placed
  // by fractions of the height: at 80 high, the title sits 16 above the centre and the cost 17.6
  // below.
  button = ScreenKit::Button(parent, name, position, size, kUpFace, "", LanguageID{});
  Node* node = button->GetNode();
  ScreenKit::SetText(ScreenKit::Label(node, "Title", {0, size.y * 0.2f}, {size.x - 10, 34}, 24, ScreenKit::kGold),
                     title);
  ScreenKit::Icon(node, "Stone", "ui", "icon_stone", {-size.x * 0.5f + 30, -size.y * 0.22f}, {28, 28});
  return ScreenKit::Label(node, "Cost", {14, -size.y * 0.22f}, {size.x - 50, 30}, 22);
}

// A cover over a button that shows it cannot be used now; it lets the taps through, since the
// action tells the player why.
Node* Dimmed(Node* button) {
  Node* cover = ScreenKit::Cover(button, "Dimmed", Color::FromRgba(0x000000A0));
  cover->GetComponent<engine::Image>()->raycastTarget = false;
  return cover;
}

// A bright plate as large as `size`, hidden until PlayEffect flashes it.
Node* FlashOver(Node* parent, Vector2 size) {
  engine::Image* fx = ScreenKit::Plate(parent, "Effect", {}, size, Color::FromRgba(0xFFF3B0FF));
  fx->GetNode()->SetActive(false);
  return fx->GetNode();
}

// Carries the parts of one block from BuildBlock to Build, which copies them into the panel's own
// fields. This lets the skill and possession blocks share one builder.
struct Block {
  Ref<engine::Image> icon;
  Ref<engine::Text> name, desc, current, next, cost;
  Ref<Node> button, dimmed, guide, effect;
};

// The skill or possession block: picture, name and level, description, current and next value,
// the level-up button.
Block BuildBlock(Node* panel, const std::string& name, float y) {
  Block block;
  Node* root = ScreenKit::Rect(panel, name, {0, y}, {690, 200});
  root->AddComponent<engine::Image>()->color = kBlock;
  // The block's name also picks the picture: "Skill" gets the skill icon, any other name the
  // possession icon. RefreshData leaves the picture alone; InitData replaces it with the hero's
  // own.
  engine::Image* icon = ScreenKit::Icon(root, "Icon", "ui", name == "Skill" ? "icon_skill" : "icon_own", {-280, 20},
                                        {104, 104});
  block.icon = Ref<engine::Image>(icon);
  block.effect = Ref<Node>(FlashOver(icon->GetNode(), {112, 112}));
  block.name = Ref<engine::Text>(
      ScreenKit::Label(root, "Name", {-15, 70}, {390, 36}, 26, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  engine::Text* desc = ScreenKit::Label(root, "Desc", {-15, 8}, {390, 88}, 19, ScreenKit::kText,
                                        engine::TextAnchor::UpperLeft);
  // The description can run over several lines, so it wraps inside its box and is aligned to the
  // top left.
  desc->wrap = true;
  engine::RectTransform::Of(desc->GetNode())->anchoredPosition = {-15, 6};
  block.desc = Ref<engine::Text>(desc);
  block.current = Ref<engine::Text>(
      ScreenKit::Label(root, "Current", {-110, -68}, {200, 34}, 22, ScreenKit::kText, engine::TextAnchor::MiddleRight));
  ScreenKit::Label(root, "Arrow", {0, -68}, {40, 34}, 22, ScreenKit::kGold)->text = ">";
  block.next = Ref<engine::Text>(ScreenKit::Label(root, "Next", {110, -68}, {200, 34}, 22,
                                                  Color::FromRgba(0x8BE08BFF), engine::TextAnchor::MiddleLeft));
  engine::Button* up = nullptr;
  // CostButton fills `up`, so the lines that hang the cover and the pointer on the button must
  // come after it.
  block.cost = Ref<engine::Text>(CostButton(root, "Up", {262, -10}, {150, 120}, LanguageID::COMMON_LEVEL_UP, up));
  block.button = Ref<Node>(up->GetNode());
  block.dimmed = Ref<Node>(Dimmed(up->GetNode()));
  block.guide = Ref<Node>(ScreenKit::GuideArrow(up->GetNode(), "Guide"));
  return block;
}

void PlayEffect(const Ref<Node>& fx) { ScreenKit::PlayFlash(fx.Get()); }

}  // namespace

LobbyKnightInfo* LobbyKnightInfo::Build(Node* tab) {
  Node* root = engine::UiBuilder::CreateRect(tab, "HeroInfo", {0, 0}, {1, 1}, {0, -40}, {-8, -88});
  root->AddComponent<engine::Image>()->color = ScreenKit::kPlateSolid;
  auto* info = root->AddComponent<LobbyKnightInfo>();
  engine::Button* close =
      ScreenKit::Button(root, "Close", {}, {64, 64}, Color::FromRgba(0x3A4A6AFF), "icon_back", LanguageID{});
  auto* closeRt = engine::RectTransform::Of(close->GetNode());
  // Both anchors at the top right corner keep the button there at any panel size; the negative
  // offsets move it inwards.
  closeRt->anchorMin = closeRt->anchorMax = {1, 1};
  closeRt->anchoredPosition = {-44, -42};
  close->onClick.Add([info] { info->OnClickClose(); });

  // Head: the card, the name and rates, the promote button.
  Node* head = ScreenKit::Rect(root, "Head", {0, 223}, {700, 246});
  LobbyCard* card = LobbyCard::Build(head, "Card", {-250, -1}, {160, 200});
  info->card = Ref<LobbyCard>(card);
  info->psEvolustionEffect = Ref<Node>(FlashOver(card->GetNode(), {172, 212}));
  auto label = [&](const char* n, Vector2 at, float fontSize, Color colour) {
    return Ref<engine::Text>(
        ScreenKit::Label(head, n, at, {380, 40}, fontSize, colour, engine::TextAnchor::MiddleLeft));
  };
  info->textName = label("Name", {45, 77}, 32, ScreenKit::kGold);
  info->textAtk = label("Atk", {45, 35}, 24, ScreenKit::kText);
  info->textAtkSpd = label("AtkSpd", {45, 1}, 24, ScreenKit::kText);
  ScreenKit::Icon(head, "AtkIcon", "ui", "icon_attack", {-165, 35}, {28, 28});
  ScreenKit::Icon(head, "AtkSpdIcon", "ui", "icon_speed", {-165, 1}, {28, 28});
  engine::Button* promote = nullptr;
  // Sets `promote` as well as the label; the handler, the cover, the dot and the pointer below all
  // need it.
  info->textTranscendenceCost =
      Ref<engine::Text>(CostButton(root, "Promote", {90, 150}, {300, 80}, LanguageID::COMMON_PROMOTION, promote));
  promote->onClick.Add([info] { info->OnClickEvolution(); });
  info->goDimmedTranscendence = Ref<Node>(Dimmed(promote->GetNode()));
  info->goTranscentRedDot = Ref<Node>(ScreenKit::RedDot(promote->GetNode(), "RedDot"));
  info->goGuideStarUp = Ref<Node>(ScreenKit::GuideArrow(promote->GetNode(), "Guide"));

  // Each block is 200 high and centred on its y: this one spans -115 to 85 and the possession
  // block -330 to -130, which leaves a gap of 15.
  Block skill = BuildBlock(root, "Skill", -15);
  info->imageSkill = skill.icon;
  info->textSkillName = skill.name;
  info->textSkillDesc = skill.desc;
  info->textSkillCurrentStat = skill.current;
  info->textSkillNextStat = skill.next;
  info->textSkillCost = skill.cost;
  info->goSkillUpButton = skill.button;
  info->goDimmedSkill = skill.dimmed;
  info->goGuideSkillUp = skill.guide;
  info->psSkillUpEffect = skill.effect;
  skill.button->GetComponent<engine::Button>()->onClick.Add([info] { info->OnClickSkillUp(); });

  Block own = BuildBlock(root, "Own", -230);
  info->imagePossessive = own.icon;
  info->textPossessiveName = own.name;
  info->textPossessiveDesc = own.desc;
  info->textPossessiveCurrentStat = own.current;
  info->textPossessiveNextStat = own.next;
  info->textPossessiveCost = own.cost;
  info->goOwnUpButton = own.button;
  info->goDimmedOwn = own.dimmed;
  info->goGuideOwnUp = own.guide;
  info->psOwnUpEffect = own.effect;
  own.button->GetComponent<engine::Button>()->onClick.Add([info] { info->OnClickPossessionUp(); });

  // The panel starts closed. SetKnight fills it but does not activate it, so whoever opens it has
  // to do both.
  root->SetActive(false);
  return info;
}

// The price of going up from `level`: 100 at level 1, then one HERO_UPGRADE_COST_MULTIPLE more per
// level, so level 3 costs twice the multiple plus 100. The level is widened to 64 bits before the
// arithmetic, so a high level does not overflow. Skill and possession levels share this price.
int64_t LobbyKnightInfo::LevelUpCost(int32_t level) {
  return (int64_t{level} - 1) * NumberConst::HERO_UPGRADE_COST_MULTIPLE + 100;
}

// The single test for whether a promotion would succeed now, shared by this panel's cover and dot
// and by the list row's red dot. It needs a star below the maximum, a cost row for the present
// star, enough cards and enough stones. With 20 cards needed and 20 held, a cost of 500 still
// fails at 499 stones. A negative need is refused as well, since any card count would pass it.
bool LobbyKnightInfo::CanPromote(const HeroData& hero) {
  if (hero.IsMaxEvolution()) return false;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const HeroStarMetaData* row = spec ? spec->GetHeroStarMetaData(hero.star) : nullptr;
  const int32_t need = hero.GetNeedExp();
  return row != nullptr && need >= 0 && hero.exp >= need && DataManager::Stone() >= row->cost;
}

HeroData* LobbyKnightInfo::Data() const {
  DataManager* dm = DataManager::Instance();
  return dm && heroID >= 0 ? dm->GetHeroData(heroID) : nullptr;
}

// A null hero sets the id to -1; InitData then returns at once, so the last drawing stays but the
// buttons find no hero to act on.
void LobbyKnightInfo::SetKnight(LobbyTabKnightsContent* _parent, const HeroData* heroData) {
  parent = Ref<LobbyTabKnightsContent>(_parent);
  heroID = heroData ? heroData->id : -1;
  InitData();
}

void LobbyKnightInfo::InitData() {
  const HeroData* hero = Data();
  if (hero == nullptr) return;
  // The pictures depend on which hero is shown, not on its levels, so they are set here once and
  // RefreshData can run after each upgrade without touching them.
  if (const ImageManager* images = ImageManager::Instance()) {
    if (engine::Image* image = imageSkill.Get()) image->sprite = images->GetHeroSkillProfile(hero->id);
    // A hero may lack a possession row; the picture is then left as it was.
    if (engine::Image* image = imagePossessive.Get(); image && hero->OwnMetaData()) {
      image->sprite = images->GetHeroOwnProfile(hero->OwnMetaData()->id);
    }
  }
  RefreshData();
}

// Redraws everything that an upgrade or a change in stones can alter, and stores
// transcendenceCost, skillCost, ownCost, canExp, canSkill and canOwn. The click handlers call it
// before reading those fields, so it must keep setting them all.
void LobbyKnightInfo::RefreshData() {
  const HeroData* hero = Data();
  if (hero == nullptr) return;
  const HeroMetaData* row = hero->MetaData();
  if (LobbyCard* c = card.Get()) c->Show(hero, false);
  ScreenKit::SetText(textAtk.Get(), Util::GetPercentText(hero->AtkRate()));
  ScreenKit::SetText(textAtkSpd.Get(), Util::GetPercentText(row ? row->atkSpd : 0.0f));
  ScreenKit::SetActive(goGuideStarUp.Get(),
                       DataManager::IsGuideMission(GuideMissionType::PROMOTE_HERO, true) && hero->star == 1);
  // One mission lights both pointers, because LevelUp reports UP_SKILL for a possession level as
  // well as for a skill level.
  const bool guideSkill = DataManager::IsGuideMission(GuideMissionType::UP_SKILL, true);
  ScreenKit::SetActive(goGuideSkillUp.Get(), guideSkill);
  ScreenKit::SetActive(goGuideOwnUp.Get(), guideSkill);
  ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
  const SkillMetaData* skill = hero->SkillMetaData();
  const OwnMetaData* own = hero->OwnMetaData();
  ScreenKit::SetText(textSkillName.Get(),
                     (skill ? skill->GetName() : std::string()) + " Lv." + std::to_string(hero->skillLevel));
  ScreenKit::SetText(textPossessiveName.Get(),
                     (own ? own->GetName() : std::string()) + " Lv." + std::to_string(hero->ownLevel));

  // What the next levels would give, also at the cap.
  HeroData preview;
  // A scratch record that never enters the player's data. It gets the id and both levels plus one,
  // and UpdateSpecData has to run after these are set and before the stat texts are read. At skill
  // level 4 and possession level 2 it describes levels 5 and 3.
  preview.id = hero->id;
  preview.ownLevel = hero->ownLevel + 1;
  preview.skillLevel = hero->skillLevel + 1;
  preview.UpdateSpecData();
  ScreenKit::SetText(textSkillDesc.Get(), hero->SkillDescText());
  ScreenKit::SetText(textSkillCurrentStat.Get(), hero->GetSkillStatText());
  ScreenKit::SetText(textSkillNextStat.Get(), preview.GetSkillStatText());
  ScreenKit::SetText(textPossessiveDesc.Get(), hero->OwnDescText());
  ScreenKit::SetText(textPossessiveCurrentStat.Get(), hero->GetOwnStatText());
  ScreenKit::SetText(textPossessiveNextStat.Get(), preview.GetOwnStatText());

  const SpecDataManager* spec = SpecDataManager::Instance();
  const HeroStarMetaData* starRow = spec ? spec->GetHeroStarMetaData(hero->star) : nullptr;
  transcendenceCost = starRow ? starRow->cost : 0;
  skillCost = LevelUpCost(hero->skillLevel);
  ownCost = LevelUpCost(hero->ownLevel);
  ScreenKit::SetText(textTranscendenceCost.Get(), Util::GetThousandCommaText(transcendenceCost));
  ScreenKit::SetText(textSkillCost.Get(), Util::GetThousandCommaText(skillCost));
  ScreenKit::SetText(textPossessiveCost.Get(), Util::GetThousandCommaText(ownCost));

  const int32_t need = hero->GetNeedExp();
  // Kept apart from CanPromote, which gives one answer for all conditions: OnClickEvolution needs
  // to know whether it is the cards that fall short, to choose the right message.
  canExp = need >= 0 && hero->exp >= need;
  canSkill = hero->CanSkillUpgrade();
  canOwn = hero->CanOwnUpgrade();
  const int64_t stone = DataManager::Stone();
  const bool canPromote = CanPromote(*hero);
  ScreenKit::SetActive(goDimmedTranscendence.Get(), !canPromote);
  ScreenKit::SetActive(goTranscentRedDot.Get(), canPromote);
  // Dimmed when either the level cap or the price stands in the way; with a cost of 300, exactly
  // 300 stones is enough. The cover is a hint, and LevelUp makes its own checks.
  ScreenKit::SetActive(goDimmedSkill.Get(), !(canSkill && stone >= skillCost));
  ScreenKit::SetActive(goDimmedOwn.Get(), !(canOwn && stone >= ownCost));
  const UserData* user = DataManager::User();
  // The level-up buttons appear once the guide has moved past mission 10008: at 10008 they are
  // hidden, at 10009 shown. Without a user or a current guide mission they stay hidden.
  const bool levelUps = user && user->guideMission && user->guideMission->id > 10008;
  ScreenKit::SetActive(goSkillUpButton.Get(), levelUps);
  ScreenKit::SetActive(goOwnUpButton.Get(), levelUps);
}

// The common gate of the upgrade buttons. A locked tab gives a toast and null; an unlocked one
// gives the record, which can still be null, so callers test the result.
HeroData* LobbyKnightInfo::ActionHero() const {
  if (!LobbyTabKnightsContent::IsUnlocked()) {
    ToastPop::Show(LanguageID::MSG_GUIDE_MISSION_FIRST);
    return nullptr;
  }
  return Data();
}

void LobbyKnightInfo::OnClickEvolution() {
  HeroData* hero = ActionHero();
  DataManager* dm = DataManager::Instance();
  if (hero == nullptr || dm == nullptr) return;
  // Stones, cards or levels may have changed since the panel was drawn, so the stored cost and
  // flags are renewed before they decide anything.
  RefreshData();
  if (hero->IsMaxEvolution()) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  if (!canExp) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_CARD);
    return;
  }
  // UseStone both tests and pays, so it comes after the other refusals: a player at the top star
  // or short of cards loses no stones. From here on the promotion goes through.
  if (!dm->UseStone(transcendenceCost)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_STONE);
    return;
  }
  PlayEffect(psEvolustionEffect);
  // Taken before the star rises, because the need belongs to the present star. Surplus cards are
  // kept: 25 held with 20 needed leaves 5.
  hero->exp -= hero->GetNeedExp();
  hero->star += 1;
  // Brings the data derived from the star up to date before the panel is redrawn from it.
  hero->UpdateSpecData();
  RefreshData();
  // The stones shown at the top have just been spent; the lobby below also redraws, since its red
  // dots depend on stones and cards.
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->Refresh();
    lobby->UpdateRedDot();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_promoted, false);
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(QuestID::PROMOTE_HERO, 1, false, true);
  if (MissionManager* missions = MissionManager::Instance()) {
    // One promotion counts towards two kinds of guide mission, so both are reported.
    missions->ReportMission(GuideMissionType::PROMOTE_HERO, 1);
    missions->ReportMission(GuideMissionType::REACH_PROMOTE_HERO, 1);
  }
  // Marks the change for saving through the tab; nothing is saved in this method.
  if (LobbyTabKnightsContent* tab = parent.Get()) tab->SetNeedSave();
}

void LobbyKnightInfo::OnClickSkillUp() {
  LevelUp(&LobbyKnightInfo::canSkill, &LobbyKnightInfo::skillCost, psSkillUpEffect, &HeroData::skillLevel, true);
}

void LobbyKnightInfo::OnClickPossessionUp() {
  // The possession line leaves the lobby's red dots alone.
  LevelUp(&LobbyKnightInfo::canOwn, &LobbyKnightInfo::ownCost, psOwnUpEffect, &HeroData::ownLevel, false);
}

// The shared path of the skill and possession upgrades. The flag and the cost come as member
// pointers, not values, because RefreshData below recalculates them: values read by the caller
// would be those of the last drawing. `level` names the field of the hero that goes up by one.
void LobbyKnightInfo::LevelUp(bool LobbyKnightInfo::*can, int64_t LobbyKnightInfo::*cost, const Ref<Node>& effect,
                              int32_t HeroData::*level, bool updateRedDot) {
  HeroData* hero = ActionHero();
  DataManager* dm = DataManager::Instance();
  if (hero == nullptr || dm == nullptr) return;
  RefreshData();
  // The level cap is tested before the payment, so a refused upgrade costs nothing.
  if (!(this->*can)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_STAR);
    return;
  }
  if (!dm->UseStone(this->*cost)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_STONE);
    return;
  }
  PlayEffect(effect);
  // Raised after the stones are paid and before the derived data is updated, so the redraw shows
  // the new level, its price and the preview of the one after it.
  hero->*level += 1;
  hero->UpdateSpecData();
  RefreshData();
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  // The stones at the top are refreshed for both upgrades, the red dots just when the caller asks
  // for it.
  if (LobbyUI* lobby = LobbyUI::Instance(); lobby && updateRedDot) lobby->UpdateRedDot();
  MissionManager* missions = MissionManager::Instance();
  if (missions) missions->ReportMission(GuideMissionType::UP_SKILL, 1);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_promoted, false);
  // Reported for both kinds of level, like UP_SKILL above.
  if (missions) missions->ReportMission(GuideMissionType::REACH_UP_SKILL, 1);
  if (LobbyTabKnightsContent* tab = parent.Get()) tab->SetNeedSave();
}

void LobbyKnightInfo::OnClickClose() {
  GetNode()->SetActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // Redraws the tab behind the panel, whose rows may still show the hero as it was before the
  // upgrades.
  if (LobbyTabKnightsContent* tab = parent.Get()) tab->Refresh();
}

// After the panel is cloned, its references are passed through the map so that they can lead to
// the copy's parts. A new Ref field has to be added here too, or the copy would keep pointing at
// the source's part.
void LobbyKnightInfo::RemapRefs(const engine::CloneMap& map) {
  for (Ref<engine::Text>* r :
       {&textName, &textAtk, &textAtkSpd, &textSkillCost, &textPossessiveCost, &textTranscendenceCost, &textSkillName,
        &textSkillDesc, &textSkillCurrentStat, &textSkillNextStat, &textPossessiveName, &textPossessiveDesc,
        &textPossessiveCurrentStat, &textPossessiveNextStat}) {
    map.Remap(*r);
  }
  map.Remap(card);
  map.Remap(imageSkill);
  map.Remap(imagePossessive);
  for (Ref<Node>* r : {&goSkillUpButton, &goOwnUpButton, &goDimmedTranscendence, &goDimmedSkill, &goDimmedOwn,
                       &goGuideStarUp, &goGuideSkillUp, &goGuideOwnUp, &goTranscentRedDot, &psEvolustionEffect,
                       &psSkillUpEffect, &psOwnUpEffect}) {
    map.Remap(*r);
  }
  map.Remap(parent);
}
