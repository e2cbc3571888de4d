// Drawing a 300-element UI scene (panels, sprites, labels in several scripts, gauges, a masked
// list) to the offscreen software surface.
#include <benchmark/benchmark.h>

#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/SpriteLibrary.h"
#include "engine/SurfaceBackend.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/ScrollRect.h"

namespace {

using namespace engine;

// Fills the host's UI with one canvas and steps it a single frame; both benchmarks call this
// before their timed loops, so building the scene is not measured.
void BuildScene(HeadlessHost& host) {
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "Lobby");
  UiBuilder::CreateImage(canvas, "Bg", Color::FromRgba(0x1E2630FF));
  ScrollRect* list = UiBuilder::CreateScrollView(canvas, "List", {680, 1100}, true, {0, -40});
  Node* content = list->content->GetNode();
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->spacing = 6;
  v->childControlWidth = true;
  v->childForceExpandWidth = true;
  const char* labels[] = {"Knight Lv.12 <color=#FFD700>+3</color>", "기사 레벨 12", "騎士 等級 12",
                          "Рыцарь, уровень 12", "ナイト レベル 12"};
  int elements = 0;
  // The element count ends the loop, not i: at 6 per row it stops after 50 rows (i = 0 to 49).
  // Canvas, background and list are not counted.
  for (int i = 0; elements < 300; ++i) {
    Node* row = UiBuilder::CreateRect(content, "Row" + std::to_string(i), {0, 1}, {1, 1}, {},
                                      {0, 90});
    UiBuilder::CreateImage(row, "", Color(0.2f, 0.25f, 0.3f, 0.9f));
    Node* icon = UiBuilder::CreateRect(row, "Icon", {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80});
    // Twelve icon names shared by 50 rows, so each is asked for four or five times.
    UiBuilder::CreateImage(icon, "", Color::White(),
                           SpriteLibrary::Instance().Get("icons", "hero_" + std::to_string(i % 12)));
    Node* label = UiBuilder::CreateRect(row, "Name", {0, 0}, {1, 1}, {60, 10}, {-160, -30});
    Text* t = UiBuilder::CreateText(label, "T", labels[i % 5], 26, Color::White(),
                                    TextAnchor::MiddleLeft);
    // These remainders follow the order of labels: 1 is Korean, 2 Traditional Chinese, 4 Japanese.
    // Rows with 0 or 3 keep the default font. Reordering labels means changing these too.
    if (i % 5 == 1) t->font = "NotoSansCJK-KR";
    if (i % 5 == 2) t->font = "NotoSansCJK-TC";
    if (i % 5 == 4) t->font = "NotoSansCJK-JP";
    Node* gauge = UiBuilder::CreateRect(row, "Gauge", {0, 0}, {1, 0}, {60, 14}, {-160, 12});
    Image* fill = UiBuilder::CreateImage(gauge, "", Color::FromRgba(0xE04040FF));
    fill->type = Image::Type::Filled;
    // Runs from 0.0 to 0.9 and repeats every ten rows; row 17 gets 0.7.
    fill->SetFillAmount(static_cast<float>(i % 10) / 10.0f);
    elements += 6;  // row, background, icon, label, text, gauge
  }
  // BM_DrawUiScene never steps the host itself, so this frame does the layout its draw list relies
  // on.
  host.Step(1.0 / 60.0);
}

void BM_DrawUiScene(benchmark::State& state) {
  HeadlessHost host;
  BuildScene(host);
  SurfaceBackend surface;
  for (auto _ : state) {
    surface.Render(host.GetUi().BuildDrawList(), 720, 1280, Color::Black());
    // Reading the centre pixel of the 720x1280 image gives the loop a result that depends on the
    // drawing.
    benchmark::DoNotOptimize(surface.PixelAt(360, 640));
  }
}
BENCHMARK(BM_DrawUiScene)->Unit(benchmark::kMillisecond);

// The whole frame: layout of the 300 elements, then drawing.
void BM_FrameWithLayout(benchmark::State& state) {
  HeadlessHost host;
  BuildScene(host);
  SurfaceBackend surface;
  // Set after BuildScene, so the set-up frame does not draw to this surface.
  host.GetUi().SetBackend(&surface);
  for (auto _ : state) host.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
