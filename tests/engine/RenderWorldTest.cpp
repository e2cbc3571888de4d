/*
 * Steps a headless engine by chosen amounts of time and checks what comes out: the animation
 * events a clip fires, when a particle system reports its stop, and the order, place and
 * brightness of drawn sprites. The drawing tests hook a recording backend into the UI before the
 * first step and read its commands afterwards; the flash is also rendered to pixels. Sprites are
 * sorted by layer, then order, then depth, and equal keys fall back to the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/HeadlessHost.h"
#include "engine/ParticleSystem.h"
#include "engine/RecordingBackend.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/SurfaceBackend.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

// Writes events down as name:int, so one vector comparison checks order, count and argument
// together.
class EventLog : public Component, public IAnimationEventReceiver {
  ENGINE_COMPONENT(EventLog)
 public:
  std::vector<std::string> seen;
  Animator* restartOn = nullptr;
  void OnAnimationEvent(const AnimationEvent& e) override {
    seen.push_back(e.functionName + ":" + std::to_string(e.intParameter));
    // Logged before the restart, so the event that triggers it still appears in the list.
    if (restartOn && e.functionName == "OnAttackEvent") restartOn->Play("Attack");
  }
};

// Members initialise in declaration order: host has to stay first because body comes from its
// engine, and both components are added to body.
struct Unit {
  HeadlessHost host;
  Node* body = host.GetEngine().CreateNode("Body");
  Animator* animator = body->AddComponent<Animator>();
  EventLog* log = body->AddComponent<EventLog>();

  Unit() {
    AnimationClip attack;
    attack.name = "Attack";
    attack.length = 0.5f;
    attack.loop = false;
    attack.events = {{0.0f, "OnAttackStart", 0}, {0.2f, "OnAttackEvent", 0},
                     {0.3f, "OnSkillExtraEvent", 7}, {0.5f, "OnAttackEndEvent", 0}};
    animator->AddClip(attack);
    AnimationClip run;
    run.name = "Run";
    run.length = 0.4f;
    // loop is left unset; the three laps expected below depend on clips looping by default.
    run.events = {{0.1f, "Step", 1}};
    animator->AddClip(run);
  }
};

TEST(RenderWorldTest, AnimatorEventsFireAtTheirClipTimes) {
  Unit u;
  u.animator->Play("Attack");
  u.host.Step(0.1);
  EXPECT_EQ(u.log->seen, (std::vector<std::string>{"OnAttackStart:0"}));
  // No check stands between these two steps, so the test leaves open which of them fires the event
  // at exactly 0.2.
  u.host.Step(0.1);  // t = 0.2
  u.host.Step(0.15);  // t = 0.35
  EXPECT_EQ(u.log->seen, (std::vector<std::string>{"OnAttackStart:0", "OnAttackEvent:0",
                                                   "OnSkillExtraEvent:7"}));
  // Speed 0 freezes the clip and its events.
  u.animator->speed = 0.0f;
  u.host.RunSeconds(1.0);
  EXPECT_EQ(u.log->seen.size(), 3u);
  u.animator->speed = 2.0f;
  u.host.Step(0.1);  // 0.35 + 0.2 passes the end
  EXPECT_EQ(u.log->seen.back(), "OnAttackEndEvent:0");
  u.host.RunSeconds(1.0);
  EXPECT_EQ(u.log->seen.size(), 4u);  // a clip that does not loop fires once
  // A looping clip fires every lap; Play restarts even the playing state.
  u.log->seen.clear();
  u.animator->speed = 1.0f;
  u.animator->Play("Run");
  u.host.RunFrames(10, 0.1);  // one second: laps at 0.1, 0.5, 0.9
  EXPECT_EQ(u.log->seen.size(), 3u);
  u.animator->Play("Run");
  EXPECT_EQ(u.animator->StateTime(), 0.0f);
  // A handler that restarts the clip stops the rest of that step's events.
  u.log->seen.clear();
  u.log->restartOn = u.animator;
  u.animator->Play("Attack");
  // One step spans the events at 0, 0.2 and 0.3. The restart at 0.2 drops the one at 0.3, and the
  // restarted clip does not fire its event at 0 within this step.
  u.host.Step(0.35);
  EXPECT_EQ(u.log->seen, (std::vector<std::string>{"OnAttackStart:0", "OnAttackEvent:0"}));
}

TEST(RenderWorldTest, ParticlesReportTheirStop) {
  HeadlessHost host;
  Node* fx = host.GetEngine().CreateNode("FX_Hit");
  auto* ps = fx->AddComponent<ParticleSystem>();
  // Emission ends at 0.3 s, but a particle born at the start lives to 0.5 s. The stop is reported
  // once the particles are gone, between the checks at 0.4 and 0.6 s.
  ps->duration = 0.3f;
  ps->startLifetime = 0.5f;
  int stopped = 0;
  ps->onStopped.Add([&] { ++stopped; });
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  host.RunFrames(8, 0.05);  // 0.4 s: emitting over, the burst still alive
  EXPECT_EQ(stopped, 0);
  EXPECT_FALSE(ps->Particles().empty());
  host.RunFrames(4, 0.05);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(ps->isPlaying());
  host.RunFrames(10, 0.05);
  EXPECT_EQ(stopped, 1);
}

TEST(RenderWorldTest, CameraSortingAndFlash) {
  HeadlessHost host;
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  Engine& e = host.GetEngine();
  Node* camNode = e.CreateNode("Camera");
  auto* cam = camNode->AddComponent<Camera>();
  // The size is half the visible height: 2 * 6.4 = 12.8 units over 1280 px.
  cam->orthographicSize = 6.4f;  // 100 px per unit on a 1280 px high screen
  camNode->localPosition = {2, 0, -10};
  EXPECT_EQ(cam->WorldToScreenPoint({2, 0, 0}), Vector2(360, 640));
  EXPECT_EQ(cam->WorldToScreenPoint({3, 1, 0}), Vector2(460, 540));
  cam->zoom = 2.0f;
  // Zoom doubles the offset from the screen's centre: 360 + 200 and, as screen y grows downwards,
  // 640 - 200.
  EXPECT_EQ(cam->WorldToScreenPoint({3, 1, 0}), Vector2(560, 440));
  Vector3 back = cam->ScreenToWorldPoint({560, 440});
  EXPECT_NEAR(back.x, 3.0f, 1e-4f);
  Node* canvas = UiBuilder::CreateCanvas(e, "Hud");
  // Canvas points are measured from the centre with y upwards, so the screen point (560, 440)
  // becomes (200, 200).
  Vector2 marker = cam->WorldToCanvasPoint({3, 1, 0}, *canvas->GetComponent<Canvas>());
  EXPECT_NEAR(marker.x, 200.0f, 1e-3f);
  EXPECT_NEAR(marker.y, 200.0f, 1e-3f);
  cam->zoom = 1.0f;

  auto add = [&](const char* name, int layer, int order, float z) {
    Node* n = e.CreateNode(name);
    n->localPosition = {2, 0, z};
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Instance().Get("units", name);
    sr->sortingLayer = layer, sr->sortingOrder = order;
    return sr;
  };
  // Far and Near tie on layer and order, so the one farther from the camera at z = -10 goes first.
  // Front's order of 3 puts it after both despite z = 9; Top's higher layer outweighs its order of
  // -5.
  add("Far", 0, 0, 5);
  add("Near", 0, 0, 1);
  add("Front", 0, 3, 9);
  SpriteRenderer* top = add("Top", 1, -5, 9);
  top->SetMaterialFloat(SpriteRenderer::kAddColorFade, 0.5f);
  host.Step(0.016);
  std::vector<std::string> order;
  for (const auto& c : rec.Commands()) {
    if (c.kind == DrawKind::Sprite) order.push_back(c.node->name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Far", "Near", "Front", "Top"}));
  EXPECT_EQ(rec.Find("Top")->flash, 0.5f);
  EXPECT_NEAR(rec.Find("Top")->rect.width, 128.0f, 0.01f);  // 128 px placeholder at 100 px/unit
  // The flash brightens what is drawn.
  SurfaceBackend plain, flashed;
  // Top is drawn last and covers the sampled pixel: (360, 600) lies 40 px above the centre and the
  // sprite reaches 64 px.
  top->SetMaterialFloat(SpriteRenderer::kAddColorFade, 0.0f);
  plain.Render(host.GetUi().BuildDrawList(), 720, 1280, Color::Black());
  top->SetMaterialFloat(SpriteRenderer::kAddColorFade, 1.0f);
  flashed.Render(host.GetUi().BuildDrawList(), 720, 1280, Color::Black());
  EXPECT_EQ(flashed.PixelAt(360, 600) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(plain.PixelAt(360, 600) & 0xFFFFFF, 0xFFFFFFu);
}

// Sprites and particles under equal keys draw in the order of the tree, whatever order they
// were made, enabled or moved in: the order a walk of the scene finds them.
TEST(RenderWorldTest, EqualKeysDrawInTheOrderOfTheTree) {
  HeadlessHost host;
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  Engine& e = host.GetEngine();
  Node* camNode = e.CreateNode("Camera");
  camNode->AddComponent<Camera>()->orthographicSize = 6.4f;
  camNode->localPosition = {0, 0, -10};
  Node* left = e.CreateNode("Left");
  Node* right = e.CreateNode("Right");
  // Apart from Back's lower order these sprites have equal keys, which leaves their place in the
  // tree to decide.
  auto sprite = [&](Node* parent, const char* name, int order = 0) {
    Node* n = parent->CreateChild(name);
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sortingOrder = order;
    return sr;
  };
  SpriteRenderer* r1 = sprite(right, "R1");
  SpriteRenderer* l2 = sprite(left, "L2");
  sprite(left, "L1")->GetNode()->SetSiblingIndex(0);
  sprite(r1->GetNode(), "R1a");
  sprite(left, "Back", -1);
  Node* burst = left->CreateChild("Burst");
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->Play();
  ps->Emit(2);
  SpriteRenderer* moved = sprite(right, "Moved");
  l2->GetNode()->SetActive(false);  // enabled again later: last to come, still in its place
  // One sprite goes through its node, the other through its component; both must return to their
  // old place.
  r1->SetEnabled(false);
  host.Step(0.016);
  l2->GetNode()->SetActive(true);
  r1->SetEnabled(true);
  moved->GetNode()->SetParent(left, false);
  // Left's children are now L1, Moved, L2, Back, Burst.
  moved->GetNode()->SetSiblingIndex(1);
  host.Step(0.016);

  std::vector<std::string> drawn, walked;
  for (const auto& c : rec.Commands()) {
    // Neighbouring commands of one node count once, since two particles may draw separately. A
    // node drawn in two separate runs would still appear twice.
    if (c.node && c.node->name != "Camera" && (drawn.empty() || drawn.back() != c.node->name)) drawn.push_back(c.node->name);
  }
  // The walk: the back sprite first (its order is lower), then the rest in tree order, sprites
  // before the particles.
  walked.push_back("Back");
  for (SpriteRenderer* s : e.FindObjectsOfType<SpriteRenderer>()) {
    if (s->GetNode()->name != "Back") walked.push_back(s->GetNode()->name);
  }
  walked.push_back("Burst");
  EXPECT_EQ(drawn, walked);
  // The written-out list also catches a walk and a drawing order that are wrong in the same way.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "L1", "Moved", "L2", "R1", "R1a", "Burst"}));
}

}  // namespace
}  // namespace engine
