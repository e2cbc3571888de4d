/*
 * Checks the lifetime of scene singletons: an instance becomes reachable when its component wakes,
 * is gone after it is destroyed, and refuses a second copy. A headless host drives the engine, and
 * the tests call Step after each load or destroy before reading results. The later tests go from a
 * title scene to a game scene and back, showing that managers under the keep-alive root survive a
 * scene change and are replaced only once the root has been cleared.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "data/DontDestroyObject.h"
#include "data/GameManager.h"
#include "data/SceneSingleton.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "TempPreferenceStore.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "popups/PopupManager.h"
#include "server/NetworkManager.h"

namespace {

class FakeManager : public SceneSingleton<FakeManager> {
  ENGINE_COMPONENT(FakeManager)

 public:
  // Static, so it keeps counting across tests; a test that relies on the number sets it to 0
  // first.
  static inline int woken = 0;
  void Awake() override {
    // Counted before the base class runs, so a copy that the base class refuses to register is
    // counted as well.
    ++woken;
    SceneSingleton::Awake();
  }
};

// The title scene as the game builds it: a keep-alive root carrying the managers.
void BuildTitle(engine::Scene&) {
  auto* engine = engine::Engine::Current();
  engine::Node* root = engine->CreateNode("DontDestroyObject");
  // The root's own component is added ahead of the managers, since a surplus root has to give way
  // before they wake.
  root->AddComponent<DontDestroyObject>();
  engine->CreateNode("FakeManager", root)->AddComponent<FakeManager>();
  engine->CreateNode("GameManager", root)->AddComponent<GameManager>();
}

// Holds no managers of its own, so one found after this scene loads must have come from the title.
void BuildGame(engine::Scene&) { engine::Engine::Current()->CreateNode("Stage"); }

TEST(SceneSingletonTest, InstanceIsEmptyUntilWakeAndAfterDestroy) {
  engine::HeadlessHost host;
  auto& engine = host.GetEngine();
  EXPECT_EQ(FakeManager::Instance(), nullptr);
  EXPECT_FALSE(FakeManager::Loaded());

  engine::Node* node = engine.CreateNode("Inactive");
  // Switched off before the component is added; on an active node the manager would wake right
  // away, as the next test relies on.
  node->SetActive(false);
  auto* manager = node->AddComponent<FakeManager>();
  EXPECT_EQ(FakeManager::Instance(), nullptr) << "a manager that has not woken is not reachable";

  node->SetActive(true);
  EXPECT_EQ(FakeManager::Instance(), manager);
  EXPECT_TRUE(FakeManager::Loaded());

  engine.Destroy(node);
  // Destroy alone is not enough: the step carries it out, and only then is the instance expected
  // to be empty.
  host.Step(0.016);
  EXPECT_EQ(FakeManager::Instance(), nullptr);
  EXPECT_FALSE(FakeManager::Loaded());
}

TEST(SceneSingletonTest, SecondInstanceIsIgnoredAndLogged) {
  engine::HeadlessHost host;
  auto& engine = host.GetEngine();
  // Starts capturing before the copies are made, so the error raised while the second one wakes is
  // caught.
  base::LogCapture log;
  auto* first = engine.CreateNode("A")->AddComponent<FakeManager>();
  engine::Node* secondNode = engine.CreateNode("B");
  secondNode->AddComponent<FakeManager>();
  EXPECT_EQ(FakeManager::Instance(), first);
  EXPECT_TRUE(log.Contains("FakeManager is already attached", base::LogLevel::Error));

  // Destroying the unregistered copy leaves the registered one in place.
  engine.Destroy(secondNode);
  host.Step(0.016);
  EXPECT_EQ(FakeManager::Instance(), first);

  log.Clear();
  // Asking for multiple instances is refused with an error for this type, and the registration
  // stays as it was.
  first->SetAsSingleton(true);
  EXPECT_TRUE(log.Contains("FakeManager : AllowMultiInstance is false", base::LogLevel::Error));
  EXPECT_EQ(FakeManager::Instance(), first);
}

TEST(SceneSingletonTest, RootSurvivesTheGameSceneAndRestartGivesFreshManagers) {
  engine::HeadlessHost host;
  auto& engine = host.GetEngine();
  engine.RegisterScene(0, BuildTitle);
  engine.RegisterScene(1, BuildGame);
  FakeManager::woken = 0;
  host.Start(0);
  host.Step(0.016);  // the root's Start marks it to survive
  auto* root = DontDestroyObject::Instance();
  auto* manager = FakeManager::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->deviceId, "");

  engine.LoadScene(1);
  host.Step(0.016);
  EXPECT_EQ(DontDestroyObject::Instance(), root);
  EXPECT_EQ(FakeManager::Instance(), manager);
  EXPECT_NE(engine.FindByPath("Stage"), nullptr);

  // Loading the title again while the root lives: the new root destroys itself with its
  // managers before they register; the first root and its managers stay.
  base::LogCapture log;
  engine.LoadScene(0);
  host.Step(0.016);
  EXPECT_EQ(DontDestroyObject::Instance(), root);
  EXPECT_EQ(FakeManager::Instance(), manager);
  // Still 1, which shows that the second title's manager never woke at all, rather than waking and
  // then being removed.
  EXPECT_EQ(FakeManager::woken, 1);
  EXPECT_FALSE(log.Contains("already attached"));

  // Restart: clear the root, then load the title: fresh root, fresh managers.
  root->Clear();
  engine.LoadScene(0);
  host.Step(0.016);
  EXPECT_NE(DontDestroyObject::Instance(), nullptr);
  EXPECT_NE(FakeManager::Instance(), nullptr);
  // A new object may land at the old address, so the second wake is the proof of a fresh manager,
  // not a pointer comparison.
  EXPECT_EQ(FakeManager::woken, 2);
  EXPECT_FALSE(log.Contains("already attached"));
}

// The game's own managers under the root: a restart through the root gives fresh ones, and the
// old ones are gone before the new ones wake (no "already attached").
void BuildTitleWithManagers(engine::Scene&) {
  auto* engine = engine::Engine::Current();
  engine::Node* root = engine->CreateNode("DontDestroyObject");
  root->AddComponent<DontDestroyObject>();
  engine->CreateNode("DataManager", root)->AddComponent<DataManager>();
  engine->CreateNode("NetworkManager", root)->AddComponent<NetworkManager>();
  engine->CreateNode("LanguageManager", root)->AddComponent<LanguageManager>();
  engine->CreateNode("SoundManager", root)->AddComponent<SoundManager>();
  engine->CreateNode("PopupManager", root)->AddComponent<PopupManager>();
}

TEST(SceneSingletonTest, RestartThroughTheRootGivesFreshGameManagers) {
  // Declared before the host, so it is destroyed after the engine and the managers living in it.
  TempPreferenceStore prefs;
  engine::HeadlessHost host;
  auto& engine = host.GetEngine();
  engine.RegisterScene(0, BuildTitleWithManagers);
  engine.RegisterScene(1, BuildGame);
  host.Start(0);
  host.Step(0.016);
  // These references turn false once their target is destroyed, which lets the test ask about the
  // old managers after the restart; raw pointers would simply dangle.
  const engine::Ref<DataManager> data = DataManager::Instance();
  const engine::Ref<NetworkManager> network = NetworkManager::Instance();
  const engine::Ref<LanguageManager> language = LanguageManager::Instance();
  ASSERT_TRUE(data && network && language && SoundManager::Instance() && PopupManager::Instance());

  engine.LoadScene(1);
  host.Step(0.016);
  EXPECT_EQ(DataManager::Instance(), data.Get()) << "the game scene keeps the managers";

  base::LogCapture log;
  // The root has to be cleared before the load. While it is alive, a newly loaded title root
  // destroys itself and the old managers stay.
  DontDestroyObject::Instance()->Clear();
  engine.LoadScene(0);
  host.Step(0.016);
  EXPECT_FALSE(data) << "the old managers are destroyed";
  EXPECT_FALSE(network);
  EXPECT_FALSE(language);
  ASSERT_NE(DataManager::Instance(), nullptr);
  ASSERT_NE(NetworkManager::Instance(), nullptr);
  ASSERT_NE(LanguageManager::Instance(), nullptr);
  EXPECT_FALSE(log.Contains("already attached"));
  EXPECT_FALSE(DataManager::IsDataLoaded()) << "no state survives the restart";
}

}  // namespace
