/*
 * Pins down when nodes and components wake, start, update, go quiet and are destroyed, and what
 * copying and moving nodes does to them. Recorder components write each callback to a shared
 * journal under their tag, and the tests compare those lines after every action. Most tests start
 * scene 0, which builds a root with a sleeping child. Taking the journal also empties it, so a
 * comparison covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "base/Log.h"
#include "engine/HeadlessHost.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

// The four pointers stay null until host.Start(0) runs the scene function, so a test must start
// the host before it touches them. The child is switched off before its recorder is added, which
// keeps that recorder from waking. The pointers are plain ones and dangle once their nodes are
// destroyed.
struct LifecycleFixture : ::testing::Test {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  Node* root = nullptr;
  Node* child = nullptr;
  Recorder* r = nullptr;
  Recorder* c = nullptr;

  void SetUp() override {
    TakeJournal();
    engine.RegisterScene(0, [this](Scene&) {
      root = engine.CreateNode("Root");
      r = root->AddComponent<Recorder>("r");
      child = root->CreateChild("Child");
      child->SetActive(false);
      c = child->AddComponent<Recorder>("c");
      Journal().push_back("built");
    });
  }
  static std::vector<std::string>& Journal() { return enginetest::Journal(); }
};

}  // namespace

// The whole lifecycle as one table: each step's action and exactly what it causes.
TEST_F(LifecycleFixture, LifecycleOrderTable) {
  Ref<Node> rootRef;
  struct Row {
    const char* what;
    std::function<void()> action;
    Lines expected;
  };
  // Each row starts from the state the row before it left behind, so rows cannot be reordered or
  // dropped on their own.
  std::vector<Row> rows = {
      {"scene load wakes after building; inactive child stays asleep",
       [&] { host.Start(0); },
       {"built", "r.Awake", "r.OnEnable"}},
      {"first frame: resume, Start before the first Update",
       [&] { host.Step(0.1); },
       {"r.Resume", "r.Start", "r.Update", "r.LateUpdate"}},
      {"activating wakes synchronously", [&] { child->SetActive(true); }, {"c.Awake", "c.OnEnable"}},
      {"Start of the new component comes before the frame's updates",
       [&] { host.Step(0.1); },
       {"c.Start", "r.Update", "c.Update", "r.LateUpdate", "c.LateUpdate"}},
      {"disabling a component", [&] { c->SetEnabled(false); }, {"c.OnDisable"}},
      {"a disabled component gets no Update", [&] { host.Step(0.1); }, {"r.Update", "r.LateUpdate"}},
      {"deactivating the parent disables only what was enabled",
       [&] { root->SetActive(false); },
       {"r.OnDisable"}},
      {"nothing runs under an inactive node", [&] { host.Step(0.1); }, {}},
      {"reactivating enables again without a second Awake or Start",
       [&] { root->SetActive(true); },
       {"r.OnEnable"}},
      {"enabling the child component", [&] { c->SetEnabled(true); }, {"c.OnEnable"}},
      {"SetActive to the same value does nothing", [&] { root->SetActive(true); }, {}},
      {"Destroy is deferred to the end of the frame",
       [&] {
         // Taken before the destroy so that the check after the loop can see the node is gone,
         // which the plain pointer could not tell.
         rootRef = root;
         engine.Destroy(root);
       },
       {}},
      {"the frame runs, then the subtree is disabled and destroyed",
       [&] { host.Step(0.1); },
       {"r.Update", "c.Update", "r.LateUpdate", "c.LateUpdate", "r.OnDisable", "c.OnDisable",
        "r.OnDestroy", "c.OnDestroy"}},
  };
  for (const auto& row : rows) {
    row.action();
    EXPECT_EQ(TakeJournal(), row.expected) << row.what;
  }
  EXPECT_FALSE(rootRef);
}

TEST_F(LifecycleFixture, ComponentAddedToActiveNodeWakesAtOnceAndDisabledOneStillAwakes) {
  host.Start(0);
  host.Step(0.1);
  TakeJournal();
  auto* late = root->AddComponent<Recorder>("late");
  EXPECT_EQ(TakeJournal(), (Lines{"late.Awake", "late.OnEnable"}));
  Node* sleeping = engine.CreateNode("Sleeping");
  sleeping->SetActive(false);
  auto* off = sleeping->AddComponent<Recorder>("off");
  // The node is already inactive, so the component can be disabled before it has ever woken; on an
  // active node, Awake and OnEnable would have run inside AddComponent.
  off->SetEnabled(false);
  EXPECT_TRUE(TakeJournal().empty());
  sleeping->SetActive(true);  // Awake even though disabled; no OnEnable
  EXPECT_EQ(TakeJournal(), (Lines{"off.Awake"}));
  (void)late;
}

TEST_F(LifecycleFixture, DestroySemantics) {
  host.Start(0);
  host.Step(0.1);
  child->SetActive(true);
  TakeJournal();

  // A component destroyed later in the frame is still found until the frame ends.
  Ref<Recorder> cr(c);
  engine.Destroy(c);
  engine.Destroy(c);  // twice is harmless
  EXPECT_EQ(child->GetComponent<Recorder>(), c);
  EXPECT_TRUE(cr);
  host.Step(0.1);
  EXPECT_FALSE(cr);
  EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
  auto lines = TakeJournal();
  // Guards the step back of two from the end below, which needs at least two lines. The lines
  // before them are the ordinary updates of the same frame.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ((Lines{lines.end() - 2, lines.end()}), (Lines{"c.OnDisable", "c.OnDestroy"}));

  // DestroyImmediate: gone inside the call, with its callbacks.
  Ref<Node> childRef(child);
  // The child's recorder is already gone, so this adds nothing to the journal, and the empty
  // journal expected at the end covers both this node and the one that never woke.
  engine.DestroyImmediate(child);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(root->ChildCount(), 0u);

  // A node that never woke gets no OnDestroy.
  Node* asleep = engine.CreateNode("Asleep");
  asleep->SetActive(false);
  asleep->AddComponent<Recorder>("asleep");
  engine.DestroyImmediate(asleep);
  EXPECT_EQ(TakeJournal(), Lines{});
}

namespace {
// Destroys its own node at once from Awake (what a second keep-alive root does).
class SelfDestructor : public Component {
  // The node is active when this is added, so Awake runs inside AddComponent and the node is gone
  // before that call returns. The pointer it returns must not be used.
  ENGINE_COMPONENT(SelfDestructor)
  void Awake() override { DestroyImmediate(GetNode()); }
};
// Destroys another node at once from its OnDestroy.
class Chain : public Component {
  ENGINE_COMPONENT(Chain)
  Ref<Node> other;
  // The reference turns false when its node is destroyed, so a node that has already gone is not
  // destroyed again.
  void OnDestroy() override {
    if (other) engine::DestroyImmediate(other.Get());
  }
};
}  // namespace

TEST_F(LifecycleFixture, DestroyingFromInsideCallbacksIsSafe) {
  host.Start(0);
  Node* a = engine.CreateNode("A");
  a->AddComponent<Recorder>("a");
  Ref<Node> selfRef(a);
  a->AddComponent<SelfDestructor>();
  EXPECT_FALSE(selfRef);

  Node* b = engine.CreateNode("B");
  Node* d = b->CreateChild("D");
  d->AddComponent<Recorder>("d");
  // Destroying E destroys B from inside E's OnDestroy, and B then destroys its own child D in the
  // same way, so three destructions are nested in one call.
  b->AddComponent<Chain>()->other = d;  // destroys its own child while it goes
  Node* e = engine.CreateNode("E");
  auto* chainE = e->AddComponent<Chain>();
  chainE->other = b;
  Ref<Node> bRef(b), eRef(e);
  engine.DestroyImmediate(e);
  EXPECT_FALSE(eRef);
  EXPECT_FALSE(bRef);
  // One more frame, to show that it can run with nothing left over from the destroyed nodes.
  host.Step(0.1);
}

TEST_F(LifecycleFixture, TemplateCopiedInactiveDoesNotWake) {
  host.Start(0);
  TakeJournal();
  Node* pool = engine.CreateNode("Pool");
  Node* tmpl = engine.CreateNode("Enemy");
  // Switched off before any component is added, so nothing on the template wakes, and the copy
  // takes over the inactive state.
  tmpl->SetActive(false);
  tmpl->localPosition = {1, 2, 3};
  tmpl->layer = 9;
  auto* rec = tmpl->AddComponent<Recorder>("enemy");
  rec->SetEnabled(true);
  tmpl->CreateChild("Body")->AddComponent<Recorder>("body");

  // The copy carries the name, layer, position, children and component data, but has components of
  // its own.
  Node* copy = engine.Instantiate(*tmpl, pool);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(copy->GetParent(), pool);
  EXPECT_EQ(copy->name, "Enemy");
  EXPECT_EQ(copy->layer, 9);
  EXPECT_EQ(copy->localPosition, Vector3(1, 2, 3));
  EXPECT_FALSE(copy->activeSelf());
  ASSERT_NE(copy->Find("Body"), nullptr);
  EXPECT_NE(copy->GetComponent<Recorder>(), rec);
  EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "enemy");

  copy->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"enemy.Awake", "enemy.OnEnable", "body.Awake", "body.OnEnable"}));
  // An active template copied under an active parent wakes inside Instantiate.
  copy->SetActive(true);
  // The source has already woken, but the new components still get their own Awake. The pool then
  // holds the two copies only, since the template was never put under it.
  Node* second = engine.Instantiate(*copy, pool);
  EXPECT_EQ(TakeJournal(), (Lines{"enemy.Awake", "enemy.OnEnable", "body.Awake", "body.OnEnable"}));
  EXPECT_EQ(pool->ChildCount(), 2u);
  (void)second;
}

namespace {
class Pointer : public Component {
  ENGINE_COMPONENT(Pointer)
  Ref<Node> target;   // inside the template: points into the copy
  Ref<Node> outside;  // outside the template: kept
  // Both references go through the same call: one whose node was copied is turned to the copy, and
  // one pointing elsewhere stays as it is. Part was copied with the template, Other was not.
  void RemapRefs(const CloneMap& map) override {
    map.Remap(target);
    map.Remap(outside);
  }
};
// Marked as not copyable, so Instantiate leaves it out and logs an error, but still delivers the
// rest of the node.
class NoCopy : public Component {
  ENGINE_COMPONENT_NO_COPY(NoCopy)
};
}  // namespace

TEST_F(LifecycleFixture, CopiedReferencesPointIntoTheCopyAndUncopyableComponentsAreLeftOut) {
  host.Start(0);
  Node* other = engine.CreateNode("Other");
  Node* tmpl = engine.CreateNode("T");
  Node* part = tmpl->CreateChild("Part");
  auto* p = tmpl->AddComponent<Pointer>();
  p->target = part;
  p->outside = other;
  tmpl->AddComponent<NoCopy>();
  // Has to exist before the copy is made, or the error would not be captured.
  base::LogCapture log;
  Node* copy = engine.Instantiate(*tmpl);
  auto* q = copy->GetComponent<Pointer>();
  EXPECT_EQ(q->target.Get(), copy->Find("Part"));
  EXPECT_EQ(q->outside.Get(), other);
  EXPECT_EQ(copy->GetComponent<NoCopy>(), nullptr);
  EXPECT_TRUE(log.Contains("NoCopy has no copy hook", base::LogLevel::Error));
}

TEST_F(LifecycleFixture, TreeLookupsAndPaths) {
  host.Start(0);
  Node* title = engine.CreateNode("Title");
  Node* guest = title->CreateChild("GuestLogin");
  Node* hidden = title->CreateChild("Hidden");
  hidden->SetActive(false);
  auto* deep = hidden->CreateChild("Deep")->AddComponent<Recorder>("deep");
  auto* top = title->AddComponent<Recorder>("top");

  // A path given to the engine begins with the name of a top node, while Find on a node takes a
  // path that starts below that node.
  EXPECT_EQ(engine.FindByPath("Title/GuestLogin"), guest);
  EXPECT_EQ(engine.FindByPath("Title/Hidden/Deep"), deep->GetNode());
  EXPECT_EQ(engine.FindByPath("Title/Nope"), nullptr);
  EXPECT_EQ(title->Find("Hidden/Deep"), deep->GetNode());
  EXPECT_EQ(deep->GetNode()->GetPath(), "Title/Hidden/Deep");

  EXPECT_EQ(guest->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), top);  // inactive nodes are passed over
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(true), deep);
  // The search includes the node it starts from: top is on Title itself, and deep is added only
  // when inactive nodes are asked for.
  EXPECT_EQ(title->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(title->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);  // r of the scene and top
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 4u);  // c and deep too
  EXPECT_STREQ(top->TypeName(), "Recorder");

  // Sibling order.
  Node* third = title->CreateChild("Third");
  // The children run GuestLogin, Hidden, Third. Moving Third to the front gives Third, GuestLogin,
  // Hidden, and moving GuestLogin to the end gives Third, Hidden, GuestLogin.
  EXPECT_EQ(third->GetSiblingIndex(), 2);
  third->SetAsFirstSibling();
  EXPECT_EQ(title->GetChild(0), third);
  EXPECT_EQ(guest->GetSiblingIndex(), 1);
  guest->SetAsLastSibling();
  EXPECT_EQ(title->GetChild(2), guest);
  // A negative index is not an error: it is taken as 0, the front.
  guest->SetSiblingIndex(-5);
  EXPECT_EQ(title->GetChild(0), guest);
}

TEST_F(LifecycleFixture, SetParentKeepsWorldOrLocalAndMovesActivation) {
  host.Start(0);
  Node* a = engine.CreateNode("A");
  a->localPosition = {10, 0, 0};
  a->localScale = {2, 2, 1};
  a->localEulerAngles = {0, 0, 90};
  Node* b = engine.CreateNode("B");
  b->localPosition = {10, 2, 0};

  // With true the world placement is kept and the local values are worked out anew. B lies (0, 2)
  // from A; turned back by 90 degrees that is (2, 0), and divided by A's scale of 2 it is (1, 0).
  // Its scale becomes 1 / 2 and its angle 0 - 90.
  b->SetParent(a, true);
  EXPECT_NEAR(b->GetPosition().x, 10, 1e-4);
  EXPECT_NEAR(b->GetPosition().y, 2, 1e-4);
  EXPECT_NEAR(b->localPosition.x, 1, 1e-4);  // (0, 2) rotated back by 90 deg, halved
  EXPECT_NEAR(b->localPosition.y, 0, 1e-4);
  EXPECT_NEAR(b->localScale.x, 0.5f, 1e-6);
  EXPECT_NEAR(b->localEulerAngles.z, -90, 1e-4);

  // With false the local values are kept instead, so x stays 1 and B moves in the world.
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_NEAR(b->localPosition.x, 1, 1e-4);

  // Moving under an inactive parent disables; moving out enables again.
  a->SetActive(false);
  auto* rec = b->AddComponent<Recorder>("b");
  TakeJournal();
  b->SetParent(a);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(TakeJournal(), Lines{"b.OnDisable"});
  b->SetParent(nullptr);
  EXPECT_EQ(TakeJournal(), Lines{"b.OnEnable"});

  // A node cannot go under its own descendant.
  base::LogCapture log;
  Node* grandchild = b->CreateChild("C");
  // This would close a loop in the tree, so the call is refused with an error and the parent stays
  // as it was.
  b->SetParent(grandchild);
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_TRUE(log.Contains("cannot be moved", base::LogLevel::Error));
  (void)rec;
}

TEST_F(LifecycleFixture, ExceptionsInCallbacksAreLoggedAndContained) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  host.Start(0);
  engine.CreateNode("T")->AddComponent<Thrower>();
  base::LogCapture log;
  EXPECT_NO_THROW(host.Step(0.1));
  EXPECT_TRUE(log.Contains("Thrower.Update: boom", base::LogLevel::Exception));
  // Drops the lines of the first frame, which include the one-time resume and Start, so that the
  // next frame shows only updates.
  TakeJournal();
  // The component throws again in this frame, and the recorder on the other node still gets both
  // of its calls.
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"r.Update", "r.LateUpdate"}));  // others go on
}

namespace {
// Update defined by a base between the component and Component, and hidden (protected) there.
class TickingBase : public Component {
 public:
  int ticks = 0;

 protected:
  // Protected here and not redeclared in the derived class, so the engine has to notice an
  // override that is inherited and that outside code cannot name.
  void Update() override { ++ticks; }
};
class Ticking : public TickingBase {
  ENGINE_COMPONENT(Ticking)
};
class LateOnly : public Component {
  ENGINE_COMPONENT(LateOnly)
 public:
  int lates = 0;

 private:
  // Private, for the same reason: access must not decide whether the frame calls it.
  void LateUpdate() override { ++lates; }
};
}  // namespace

// The frame calls Update and LateUpdate only where a class defines them, however it got them.
TEST_F(LifecycleFixture, FrameCallsOnlyWhatAClassDefines) {
  Node* n = engine.CreateNode("Frame");
  auto* idle = n->AddComponent<enginetest::Host>();
  auto* ticking = n->AddComponent<Ticking>();
  auto* late = n->AddComponent<LateOnly>();
  auto* recorder = n->AddComponent<Recorder>("rec");
  // The result is a set of flags, one for each per-frame callback, so a class that defines both
  // has the two combined and one that defines neither has 0.
  EXPECT_EQ(idle->FrameCalls(), 0);
  EXPECT_EQ(ticking->FrameCalls(), Component::kFrameUpdate);
  EXPECT_EQ(late->FrameCalls(), Component::kFrameLateUpdate);
  EXPECT_EQ(recorder->FrameCalls(), Component::kFrameUpdate | Component::kFrameLateUpdate);
  host.Step(1.0 / 30.0);
  host.Step(1.0 / 30.0);
  EXPECT_EQ(ticking->ticks, 2);
  EXPECT_EQ(late->lates, 2);
  // Off and on again: back in the frame's calls.
  n->SetActive(false);
  // This frame runs while the node is off and must not count, so after four frames in all the
  // counters stand at 3.
  host.Step(1.0 / 30.0);
  n->SetActive(true);
  host.Step(1.0 / 30.0);
  EXPECT_EQ(ticking->ticks, 3);
  EXPECT_EQ(late->lates, 3);
}
