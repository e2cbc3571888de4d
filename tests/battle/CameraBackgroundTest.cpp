/*
 * Steps a headless engine frame by frame to check camera following, shaking and zooming, the
 * swapping and leapfrogging of scenery tiles, and the timed removal of an object. Two fixtures add
 * their nodes to the empty scene that BattleFixture starts, so each SetUp calls the base first.
 * Tests then set component fields or the clock, run frames and read positions back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleTestSupport.h"
#include "base/Log.h"
#include "battle/BackgroundConnector.h"
#include "battle/BackgroundManager.h"
#include "battle/CameraManager.h"
#include "battle/SelfDestruct.h"
#include "data/DataManager.h"

using engine::Node;
using engine::Vector3;

namespace {

class CameraTest : public battletest::BattleFixture {
 protected:
  Node* spawn = nullptr;
  Node* anchor = nullptr;
  CameraManager* camera = nullptr;
  DataManager* data = nullptr;

  void SetUp() override {
    BattleFixture::SetUp();
    data = engine.CreateNode("DataManager")->AddComponent<DataManager>();
    UserData user;
    user.timescale = 1.0f;
    data->SetUserData(user);
    spawn = engine.CreateNode("SpawnAlly");
    Node* cam = engine.CreateNode("CameraManager");
    anchor = engine.CreateNode("Anchor", cam);
    camera = cam->AddComponent<CameraManager>();
    camera->trAnchor = anchor;
    CameraManager::followTarget = [this] { return spawn; };
    host.Step(0.02);
  }
  // The hook is static and its lambda captures this fixture, so leaving it set would let a later
  // camera read a destroyed object.
  void TearDown() override { CameraManager::followTarget = nullptr; }

  float CameraX() const { return camera->GetNode()->GetPosition().x; }
};

// The camera rests 0.5 to the right of the spawn node's x, so with the party at 10 the centre is
// 10.5. An offset of 0.09 must leave it still, 0.11 must move it.
TEST_F(CameraTest, FollowsThePartyOutsideTheDeadZone) {
  struct Case {
    float offset;  // camera x minus its target x
    bool moves;
  };
  for (Case c : {Case{0.09f, false}, Case{-0.09f, false}, Case{0.11f, true}, Case{0.3f, true},
                 Case{-4.0f, true}}) {
    SCOPED_TRACE(c.offset);
    spawn->SetPosition({10.0f, 0.0f, 0.0f});
    camera->GetNode()->SetPosition({10.5f + c.offset, 1.0f, -3.0f});
    camera->velocity = Vector3::Zero();
    host.Step(0.02);
    EXPECT_EQ(CameraX() != 10.5f + c.offset, c.moves);
    host.RunFrames(30, 0.02);
    float left = std::fabs(CameraX() - 10.5f);
    if (c.moves) {
      // Following has to bring the camera back to the edge of the dead zone, not to its centre;
      // 1e-4 absorbs float rounding.
      EXPECT_LE(left, 0.1f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera->GetNode()->GetPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(camera->GetNode()->GetPosition().z, -3.0f);
  }

  // Without a battle there is nothing to follow.
  CameraManager::followTarget = nullptr;
  // The spawn node still stands at 10, so a camera that stays at 0 shows that no target is used.
  camera->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
  host.RunFrames(5, 0.02);
  EXPECT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraTest, ShakesOnlyWhenAllowedAndAtBattleSpeed) {
  // The z of 1.5 shows both halves of the rule: a running shake touches x and y only, while its
  // end resets the whole position to zero.
  anchor->localPosition = {0.0f, 0.0f, 1.5f};
  camera->ShakeCamera();
  host.Step(0.05);
  Vector3 p = anchor->localPosition;
  EXPECT_LE(std::fabs(p.x), camera->shakeGap);
  EXPECT_LE(std::fabs(p.y), camera->shakeGap);
  EXPECT_FLOAT_EQ(p.z, 1.5f);
  EXPECT_GT(camera->activeShakeTime, 0.0f);
  host.RunSeconds(0.4, 0.05);
  EXPECT_EQ(camera->activeShakeTime, -1.0f);
  EXPECT_EQ(anchor->localPosition.x, 0.0f);
  EXPECT_EQ(anchor->localPosition.z, 0.0f);

  // A skill's slow motion holds the shake until the battle speed is back.
  engine.GetClock().SetTimeScale(0.2f);
  camera->ShakeCamera();
  host.RunSeconds(1.0, 0.05);
  // After a second at 0.2 speed the timer still reads 0, so the shake has been requested but has
  // not advanced; -1 is the idle value.
  EXPECT_EQ(camera->activeShakeTime, 0.0f);
  engine.GetClock().SetTimeScale(1.0f);
  host.RunSeconds(0.5, 0.05);
  EXPECT_EQ(camera->activeShakeTime, -1.0f);

  // The player turned shaking off.
  data->isSettingCameraShake = false;
  camera->ShakeCamera();
  EXPECT_EQ(camera->activeShakeTime, -1.0f);
  host.Step(0.05);
  EXPECT_EQ(anchor->localPosition, Vector3::Zero());
}

TEST_F(CameraTest, StageStartZoomRunsOnRealTime) {
  engine.GetClock().SetTimeScale(0.0f);
  camera->activeShakeTime = 0.1f;
  camera->StartGame();
  EXPECT_EQ(camera->activeShakeTime, -1.0f);
  EXPECT_EQ(anchor->localPosition, Vector3(0.0f, 0.5f, 2.7f));
  // The clock's scale is 0, so progress here can only come from real time: partway at 1.0 s,
  // finished by 2.2 s.
  host.RunSeconds(1.0, 0.05);
  EXPECT_GT(anchor->localPosition.z, 0.0f);
  EXPECT_LT(anchor->localPosition.z, 2.7f);
  host.RunSeconds(1.2, 0.05);
  EXPECT_EQ(anchor->localPosition, Vector3::Zero());
}

class BackgroundTest : public battletest::BattleFixture {
 protected:
  Node* cam = nullptr;
  BackgroundManager* bg = nullptr;

  // A scenery template with two tiles at heights 3 and 4, and a sky.
  BackgroundData MakeBackground(int32_t id) {
    Node* scenery = MakeTemplate("scenery" + std::to_string(id));
    auto* connector = scenery->AddComponent<BackgroundConnector>();
    for (float y : {3.0f, 4.0f}) {
      Node* tile = engine.CreateNode("Tile", scenery);
      tile->localPosition = {100.0f, y, 1.0f};
      connector->listBG.emplace_back(tile);
    }
    return BackgroundData{id, scenery, MakeTemplate("sky" + std::to_string(id))};
  }

  void SetUp() override {
    BattleFixture::SetUp();
    cam = engine.CreateNode("Camera");
    Node* node = engine.CreateNode("BackgroundManager");
    bg = node->AddComponent<BackgroundManager>();
    bg->trCamera = cam;
    bg->trSkyAnchor = engine.CreateNode("SkyAnchor");
    bg->listBgData = {MakeBackground(1), MakeBackground(2)};
    host.Step(0.02);
  }

  Node* Tile(size_t i) const { return bg->connector->ListBG()[i].Get(); }
};

TEST_F(BackgroundTest, ChangesSceneryAndLinesTilesUp) {
  bg->ChangeBackground(1);
  ASSERT_TRUE(bg->connector);
  Node* scenery = bg->connector->GetNode();
  EXPECT_EQ(scenery->GetParent(), bg->GetNode());
  EXPECT_TRUE(scenery->activeInHierarchy());
  EXPECT_EQ(bg->goSky->GetParent(), bg->trSkyAnchor.Get());
  EXPECT_EQ(Tile(0)->GetPosition(), Vector3(0.0f, 3.0f, 1.0f));
  EXPECT_EQ(Tile(1)->GetPosition(), Vector3(BackgroundManager::BG_CHAGE_VALUE, 4.0f, 1.0f));
  EXPECT_NE(Tile(0)->GetParent(), bg->listBgData[0].connector.Get()) << "tiles of the copy";

  // The same id again only lines the tiles up; another id replaces scenery and sky.
  bg->activeBgIdx = 3;
  bg->ChangeBackground(1);
  EXPECT_EQ(bg->connector->GetNode(), scenery);
  EXPECT_EQ(bg->activeBgIdx, 0);
  // These references turn false once their nodes are destroyed, which is checked a frame after the
  // change.
  engine::Ref<Node> oldScenery(scenery), oldSky(bg->goSky.Get());
  bg->ChangeBackground(2);
  host.Step(0.02);
  EXPECT_FALSE(oldScenery);
  EXPECT_FALSE(oldSky);
  EXPECT_EQ(bg->bgId, 2);

  // An id without an entry keeps what is shown.
  base::LogCapture log;
  Node* shown = bg->connector->GetNode();
  bg->ChangeBackground(99);
  host.Step(0.02);
  EXPECT_TRUE(log.Contains("No background for id 99", base::LogLevel::Error));
  ASSERT_TRUE(bg->connector);
  EXPECT_EQ(bg->connector->GetNode(), shown);
  EXPECT_EQ(bg->bgId, 2);
}

// The tiles start at 0 and w. With the camera at 3.5w, each frame raises the index by one and
// moves one tile to 4w, the slot just after the camera's own, until the index reaches 3. So three
// frames catch up and the fourth leaves the index alone.
TEST_F(BackgroundTest, TilesLeapfrogOnePerFrame) {
  bg->ChangeBackground(1);
  const float w = BackgroundManager::BG_CHAGE_VALUE;
  cam->SetPosition({w * 0.9f, 0.0f, 0.0f});
  host.Step(0.02);
  EXPECT_EQ(bg->activeBgIdx, 0);

  cam->SetPosition({w * 3.5f, 0.0f, 0.0f});  // three tiles ahead at once
  host.Step(0.02);
  EXPECT_EQ(bg->activeBgIdx, 1);
  EXPECT_FLOAT_EQ(Tile(0)->GetPosition().x, 4 * w);
  // A moved tile gives up its template height of 3 or 4 for 0.45 but keeps its z.
  EXPECT_FLOAT_EQ(Tile(0)->GetPosition().y, 0.45f);
  EXPECT_FLOAT_EQ(Tile(0)->GetPosition().z, 1.0f);
  host.Step(0.02);
  EXPECT_EQ(bg->activeBgIdx, 2);
  EXPECT_FLOAT_EQ(Tile(1)->GetPosition().x, 4 * w);
  EXPECT_FLOAT_EQ(Tile(1)->GetPosition().y, 0.45f);
  host.Step(0.02);
  host.Step(0.02);
  EXPECT_EQ(bg->activeBgIdx, 3);
  EXPECT_FLOAT_EQ(Tile(0)->GetPosition().x, 4 * w);
}

// At time scale 2 the 4 s limit falls after 2 s of host time: 1.9 s gives 3.8 and the object
// lives, another 0.2 s gives 4.2 and it is gone. A limit of 0 means no removal.
TEST_F(BackgroundTest, SelfDestructRemovesItsObjectOnScaledTime) {
  struct Case {
    float seconds;
    bool gone;
  };
  engine.GetClock().SetTimeScale(2.0f);
  for (Case c : {Case{4.0f, true}, Case{0.0f, false}}) {
    Node* fx = engine.CreateNode("Fx");
    fx->AddComponent<SelfDestruct>()->selfdestruct_in = c.seconds;
    engine::Ref<Node> ref(fx);
    host.RunSeconds(1.9, 0.05);
    EXPECT_TRUE(ref);
    host.RunSeconds(0.2, 0.05);
    EXPECT_EQ(!ref, c.gone) << c.seconds;
  }
}

}  // namespace
