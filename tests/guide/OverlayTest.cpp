// What lies over the battle and the lobby: the guide bar, the coin bubble and the boss info keep
// off the party and the enemies, damage numbers start at the hit unit's head, the guide toast
// takes only the taps on its own buttons and waits while a popup is open, and a tap never falls
// through a box to a button beneath it.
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

// The screen rect of a unit's figure (its body sprite, the name drawn on it included).
engine::Rect FigureRect(UnitBase* unit) {
  engine::Node* body = unit->trBody.Get();
  auto* renderer = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::Camera* camera = CameraManager::RenderCamera();
  if (renderer == nullptr || camera == nullptr) return {};
  const engine::Vector3 c = body->GetPosition();
  const engine::Vector2 half = renderer->WorldSize() * 0.5f;
  engine::Vector2 a = camera->WorldToScreenPoint({c.x - half.x, c.y - half.y, c.z});
  engine::Vector2 b = camera->WorldToScreenPoint({c.x + half.x, c.y + half.y, c.z});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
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
  for (int language : {1, 2, 6, 7}) {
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
    for (const char* box : {"Hud/Safe/GuideMission/Bar/Body", "Hud/CoinBonus", "Hud/BossInfo"}) {
      const engine::Rect r = ScreenRect(game.Node(box));
      for (auto* list : {&heroes, &enemies}) {
        for (UnitBase* unit : *list) {
          const engine::Rect u = FigureRect(unit);
          EXPECT_FALSE(r.Overlaps(u)) << box << " " << Describe(r) << " covers " << unit->GetNode()->GetPath() << " "
                                      << Describe(u);
        }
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
  EXPECT_NEAR(start.y, figure.yMin(), 24.0f) << "figure " << Describe(figure);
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
