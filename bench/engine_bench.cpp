// One frame of the engine under a battle-like load: 1,000 active components with an Update,
// 500 live tweens and 200 coroutines waiting (on seconds, frames and conditions). And the draw of
// a battle frame to the offscreen surface: 20 units through the perspective camera, 100 additive
// particles and 60 damage numbers (outlined labels held over world points).
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/SurfaceBackend.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/UiWorldAnchor.h"

namespace {

using namespace engine;

// The update is a single addition, about 0.017 units a frame at 60 frames a second, so the
// measured cost is mostly the engine's walk over its components.
class Mover : public Component {
  ENGINE_COMPONENT(Mover)
  float speed = 1.0f;
  void Update() override {
    GetNode()->localPosition.x += speed * GetEngine()->GetClock().DeltaTime();
  }
};

// Never finishes, so the number of waiting coroutines holds for the whole run. The flag is read
// through the pointer and must outlive the wait. Of the 200 started below, 67 sleep on a time that
// never comes, 67 resume every frame and 66 have their condition tested.
Task Waiter(int kind, const bool* flag) {
  for (;;) {
    switch (kind % 3) {
      case 0: co_await WaitForSeconds{1e9}; break;
      case 1: co_await NextFrame{}; break;
      default: co_await WaitUntil{[flag] { return *flag; }}; break;
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  // Stays false throughout, which keeps the condition waiters waiting.
  bool never = false;
  engine.RegisterScene(0, [&](Scene&) {
    Node* battle = engine.CreateNode("Battle");
    for (int i = 0; i < 100; ++i) {
      Node* unit = battle->CreateChild("Unit" + std::to_string(i));
      // 100 units with 10 parts each give the 1,000 movers.
      for (int j = 0; j < 10; ++j) unit->CreateChild("Part")->AddComponent<Mover>();
    }
  });
  host.Start(0);
  host.Step(1.0 / 60.0);
  // The result is used without a null check, so the scene must be up by now; Start and the first
  // step come before it for that reason.
  Node* battle = engine.FindByPath("Battle");
  for (int i = 0; i < 500; ++i) {
    // Because 100 is a multiple of 10, the pairs repeat every 100 tweens: i = 37 and i = 137 both
    // pick part 7 of Unit37. The 500 tweens therefore share 100 nodes, five to each.
    Node* target = battle->GetChild(static_cast<size_t>(i % 100))->GetChild(static_cast<size_t>(i % 10));
    // The huge duration keeps the tween from completing, so the load does not thin out while
    // frames are timed.
    engine.Tweens().ScaleTo(target, Vector3(2, 2, 2), 1e9f).SetEase(Ease::OutElastic);
  }
  auto movers = engine.FindObjectsOfType<Mover>();
  for (int i = 0; i < 200; ++i) movers[static_cast<size_t>(i)]->StartCoroutine(Waiter(i, &never));
  for (auto _ : state) host.Step(1.0 / 60.0);
  // Read after the run, the counters show whether the intended load was still alive at the end.
  state.counters["components"] = static_cast<double>(movers.size());
  state.counters["tweens"] = static_cast<double>(engine.Tweens().Count());
  state.counters["coroutines"] = static_cast<double>(engine.Coroutines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleDraw(benchmark::State& state) {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  Node* anchor = engine.CreateNode("Anchor");
  Node* camNode = engine.CreateNode("3DCamera", anchor);
  camNode->localPosition = {0, 2, -15};
  // The units below have the same 4 degree tilt, so their sprites stay parallel to the view plane.
  camNode->localEulerAngles = {4, 0, 0};
  auto* cam = camNode->AddComponent<Camera>();
  cam->projection = Projection::Perspective;
  for (int i = 0; i < 20; ++i) {
    Node* unit = engine.CreateNode("Unit" + std::to_string(i));
    // The units stand 0.2 apart from -2.0 to 1.8 in three depth rows, so neighbours overlap at
    // different depths; unit 4 is at x = -1.2, z = 0.3.
    unit->localPosition = {-2.0f + 0.2f * static_cast<float>(i), 0.5f, static_cast<float>(i % 3) * 0.3f};
    unit->localEulerAngles = {4, 0, 0};
    auto* sr = unit->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Instance().Get("units", i < 9 ? "hero" : "monster");
    sr->flipX = i >= 9;
  }
  std::vector<ParticleSystem*> effects;
  for (int i = 0; i < 5; ++i) {
    Node* fx = engine.CreateNode("Hit" + std::to_string(i));
    fx->localPosition = {-1.5f + 0.7f * static_cast<float>(i), 1.0f, -0.1f};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->sprite = SpriteLibrary::Glow();
    ps->blendMode = BlendMode::Additive;
    ps->burstCount = 20;
    // With a near endless lifetime and no speed, the 5 bursts of 20 particles neither die nor
    // drift, so each draw has the same 100.
    ps->startLifetime = 1e9f;
    ps->startSpeed = 0.0f;
    ps->shapeRadius = 0.4f;
    ps->startSize = 0.3f;
    ps->Play();
    effects.push_back(ps);
  }
  Node* canvas = UiBuilder::CreateCanvas(engine, "Hud");
  Node* panel = UiBuilder::CreateRect(canvas, "EffectPanel", {0, 0}, {1, 1}, {}, {});
  for (int i = 0; i < 60; ++i) {
    Node* number = UiBuilder::CreateRect(panel, "Damage", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 50});
    auto* at = number->AddComponent<UiWorldAnchor>();
    // The labels are spread in x and climb in steps of ten, so they overlap as in a busy fight;
    // label 25 is held at x = -0.25, y = 1.6.
    at->worldPosition = {-2.0f + 0.07f * static_cast<float>(i), 1.5f + 0.02f * static_cast<float>(i % 10), 0};
    number->AddComponent<CanvasGroup>()->alpha = 0.9f;
    // The values run from 1234 to 74040 and are all different, so no two labels share a text.
    Text* t = UiBuilder::CreateText(number, "Value", std::to_string(1234 * (i + 1)), 34, Color::White(),
                                    TextAnchor::MiddleCenter);
    t->outlineColor = Color::Black();
    t->outlineWidth = 2.0f;
  }
  // The only step: it gives the components a frame to run before drawing. The loop below never
  // steps, so it times just building the draw list and rasterising the same picture.
  host.Step(1.0 / 60.0);
  SurfaceBackend surface;
  size_t commands = 0;
  for (auto _ : state) {
    std::vector<DrawCommand> list = host.GetUi().BuildDrawList();
    surface.Render(list, 720, 1280, Color::Black());
    commands = list.size();
  }
  size_t particles = 0;
  for (ParticleSystem* ps : effects) particles += ps->Particles().size();
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_BattleDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
