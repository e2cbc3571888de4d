// What lies over the battle and the lobby: the guide bar, the coin bubble and the boss info keep
// off the party and the enemies, damage numbers start at the hit unit's head, the guide toast
// takes only the taps on its own buttons and waits while a popup is open, and a tap never falls
// through a box to a button beneath it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/CameraManager.h"
#include "battle/UnitBase.h"
#include "data/MissionManager.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "battle/DamageData.h"
#include "battle/DamageValueEffect.h"
#include "data/records/TrainingData.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/UiSystem.h"
#include "engine/UiWorldAnchor.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "popups/PopupManager.h"
#include "screen/guide/GuideToastPop.h"
#include "screen/hud/NotiUI.h"
#include "screen/knights/LobbyDeckSlot.h"
#include "screen/lobby/LobbyTabKnightsContent.h"
#include "ui_toolkit/STweenScaleY.h"
#include "tests/e2e/HudGame.h"

namespace {

constexpr const char* kToast = "GuideToast/Safe/Holder/Alert";

// The screen rect (target pixels, y down) a node's rect covers.
engine::Rect ScreenRect(engine::Node* node) {
  engine::UiFrame f = engine::RectTransform::FrameOf(node);
  engine::Vector2 a = f.toScreen.Apply({f.rect.xMin(), f.rect.yMin()});
  engine::Vector2 b = f.toScreen.Apply({f.rect.xMax(), f.rect.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The screen rect of what a sprite renderer draws that a player sees: its sprite's opaque
// pixels (art frames carry wide transparent margins), placed as the renderer places the quad.
engine::Rect InkRect(const engine::SpriteRenderer* renderer, engine::Camera* camera) {
  if (renderer == nullptr || camera == nullptr || !renderer->isActiveAndEnabled()) return {};
  const engine::Node* node = renderer->GetNode();
  const engine::Vector2 size = renderer->WorldSize();
  // The opaque part of the sprite, as fractions of its region (0..1 from the left and the top).
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  const engine::Sprite* sprite = renderer->sprite.get();
  if (sprite != nullptr && sprite->surface && sprite->region.width > 0 && sprite->region.height > 0) {
    SDL_Surface* surface = sprite->surface.get();
    SDL_LockSurface(surface);
    const int rx = static_cast<int>(sprite->region.x), ry = static_cast<int>(sprite->region.y);
    const int rw = static_cast<int>(sprite->region.width), rh = static_cast<int>(sprite->region.height);
    int x0 = rw, y0 = rh, x1 = -1, y1 = -1;
    for (int y = 0; y < rh; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          (ry + y) * surface->pitch);
      for (int x = 0; x < rw; ++x) {
        if ((row[rx + x] >> 24) < 0x40) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    SDL_UnlockSurface(surface);
    if (x1 < 0) return {};
    u0 = static_cast<float>(x0) / rw, u1 = static_cast<float>(x1 + 1) / rw;
    v0 = static_cast<float>(y0) / rh, v1 = static_cast<float>(y1 + 1) / rh;
  }
  const engine::Vector3 scale = node->GetLossyScale();
  if (renderer->flipX != (scale.x < 0.0f)) std::swap(u0, u1), u0 = 1.0f - u0, u1 = 1.0f - u1;
  const float sx = scale.x < 0.0f ? -1.0f : 1.0f;
  const engine::Vector3 a = node->TransformPoint({sx * (u0 - 0.5f) * size.x, (0.5f - v0) * size.y, 0});
  const engine::Vector3 b = node->TransformPoint({sx * (u1 - 0.5f) * size.x, (0.5f - v1) * size.y, 0});
  const engine::Vector2 pa = camera->WorldToScreenPoint(a), pb = camera->WorldToScreenPoint(b);
  return {std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::abs(pb.x - pa.x), std::abs(pb.y - pa.y)};
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The screen rect of a unit's name as drawn (none when it shows no name).
engine::Rect NameRect(UnitBase* unit) {
  engine::Node* label = unit->GetNode()->FindChild("Label");
  if (label == nullptr || !label->activeInHierarchy()) return {};
  return InkRect(label->GetComponent<engine::SpriteRenderer>(), CameraManager::RenderCamera());
}

// The screen rect of a unit as the player sees it: its figure's drawn pixels and its name.
engine::Rect FigureRect(UnitBase* unit) {
  engine::Camera* camera = CameraManager::RenderCamera();
  engine::Node* body = unit->trBody.Get();
  engine::Rect r = InkRect(body ? body->GetComponent<engine::SpriteRenderer>() : nullptr, camera);
  if (engine::Node* label = unit->GetNode()->FindChild("Label")) {
    if (label->activeInHierarchy()) r = Union(r, InkRect(label->GetComponent<engine::SpriteRenderer>(), camera));
  }
  return r;
}

std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

class OverlayGame : public HudGame {
 public:
  using HudGame::HudGame;

  // A grown account: past the tutorial, a high stage and as many heroes in the deck as the
  // battle has places for.
  void Grow(int32_t stage = 1200) {
    PassTutorial(10020);
    UserData* user = DataManager::User();
    user->stage = stage;
    user->level = 60;
    std::vector<int32_t> deck{10001};
    for (HeroData& h : *DataManager::HeroList()) {
      if (h.MetaData() == nullptr || h.id == 10001) continue;
      h.star = std::max(h.star, 1);
      h.level = std::max(h.level, 1);
      if (deck.size() < 9) deck.push_back(h.id);
    }
    user->deck = deck;
    InGameManager::Battle()->ChangeHero();
    InGameUI::Instance()->UpdateData();
  }
  // Every living unit of the field, the party first.
  static std::vector<UnitBase*> Units(const char* side) {
    std::vector<UnitBase*> out;
    engine::Node* root = engine::Engine::Current()->FindByPath(std::string("Game/Battle/") + side);
    if (root == nullptr) return out;
    std::vector<engine::Node*> stack{root};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (!n->activeInHierarchy()) continue;
      if (auto* unit = n->GetComponent<UnitBase>()) {
        out.push_back(unit);
        continue;
      }
      for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->GetChild(i));
    }
    return out;
  }
  // The first mission of the chain of `type`, made current with counter `c`.
  const GuideMissionMetaData* MissionOfType(int32_t type, int32_t c) {
    for (const GuideMissionMetaData& row : SpecDataManager::Instance()->GuideMission()) {
      if (static_cast<int32_t>(row.type) != type) continue;
      PassTutorial(row.id);
      DataManager::User()->guideMission->c = c;
      InGameUI::GuideMission()->Refresh();
      return &row;
    }
    return nullptr;
  }
};

// In the fight of a grown account, the HUD's boxes over the field keep off every figure.
TEST(OverlayTest, BattleBoxesKeepOffTheFigures) {
  const char* names[] = {"", "en", "kr", "tc", "sc", "jp", "de", "ru"};
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(names[language]);
    GameHarness::Options options;
    options.language = language;
    OverlayGame game(options);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    game.Grow();
    ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle()->battleState == eBattleState::Battle; }, 40));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.IsActive("Hud/Safe/GuideMission/Bar"));
    // The boss wave's hint and a notification on show as well, for the picture.
    InGameUI::Instance()->ShowHideBossInfo(true);
    NotiUI::Instance()->notiList.push_back(TitleGame::Text(LanguageID::COMMON_BOSS_ENTER));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Screenshot(std::string("battle-") + names[language]));
    auto heroes = OverlayGame::Units("Heroes");
    auto enemies = OverlayGame::Units("Enemies");
    EXPECT_GE(heroes.size(), 5u);
    EXPECT_FALSE(enemies.empty());
    // The side columns' buttons and the reward feed's place count whether shown or not: each
    // comes and goes with the account's state.
    const char* boxes[] = {"Hud/Safe/GuideMission/Bar/Body", "Hud/CoinBonus", "Hud/BossInfo", "Hud/Safe/RewardList",
                           "Hud/Quest", "Hud/Achieve", "Hud/Attendance", "Hud/Attendance30", "Hud/Rebirth",
                           "Hud/Boost", "Hud/TimeEvent", "Hud/Ranking", "Hud/LimitProduct"};
    for (const char* box : boxes) {
      ASSERT_NE(game.Node(box), nullptr) << box;
      const engine::Rect r = ScreenRect(game.Node(box));
      for (auto* list : {&heroes, &enemies}) {
        for (UnitBase* unit : *list) {
          const engine::Rect u = FigureRect(unit);
          EXPECT_FALSE(r.Overlaps(u)) << box << " " << Describe(r) << " covers " << unit->GetNode()->GetPath() << " "
                                      << Describe(u);
        }
      }
    }
    // The party's names read apart.
    for (size_t i = 0; i < heroes.size(); ++i) {
      for (size_t j = i + 1; j < heroes.size(); ++j) {
        const engine::Rect a = NameRect(heroes[i]), b = NameRect(heroes[j]);
        if (a.width <= 0 || b.width <= 0) continue;
        EXPECT_FALSE(a.Overlaps(b)) << heroes[i]->GetNode()->GetPath() << " " << Describe(a) << " and "
                                    << heroes[j]->GetNode()->GetPath() << " " << Describe(b);
      }
    }
  }
}


// A damage number starts at the head of the unit that was hit (not far above it) and rises.
TEST(OverlayTest, DamageNumbersStartAtTheHead) {
  OverlayGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle()->battleState == eBattleState::Battle; }, 40));
  auto enemies = OverlayGame::Units("Enemies");
  ASSERT_FALSE(enemies.empty());
  UnitBase* unit = enemies.front();
  DamageData hit;
  hit.damage = base::Decimal(1234);
  unit->ShowDamageText(hit);
  engine::Node* panel = game.Node("Hud/EffectPanel");
  DamageValueEffect* number = nullptr;
  for (size_t i = 0; i < panel->ChildCount(); ++i) {
    auto* e = panel->GetChild(i)->GetComponent<DamageValueEffect>();
    if (e != nullptr && panel->GetChild(i)->activeSelf() && e->worldAnchor &&
        e->worldAnchor->worldPosition.x == unit->trTopEffectAnchor->GetPosition().x) {
      number = e;
    }
  }
  ASSERT_NE(number, nullptr);
  game.StepFrames(1);
  const engine::Rect figure = FigureRect(unit);
  const engine::Vector2 start = ScreenRect(number->GetNode()).center();
  // On the head or just above it (the figure's drawn top; a number is about 30 px high).
  EXPECT_GE(start.y, figure.yMin() - 40.0f) << "figure " << Describe(figure);
  EXPECT_LE(start.y, figure.yMin() + 24.0f) << "figure " << Describe(figure);
  EXPECT_NEAR(start.x, figure.center().x, 24.0f) << "figure " << Describe(figure);
  game.StepSeconds(1.0);
  const engine::Vector2 later = ScreenRect(number->GetNode()).center();
  EXPECT_LT(later.y, start.y - 20.0f) << "it rises";
}

// The battle's notification banner plays once and gives way to the next; the guide bar's slide
// ends where it was sent, so its Claim takes the first tap after a hide and a show.
TEST(OverlayTest, BannerEndsAndTheGuideBarSettles) {
  OverlayGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const GuideMissionMetaData* row = game.MissionOfType(10017, 0);
  ASSERT_NE(row, nullptr);
  MissionManager::Instance()->ReportReachMission(row->type, row->value);
  NotiUI::Instance()->notiList.push_back("second");
  engine::Node* noti = game.Node("Hud/Safe/Noti");
  game.StepSeconds(1.0);
  EXPECT_GT(noti->localScale.y, 0.5f);
  game.StepSeconds(2.0);
  EXPECT_EQ(game.TextAt("Hud/Safe/Noti/Text"), "second") << "the first banner never ended";
  game.StepSeconds(3.0);
  EXPECT_FLOAT_EQ(noti->localScale.y, 0.0f) << "the banner stays";
  EXPECT_FALSE(NotiUI::Instance()->enScaleY->IsPlaying());

  GuideMissionUI* bar = InGameUI::GuideMission();
  bar->OnClickBody();
  game.StepSeconds(1.0);
  bar->OnClickBody();
  game.StepSeconds(1.0);
  auto* body = engine::RectTransform::Of(game.Node("Hud/Safe/GuideMission/Bar/Body"));
  EXPECT_FLOAT_EQ(body->anchoredPosition.x, 0.0f);
  game.StepSeconds(0.13);
  EXPECT_FLOAT_EQ(body->anchoredPosition.x, 0.0f) << "the slide runs again";
  const int64_t coins = DataManager::Coin();
  ASSERT_TRUE(game.Click("Hud/Safe/GuideMission/Bar/Body/Get"));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Coin(), coins + row->reward_count);
}

// The guide toast over an open panel: only its buttons take taps (a tap anywhere else reaches what
// lies beneath, a tab button is taken by the tab), a second tap on its Claim buys nothing under
// it, it waits while a popup is open, and with the battle view in sight the guide bar alone shows
// the finished mission.
TEST(OverlayTest, GuideToastTakesOnlyItsButtonsAndWaitsForPopups) {
  for (int language : {1, 2}) {
    const std::string lang = language == 1 ? "en" : "kr";
    SCOPED_TRACE(lang);
    GameHarness::Options options;
    options.language = language;
    OverlayGame game(options);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    DataManager::Instance()->AddCoin(1000000);
    // Done in the battle view: the bar shows it, no second copy.
    const GuideMissionMetaData* row = game.MissionOfType(10017, 0);
    ASSERT_NE(row, nullptr);
    MissionManager::Instance()->ReportReachMission(row->type, row->value);
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.IsActive(kToast)) << "a second copy of the guide bar";
    EXPECT_TRUE(game.IsActive("Hud/Safe/GuideMission/Bar/Body/Get"));

    // Done with the training panel open: the toast comes up over it.
    MissionManager::Instance()->ReportReachMission(row->type, 0);
    ASSERT_TRUE(game.Click("Lobby/TabBar/Training"));
    game.StepSeconds(0.6);
    MissionManager::Instance()->ReportReachMission(row->type, row->value);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.IsActive(kToast));
    ASSERT_TRUE(game.Screenshot("toast-" + lang));
    engine::EventSystem& events = game.GetApp().Host().GetUi().Events();
    engine::Node* alert = game.Node(kToast);
    const engine::Rect r = ScreenRect(alert);
    engine::Node* get = game.Node(std::string(kToast) + "/Get");
    engine::Node* close = game.Node(std::string(kToast) + "/Close");
    for (float y = r.yMin() + 2; y < r.yMax(); y += 10) {
      for (float x = r.xMin() + 2; x < r.xMax(); x += 10) {
        engine::Node* top = events.Raycast({x, y});
        if (top == nullptr || !top->IsChildOf(alert)) continue;
        EXPECT_TRUE(top->IsChildOf(get) || top->IsChildOf(close))
            << "the toast's " << top->GetPath() << " takes the tap at " << x << "," << y;
      }
    }
    // A tab button while the toast is shown.
    ASSERT_TRUE(game.Click("Lobby/TabBar/Knights"));
    game.StepSeconds(0.1);
    EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::KNIGHTS);
    ASSERT_TRUE(game.Click("Lobby/TabBar/Training"));
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.IsActive(kToast));

    // Claim, and a second tap on the same place: the reward once, nothing bought beneath.
    const std::vector<TrainingData>* training = DataManager::TrainingList();
    ASSERT_NE(training, nullptr);
    auto levels = [training] {
      int64_t sum = 0;
      for (const TrainingData& t : *training) sum += t.lv;
      return sum;
    };
    const int64_t trained = levels();
    const int64_t gold = DataManager::Coin() + row->reward_count;
    const engine::Rect g = ScreenRect(get);
    ASSERT_TRUE(game.Click(std::string(kToast) + "/Get"));
    events.PointerDown(g.center());
    events.PointerUp(g.center());
    game.StepFrames(2);
    events.PointerDown(g.center());
    events.PointerUp(g.center());
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(levels(), trained) << "a training row under the toast was bought";
    EXPECT_EQ(DataManager::Coin(), gold) << "gold was spent";
    ASSERT_TRUE(TitleGame::IsShown(ePopupType::Reward));

    // With a popup on show the toast waits, and comes up once it has closed.
    PopupManager::Hide(ePopupType::Reward);
    ASSERT_TRUE(game.WaitForClearScreen());
    GuideToastPop::Hide();
    game.StepSeconds(0.5);
    const GuideMissionMetaData* next = game.MissionOfType(10018, 0);
    ASSERT_NE(next, nullptr);
    MissionManager::Instance()->ReportReachMission(next->type, 0);
    PopupManager::Show(ePopupType::Setting);
    game.StepSeconds(0.5);
    MissionManager::Instance()->ReportReachMission(next->type, next->value);
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.IsActive(kToast)) << "over a popup";
    EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::TRAINING);
    EXPECT_EQ(PopupManager::StackCount(), 1);
    PopupManager::Hide(ePopupType::Setting);
    ASSERT_TRUE(game.WaitForClearScreen());
    ASSERT_TRUE(game.StepUntil([&] { return game.IsActive(kToast); }, 1.0)) << "never came after the popup";
  }
}

// The intro's HUD shows only what the intro uses; the stage HUD has its buttons back.
TEST(OverlayTest, IntroHudHidesTheStageButtons) {
  OverlayGame game;
  ASSERT_NO_FATAL_FAILURE(game.SignInAsGuest());
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.WaitFor("Popup/NickName/Input"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("Intro"));
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.WaitFor("Popup/End/Close", 20));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/End/Close"));
  ASSERT_TRUE(game.WaitForClearScreen());
  ASSERT_EQ(InGameManager::BattleMode(), eBattleMode::Intro);
  const char* buttons[] = {"Hud/Quest", "Hud/Rebirth", "Hud/Speed", "Hud/CoinDouble"};
  for (const char* b : buttons) EXPECT_FALSE(game.IsActive(b)) << b << " in the intro";
  ASSERT_TRUE(game.Screenshot("intro"));
  ASSERT_NO_FATAL_FAILURE(game.SkipIntro());
  for (const char* b : buttons) EXPECT_TRUE(game.IsActive(b)) << b << " in the stage";
}

// A tap on a slot without an arrow while a deck change is pending drops the change before the
// hero panel opens: no arrows, no dimmer and no Cancel left under the panel.
TEST(OverlayTest, SlotTapDuringAPendingChangeDropsTheChange) {
  OverlayGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial(10020);
  HeroData& hero = *DataManager::Instance()->GetHeroData(10003);
  hero.star = std::max(hero.star, 1);
  hero.level = std::max(hero.level, 1);
  hero.UpdateSpecData();
  DataManager::User()->deck = {LobbyTabKnightsContent::TITLE_HERO_ID};
  ASSERT_TRUE(game.Click("Lobby/TabBar/Knights"));
  game.StepSeconds(0.6);
  const std::string tab = "Lobby/Panels/Knights/";
  ASSERT_TRUE(game.Click(tab + "List/Viewport/Content/10003/Use"));
  auto* knights = LobbyUI::Content<LobbyTabKnightsContent>(eLobbyTabType::KNIGHTS);
  ASSERT_TRUE(knights->IsChangePending());
  ASSERT_TRUE(game.Click(tab + "Deck/0"));
  game.StepFrames(1);
  EXPECT_TRUE(game.IsActive(tab + "HeroInfo"));
  EXPECT_FALSE(knights->IsChangePending());
  EXPECT_FALSE(game.IsActive(tab + "Cancel"));
  for (const auto& slot : knights->listDeckSlot) EXPECT_FALSE(slot->IsArrowShown());
  EXPECT_EQ(DataManager::User()->deck, std::vector<int32_t>{LobbyTabKnightsContent::TITLE_HERO_ID});
}

}  // namespace
