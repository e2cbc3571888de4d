#pragma once
// What the battle tests share: a headless engine with an empty scene and inactive object
// templates that count how often their copies woke.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"

namespace battletest {

// Counts wakes of the object it sits on.
class WakeProbe : public engine::Component {
  ENGINE_COMPONENT(WakeProbe)

 public:
  std::string tag;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class BattleFixture : public ::testing::Test {
 protected:
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    host.Step(0.1);
  }

  // An inactive template with a probe tagged `tag`; its copies start inactive and do not wake.
  engine::Node* MakeTemplate(const std::string& tag) {
    engine::Node* node = engine.CreateNode("Template_" + tag);
    node->SetActive(false);
    auto* probe = node->AddComponent<WakeProbe>();
    probe->tag = tag;
    return node;
  }

  static std::string Tag(engine::Node* node) {
    auto* probe = node ? node->GetComponent<WakeProbe>() : nullptr;
    return probe ? probe->tag : std::string();
  }
};

}  // namespace battletest
