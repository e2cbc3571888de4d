/*
 * Checks a five-page horizontal pager: how drags, MoveNext and MovePrevious choose a page, where
 * the glide lands, and how the indicator's dots follow. The fixture wires pager, scroll view and
 * indicator together but leaves Init to the test, so a test can change the references first.
 * Listen comes after Init, because it wraps the change handler it finds. Settle then runs frames
 * until a glide has landed, before positions are compared.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/STweenAlpha.h"
#include "ui_toolkit/UECenterOnChild.h"
#include "ui_toolkit/UEIndicator.h"
#include "ui_toolkit/UEIndicatorItem.h"

using engine::Vector2;

namespace {
// A 720-wide screen: a long drag is 180 pixels or more.
struct PagerFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::Node* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  UECenterOnChild* pager = nullptr;
  UEIndicator* dots = nullptr;
  std::vector<std::pair<int, int>> changes;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
    engine::Node* view = engine::UiBuilder::CreateRect(canvas, "Pager", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                       {}, {400, 300});
    view->AddComponent<engine::Image>();
    pager = view->AddComponent<UECenterOnChild>();  // before the scroll view: it takes the drags
    scroll = view->AddComponent<engine::ScrollRect>();
    engine::Node* content =
        engine::UiBuilder::CreateRect(view, "Pages", {0, 0}, {0, 1}, {}, {2000, 0}, {0, 0.5f});
    // Pages are as wide as the 400 view, so the content can travel 2000 - 400 = 1600 and page i
    // rests at 400i / 1600 = 0.25i of the normalized range.
    for (int i = 0; i < 5; ++i) {
      engine::UiBuilder::CreateRect(content, "Page", {0, 0}, {0, 1}, {400.0f * i, 0}, {400, 0},
                                    {0, 0.5f});
    }
    scroll->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content));
    scroll->vertical = false;
    // Without inertia the content does not coast after a release, so the pager's glide decides
    // where it stops.
    scroll->inertia = false;
    pager->itemContainer = engine::Ref<engine::Node>(content);
    pager->speed = 2.0f;

    engine::Node* dotTemplate = engine::UiBuilder::CreateRect(canvas, "Dot");
    // Has to be the first child of the dot: DotAlpha reads the fade through GetChild(0).
    engine::Node* on = engine::UiBuilder::CreateRect(dotTemplate, "On");
    on->AddComponent<engine::Image>();
    on->AddComponent<engine::CanvasGroup>();
    auto* fade = on->AddComponent<STweenAlpha>();
    fade->duration = 0.2f;
    fade->loopCount = 1;
    auto* item = dotTemplate->AddComponent<UEIndicatorItem>();
    item->onImage = engine::Ref<STweenAlpha>(fade);
    dotTemplate->SetActive(false);
    engine::Node* bar = engine::UiBuilder::CreateRect(canvas, "Dots", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0, -400});  // clear of the pages
    dots = bar->AddComponent<UEIndicator>();
    dots->indicatorItemPrefab = engine::Ref<engine::Node>(dotTemplate);
    pager->indicator = engine::Ref<UEIndicator>(dots);
    host.Step(0.016);
  }
  void Listen() {
    auto handler = pager->onChange;  // the indicator's
    // Chained rather than replaced, so the dots still follow while the test records. The handler
    // was taken by value beforehand; calling pager->onChange from in here would recurse.
    pager->onChange = [this, handler](int cur, int last) {
      changes.emplace_back(cur, last);
      handler(cur, last);
    };
  }
  float Position() const { return scroll->horizontalNormalizedPosition(); }
  // The drag begins once past the threshold; `dx` is measured from there. With `at` the scroll
  // view is put there just before the release.
  void Drag(float dx, float at = -1) {
    Vector2 c = engine::RectTransform::Of(scroll->GetNode())->ScreenCenter();
    engine::UiSystem& ui = host.GetUi();
    // The extra 12 pixels carry the pointer past the drag threshold in the direction of the drag;
    // with dx = -180 it ends 192 left of the press.
    const float begin = dx < 0 ? -12.0f : 12.0f;
    ui.PointerDown(c);
    host.Step(0.016);
    ui.PointerMove(c + Vector2(begin, 0));
    host.Step(0.016);
    ui.PointerMove(c + Vector2(begin + dx, 0));
    host.Step(0.016);
    if (at >= 0) scroll->SetHorizontalNormalizedPosition(at);
    ui.PointerUp(c + Vector2(begin + dx, 0));
  }
  void Settle() {
    for (int i = 0; i < 120; ++i) host.Step(0.016);
  }
  float DotAlpha(size_t i) const {
    return dots->Items()[i]->GetNode()->GetChild(0)->GetComponent<engine::CanvasGroup>()->alpha;
  }
};
}  // namespace

TEST_F(PagerFixture, ShortDragsSnapToTheNearestPageHalvesToEven) {
  pager->Init();
  Listen();
  EXPECT_FLOAT_EQ(pager->MinDragDistance(), 180.0f);
  EXPECT_EQ(pager->ItemCount(), 5);
  // Pages are 0.25 apart, so 0.625 is page 2.5 and 0.875 is page 3.5, exact ties that go to the
  // even pages 2 and 4. 0.6 is 2.4 and 0.1 is 0.4, which simply round down.
  struct Case {
    float at;
    int page;
  } cases[] = {{0.6f, 2}, {0.625f, 2}, {0.875f, 4}, {0.1f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    Drag(-10, c.at);  // short: glides to the page nearest to where it was let go
    Settle();
    EXPECT_EQ(pager->CurrentTarget(), c.page);
    EXPECT_NEAR(Position(), 0.25f * static_cast<float>(c.page), 1e-3f);
  }
  // Three entries for four drags: the second lands on page 2, which is already current, and
  // reports nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 0}, {4, 2}, {0, 4}}));
}

TEST_F(PagerFixture, LongDragsTurnOnePageAndStopAtTheEnds) {
  pager->Init();
  Listen();
  Drag(180.0f);  // exactly a quarter of the screen toward the previous page, at page 0: nothing
  Settle();
  EXPECT_EQ(pager->CurrentTarget(), 0);
  EXPECT_TRUE(changes.empty());

  Drag(-180);  // to the next page
  Settle();
  EXPECT_EQ(pager->CurrentTarget(), 1);
  EXPECT_EQ(pager->LastTarget(), 0);
  EXPECT_NEAR(Position(), 0.25f, 1e-3f);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}}));

  for (int i = 0; i < 3; ++i) pager->MoveNext();  // glides run side by side; the last one lands
  Settle();
  // Page 4 is the last and already current, so these two calls must not move past it.
  pager->MoveNext();
  pager->MoveNext();
  Settle();
  EXPECT_EQ(pager->CurrentTarget(), 4);
  EXPECT_NEAR(Position(), 1.0f, 1e-3f);
  pager->MovePrevious();
  Settle();
  EXPECT_EQ(pager->CurrentTarget(), 3);
}

TEST_F(PagerFixture, IndicatorLightsTheCurrentPagesDot) {
  pager->Init();
  ASSERT_EQ(dots->Items().size(), 5u);
  Settle();
  EXPECT_FLOAT_EQ(DotAlpha(0), 1.0f);
  EXPECT_FLOAT_EQ(DotAlpha(1), 0.0f);
  pager->MoveNext();
  // Half of the 0.2 s fade, so both dots should be near 0.5.
  host.Step(0.1);
  EXPECT_NEAR(DotAlpha(1), 0.5f, 0.1f);  // fading in while dot 0 fades out
  EXPECT_NEAR(DotAlpha(0), 0.5f, 0.1f);
  Settle();
  EXPECT_FLOAT_EQ(DotAlpha(1), 1.0f);
  EXPECT_FLOAT_EQ(DotAlpha(0), 0.0f);
}

TEST_F(PagerFixture, GlideWithoutPagesFailsAndMovesNothing) {
  pager->itemContainer = engine::Ref<engine::Node>();
  pager->indicator = engine::Ref<UEIndicator>();
  pager->Init();
  // Capture starts after Init, so the error found below comes from the drag and its glide.
  base::LogCapture log;
  Drag(-10, 0.3f);
  Settle();
  EXPECT_TRUE(log.Contains("Item count can not be zero", base::LogLevel::Error));
  EXPECT_NEAR(Position(), 0.3f, 0.05f);
}
