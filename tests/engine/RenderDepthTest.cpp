/*
 * Builds small scenes in a headless host, steps a frame and checks where the camera puts sprites,
 * UI and particles. Geometry is read from the draw commands a RecordingBackend collects, looked up
 * by node name, and colours from the pixels of a screenshot. So the recorder has to be set on the
 * UI before the step whose commands a test reads, and a screenshot taken before its pixels are.
 * Expected sizes are worked out by hand for a 720 by 1280 screen with its centre at (360, 640).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ArtLibrary.h"
#include "engine/Camera.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RecordingBackend.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/SurfaceBackend.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

std::string ShotPath(const std::string& name) {
  return std::string(TAVRIN_BUILD_DIR) + "/screenshots/engine/" + name + ".png";
}

// A battle-like world: a perspective camera under a zoom anchor, looking at units on z = 0.
struct World {
  HeadlessHost host;
  RecordingBackend rec;
  // The initialisers below run in the order of declaration: e needs host, the nodes need e, and
  // the camera needs its node. Reordering these members would use one before it is set.
  Engine& e = host.GetEngine();
  Node* anchor = e.CreateNode("Anchor");
  Node* camNode = e.CreateNode("3DCamera", anchor);
  Camera* cam = camNode->AddComponent<Camera>();

  World() {
    host.GetUi().SetBackend(&rec);
    camNode->localPosition = {0, 2, -15};
    cam->projection = Projection::Perspective;
    // The perspective test derives its focal length from half this angle, 15 degrees, so the two
    // must change together.
    cam->fieldOfView = 30.0f;
  }
  // Units are created without the anchor as parent, so moving the anchor moves the camera and
  // leaves them in place. The name serves both as the sprite's key and as the name Drawn looks up.
  SpriteRenderer* Unit(const char* name, Vector3 at) {
    Node* n = e.CreateNode(name);
    n->localPosition = at;
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Instance().Get("units", name);
    sr->size = {1.0f, 1.0f};
    return sr;
  }
  const DrawCommand& Drawn(const char* name) {
    const DrawCommand* c = rec.Find(name);
    EXPECT_NE(c, nullptr) << name;
    static DrawCommand none;
    return c ? *c : none;
  }
};

TEST(RenderDepthTest, PerspectiveDrawsNearerLargerAndTheStageZoomShows) {
  World w;
  w.Unit("Hero", {0, 2, 0});
  w.Unit("Near", {-0.8f, 2, -5});
  w.Unit("Right", {1, 2, 0});
  // Focal length in pixels of a 30 degree view on a 1280 pixel high screen.
  const float focal = 640.0f / std::tan(15.0f * 3.14159265f / 180.0f);
  struct End {
    Vector3 anchor;
    // Distance from the camera to the plane z = 0: the camera's own -15 plus the anchor's 2.7
    // gives -12.3, hence 12.3.
    float distance;
  };
  // The stage-start zoom: the anchor starts at (0, 0.5, 2.7) and glides back to zero.
  for (End end : {End{{0, 0.5f, 2.7f}, 12.3f}, End{{0, 0, 0}, 15.0f}}) {
    SCOPED_TRACE(end.distance);
    w.anchor->localPosition = end.anchor;
    w.host.Step(0.016);
    const DrawCommand& hero = w.Drawn("Hero");
    // The focal length is about 2388.5 pixels, so a unit one wide covers about 194 pixels at 12.3
    // and 159 at 15.
    EXPECT_NEAR(hero.rect.width, focal / end.distance, 0.05f);
    EXPECT_NEAR(hero.rect.center().x, 360.0f, 0.01f);
    // Screen y grows downwards. With the anchor raised by 0.5 the camera stands at y = 2.5, half a
    // unit above the hero, who is drawn about 97 pixels below the centre.
    EXPECT_NEAR(hero.rect.center().y, 640.0f + end.anchor.y * focal / end.distance, 0.05f);
    EXPECT_NEAR(w.Drawn("Right").rect.center().x - 360.0f, focal / end.distance, 0.05f);
    // Near stands at z = -5, five units closer: 2388.5 / 7.3 is about 327 pixels, and 2388.5 / 10
    // about 239.
    EXPECT_NEAR(w.Drawn("Near").rect.width, focal / (end.distance - 5.0f), 0.05f);
    Vector2 p = w.cam->WorldToScreenPoint({1, 2, 0});
    Vector3 back = w.cam->ScreenToWorldPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-3f);
    EXPECT_NEAR(back.y, 2.0f, 1e-3f);
    w.host.GetUi().Screenshot(ShotPath(end.distance < 15.0f ? "zoom_start" : "zoom_end"));
  }
  // Behind the camera nothing is drawn.
  w.Unit("Behind", {0, 2, -20});
  // The loop left the anchor at zero, so the camera is at z = -15 and the new unit at -20 is
  // behind it.
  w.host.Step(0.016);
  EXPECT_EQ(w.rec.Find("Behind"), nullptr);
}

TEST(RenderDepthTest, TiltCopiedFromTheCameraFacesIt) {
  World w;
  // Pitched down 30 degrees, the view axis drops 14 * tan(30°), about 8.08, by z = 0, so it passes
  // close to the origin where both units stand.
  w.camNode->localPosition = {0, 8, -14};
  w.camNode->localEulerAngles = {30, 0, 0};
  SpriteRenderer* facing = w.Unit("Facing", {0, 0, 0});
  facing->GetNode()->localEulerAngles = {30, 0, 0};
  w.Unit("Upright", {0.001f, 0, 0});
  w.host.Step(0.016);
  const DrawCommand& f = w.Drawn("Facing");
  const DrawCommand& u = w.Drawn("Upright");
  EXPECT_NEAR(f.rect.height / f.rect.width, 1.0f, 0.02f) << "facing the camera: unforeshortened";
  // An upright square seen from 30 degrees above keeps its width but loses height by the cosine,
  // to about 0.87.
  EXPECT_NEAR(u.rect.height / u.rect.width, std::cos(30.0f * 3.14159265f / 180.0f), 0.03f);
}

TEST(RenderDepthTest, SpritesAndUiDrawTurnedOnBothBackEnds) {
  HeadlessHost host;
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  Engine& e = host.GetEngine();
  Node* camNode = e.CreateNode("Camera");
  camNode->AddComponent<Camera>()->orthographicSize = 6.4f;  // 100 px per unit
  camNode->localPosition = {0, 0, -10};
  Node* bar = e.CreateNode("Bar");
  auto* sr = bar->AddComponent<SpriteRenderer>();
  sr->size = {4.0f, 0.4f};
  sr->color = Color::FromRgba(0x20E040FF);
  bar->localEulerAngles = {0, 0, 90};  // counter-clockwise in the world: upright
  Node* canvas = UiBuilder::CreateCanvas(e, "Hud");
  Node* plate = UiBuilder::CreateRect(canvas, "Plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 400}, {300, 60});
  UiBuilder::CreateImage(plate, "", Color::FromRgba(0xE04040FF));
  plate->localEulerAngles = {0, 0, 45};
  Text* label = UiBuilder::CreateText(plate, "Label", "TURNED", 40, Color::White(), TextAnchor::MiddleCenter);
  (void)label;
  host.Step(0.016);

  const DrawCommand* b = rec.Find("Bar");
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(std::fabs(b->rotation), 90.0f, 1e-3f);
  EXPECT_NEAR(b->size.x, 400.0f, 0.1f);
  EXPECT_NEAR(b->size.y, 40.0f, 0.1f);
  // size keeps the bar's own 400 by 40, while rect is the box around it after turning, so its
  // width is the bar's thickness.
  EXPECT_NEAR(b->rect.width, 40.0f, 0.5f) << "bounds of the upright bar";
  const DrawCommand* p = rec.Find("Plate");
  ASSERT_NE(p, nullptr);
  // The sign flips because y points up in the scene and down on the screen.
  EXPECT_NEAR(p->rotation, -45.0f, 1e-3f);
  EXPECT_NEAR(p->size.x, 300.0f, 0.1f);
  const DrawCommand* l = rec.Find("Label");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->text, nullptr);
  EXPECT_EQ(l->text->lineCount, 1) << "laid out in its own rect, not the turned bounds";

  ASSERT_TRUE(host.GetUi().Screenshot(ShotPath("rotated")));
  const SurfaceBackend& s = *host.GetUi().LastScreenshot();
  // 150 pixels above the centre is within the bar's half length of 200; an unturned bar would
  // reach up 20 pixels and cover the next point instead.
  EXPECT_EQ(s.PixelAt(360, 640 - 150) & 0xFFFFFF, 0x20E040u) << "the bar stands upright";
  EXPECT_NE(s.PixelAt(360 + 150, 640) & 0xFFFFFF, 0x20E040u);
  // The plate's long axis runs up to the right: along it, red; across it at the same distance, not.
  Vector2 c = p->rect.center();
  // An offset of (90, -90) is about 127 pixels along the long axis, inside its half length of 150.
  // The same distance across it is far beyond the half height of 30.
  EXPECT_EQ(s.PixelAt(static_cast<int>(c.x + 90), static_cast<int>(c.y - 90)) & 0xFFFFFF, 0xE04040u);
  EXPECT_NE(s.PixelAt(static_cast<int>(c.x + 90), static_cast<int>(c.y + 90)) & 0xFFFFFF, 0xE04040u);
}

TEST(RenderDepthTest, ParticlesBurstEmitAtARateAndChangeOverTheirLife) {
  HeadlessHost host;
  Node* fx = host.GetEngine().CreateNode("Sparks");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->duration = 1.0f;
  ps->burstCount = 10;
  ps->rateOverTime = 40.0f;
  ps->startLifetime = 2.0f;
  ps->startSize = 0.5f;
  ps->sizeOverLifetimeEnd = 2.0f;
  ps->startColor = Color(1.0f, 0.5f, 0.2f, 1.0f);
  ps->colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
  ps->gravity = {0, -10, 0};
  ps->arcAngle = 0.0f;
  ps->arcDirection = 90.0f;  // straight up
  ps->speedRandom = 0.0f;
  int stopped = 0;
  ps->onStopped.Add([&] { ++stopped; });
  ps->Play();
  EXPECT_EQ(ps->Particles().size(), 10u);
  host.RunFrames(50, 0.02);  // the emitting second
  // The burst of 10 plus 40 a second for one second; with a lifetime of 2 none has died yet.
  EXPECT_NEAR(static_cast<double>(ps->Particles().size()), 50.0, 1.0);
  // This refers into the live list, so it is read before the next run, which empties that list.
  const auto& first = ps->Particles().front();
  EXPECT_NEAR(first.age, 1.0f, 1e-3f);
  EXPECT_NEAR(ps->SizeOf(first), 0.75f, 1e-3f) << "halfway from 1x to 2x";
  EXPECT_NEAR(ps->ColorOf(first).a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->ColorOf(first).g, 0.5f * 0.75f + 0.0f, 0.2f);
  EXPECT_LT(first.velocity.y, 2.0f - 9.0f) << "gravity pulls it down";
  // The last particles are born at about 1 second and live for 2; these 2.2 seconds bring the
  // total to 3.2, past their end.
  host.RunFrames(110, 0.02);
  EXPECT_EQ(stopped, 1) << "the last one died";
  EXPECT_TRUE(ps->Particles().empty());
}

TEST(RenderDepthTest, AdditiveTexturedParticlesLightUpWhatIsUnder) {
  HeadlessHost host;
  Engine& e = host.GetEngine();
  Node* camNode = e.CreateNode("Camera");
  camNode->AddComponent<Camera>()->orthographicSize = 6.4f;
  camNode->localPosition = {0, 0, -10};
  auto burst = [&](const char* name, float x, BlendMode blend) {
    Node* fx = e.CreateNode(name);
    fx->localPosition = {x, 0, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->sprite = SpriteLibrary::Glow();
    ps->blendMode = blend;
    ps->burstCount = 60;
    ps->startSpeed = 1.5f;
    ps->startSize = 0.5f;
    ps->startLifetime = 1.0f;
    ps->startColor = Color(1.0f, 0.6f, 0.2f, 1.0f);
    ps->Play();
    return ps;
  };
  burst("Additive", -1.8f, BlendMode::Additive);
  burst("Normal", 1.8f, BlendMode::Normal);
  // Lets the sparks spread before the recorder is attached; the short step after it gives the
  // recorder a frame to collect.
  host.Step(0.25);
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  host.Step(0.016);
  const DrawCommand* c = rec.Find("Additive");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->blend, BlendMode::Additive);
  EXPECT_EQ(c->sprite, SpriteLibrary::Glow());
  ASSERT_TRUE(host.GetUi().Screenshot(ShotPath("particles")));
  const SurfaceBackend& s = *host.GetUi().LastScreenshot();
  // Overlapping additive sparks burn brighter than any one spark's colour; blended ones do not.
  auto brightestGreen = [&](int cx) {
    uint32_t best = 0;
    for (int y = 560; y < 720; ++y) {
      // Green is the second lowest byte of the pixel, hence the shift by 8.
      for (int x = cx - 80; x < cx + 80; ++x) best = std::max(best, (s.PixelAt(x, y) >> 8) & 0xFFu);
    }
    return best;
  };
  EXPECT_GT(brightestGreen(360 - 180), 0xE0u);
  // Normal blending cannot go above the spark's own green, 0.6 * 255 = 153 or 0x99; the limit
  // leaves one step for rounding.
  EXPECT_LE(brightestGreen(360 + 180), 0x9Au);
}

// A unit drawn with the installed art set (skipped where it is not installed).
TEST(RenderDepthTest, UnitWithRealArt) {
  ArtLibrary& art = ArtLibrary::Instance();
  std::string content = std::string(TAVRIN_CONTENT_DIR) + "/art/";
  if (!art.Configure(ArtLibrary::kDebianRoot, content + "art-map.json", content + "art-ids.json")) {
    art.Disable();
    GTEST_SKIP() << "the art set is not installed";
  }
  World w;
  w.camNode->localPosition = {0, 1, -12};
  // Four units 0.9 apart from -1.35 end at 1.35, so the row is centred on the camera.
  float x = -1.35f;
  for (const char* role : {"hero.warrior.base", "hero.mage.base", "monster.orc.base", "boss.ogre.base"}) {
    Node* n = w.e.CreateNode(role);
    n->localPosition = {x, 1, 0};
    x += 0.9f;
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = art.Load(role, 0, ArtLibrary::TeamOf(role));
    ASSERT_NE(sr->sprite, nullptr) << role;
    EXPECT_FALSE(sr->sprite->placeholder);
  }
  w.host.Step(0.016);
  EXPECT_TRUE(w.host.GetUi().Screenshot(ShotPath("real_art")));
  // The library is a shared instance, so it is switched off again for the tests that follow.
  art.Disable();
}

}  // namespace
}  // namespace engine
