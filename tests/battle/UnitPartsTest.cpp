/*
 * Exercises the small parts around a battle unit, each against a live engine: the bleeding status,
 * the health gauge, the relay from animation events to the unit, and the floating damage numbers.
 * Every test starts from one unit with anchors and two pools that hold a single object apiece. An
 * effect or number is therefore either resting or in use, and a reuse has to hand out the same
 * node again. Time passes only when the host is stepped, and the engine clock's time scale turns
 * those stepped seconds into game seconds, which is what the lifetimes count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/DamageData.h"
#include "battle/DamageValueEffect.h"
#include "battle/ObjectPoolManager.h"
#include "battle/PoolObject.h"
#include "battle/UnitAniEvent.h"
#include "battle/UnitBase.h"
#include "battle/UnitGauge.h"
#include "battle/UnitIntroBoss.h"
#include "battle/UnitStatus.h"
#include "data/DataManager.h"
#include "battle/CameraManager.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/RecordingBackend.h"
#include "engine/UiBuilder.h"
#include "screen/hud/InGameUI.h"

using namespace ObjectPool;
using base::Decimal;
using engine::Node;
using engine::Vector3;

namespace {

// Dereferences the parse result unchecked, so it takes only text that is a valid decimal.
Decimal Dec(const char* text) { return *Decimal::Parse(text); }

// A unit whose animation calls are written down.
class RecordingUnit : public UnitIntroBoss {
  ENGINE_COMPONENT(RecordingUnit)

 public:
  // Kept in order of arrival, so comparing the whole list also shows a call that came twice, out
  // of turn or unasked.
  std::vector<std::string> calls;
  void Attack() override { calls.push_back("Attack"); }
  void AttackEnd() override { calls.push_back("AttackEnd"); }
  void Skill() override { calls.push_back("Skill"); }
  // The id goes into the entry, which lets a test see that the event's int argument got through.
  void SkillExtra(int id) override { calls.push_back("SkillExtra " + std::to_string(id)); }
  void SkillEnd() override { calls.push_back("SkillEnd"); }
  void StartIntroAttack() override { calls.push_back("IntroAttack"); }
  void StartIntroFinalAttack() override { calls.push_back("IntroFinalAttack"); }
};

// The HUD with just its effect panel.
class PanelHud : public InGameUI {
  ENGINE_COMPONENT(PanelHud)

 public:
  void SetEffectPanel(Node* panel) { trEffectPanel = engine::Ref<Node>(panel); }
};

class UnitPartsTest : public battletest::BattleFixture {
 protected:
  ObjectPoolManager* pool = nullptr;
  DataManager* data = nullptr;
  Node* unitNode = nullptr;
  UnitBase* unit = nullptr;

  // A damage number laid out as the HUD's template: a label of its own and three displays.
  Node* MakeDamageTemplate() {
    // The field wiring is done by hand here, so a display added to DamageValueEffect needs its
    // node here too.
    Node* root = MakeTemplate("damage");
    root->AddComponent<engine::RectTransform>();
    auto* fx = root->AddComponent<DamageValueEffect>();
    fx->cgDamage = root->AddComponent<engine::CanvasGroup>();
    auto label = [&](const char* name) {
      Node* n = engine.CreateNode(name, root);
      n->AddComponent<engine::RectTransform>();
      return n->AddComponent<engine::Text>();
    };
    fx->textDefaultDamage = label("Default");
    fx->textCriticalDamage = label("Critical");
    fx->textSuperCritDamage = label("SuperCrit");
    // The two critical displays are switched through the nodes of their own labels, while the miss
    // display is a bare node without text.
    fx->goCriticalDamage = fx->textCriticalDamage->GetNode();
    fx->goSuperCritDamage = fx->textSuperCritDamage->GetNode();
    fx->goMiss = engine.CreateNode("Miss", root);
    return root;
  }

  void SetUp() override {
    BattleFixture::SetUp();
    data = engine.CreateNode("DataManager")->AddComponent<DataManager>();
    pool = engine.CreateNode("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    // Filled before the first step below, after which the pool has to report ready. One object per
    // pool is what makes the resting counts in the tests either 0 or 1.
    pool->poolInfo = {{PoolObjectType::FX_Bleeding, MakeTemplate("bleeding"), 1, false},
                      {PoolObjectType::DamageValueEffect, MakeDamageTemplate(), 1, false}};
    unitNode = engine.CreateNode("Unit");
    unit = unitNode->AddComponent<UnitBase>();
    unit->trCenterEffectAnchor = engine.CreateNode("Center", unitNode);
    unit->trTopEffectAnchor = engine.CreateNode("Top", unitNode);
    // Three units above the unit's origin; the camera test expects damage numbers over this point.
    unit->trTopEffectAnchor->localPosition = {0, 3, 0};
    host.Step(0.02);
    ASSERT_TRUE(pool->IsPoolReady());
  }

  // The time is in game seconds: 4 s at time scale 2 is over after 2 s of stepping.
  static StatusEffectData Bleeding(float time, const char* rate) {
    StatusEffectData d;
    d.type = eStatusEffectType::BLEEDING;
    d.time = time;
    d.addRate = Dec(rate);
    d.effect = PoolObjectType::FX_Bleeding;
    return d;
  }
};

TEST_F(UnitPartsTest, BleedingAddsGrowingDamageForItsScaledTime) {
  auto* status = unitNode->AddComponent<UnitStatus>();
  status->Init(unit);
  engine.GetClock().SetTimeScale(2.0f);

  // Still carries the bleeding effect and rate, so it shows that the type alone decides: NONE
  // leaves neither a rate nor an effect behind.
  StatusEffectData other = Bleeding(4.0f, "0.1");
  other.type = eStatusEffectType::NONE;
  status->SetStatus(other);
  EXPECT_EQ(status->GetStatusRate(eStatusEffectType::NONE), Decimal::Zero());
  EXPECT_TRUE(status->listEffect.empty());

  status->SetStatus(Bleeding(4.0f, "0.1"));
  ASSERT_EQ(status->listEffect.size(), 1u);
  Node* fx = status->listEffect[0].Get();
  EXPECT_EQ(fx->GetParent(), unit->trCenterEffectAnchor.Get());
  EXPECT_EQ(fx->localPosition, Vector3::Zero());
  // GetStatusRate is no plain getter: each reading of BLEEDING counts one up and returns the base
  // rate times the count, here 0.1 times 1, 2 and 3. An extra call anywhere would shift the values
  // after it.
  for (const char* expected : {"0.1", "0.2", "0.3"}) {
    EXPECT_EQ(status->GetStatusRate(eStatusEffectType::BLEEDING), Dec(expected));
  }
  // At scale 2 this is 3.8 of the 4 game seconds, so the bleeding still runs, and its base rate is
  // still 0.1 despite the three readings. The next 0.2 s brings it to 4.2 and ends it, which also
  // resets the count.
  host.RunSeconds(1.9, 0.05);
  EXPECT_EQ(status->bleedingRate, Dec("0.1"));
  host.RunSeconds(0.2, 0.05);
  EXPECT_EQ(status->bleedingRate, Decimal::Zero());
  EXPECT_EQ(status->bleedingCount, 0);
  EXPECT_TRUE(status->listEffect.empty());
  EXPECT_TRUE(fx->GetComponent<PoolObject>()->isPooled);

  // Two at once: the second replaces the rate and shows its own effect; the first to end clears
  // the rate, and each gives back only its own effect.
  engine.GetClock().SetTimeScale(1.0f);
  host.Step(0.02);
  status->SetStatus(Bleeding(1.0f, "0.1"));
  // The first bleeding lasts from 0 to 1.0 s and the second from 0.5 to 1.5 s. The check after the
  // next 0.6 s falls at 1.1 s, when only the first is over.
  host.RunSeconds(0.5, 0.05);
  status->SetStatus(Bleeding(1.0f, "0.5"));
  ASSERT_EQ(status->listEffect.size(), 2u);
  Node* second = status->listEffect[1].Get();
  EXPECT_EQ(status->GetStatusRate(eStatusEffectType::BLEEDING), Dec("0.5"));
  host.RunSeconds(0.6, 0.05);
  EXPECT_EQ(status->bleedingRate, Decimal::Zero());
  ASSERT_EQ(status->listEffect.size(), 1u);
  EXPECT_EQ(status->listEffect[0].Get(), second);

  // The second bleeding has about 0.4 s left, so Clear must give its effect back at once and not
  // wait for the time to run out.
  status->Clear();
  EXPECT_TRUE(status->listEffect.empty());
  EXPECT_TRUE(second->GetComponent<PoolObject>()->isPooled);
}

TEST_F(UnitPartsTest, AClearedBleedingLeavesTheEffectItGaveBackAlone) {
  // Two units share the one pooled effect. An effect given back early may already belong to
  // another unit when the first bleeding's time ends, and that ending must not touch it.
  auto* status = unitNode->AddComponent<UnitStatus>();
  status->Init(unit);
  Node* otherNode = engine.CreateNode("Other");
  auto* other = otherNode->AddComponent<UnitBase>();
  other->trCenterEffectAnchor = engine.CreateNode("Center", otherNode);
  auto* otherStatus = otherNode->AddComponent<UnitStatus>();
  otherStatus->Init(other);
  host.Step(0.02);

  status->SetStatus(Bleeding(2.0f, "0.1"));
  Node* fx = status->listEffect.at(0).Get();
  status->Clear();
  otherStatus->SetStatus(Bleeding(4.0f, "0.1"));
  ASSERT_EQ(otherStatus->listEffect.size(), 1u);
  ASSERT_EQ(otherStatus->listEffect[0].Get(), fx) << "the pool hands the same effect on";

  // At 2.5 s the first unit's 2 s are over and the other's 4 s are not. If the cleared bleeding
  // still gave its effect back at its end, the effect would vanish from the other unit here.
  host.RunSeconds(2.5, 0.05);  // the cleared bleeding's time is over
  EXPECT_FALSE(fx->GetComponent<PoolObject>()->isPooled);
  EXPECT_EQ(fx->GetParent(), other->trCenterEffectAnchor.Get());
  EXPECT_EQ(otherStatus->bleedingRate, Dec("0.1"));
  // Now 4.5 s in all, so the second bleeding ends by itself and returns the effect.
  host.RunSeconds(2.0, 0.05);
  EXPECT_TRUE(fx->GetComponent<PoolObject>()->isPooled);
  EXPECT_TRUE(otherStatus->listEffect.empty());
}

TEST_F(UnitPartsTest, GaugeShowsTheTeamBarAsWideAsTheHealth) {
  auto bar = [&](const char* name) {
    Node* n = engine.CreateNode(name, unitNode);
    auto* sr = n->AddComponent<engine::SpriteRenderer>();
    // A width of 6 stands for full health.
    sr->size = {6.0f, 0.4f};
    return sr;
  };
  auto* gauge = unitNode->AddComponent<UnitGauge>();
  gauge->srAllyGauge = bar("AllyBar");
  gauge->srEnemyGauge = bar("EnemyBar");
  struct Case {
    eUnitTeam team;
    const char* hp;
    float width;
  };
  // Half of 100 health gives 3 of 6, full health gives 6, and negative health stops at 0 instead
  // of giving a negative width.
  for (Case c : {Case{eUnitTeam::Ally, "50", 3.0f}, Case{eUnitTeam::Enemy, "100", 6.0f},
                 Case{eUnitTeam::Enemy, "-20", 0.0f}}) {
    unit->team = c.team;
    unit->maxHp = Dec("100");
    unit->hp = Dec(c.hp);
    // The same gauge is set up again for each case. The full width must survive that: taking the 3
    // left by the first case as full would give 3 instead of 6 in the second.
    gauge->Init(unit);
    host.Step(0.02);
    EXPECT_EQ(gauge->srAllyGauge->GetNode()->activeSelf(), c.team == eUnitTeam::Ally);
    EXPECT_EQ(gauge->srEnemyGauge->GetNode()->activeSelf(), c.team == eUnitTeam::Enemy);
    // Checked for the ally case as well: both bars get the width, and only their active state
    // depends on the team.
    EXPECT_FLOAT_EQ(gauge->srEnemyGauge->size.x, c.width) << c.hp;
    EXPECT_FLOAT_EQ(gauge->srAllyGauge->size.y, 0.4f);
    EXPECT_FLOAT_EQ(gauge->size.x, c.width);
  }
}

TEST_F(UnitPartsTest, AnimationEventsReachTheBoundUnit) {
  Node* body = engine.CreateNode("Body", unitNode);
  // The relay sits on a child of one unit while the receiver is on a separate node, so only Init
  // can connect them, not the hierarchy.
  auto* relay = body->AddComponent<UnitAniEvent>();
  Node* bossNode = engine.CreateNode("Boss");
  auto* boss = bossNode->AddComponent<RecordingUnit>();
  auto send = [&](const char* name, int arg = 0) {
    relay->OnAnimationEvent(engine::AnimationEvent{0.0f, name, arg});
  };
  send("OnAttackEvent");  // not bound yet: ignored
  relay->Init(boss);
  for (const char* name : {"OnAttackEvent", "OnAttackEndEvent", "OnSkillEvent", "OnSkillEndEvent",
                           "OnIntroBossAttackEvent", "OnIntroBossFinalAttackEvent", "Unknown"}) {
    send(name);
  }
  send("OnSkillExtraEvent", 7);
  // Eight events were sent after binding and seven entries are expected, because the unknown name
  // is dropped without disturbing those after it. The event sent before Init leaves no entry
  // either.
  EXPECT_EQ(boss->calls, (std::vector<std::string>{"Attack", "AttackEnd", "Skill", "SkillEnd",
                                                   "IntroAttack", "IntroFinalAttack",
                                                   "SkillExtra 7"}));
}

TEST_F(UnitPartsTest, DamageNumbersShowOneDisplayAndLiveOnScaledTime) {
  struct Case {
    eCriticalType type;
    bool miss;
    const char* shown;
  };
  engine.GetClock().SetTimeScale(2.0f);
  // The last case is both a critical hit and a miss, and the miss display wins.
  for (Case c : {Case{eCriticalType::None, false, "Default"}, Case{eCriticalType::Crit, false, "Critical"},
                 Case{eCriticalType::SuperCrit, false, "SuperCrit"}, Case{eCriticalType::Crit, true, "Miss"}}) {
    SCOPED_TRACE(c.shown);
    DamageData hit;
    // Rounds up to 1,234,568 and gets thousands separators. All three labels receive the text,
    // also those that stay hidden and also on a miss.
    hit.damage = Dec("1234567.6");
    hit.criticalType = c.type;
    hit.isMiss = c.miss;
    unit->ShowDamageText(hit);
    Pool* numbers = pool->FindPool("DamageValueEffect");
    ASSERT_EQ(numbers->RestingCount(), 0u);
    auto* fx = engine.FindObjectOfType<DamageValueEffect>();
    ASSERT_NE(fx, nullptr);
    Node* root = fx->GetNode();
    for (const char* name : {"Default", "Critical", "SuperCrit", "Miss"}) {
      EXPECT_EQ(root->FindChild(name)->activeSelf(), std::string(name) == c.shown) << name;
    }
    for (auto* label : {fx->textDefaultDamage.Get(), fx->textCriticalDamage.Get(), fx->textSuperCritDamage.Get()}) {
      EXPECT_EQ(label->text, "1,234,568");
    }
    // The number starts fully transparent and fades in over the following frames.
    EXPECT_EQ(fx->cgDamage->alpha, 0.0f);

    // 1.3 s of game time at battle speed 2.
    host.RunSeconds(0.3, 0.05);
    EXPECT_GT(fx->cgDamage->alpha, 0.0f);
    // Now 1.2 game seconds have passed and the number is still up; the 0.1 s after it makes 1.4,
    // past its life. It has to be back before the next case, or the pool could not reuse it.
    host.RunSeconds(0.3, 0.05);
    EXPECT_TRUE(root->activeSelf());
    host.RunSeconds(0.1, 0.05);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(numbers->RestingCount(), 1u);
    EXPECT_EQ(numbers->ObjectsCreated(), 1) << "the same number is reused";
  }
}

// Where the number is drawn: over the hit's world point as the battle camera shows it, on every
// reuse, while the camera zooms and follows; the rise lifts it from that point.
TEST_F(UnitPartsTest, DamageNumbersAreDrawnOverTheHitThroughTheBattleCamera) {
  engine::RecordingBackend rec;
  // Positions are read from the recorded draw commands, so the test sees where the number ends up
  // on screen and not just what its transform says.
  host.GetUi().SetBackend(&rec);
  CameraManager* camera = CameraManager::CreateRig(engine);
  Node* canvas = engine::UiBuilder::CreateCanvas(engine, "Hud");
  auto* hud = canvas->AddComponent<PanelHud>();
  // A panel off the canvas centre, as the HUD's safe area may place it.
  hud->SetEffectPanel(engine::UiBuilder::CreateRect(canvas, "EffectPanel", {0, 0}, {1, 1}, {30, -80}, {-60, -200}));
  unitNode->SetPosition({1.5f, 0.0f, 0.0f});
  host.Step(0.02);
  engine::Camera* cam = CameraManager::RenderCamera();
  ASSERT_NE(cam, nullptr);

  // Looks for the default label because the hit is not critical. When nothing was drawn, the point
  // off the screen makes the comparisons fail instead of following a null pointer.
  auto drawnCentre = [&] {
    const engine::DrawCommand* c = rec.Find("Default");
    return c ? c->rect.center() : engine::Vector2{-1, -1};
  };
  DamageData hit;
  hit.damage = Dec("42");
  Pool* numbers = pool->FindPool("DamageValueEffect");
  // Repeated because the one pooled number keeps its old transform between uses; a position left
  // over from the last round would show up here.
  for (int reuse = 0; reuse < 3; ++reuse) {
    SCOPED_TRACE(reuse);
    camera->StartGame();  // the stage-start zoom: the camera starts near and glides back
    unit->ShowDamageText(hit);
    host.Step(0.02);
    Vector3 at = unit->trTopEffectAnchor->GetPosition();  // the head of the hit unit
    engine::Vector2 expected = cam->WorldToScreenPoint(at);
    // The allowed distance is the random offset scaled from a screen height of 1280, plus one
    // pixel for rounding: at a height of 2560 it is twice kJitter plus 1.
    float jitter = DamageValueEffect::kJitter * host.GetUi().GetScreen().Size().y / 1280.0f + 1.0f;
    EXPECT_NEAR(drawnCentre().x, expected.x, jitter);
    EXPECT_NEAR(drawnCentre().y, expected.y, jitter);
    // The camera glides back and follows along x: the number stays on its point.
    camera->GetNode()->SetPosition({0.8f, 0.0f, 0.0f});
    host.RunSeconds(0.2, 0.02);
    // The same world point seen through the moved camera. A number fixed to its first screen
    // position would be more than 5 pixels away from it.
    engine::Vector2 now = cam->WorldToScreenPoint(at);
    EXPECT_GT(std::fabs(now.x - expected.x), 5.0f) << "the camera moved the point";
    EXPECT_NEAR(drawnCentre().x, now.x, jitter);
    EXPECT_NEAR(drawnCentre().y, now.y, jitter);
    // Then it rises towards 100 canvas units above its point and goes back to the pool.
    host.RunSeconds(0.5, 0.02);
    float scale = canvas->GetComponent<engine::Canvas>()->scaleFactor();
    // Screen y grows downwards, so a number above its point gives a positive rise. Dividing by the
    // canvas scale turns pixels into canvas units, the unit of kRise.
    float rise = (cam->WorldToScreenPoint(at).y - drawnCentre().y) / scale;
    EXPECT_GT(rise, 0.5f * DamageValueEffect::kRise);
    // The random offset can add to the rise, hence the extra kJitter in the upper bound.
    EXPECT_LT(rise, DamageValueEffect::kRise + DamageValueEffect::kJitter);
    // Brings the total to 1.42 s at normal speed, past the life of 1.3 s, so the number is resting
    // again before the next round.
    host.RunSeconds(0.7, 0.02);
    EXPECT_EQ(numbers->RestingCount(), 1u);
    camera->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
  }
  EXPECT_EQ(numbers->ObjectsCreated(), 1);
}

TEST_F(UnitPartsTest, NoDamageNumberUnlessWantedAndDamaging) {
  struct Case {
    bool setting;
    const char* damage;
    bool unitShows;
  };
  // Each case spoils just one of the three conditions: the player's setting, damage above zero,
  // and the unit's own flag. Any one of them alone must be enough to suppress the number.
  for (Case c : {Case{false, "10", true}, Case{true, "0", true}, Case{true, "10", false}}) {
    data->isSettingDamageText = c.setting;
    unit->isShowDamageText = c.unitShows;
    DamageData hit;
    hit.damage = Dec(c.damage);
    unit->ShowDamageText(hit);
    // Checked without a step in between, so a count of 1 means that the number was never taken
    // out, not that it has already come back.
    EXPECT_EQ(pool->FindPool("DamageValueEffect")->RestingCount(), 1u);
  }
}

}  // namespace
