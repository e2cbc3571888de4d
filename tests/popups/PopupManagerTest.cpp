// The popup manager and the base popup: stack, queue and instance rules, the rulings on hiding a
// hidden popup and on a queued popup of the closing kind, and the back key.
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "PopupTestSupport.h"
#include "data/DontDestroyObject.h"
#include "popups/PopupCommon.h"
#include "popups/PopupEnd.h"
#include "popups/PopupNickName.h"
#include "tests/support/CaseName.h"

namespace {

using T = ePopupType;

// Tallies of the three manager events since the last Listen(). Each case compares them exactly, so
// an extra event fails it just as a missing one does.
struct Counts {
  int shown = 0;
  int hidden = 0;
  int complete = 0;
};

struct Case {
  const char* name;
  std::function<void(PopupTest&)> steps;
  // Checked by its size and its last entry; the order beneath the top is not compared.
  std::vector<ePopupType> stack;      // top last
  // Of the four paths the test looks at, one left out here must be off screen.
  std::vector<std::string> visible;   // popup paths on screen at the end
  int layers;                         // kinds still queued
  int hideEvents;
  int showEvents;                     // the help event: every show, queued ones included
  int completeEvents;                 // a fade-out that found the queue empty
};

class PopupManagerTest : public PopupTest {
 protected:
  // The events are static and outlive a host, so old handlers are dropped first: one left from an
  // earlier test would write through a dead fixture, and a second call on the same fixture would
  // count everything twice.
  void Listen() {
    counts = {};
    PopupManager::ShowPopupHelpEvent.RemoveAll();
    PopupManager::HidePopupEvent.RemoveAll();
    PopupManager::CompleteLayer.RemoveAll();
    PopupManager::ShowPopupHelpEvent.Add([this](ePopupType) { ++counts.shown; });
    PopupManager::HidePopupEvent.Add([this](ePopupType) { ++counts.hidden; });
    PopupManager::CompleteLayer.Add([this] { ++counts.complete; });
  }
  Counts counts;
};

// Lists and failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Each row gives its steps, then the expected stack, visible paths, queue length, and the hide,
// show and complete counts. Runs of 0.3 s let one fade finish; 0.5 s covers a fade-out followed by
// the fade-in of what comes next.
std::vector<Case> ShowHideAndQueueCases() {
  return {
      {"show twice: one instance, one entry, the show restarts",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         t.host->Step(0.1);
         PopupManager::Show(T::End, false);
         // A fade that simply carried on would be well past 0.1 by now. Both calls raise the show
         // event, hence 2 shows for one stack entry.
         EXPECT_LT(t.Alpha("Popup/End"), 0.1f);
       },
       {T::End}, {"Popup/End"}, 0, 0, 2, 0},
      {"None changes nothing",
       [](PopupTest&) {
         PopupManager::Show(T::None, false);
         PopupManager::Hide(T::None);
       },
       {}, {}, 0, 0, 0, 0},
      {"hide leaves the stack at once and the screen after the fade",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         t.Run(0.3);
         PopupManager::Hide(T::End);
         EXPECT_EQ(PopupManager::StackCount(), 0);
         // Stops partway through the fade-out, while the node is still active. The next 0.2 s
         // finish it, and as nothing is queued the complete event fires once.
         t.host->Step(0.1);
         EXPECT_TRUE(t.Visible("Popup/End"));
         t.Run(0.2);
       },
       {}, {}, 0, 1, 1, 1},
      {"hide of a hidden or fading popup does nothing: no event, no second queue step",
       [](PopupTest& t) {
         // No End instance exists yet, so this must neither raise the hide event nor touch the
         // queue.
         PopupManager::Hide(T::End);  // never made
         PopupManager::Show(T::End, false);
         PopupManager::AddLayer(T::NickName);
         PopupManager::AddLayer(T::Common);
         t.Run(0.3);
         PopupManager::Hide(T::End);
         t.host->Step(0.1);
         // If this call counted, there would be 2 hide events. The single fade-out brings up
         // NickName and leaves Common queued.
         PopupManager::Hide(T::End);  // fading out
         t.Run(0.3);
         // End is off screen and NickName is up. Were the queue stepped here, Common would come up
         // too and the queue would end at 0 instead of 1.
         PopupManager::Hide(T::End);  // hidden
         t.Run(0.3);
       },
       {T::NickName}, {"Popup/NickName"}, 1, 1, 2, 0},
      {"queued kinds come up one by one as popups fade out",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         PopupManager::AddLayer(T::NickName);
         PopupManager::AddLayer(T::Common);
         // Hidden in the same frame it was shown, before any fade-in has run; the queue must still
         // advance. Three fade-outs follow, and the last alone finds the queue empty, so there are
         // 3 hides but 1 complete.
         PopupManager::Hide(T::End);
         t.Run(0.3);
         EXPECT_TRUE(t.Visible("Popup/NickName"));
         PopupManager::Hide(T::NickName);
         t.Run(0.3);
         EXPECT_TRUE(t.Visible("Popup/Common"));
         PopupManager::Hide(T::Common);
         t.Run(0.3);
       },
       {}, {}, 0, 3, 3, 1},
      {"a queued popup of the closing kind shows once the fade-out ends",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         t.Run(0.3);
         // End is queued while it is itself on screen. The entry must wait for the fade-out, and
         // the popup must not be left hidden by its own closing.
         PopupManager::AddLayer(T::End);
         PopupManager::Hide(T::End);
         t.Run(0.5);
         EXPECT_FLOAT_EQ(t.Alpha("Popup/End"), 1.0f);
       },
       {T::End}, {"Popup/End"}, 0, 1, 2, 0},
      {"a queued common dialog behind a closing one comes up fresh",
       [](PopupTest& t) {
         PopupManager::Show(T::Common, false);
         PopupCommon* first = PopupManager::GetPopup<PopupCommon>();
         t.Run(0.3);
         PopupManager::AddLayer(T::Common);
         PopupManager::Hide(T::Common);
         t.Run(0.5);
         PopupCommon* second = PopupManager::GetPopup<PopupCommon>();
         ASSERT_NE(second, nullptr);
         // Unlike End, which keeps its instance, the common dialog gets a new one here, so
         // pointers held across a close go stale. The old pointer is compared, not dereferenced.
         EXPECT_NE(second, first);
         EXPECT_TRUE(second->IsShown());
       },
       {T::Common}, {"Popup/Common"}, 0, 1, 2, 0},
      {"the start-loading fade-out does not step the queue",
       [](PopupTest& t) {
         PopupManager::Show(T::StartLoading, false);
         PopupManager::AddLayer(T::End);
         // End stays queued after this fade-out: the queue length remains 1, and neither a second
         // show nor a complete event is raised.
         PopupManager::Hide(T::StartLoading);
         t.Run(0.5);
       },
       {}, {}, 1, 1, 1, 0},
      {"show during the fade-out: visible again, its completion never runs",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         PopupManager::AddLayer(T::NickName);
         t.Run(0.3);
         PopupManager::Hide(T::End);
         t.host->Step(0.1);
         // Cancels the running fade-out. Had its completion still run, NickName would have come up
         // and the queue would be 0 instead of 1.
         PopupManager::Show(T::End, false);
         t.Run(0.5);
       },
       {T::End}, {"Popup/End"}, 1, 1, 2, 0},
      {"showing another kind puts it on top",
       [](PopupTest& t) {
         PopupManager::Show(T::End, false);
         PopupManager::Show(T::NickName, false);
         // End moves from the bottom to the top rather than being entered twice: the stack goes
         // End, then End and NickName, then NickName and End. All three shows are counted.
         PopupManager::Show(T::End, false);
         EXPECT_EQ(PopupManager::TopType(), T::End);
         t.Run(0.3);
       },
       {T::NickName, T::End}, {"Popup/End", "Popup/NickName"}, 0, 0, 3, 0},
  };
}

class ShowHideAndQueueTest : public PopupManagerTest, public ::testing::WithParamInterface<Case> {};

// Starts a new host and clears the counters before the steps, so that nothing from set-up is
// counted, then compares the final state with the row.
TEST_P(ShowHideAndQueueTest, EndsWithTheExpectedStackQueueAndScreen) {
  const Case& c = GetParam();
  NewHost();
  Listen();
  c.steps(*this);
  EXPECT_EQ(PopupManager::StackCount(), static_cast<int>(c.stack.size()));
  if (!c.stack.empty()) {
    EXPECT_EQ(PopupManager::TopType(), c.stack.back());
  }
  // Checks every path both ways, so a popup that should have gone fails the case as surely as one
  // that did not appear.
  for (const char* path : {"Popup/End", "Popup/NickName", "Popup/Common", "Popup/StartLoading"}) {
    const bool expected = std::find(c.visible.begin(), c.visible.end(), path) != c.visible.end();
    EXPECT_EQ(Visible(path), expected) << path;
  }
  EXPECT_EQ(PopupManager::LayerCount(), c.layers);
  EXPECT_EQ(counts.hidden, c.hideEvents);
  EXPECT_EQ(counts.shown, c.showEvents);
  EXPECT_EQ(counts.complete, c.completeEvents);
}

// GoogleTest accepts only letters, digits and underscores in a test name, so the case sentences
// pass through CaseName first.
INSTANTIATE_TEST_SUITE_P(Rules, ShowHideAndQueueTest, ::testing::ValuesIn(ShowHideAndQueueCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(PopupManagerTest, InstancesAreKeptAndFoundHiddenOrShown) {
  EXPECT_EQ(PopupManager::GetPopup<PopupEnd>(), nullptr);
  PopupManager::Show(T::End, false);
  PopupEnd* end = PopupManager::GetPopup<PopupEnd>();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->popupType, T::End);
  EXPECT_EQ(end->GetNode()->GetPath(), "Popup/End");
  PopupManager::Hide(T::End);
  Run(0.3);
  EXPECT_EQ(PopupManager::GetPopup<PopupEnd>(), end);  // hidden, still found
  PopupManager::Show(T::End, false);
  EXPECT_EQ(PopupManager::GetPopup<PopupEnd>(), end);  // the same instance again

  // A kind without a template makes nothing and changes nothing.
  PopupManager::Show(T::Achievement, false);
  // The one entry is End from the show before. The queue is empty, so ShowLayer has nothing to
  // bring up and returns false.
  EXPECT_EQ(PopupManager::StackCount(), 1);
  EXPECT_FALSE(PopupManager::ShowLayer());
}

// The loop runs over the enum's numbers from 1 to End, so a kind numbered above End would not be
// checked.
TEST_F(PopupManagerTest, EveryKindThatIsShownHasATemplate) {
  // All kinds but None and the three that nothing shows.
  for (int k = 1; k <= static_cast<int>(T::End); ++k) {
    const T kind = static_cast<T>(k);
    if (kind == T::HeroInfo || kind == T::Achievement || kind == T::BanditPass) continue;
    EXPECT_TRUE(manager->HasTemplate(kind)) << "kind " << k;
  }
  // The advice after a lost battle opens and its confirm button closes it.
  PopupManager::Show(T::Help, false);
  Run(0.3);
  ASSERT_TRUE(Visible("Popup/Help"));
  EXPECT_EQ(PopupManager::TopType(), T::Help);
  ASSERT_TRUE(Click("Popup/Help/Confirm"));
  Run(0.3);
  EXPECT_FALSE(Visible("Popup/Help"));
  EXPECT_EQ(PopupManager::StackCount(), 0);
  // Photographed in the languages of the widest and the tallest scripts.
  for (const char* lan : {"EN", "DE", "RU", "KR"}) {
    // NewHost replaces the language manager that this pointer refers to, so the language is
    // applied again afterwards, to the new one, before the popup is shown.
    language->ApplyAccountLanguage(lan);
    NewHost();
    language->ApplyAccountLanguage(lan);
    PopupManager::Show(T::Help, false);
    Run(0.3);
    EXPECT_TRUE(host->Screenshot(std::string(TAVRIN_BUILD_DIR) + "/screenshots/popups/help_" + lan + ".png")) << lan;
  }
}

// The node pointer stays valid across the hide because End keeps its instance. The scale must be
// back at 0 after the fade-out, or the second show would start at full size.
TEST_F(PopupManagerTest, BubbleStartsFromNothingEveryTime) {
  PopupManager::Show(T::End, false);
  engine::Node* node = Find("Popup/End");
  host->Step(0.05);
  EXPECT_LT(node->localScale.x, 1.0f);
  Run(0.3);
  EXPECT_FLOAT_EQ(node->localScale.x, 1.0f);
  PopupManager::Hide(T::End);
  Run(0.3);
  EXPECT_FLOAT_EQ(node->localScale.x, 0.0f);
  PopupManager::Show(T::End, false);
  host->Step(0.02);
  EXPECT_LT(node->localScale.x, 0.5f);
}

// With the time scale at 0 a fade driven by game time would stay at its start; alpha reaching 1
// within 0.3 s shows that it does not depend on the scale.
TEST_F(PopupManagerTest, FadesRunOnRealTimeWhateverTheTimeScale) {
  host->GetEngine().GetClock().SetTimeScale(0.0f);
  PopupManager::Show(T::End, false);
  Run(0.3);
  EXPECT_FLOAT_EQ(Alpha("Popup/End"), 1.0f);
}

TEST_F(PopupManagerTest, BackKeyClosesOnlyTheTopMostOncePerPress) {
  PopupManager::Show(T::End, false);
  PopupManager::Show(T::Common, false);
  int cancels = 0;
  // Common was shown last and is on top, so the back key must reach its cancel callback and leave
  // End alone.
  PopupManager::GetPopup<PopupCommon>()->SetData("Quit?", "Leave the game?", "Yes", "No", nullptr,
                                                 [&cancels] { ++cancels; }, true);
  Run(0.3);
  host->GetUi().BackKeyDown();
  host->GetUi().BackKeyDown(true);  // the key is held: a repeat, not a second press
  Run(0.1);
  // One press gives one cancel and takes one entry off the stack. Had the repeat counted, End
  // would have closed as well and the stack would be 0.
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(PopupManager::StackCount(), 1);
  EXPECT_EQ(PopupManager::TopType(), T::End);
  // Releasing the key closes nothing; End goes with the next full press.
  host->GetUi().BackKeyUp();
  Run(0.3);
  EXPECT_TRUE(Visible("Popup/End"));

  host->GetUi().BackKeyDown();
  host->GetUi().BackKeyUp();
  Run(0.3);
  EXPECT_EQ(PopupManager::StackCount(), 0);
  EXPECT_FALSE(Visible("Popup/End"));

  // Popups that must be answered keep the key: loading, nickname, a dialog without cancel.
  for (T kind : {T::Loading, T::NickName, T::Common}) {
    PopupManager::Show(kind, false);
    if (kind == T::Common) PopupManager::GetPopup<PopupCommon>()->SetData("", "Retry?", "OK", "", nullptr, nullptr, true);
    Run(0.3);
    host->GetUi().BackKeyDown();
    host->GetUi().BackKeyUp();
    Run(0.3);
    EXPECT_EQ(PopupManager::TopType(), kind) << static_cast<int>(kind);
    // Hidden by code, since the key cannot do it, so that the next kind starts from an empty
    // stack.
    PopupManager::Hide(kind);
    Run(0.3);
  }
}

TEST_F(PopupManagerTest, LoadingBlocksPressesBeneathIt) {
  ASSERT_TRUE(Click("Screen/Play"));
  EXPECT_EQ(playClicks, 1);
  PopupManager::Show(T::Loading, false);
  // A single frame is enough: the popup must block from its first moments, while it is still
  // fading in.
  host->Step(1.0 / 60);
  engine::UiResult blocked = Click("Screen/Play");
  EXPECT_FALSE(blocked.ok);
  EXPECT_NE(blocked.error.find("covered"), std::string::npos) << blocked.error;
  // A press by coordinates at the button's centre does nothing either.
  host->GetUi().PointerDown({360, 640});
  host->GetUi().PointerUp({360, 640});
  EXPECT_EQ(playClicks, 1);
  PopupManager::Hide(T::Loading);
  Run(0.3);
  EXPECT_TRUE(Click("Screen/Play"));
  EXPECT_EQ(playClicks, 2);
}

TEST_F(PopupManagerTest, PopupsGoWithTheKeepAliveRoot) {
  // A restart destroys the keep-alive root: the popup root follows, with every popup on it.
  host.reset();
  // This scene has no language manager and no Play button, and the fixture's own pointers still
  // refer to the destroyed host, so the test uses the local root and the static calls instead.
  host = std::make_unique<engine::HeadlessHost>();
  engine::Engine& fresh = host->GetEngine();
  DontDestroyObject* root = nullptr;
  fresh.RegisterScene(0, [&](engine::Scene&) {
    root = fresh.CreateNode("Managers")->AddComponent<DontDestroyObject>();
    PopupManager::Create(fresh);
  });
  host->Start(0);
  Run(0.1);
  PopupManager::Show(T::End, false);
  ASSERT_NE(PopupManager::Instance(), nullptr);
  root->Clear();
  // Frames must pass after Clear before the checks, which expect both the instance pointer and the
  // node to be gone.
  Run(0.1);
  EXPECT_EQ(PopupManager::Instance(), nullptr);
  EXPECT_EQ(Find("Popup"), nullptr);

  // No manager: every entry point is harmless.
  host.reset();
  // The calls that change something must return quietly without an instance, and the queries give
  // their empty answers: 0, null and false.
  PopupManager::Show(T::Common, false);
  PopupManager::Hide(T::Common);
  PopupManager::AddLayer(T::End);
  EXPECT_EQ(PopupManager::StackCount(), 0);
  EXPECT_EQ(PopupManager::GetPopup<PopupCommon>(), nullptr);
  EXPECT_FALSE(PopupManager::HandleBackKey());
}

}  // namespace
