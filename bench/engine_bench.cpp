// One frame of the engine under a battle-like load: 1,000 active components with an Update,
// 500 live tweens and 200 coroutines waiting (on seconds, frames and conditions).
#include <benchmark/benchmark.h>

#include "engine/HeadlessHost.h"

namespace {

using namespace engine;

class Mover : public Component {
  ENGINE_COMPONENT(Mover)
  float speed = 1.0f;
  void Update() override {
    GetNode()->localPosition.x += speed * GetEngine()->GetClock().DeltaTime();
  }
};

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
  bool never = false;
  engine.RegisterScene(0, [&](Scene&) {
    Node* battle = engine.CreateNode("Battle");
    for (int i = 0; i < 100; ++i) {
      Node* unit = battle->CreateChild("Unit" + std::to_string(i));
      for (int j = 0; j < 10; ++j) unit->CreateChild("Part")->AddComponent<Mover>();
    }
  });
  host.Start(0);
  host.Step(1.0 / 60.0);
  Node* battle = engine.FindByPath("Battle");
  for (int i = 0; i < 500; ++i) {
    Node* target = battle->GetChild(static_cast<size_t>(i % 100))->GetChild(static_cast<size_t>(i % 10));
    engine.Tweens().ScaleTo(target, Vector3(2, 2, 2), 1e9f).SetEase(Ease::OutElastic);
  }
  auto movers = engine.FindObjectsOfType<Mover>();
  for (int i = 0; i < 200; ++i) movers[static_cast<size_t>(i)]->StartCoroutine(Waiter(i, &never));
  for (auto _ : state) host.Step(1.0 / 60.0);
  state.counters["components"] = static_cast<double>(movers.size());
  state.counters["tweens"] = static_cast<double>(engine.Tweens().Count());
  state.counters["coroutines"] = static_cast<double>(engine.Coroutines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
