/*
 * Assembles the node tree of the battle HUD and hands its parts to the components that run it.
 * Build creates the canvas with InGameUI on it, then adds each group in turn and stores Refs to
 * the nodes and texts in InGameUI or in the group's own component. Buttons forward their taps to
 * methods of those components through small lambdas. Creation order matters, because later
 * siblings are drawn over earlier ones: the effect panel comes first and the scene dimmer last.
 * Parts that depend on the state of play are created inactive and wait for their component to
 * switch them on.
 */
#include "screen/hud/HudScreen.h"

#include <functional>
#include <string>

#include "battle/ObjectPoolManager.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"
#include "screen/cards/RewardUI.h"
#include "screen/guide/GuideMissionUI.h"
#include "screen/guide/GuideToastPop.h"
#include "screen/hud/BoostItemStateUI.h"
#include "screen/hud/CoinBonus.h"
#include "screen/hud/InGameReward.h"
#include "screen/hud/InGameRewardItem.h"
#include "screen/hud/InGameUI.h"
#include "screen/hud/NotiUI.h"
#include "ui_toolkit/STweenPositionX.h"
#include "ui_toolkit/STweenScaleY.h"
#include "ui_toolkit/SafeAreaPanel.h"

using engine::Color;
using engine::Node;
using engine::Ref;
using engine::UiBuilder;
using engine::Vector2;

namespace {

// Colours are written as red, green, blue and alpha, two hex digits each, so a final FF is fully
// opaque.
constexpr Color kRed = Color::FromRgba(0x8E2B2BFF);
constexpr Color kGreen = Color::FromRgba(0x2E6B3AFF);
constexpr Color kBlue = Color::FromRgba(0x2B4A7EFF);

// A button anchored to the top-left of the screen (positions in canvas units from there).
// A guide arrow on a side column's button: over its icon, pointing down at it, since above the
// button lies the label of the button over it.
Node* SideGuideArrow(Node* button) {
  Node* arrow = ScreenKit::GuideArrow(button, "Guide");
  engine::RectTransform::Of(arrow)->anchoredPosition = {0, -20};
  return arrow;
}

// Takes the button's centre from the top-left corner with y growing downwards and flips the sign
// for the engine, where y grows upwards: {52, 170} becomes {52, -170}. The button is a child of
// the canvas itself, so the safe-area panel does not move it. An empty icon leaves the label in
// the middle at its normal size.
engine::Button* TopLeftButton(Node* hud, const std::string& name, Vector2 centre, Vector2 size, Color face,
                              const std::string& icon, LanguageID label, std::function<void()> onClick) {
  engine::Button* button = ScreenKit::Button(hud, name, {}, size, face, icon, label);
  if (Node* text = button->GetNode()->FindChild("Label"); text && !icon.empty()) {
    // Under the icon, two lines' room: a long name ("Spielzeit-Event") wraps between its words
    // before it shrinks, and shrinks no further than still reads.
    auto* textRt = engine::RectTransform::Of(text);
    // For an 84 x 84 button the label is 80 x 33.6 and centred 24.36 below the middle, so it ends
    // at 41.16, just inside the lower edge at 42.
    textRt->sizeDelta = {size.x - 4, size.y * 0.4f};
    textRt->anchoredPosition.y = -size.y * 0.29f;
    text->GetComponent<engine::Text>()->minFontSize = 11.0f;
  }
  auto* rt = engine::RectTransform::Of(button->GetNode());
  // The anchor has to move to the corner together with the position, because anchoredPosition is
  // measured from the anchor.
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->anchoredPosition = {centre.x, -centre.y};
  button->onClick.Add(std::move(onClick));
  return button;
}

// Gives an empty Ref for a null component, so the result of an icon helper can be stored directly.
Ref<Node> NodeOf(engine::Component* c) { return Ref<Node>(c ? c->GetNode() : nullptr); }

// The guide-mission bar, in the band between the stage banner and the heads of the figures,
// right of the coin bubble and clear of the right column; its body slides out to the right
// (leaving a strip to tap it back) and carries the texts, the reward and the buttons.
GuideMissionUI* BuildGuideMission(Node* safe) {
  // The component sits on the holder while the visible parts hang under Bar, so Bar can be
  // switched off without deactivating GuideMissionUI itself.
  Node* holder = ScreenKit::Anchored(safe, "GuideMission", {1, 1}, {-104, -346}, {400, 88});
  auto* guide = holder->AddComponent<GuideMissionUI>();
  Node* bar = ScreenKit::Fill(holder, "Bar");
  guide->goBar = Ref<Node>(bar);
  engine::Button* body = ScreenKit::Button(bar, "Body", {}, {400, 88}, Color::FromRgba(0x141824E0), "", LanguageID{});
  Node* bodyNode = body->GetNode();
  body->onClick.Add([guide] { guide->OnClickBody(); });
  // The tween is on Body, so texts, reward and buttons slide with it as its children.
  auto* slide = bodyNode->AddComponent<STweenPositionX>();
  slide->duration = 0.25f;
  // Unscaled time keeps the slide at a quarter of a second whatever the battle speed is.
  slide->unscaledTime = true;
  slide->loopCount = 1;  // one slide per tap (a count of 0 would repeat it for ever)
  guide->tweenPosX = Ref<STweenPositionX>(slide);
  guide->rewardUI = Ref<RewardUI>(RewardUI::Build(bodyNode, "Reward", {-156, 0}, 72));
  guide->titleText = Ref<engine::Text>(
      ScreenKit::Label(bodyNode, "Title", {-8, 20}, {208, 30}, GuideMissionUI::TITLE_FONT_SIZE, ScreenKit::kGold,
                       engine::TextAnchor::MiddleLeft));
  engine::Text* desc =
      ScreenKit::Label(bodyNode, "Desc", {-8, -16}, {208, 42}, 16, ScreenKit::kText, engine::TextAnchor::MiddleLeft);
  // A long description shrinks from 16 down to 11 to stay in its 208 x 42 box.
  desc->bestFit = true;
  desc->minFontSize = 11;
  guide->descText = Ref<engine::Text>(desc);
  // Created before the three buttons and at their position, so it shows as a rim behind them: 104
  // x 66 against 92 x 56 leaves 6 units at each side and 5 above and below.
  guide->onFxObj = Ref<Node>(ScreenKit::Plate(bodyNode, "Fx", {144, 0}, {104, 66}, Color::FromRgba(0xFFD76A50))->GetNode());
  // Makes one of the action buttons, all at the same spot, so no more than one should be active at
  // a time; each starts inactive. The click lambda copies guide and fn by value because it
  // outlives this function, while the outer lambda may capture by reference as it is used only
  // here.
  auto button = [&](const char* name, LanguageID label, Color face, void (GuideMissionUI::*fn)()) {
    engine::Button* b = ScreenKit::Button(bodyNode, name, {144, 0}, {92, 56}, face, "", label);
    b->onClick.Add([guide, fn] { (guide->*fn)(); });
    if (Node* n = b->GetNode()->FindChild("Label")) ScreenKit::FitWidth(n->GetComponent<engine::Text>(), 12);
    b->GetNode()->SetActive(false);
    return b->GetNode();
  };
  guide->guideBtnobj = Ref<Node>(button("Guide", LanguageID::COMMON_GUIDE, kBlue, &GuideMissionUI::OnClickGuide));
  guide->moveBtnObj = Ref<Node>(button("Move", LanguageID::COMMON_MOVE, kBlue, &GuideMissionUI::OnClickMove));
  guide->getBtnobj = Ref<Node>(button("Get", LanguageID::COMMON_CLAIM, kGreen, &GuideMissionUI::OnClickGet));
  // As a child of the Guide button the arrow can be seen only while that button is active, and the
  // button must already be stored when this line runs.
  guide->arrowGuideObj = Ref<Node>(ScreenKit::GuideArrow(guide->guideBtnobj.Get(), "Arrow"));
  // Added after the buttons so that it lies over them, across their upper right corner.
  Node* clear = ScreenKit::Icon(bodyNode, "ClearSymbol", "ui", "icon_check", {184, 32}, {28, 28})->GetNode();
  clear->SetActive(false);
  guide->goClearSymbol = Ref<Node>(clear);
  guide->onFxObj->SetActive(false);
  bar->SetActive(false);
  return guide;
}

}  // namespace

// Returns the canvas node with everything wired. The order of the blocks below is also the drawing
// order, so moving a block can put it behind or in front of its neighbours.
Node* HudScreen::Build(engine::Engine& engine) {
  Node* hud = UiBuilder::CreateCanvas(engine, "Hud", SORTING_ORDER);
  auto* ui = hud->AddComponent<InGameUI>();

  // Damage numbers and the skill backdrop lie behind everything else.
  ui->trEffectPanel = Ref<Node>(ScreenKit::Fill(hud, "EffectPanel"));
  Node* skillBg = ScreenKit::Fill(hud, "SkillBg");
  auto* skillImage = skillBg->AddComponent<engine::Image>();
  // Black at alpha 0x70, which is 112 of 255 or about 44 percent, darkens the view without hiding
  // it.
  skillImage->color = Color::FromRgba(0x00000070);
  // A full-screen image that took taps would block whatever lies under it.
  skillImage->raycastTarget = false;
  skillBg->SetActive(false);
  ui->goSkillBg = Ref<Node>(skillBg);

  // Only the children of this node follow the safe area. The side columns, the battle controls and
  // the coin bubble are attached to hud instead.
  Node* safe = ScreenKit::Fill(hud, "Safe");
  safe->AddComponent<SafeAreaPanel>();

  // Stage banner with the two gauges below it.
  Node* banner = ScreenKit::Anchored(safe, "StageInfo", {0.5f, 1}, {0, -118}, {420, 112});
  // InGameUI gets the banner's transform as well as its texts, so it can move or resize the whole
  // group.
  ui->rtStageInfo = Ref<engine::RectTransform>(engine::RectTransform::Of(banner));
  ScreenKit::Plate(banner, "Bg", {0, 16}, {420, 80}, ScreenKit::kPlate);
  ui->textStageInfo = Ref<engine::Text>(ScreenKit::Label(banner, "Info", {0, 38}, {400, 30}, 24, ScreenKit::kGold));
  ui->textStageName = Ref<engine::Text>(ScreenKit::Label(banner, "Name", {0, 8}, {400, 30}, 22));
  ui->textWaveInfo = Ref<engine::Text>(ScreenKit::Label(banner, "Wave", {0, -12}, {400, 20}, 16));
  // The dark back is 8 units wider than the bar, and the bar starts 4 units in, which leaves an
  // even margin of 4 at both ends.
  engine::Image* enemyBack = ScreenKit::Plate(banner, "EnemyGauge", {0, -36}, {InGameUI::GAUGE_WIDTH + 8, 22},
                                              Color::FromRgba(0x0B0D14E0));
  // Anchor and pivot are on the left edge, so a change of the bar's width or x scale keeps its
  // left end in place and drains it from the right.
  Node* enemyBar = UiBuilder::CreateRect(enemyBack->GetNode(), "Bar", {0, 0.5f}, {0, 0.5f}, {4, 0},
                                         {InGameUI::GAUGE_WIDTH, 14}, {0, 0.5f});
  auto* enemyImage = enemyBar->AddComponent<engine::Image>();
  enemyImage->color = Color::FromRgba(0xD84343FF);
  enemyImage->raycastTarget = false;
  ui->rtEnemyGauge = Ref<engine::RectTransform>(engine::RectTransform::Of(enemyBar));
  // Each bar has its icon at its left, the same size as the bar's row, so the rows keep apart.
  ui->goBossIcon = NodeOf(ScreenKit::Icon(enemyBack->GetNode(), "BossIcon", "ui", "icon_boss",
                                          {-InGameUI::GAUGE_WIDTH * 0.5f - 20, 0}, {24, 24}));
  // The chest icon has exactly the boss icon's place, so the two are meant to replace each other,
  // not to be shown together.
  ui->goChestIcon = NodeOf(ScreenKit::Icon(enemyBack->GetNode(), "ChestIcon", "ui", "icon_chest",
                                           {-InGameUI::GAUGE_WIDTH * 0.5f - 20, 0}, {24, 24}));
  // Back, bar and icon hang under one node, so a single switch shows or hides the whole time
  // gauge.
  Node* timeGroup = ScreenKit::Rect(banner, "TimeRemain", {0, -64}, {InGameUI::GAUGE_WIDTH + 8, 14});
  ui->goTimeRemain = Ref<Node>(timeGroup);
  ScreenKit::Plate(timeGroup, "Back", {}, {InGameUI::GAUGE_WIDTH + 8, 14}, Color::FromRgba(0x0B0D14E0));
  // Pivoted on the left like the enemy bar, for the same reason.
  Node* timeBar = UiBuilder::CreateRect(timeGroup, "Bar", {0, 0.5f}, {0, 0.5f}, {4, 0}, {InGameUI::GAUGE_WIDTH, 8},
                                        {0, 0.5f});
  auto* timeImage = timeBar->AddComponent<engine::Image>();
  timeImage->color = Color::FromRgba(0xF2C14EFF);
  timeImage->raycastTarget = false;
  ui->rtTimeRemain = Ref<engine::RectTransform>(engine::RectTransform::Of(timeBar));
  ui->goTimeIcon = NodeOf(ScreenKit::Icon(timeGroup, "TimeIcon", "ui", "icon_time",
                                          {-InGameUI::GAUGE_WIDTH * 0.5f - 20, 0}, {18, 18}));
  // Hidden until a wave with a time limit needs it.
  timeGroup->SetActive(false);

  // Built before the boss banner, so that banner passes over the guide bar.
  ui->guideMissionUI = Ref<GuideMissionUI>(BuildGuideMission(safe));

  // Boost timers under the banner.
  Node* boost = ScreenKit::Anchored(safe, "BoostItemState", {0.5f, 1}, {0, -236}, {440, 34});
  auto* boostUi = boost->AddComponent<BoostItemStateUI>();
  ui->goBoostItemState = Ref<Node>(boost);
  // Builds one cell and writes its node and label into the two Refs passed in, which are fields of
  // BoostItemStateUI. Inside a cell the icon spans -50 to -22 and the text -22 to 50, so they meet
  // without overlapping.
  auto boostIcon = [&](const char* name, const char* sprite, float x, Ref<Node>& icon, Ref<engine::Text>& label) {
    Node* n = ScreenKit::Rect(boost, name, {x, 0}, {106, 34});
    ScreenKit::Plate(n, "Bg", {}, {106, 34}, ScreenKit::kPlate);
    ScreenKit::Icon(n, "Icon", "ui", sprite, {-36, 0}, {28, 28});
    label = Ref<engine::Text>(ScreenKit::Label(n, "Time", {14, 0}, {72, 30}, 18, ScreenKit::kText,
                                               engine::TextAnchor::MiddleLeft));
    icon = Ref<Node>(n);
    n->SetActive(false);
  };
  // The centres are 110 apart and a cell is 106 wide, which leaves gaps of 4 and fills 436 of the
  // row's 440 units.
  boostIcon("Gold", "icon_boost_gold", -165, boostUi->goGoldIcon, boostUi->textGoldRemainTime);
  boostIcon("Exp", "icon_boost_exp", -55, boostUi->goExpIcon, boostUi->textExpRemainTime);
  boostIcon("Ore", "icon_boost_ore", 55, boostUi->goOreIcon, boostUi->textOreRemainTime);
  boostIcon("SuperBoost", "icon_boost_super", 165, boostUi->goSuperBoostIcon, boostUi->textSuperBoostRemainTime);

  // The boss-appear banner, parked off the right edge.
  Node* bossAppear = ScreenKit::Anchored(safe, "BossAppear", {0.5f, 1}, {InGameUI::BOSS_APPEAR_PARKED_X, -420}, {720, 90});
  // This banner stays active and is out of sight only through its x, so the parked position must
  // clear a plate as wide as the canvas.
  ui->rtBossAppear = Ref<engine::RectTransform>(engine::RectTransform::Of(bossAppear));
  ScreenKit::Plate(bossAppear, "Bg", {}, {720, 90}, Color::FromRgba(0x5A1010D0));
  ScreenKit::SetText(ScreenKit::Label(bossAppear, "Text", {}, {680, 60}, 40, ScreenKit::kGold), LanguageID::COMMON_BOSS_ENTER);

  // The reward feed: narrow lines rising in the band above the figures, between the left column
  // and the guide bar, under the boost timers.
  Node* feedNode = ScreenKit::Anchored(safe, "RewardList", {0, 1}, {100, -258}, {112, 182});
  auto* feed = feedNode->AddComponent<InGameReward>();
  // The feed node is both the owner of the component and the parent of its lines.
  feed->trItemParent = Ref<Node>(feedNode);
  ui->rewardList = Ref<InGameReward>(feed);
  // The pool is taken from the scene node when that exists, and from the singleton only when it
  // does not. With no pool found the template is not registered and the rest of the HUD is still
  // built.
  Node* poolNode = engine.FindByPath("Game/Pool");
  if (auto* pool = poolNode ? poolNode->GetComponent<ObjectPoolManager>() : ObjectPoolManager::Instance()) {
    Node* templates = ScreenKit::Fill(hud, "Templates");
    // The parent is inactive, so the template itself is never drawn; it is there only for the pool
    // to use.
    templates->SetActive(false);
    pool->uiPoolInfo.push_back(
        {ObjectPool::UIPoolObjectType::InGameRewardItem, Ref<Node>(InGameRewardItem::BuildTemplate(templates)), 12, false});
  }

  // Left column: quests and events; right column: shop-side offers. Between the banner and the
  // main panel, clear of the screen's edges.
  const Vector2 side{84, 84};
  // Rows are 92 apart for buttons 84 high, a gap of 8: row 0 is centred at 170 and row 4 at 538.
  auto left = [&](const char* name, int row, const char* icon, LanguageID label, std::function<void()> fn) {
    return TopLeftButton(hud, name, {52, 170.0f + 92.0f * static_cast<float>(row)}, side, ScreenKit::kButton, icon,
                         label, std::move(fn))
        ->GetNode();
  };
  // The mirror of the left column: 668 is 720 - 52, so both columns keep 10 units from the canvas
  // edge.
  auto right = [&](const char* name, int row, const char* icon, LanguageID label, std::function<void()> fn) {
    return TopLeftButton(hud, name, {668, 170.0f + 92.0f * static_cast<float>(row)}, side, ScreenKit::kButton, icon,
                         label, std::move(fn))
        ->GetNode();
  };
  // Buttons that go only into listIntroHidden have no field of their own and are reached through
  // that list.
  ui->listIntroHidden.emplace_back(left("Quest", 0, "icon_quest", LanguageID::COMMON_QUEST, [ui] { ui->OnClickQuest(); }));
  ui->goAchieveButton =
      Ref<Node>(left("Achieve", 1, "icon_achieve", LanguageID::COMMON_ACHIEVEMENT, [ui] { ui->OnClickAchievement(); }));
  // Dot and arrow are children of the button, so they move and hide with it. The button's Ref has
  // to be assigned first, because it is read back here; the groups below follow the same order.
  ui->goAchieveRedDot = Ref<Node>(ScreenKit::RedDot(ui->goAchieveButton.Get(), "RedDot"));
  ui->goGuideAchieve = Ref<Node>(SideGuideArrow(ui->goAchieveButton.Get()));
  ui->goAttendanceButton = Ref<Node>(
      left("Attendance", 2, "icon_attendance", LanguageID::COMMON_7DAYS_EVENT, [ui] { ui->OnClickSevenDayEvent(); }));
  ui->goAttendanceRedDot = Ref<Node>(ScreenKit::RedDot(ui->goAttendanceButton.Get(), "RedDot"));
  ui->goGuideAttendance = Ref<Node>(SideGuideArrow(ui->goAttendanceButton.Get()));
  ui->goAttendance30Button = Ref<Node>(
      left("Attendance30", 3, "icon_calendar", LanguageID::COMMON_ATTENDANCE, [ui] { ui->OnClickAttendance(); }));
  ui->goAttendance30RedDot = Ref<Node>(ScreenKit::RedDot(ui->goAttendance30Button.Get(), "RedDot"));
  ui->listIntroHidden.emplace_back(
      left("Rebirth", 4, "icon_rebirth", LanguageID::COMMON_PROMOTION, [ui] { ui->OnClickRebirth(); }));
  ui->goBoostButton = Ref<Node>(right("Boost", 0, "icon_boost", LanguageID::COMMON_BOOST, [ui] { ui->OnClickBoost(); }));
  ui->goGuideBoost = Ref<Node>(SideGuideArrow(ui->goBoostButton.Get()));
  ui->goTimeEventButton =
      Ref<Node>(right("TimeEvent", 1, "icon_time_event", LanguageID::COMMON_TIME_EVENT, [ui] { ui->OnClickTimeEvent(); }));
  ui->goTimeEventRedDot = Ref<Node>(ScreenKit::RedDot(ui->goTimeEventButton.Get(), "RedDot"));
  ui->goRankingButton =
      Ref<Node>(right("Ranking", 2, "icon_ranking", LanguageID::COMMON_RANKING, [ui] { ui->OnClickRanking(); }));
  // It has no fixed label, as the lower part of the button is taken by the remaining time.
  Node* limit = right("LimitProduct", 3, "icon_limit", LanguageID{}, [ui] { ui->OnClickLimitProduct(); });
  ui->goLimitProductButton = Ref<Node>(limit);
  engine::Text* limitTime = ScreenKit::Label(limit, "Time", {0, -30}, {84, 22}, 15, ScreenKit::kGold);
  limitTime->minFontSize = 10.0f;  // "23시간 59분" and the like stay inside the button
  ui->textLimitProductTime = Ref<engine::Text>(limitTime);

  // Battle controls along the bottom of the battle view.
  Node* speed = TopLeftButton(hud, "Speed", {668, 790}, {84, 64}, kBlue, "", LanguageID{}, [ui] { ui->OnClickSpeed(); })
                    ->GetNode();
  // The x2 text belongs to the button itself and the x1 face is a cover over it, so hiding the
  // cover (goSpeed) reveals x2.
  engine::Text* speedText = ScreenKit::Label(speed, "X2", {}, {80, 50}, 28, ScreenKit::kGold);
  speedText->text = "x2";
  Node* speedOne = ScreenKit::Fill(speed, "Normal");
  speedOne->AddComponent<engine::Image>()->color = kBlue;
  ScreenKit::Label(speedOne, "X1", {}, {80, 50}, 28)->text = "x1";
  ui->goSpeed = Ref<Node>(speedOne);
  ui->listIntroHidden.emplace_back(speed);
  // Spans 534 to 618, which leaves 8 units to the speed button starting at 626.
  ui->listIntroHidden.emplace_back(TopLeftButton(hud, "CoinDouble", {576, 790}, {84, 64}, kGreen, "icon_coin_double",
                                                 LanguageID{}, [ui] { ui->OnClickCoinDouble(); })
                                       ->GetNode());
  // Centred at 360, the middle of the 720 canvas. It spans 240 to 480 and so overlaps the places
  // of GiveUp and the two toggles, which must not be shown along with it.
  Node* enterBoss = TopLeftButton(hud, "EnterBoss", {360, 790}, {240, 66}, kRed, "", LanguageID::COMMON_BOSS_ENTER,
                                  [ui] { ui->OnClickEnterBoss(); })
                        ->GetNode();
  ui->goEnterBossButton = Ref<Node>(enterBoss);
  ui->goGuideBoss = Ref<Node>(ScreenKit::GuideArrow(enterBoss, "Guide"));
  ui->goGiveUpButton = Ref<Node>(
      TopLeftButton(hud, "GiveUp", {280, 790}, {150, 60}, kRed, "", LanguageID::COMMON_GIVE_UP, [ui] { ui->OnClickGiveUp(); })
          ->GetNode());
  // Makes a button with a dark cover for its off state and hands the cover out through veil, so
  // InGameUI can switch it apart from the button. The cover ignores taps, otherwise a toggle that
  // is off could not be turned on again.
  auto toggle = [&](const char* name, float x, LanguageID label, std::function<void()> fn, Ref<Node>& veil) {
    Node* n = TopLeftButton(hud, name, {x, 790}, {150, 60}, ScreenKit::kButton, "", label, std::move(fn))->GetNode();
    Node* cover = ScreenKit::Fill(n, "Off");
    auto* image = cover->AddComponent<engine::Image>();
    image->color = Color::FromRgba(0x00000090);
    image->raycastTarget = false;
    veil = Ref<Node>(cover);
    return Ref<Node>(n);
  };
  // Both toggles stand at x 440, so just one of them fits on screen at a time. With GiveUp ending
  // at 355 and a toggle starting at 365 there is a gap of 10.
  ui->goContinueBossButton =
      toggle("ContinueBoss", 440, LanguageID::COMMON_CONTINUE_BOSS, [ui] { ui->OnClickContinueBoss(); },
             ui->goContinueBossCheckDimmed);
  ui->goContinueMissionButton =
      toggle("ContinueMission", 440, LanguageID::COMMON_CONTINUE_MISSION, [ui] { ui->OnClickContinueMission(); },
             ui->goContinueMissionCheckDimmed);
  // The boss and mission controls share one strip, so they all start hidden and InGameUI picks
  // which to show.
  for (Node* n : {enterBoss, ui->goGiveUpButton.Get(), ui->goContinueBossButton.Get(), ui->goContinueMissionButton.Get()}) {
    n->SetActive(false);
  }
  // The boss wave's hint sits under the boost timers, above the guide bar.
  ui->goBossInfo = Ref<Node>(TopLeftButton(hud, "BossInfo", {360, 298}, {280, 44}, ScreenKit::kPlateSolid, "",
                                           LanguageID::MSG_BOSS_CLEAR_INFO, [] {})
                                 ->GetNode());
  // This hint is a button only for its plate and label; its handler is empty.
  ui->goBossInfo->SetActive(false);

  // The coin bubble floats under the guide bar's right end, left of the right column, above the
  // enemy line and right of the party's leader.
  Node* bonusNode = ScreenKit::Anchored(hud, "CoinBonus", {1, 1}, {-100, -440}, {110, 122});
  // Shrinks the whole bubble with its text and gauge, so the 96-unit body appears about 73 units
  // wide.
  bonusNode->localScale = {0.76f, 0.76f, 1.0f};
  // The component is on the outer node, not on the bubble, because its Update has to keep counting
  // while the bubble is hidden.
  auto* bonus = bonusNode->AddComponent<CoinBonus>();
  ui->goCoinBonus = Ref<Node>(bonusNode);
  engine::Button* bubble = ScreenKit::Button(bonusNode, "Body", {0, 8}, {96, 96}, Color::FromRgba(0x6B4E16FF), "icon_coin",
                                             LanguageID{});
  bubble->onClick.Add([bonus] { bonus->OnClickShowAdd(); });
  // The bubble's own node serves as body: its active flag is what CoinBonus reads as shown or
  // hidden.
  bonus->body = Ref<Node>(bubble->GetNode());
  bonus->coinText =
      Ref<engine::Text>(ScreenKit::Label(bubble->GetNode(), "Coin", {0, -30}, {94, 24}, 18, ScreenKit::kGold));
  bonus->progress = Ref<engine::Image>(
      ScreenKit::Gauge(bubble->GetNode(), "Progress", {0, -58}, {92, 10}, Color::FromRgba(0xFFD76AFF)));
  // Only the body is switched off; bonusNode stays active.
  bubble->GetNode()->SetActive(false);

  // The notification banner passes over the stage banner's names, between the side columns.
  // Open, its plate covers the stage banner's lines from their top.
  Node* noti = ScreenKit::Anchored(safe, "Noti", {0.5f, 1}, {0, -116}, {520, 74});
  // Placed in the tree after the stage banner, so it is drawn over it.
  auto* notiUi = noti->AddComponent<NotiUI>();
  ScreenKit::Plate(noti, "Bg", {}, {520, 74}, Color::FromRgba(0x1B3A2AFF));  // hides the names beneath
  notiUi->notiText = Ref<engine::Text>(ScreenKit::Label(noti, "Text", {}, {500, 56}, 24, ScreenKit::kGold));
  auto* scale = noti->AddComponent<STweenScaleY>();
  scale->start = 0.0f;
  scale->end = 1.0f;
  // At 2.4 s the curve opens the plate in about 0.19 s, holds it for about 2 s and folds it again
  // in 0.19 s.
  scale->duration = 2.4f;
  scale->loopCount = 1;  // each banner once; the next one waits for its end
  scale->useCurve = true;
  // The first and last keys are 0, so the plate starts and ends folded and needs no separate
  // hiding.
  scale->animCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.08f, 1.0f}, {0.92f, 1.0f}, {1.0f, 0.0f}});
  notiUi->enScaleY = Ref<STweenScaleY>(scale);
  // A y scale of 0 keeps the banner invisible before its first message while its node stays
  // active.
  noti->localScale = {1.0f, 0.0f, 1.0f};

  // The dimmer of scene changes covers everything of the HUD.
  Node* dimmed = ScreenKit::Fill(hud, "GameDimmed");
  // The image is opaque black, so how much of the view is covered depends on the alpha of the
  // CanvasGroup added next.
  dimmed->AddComponent<engine::Image>()->color = Color::Black();
  ui->cgGameDimmed = Ref<engine::CanvasGroup>(dimmed->AddComponent<engine::CanvasGroup>());

  // The toast has its own canvas, so it is neither a child of hud nor part of the returned node.
  GuideToastPop::Build(engine);
  return hud;
}
