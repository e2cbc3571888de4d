/*
 * Shows one hero slot of the battle deck and starts that hero's skill when tapped. Build creates
 * the nodes, Awake binds the tap, and Show fills the card for a hero, an empty slot or a locked
 * one. Show also looks up the hero's unit in the current battle and keeps it in hero; Update and
 * OnClickSkill both depend on that Ref and do nothing while it is empty. Update draws the
 * cool-down veil, and the tap handler reads the veil's visibility to decide whether the skill is
 * ready.
 */
#include "screen/hud/IGCard.h"

#include <string>

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/GuideMissionType.h"
#include "data/ImageManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/LevelExpMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Button.h"
#include "engine/SpriteLibrary.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"
#include "screen/cards/LobbyCard.h"

using engine::Node;
using engine::Ref;
using engine::Vector2;

// Child order is drawing order here: the veil covers the portrait, the lock covers both, and the
// guide arrow lies on top. The card has no slot or hero until Show is called.
IGCard* IGCard::Build(Node* parent, const std::string& name, Vector2 size) {
  Node* root = ScreenKit::Rect(parent, name, {}, size);
  auto* card = root->AddComponent<IGCard>();
  root->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
  root->AddComponent<engine::Button>();
  // Stretched over the root but 6 units smaller in each direction, so 3 units of the edge colour
  // remain as a frame on every side.
  Node* bg = engine::UiBuilder::CreateRect(root, "Bg", {0, 0}, {1, 1}, {}, {-6, -6});
  auto* bgImage = bg->AddComponent<engine::Image>();
  bgImage->color = ScreenKit::kPlateSolid;
  bgImage->raycastTarget = false;
  card->imageBg = Ref<engine::Image>(bgImage);
  auto& library = engine::SpriteLibrary::Instance();
  // The four grade backgrounds are fetched once and kept, and Show chooses among them.
  card->commonBg = library.Get("common", "cardBg_common");
  card->rareBg = library.Get("common", "cardBg_rare");
  card->epicBg = library.Get("common", "cardBg_epic");
  card->legendBg = library.Get("common", "cardBg_legend");
  card->imageProfile =
      Ref<engine::Image>(ScreenKit::Icon(root, "Profile", "profile", "profile", {0, 4}, {size.x - 14, size.x - 14}));
  Node* under = ScreenKit::Rect(root, "StarUnder5", {0, size.y * 0.5f - 12}, {size.x - 8, 16});
  card->goStarUnder5 = Ref<Node>(under);
  for (int i = 0; i < 5; ++i) {
    // The five stars are centred on the card at x -32, -16, 0, 16 and 32, with gaps of 4 between
    // them.
    engine::Image* star = ScreenKit::Plate(under, "Star" + std::to_string(i + 1),
                                           {(static_cast<float>(i) - 2.0f) * 16.0f, 0}, {12, 12}, ScreenKit::kGold);
    card->listStar.emplace_back(star->GetNode());
  }
  Node* over = ScreenKit::Rect(root, "StarOver5", {0, size.y * 0.5f - 12}, {size.x - 8, 20});
  card->goStarOver5 = Ref<Node>(over);
  card->textStar = Ref<engine::Text>(ScreenKit::Label(over, "Text", {}, {size.x - 8, 20}, 16, ScreenKit::kGold));
  over->SetActive(false);
  card->textName = Ref<engine::Text>(ScreenKit::Label(root, "Name", {0, -size.y * 0.5f + 14}, {size.x - 6, 22}, 15));
  // The cool-down veil drains from the top as the skill charges.
  Node* cool = ScreenKit::Fill(root, "CoolTime");
  card->goCoolTime = Ref<Node>(cool);
  // The veil is a separate child because two switches act here: Show turns the parent on for a
  // hero found in battle, and Update turns the veil on while the skill is cooling.
  Node* veil = ScreenKit::Fill(cool, "Veil");
  auto* veilImage = veil->AddComponent<engine::Image>();
  veilImage->color = engine::Color::FromRgba(0x000000B0);
  veilImage->type = engine::Image::Type::Filled;
  veilImage->fillMethod = engine::FillMethod::Vertical;
  veilImage->raycastTarget = false;
  card->imageCoolTime = Ref<engine::Image>(veilImage);
  card->textCoolTime = Ref<engine::Text>(ScreenKit::Label(veil, "Text", {}, {size.x, 40}, 30, engine::Color::White()));
  veil->SetActive(false);
  card->goPassive = Ref<Node>(ScreenKit::Label(root, "Passive", {0, -size.y * 0.5f + 36}, {size.x - 6, 20}, 14,
                                               ScreenKit::kGold)
                                  ->GetNode());
  ScreenKit::SetText(card->goPassive->GetComponent<engine::Text>(), "P");
  Node* lock = ScreenKit::Cover(root, "Lock", engine::Color::FromRgba(0x0A0C12E6));
  card->goLock = Ref<Node>(lock);
  ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {0, 10}, {34, 34});
  card->textNeedLevel = Ref<engine::Text>(ScreenKit::Label(lock, "NeedLevel", {0, -24}, {size.x, 24}, 18));
  lock->SetActive(false);
  card->goGuide = Ref<Node>(ScreenKit::GuideArrow(root, "Guide"));
  return card;
}

void IGCard::Awake() {
  // Bound here, not when built: a card copied from the template must answer for itself.
  if (auto* button = GetNode()->GetComponent<engine::Button>()) {
    // Clearing first leaves exactly one handler, so one tap gives one call.
    button->onClick.RemoveAll();
    button->onClick.Add([this] { OnClickSkill(); });
  }
}

// A null _data means an empty slot, which is shown as open or locked by the player's level. The
// hero data is copied, so the caller's record need not outlive the call.
void IGCard::Show(const HeroData* _data, int32_t _deckID) {
  if (_data != nullptr) {
    data = *_data;
  } else {
    data.reset();
  }
  deckID = _deckID;
  // Drops the timer of an earlier Show, so a card refreshed several times has one pending guide
  // check. The lambda reads data when it fires, not when it is set.
  CancelInvoke();
  Invoke(GUIDE_DELAY, [this] {
    ScreenKit::SetActive(goGuide.Get(), data.has_value() && DataManager::IsGuideMission(GuideMissionType::USE_SKILL, true));
  });
  // Emptied before the lookup, so an empty slot or a missing battle cannot leave the previous hero
  // tappable.
  hero.Reset();
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (data) {
    const HeroMetaData* row = spec ? spec->GetHeroMetaData(data->id) : nullptr;
    ScreenKit::SetText(textName.Get(), row ? row->GetName() : std::string());
    LobbyCard::DrawStars(data->star, listStar, goStarUnder5.Get(), goStarOver5.Get(), textStar.Get());
    if (engine::Image* bg = imageBg.Get(); bg && row) {
      if (engine::SpritePtr sprite = LobbyCard::GradeBackground(commonBg, rareBg, epicBg, legendBg, row->grade)) {
        bg->sprite = sprite;
      }
    }
    if (engine::Image* profile = imageProfile.Get(); profile && ImageManager::Instance()) {
      profile->sprite = ImageManager::Instance()->GetHeroProfile(data->id);
    }
    if (BattleController* battle = InGameManager::Battle()) hero = Ref<UnitHero>(battle->FindHero(data->id));
    ScreenKit::SetActive(goLock.Get(), false);
    // A skill without a cool-down counts as passive and gets the mark.
    if (hero.Get() != nullptr) ScreenKit::SetActive(goPassive.Get(), data->SkillCoolTime() <= 0);
  } else {
    ScreenKit::SetActive(goStarUnder5.Get(), false);
    ScreenKit::SetActive(goStarOver5.Get(), false);
    const UserData* user = DataManager::User();
    const LevelExpMetaData* level = spec && user ? spec->GetLevelExpMetaData(user->level) : nullptr;
    // deckID counts from 0, so a knights_cnt of 3 opens slots 0, 1 and 2. A missing level row
    // leaves the slot locked.
    const bool open = level != nullptr && deckID < level->knights_cnt;
    ScreenKit::SetActive(goLock.Get(), !open);
    ScreenKit::SetActive(goPassive.Get(), false);
    if (!open && textNeedLevel && spec) {
      // The first level whose row opens this slot; none found leaves the lock without a level.
      std::string need;
      for (const LevelExpMetaData& row : spec->LevelExp()) {
        // Slot 3 is the fourth one, so it looks for a row with knights_cnt 4 and shows that row's
        // level.
        if (row.knights_cnt == deckID + 1) {
          need = "Lv." + std::to_string(row.lv);
          break;
        }
      }
      textNeedLevel->text = need;
    }
  }
  ScreenKit::SetActive(goCoolTime.Get(), hero.Get() != nullptr);
  // The portrait needs the hero's unit in battle, while the name below needs only hero data.
  if (imageProfile) ScreenKit::SetActive(imageProfile->GetNode(), hero.Get() != nullptr);
  if (textName) ScreenKit::SetActive(textName->GetNode(), data.has_value());
}

// Runs Show again for the same slot, which repeats the battle lookup and restarts the guide delay.
void IGCard::UpdateData() { Show(Data(), deckID); }

void IGCard::Update() {
  UnitHero* unit = hero.Get();
  if (unit == nullptr) return;
  const int32_t seconds = unit->SkillCoolTime();
  engine::Image* veil = imageCoolTime.Get();
  if (veil == nullptr) return;
  // The veil goes away at 0 seconds, which is also what lets OnClickSkill through.
  ScreenKit::SetActive(veil->GetNode(), seconds > 0);
  if (textCoolTime) textCoolTime->text = std::to_string(seconds);
  // The veil covers the uncharged part: a SkillRate of 0.25 leaves it 0.75 full.
  veil->SetFillAmount(1.0f - unit->SkillRate());
}

void IGCard::OnClickSkill() {
  // activeInHierarchy also takes the parent into account, so a veil under a hidden goCoolTime does
  // not block the tap.
  if (engine::Image* veil = imageCoolTime.Get(); veil && veil->GetNode()->activeInHierarchy()) return;
  UnitHero* unit = hero.Get();
  if (unit == nullptr || !data) return;
  // A hero already starting or performing a skill ignores further taps, so one cast cannot be
  // requested twice.
  if (unit->State() == eUnitState::SkillStart || unit->State() == eUnitState::Skill) return;
  if (BattleController* battle = InGameManager::Battle()) battle->StartHeroSkill(*data);
}

// A copied card must point at its own nodes, so a new Ref field has to be added here too. The
// background sprites are shared images, not nodes, and need no remapping.
void IGCard::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textCoolTime);
  map.Remap(textStar);
  map.Remap(textNeedLevel);
  map.Remap(imageProfile);
  map.Remap(imageCoolTime);
  map.Remap(imageBg);
  for (Ref<Node>* r : {&goStarUnder5, &goStarOver5, &goEmpty, &goLock, &goCoolTime, &goPassive, &goGuide, &psGuideEffect}) {
    map.Remap(*r);
  }
  for (auto& star : listStar) map.Remap(star);
  map.Remap(textName);
  map.Remap(hero);
}
