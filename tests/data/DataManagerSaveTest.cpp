// Saving by category: which items a mask selects and in what order, the live balances in the
// account record, the retry schedule, duplicates, the duplicated-device answer and the end of a
// manager's pending retries.
#include "base/Log.h"
#include "data/DontDestroyObject.h"
#include "data/LanguageManager.h"
#include "engine/Scene.h"
#include "popups/ToastPop.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/RecordingPopups.h"

namespace {

using Categories = std::vector<std::string>;

const Categories kEveryCategory = {"user",  "hero", "time",     "equipment", "purchases",   "quest",    "achievement",
                                   "training", "mission", "rune", "book", "setBonus", "honor", "mileageShop",
                                   "passEvent"};

class RedDotLobby : public LobbyUI {
  ENGINE_COMPONENT(RedDotLobby)

 public:
  int redDots = 0;
  void UpdateRedDot() override { ++redDots; }
};

class RecordingToast : public ToastPop {
  ENGINE_COMPONENT(RecordingToast)

 public:
  std::vector<std::string> shown;

 protected:
  void ShowToastText(const std::string& _msg) override { shown.push_back(_msg); }
};

class DataManagerSaveTest : public DataManagerTestBase {
 protected:
  void SetUp() override {
    DataManagerTestBase::SetUp();
    ASSERT_TRUE(Load(ReadTextFile(DataFixturePath("lobby_existing_account.json"))));
    ASSERT_TRUE(saves.empty());
  }

  // Saves with a callback that records its results.
  void Save(int32_t mask) {
    manager->SaveData(mask, [this](bool ok) { results.push_back(ok); });
  }
  void Answer(NetworkState state, int32_t result) {
    ASSERT_FALSE(saves.empty());
    saves.back().answer(state, result);
  }

  // Answers the last upload with failures (stepping past each retry's wait) until it is given up.
  void GiveUp() {
    while (manager->SaveRetryCount() <= DataManager::SAVE_RETRY_MAX) {
      Answer(NetworkState::ERROR, 0);
      host.Step(5.0);
    }
  }

  std::vector<bool> results;
};

TEST_F(DataManagerSaveTest, MaskSelectsCategoriesInFixedOrder) {
  struct Case {
    int32_t mask;
    Categories categories;
  };
  const Categories essential = {"user", "hero", "time", "equipment", "purchases",
                                "quest", "achievement", "training", "mission"};
  Categories all = essential;
  for (const char* c : {"rune", "book", "setBonus", "honor", "mileageShop", "passEvent"}) all.push_back(c);
  const std::vector<Case> cases = {
      {0, essential},
      {static_cast<int32_t>(eDataType::All), all},
      {1, {"user"}},
      {2, {"hero"}},
      {256, {"purchases"}},
      {512, {"rune"}},
      {16384, {"passEvent"}},
      {3085, {"user", "time", "equipment", "book", "setBonus"}},
      {8197, {"user", "time", "mileageShop"}},
      // The lobby panels' masks.
      {8223, {"user", "hero", "time", "equipment", "quest", "mileageShop"}},
      {7, {"user", "hero", "time"}},
      {4165, {"user", "time", "training", "honor"}},
      {1565, {"user", "time", "equipment", "quest", "rune", "book"}},
      {3597, {"user", "time", "equipment", "rune", "book", "setBonus"}},
      {1055, {"user", "hero", "time", "equipment", "quest", "book"}},
  };
  for (const Case& c : cases) {
    saves.clear();
    manager->SaveData(c.mask);
    ASSERT_EQ(saves.size(), 1u) << c.mask;
    EXPECT_EQ(saves[0].categories, c.categories) << c.mask;
  }
  // List categories are bare arrays, the others objects; the pass event is absent after a load.
  manager->SaveData(eDataType::All);
  EXPECT_TRUE(saves.back().Data("equipment").is_array());
  EXPECT_TRUE(saves.back().Data("hero")["ListHero"].is_array());
  EXPECT_TRUE(saves.back().Data("passEvent").is_null());
}

TEST_F(DataManagerSaveTest, TheAccountRecordHoldsTheLiveBalancesAndSavesThemUnderItsKeys) {
  // Once the record kept copies refreshed only by a save of the user category, so its readers
  // (the mission badge among them) saw yesterday's scrolls.
  manager->AddCoin(5);  // saturates at the 64-bit limit the account already holds
  ASSERT_TRUE(manager->UseCoin(100));
  manager->AddScroll(4);
  manager->AddJewel(2);
  manager->SaveData(eDataType::Time);
  const UserData* user = DataManager::User();
  EXPECT_EQ(user->coin, 9223372036854775707);
  EXPECT_EQ(DataManager::Coin(), user->coin);
  EXPECT_EQ(user->scroll, 7);
  EXPECT_EQ(DataManager::Scroll(), 7);
  EXPECT_EQ(DataManager::Jewel(), user->jewel);
  ASSERT_TRUE(manager->UseJewel(user->jewel));
  EXPECT_EQ(DataManager::Jewel(), 0);

  manager->AddScroll(1);
  manager->SaveData(eDataType::User);
  EXPECT_EQ(saves.back().Data("user")["coin"], 9223372036854775707);
  EXPECT_EQ(saves.back().Data("user")["scroll"], 8);
  EXPECT_EQ(saves.back().Data("user")["jewel"], 0);
  // A loaded account brings its balances.
  ASSERT_TRUE(Load(ReadTextFile(DataFixturePath("lobby_existing_account.json"))));
  EXPECT_EQ(DataManager::Scroll(), 3);
  EXPECT_EQ(DataManager::User()->scroll, 3);
}

TEST_F(DataManagerSaveTest, WithoutNetworkNothingIsSent) {
  platform::NetworkReachability::SetOverride(false);
  base::LogCapture log;
  Save(1);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(log.Contains("Save Error", base::LogLevel::Error));
  host.Step(100);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(results.empty());
}

TEST_F(DataManagerSaveTest, FailuresAreRetriedAfterHalfASecondTimesTheCount) {
  Save(5);
  const int64_t jewel = DataManager::Jewel();
  for (int failure = 1; failure <= 3; ++failure) {
    Answer(NetworkState::ERROR, 500);
    EXPECT_EQ(manager->SaveRetryCount(), failure);
    const double wait = 0.5 * failure;
    host.Step(wait - 0.01);
    EXPECT_EQ(saves.size(), static_cast<size_t>(failure)) << "retried too early";
    // The retry is built from the state at the moment it is sent, not from the first attempt.
    manager->AddJewel(1);
    host.Step(0.01);
    ASSERT_EQ(saves.size(), static_cast<size_t>(failure + 1));
    EXPECT_EQ(saves.back().categories, (Categories{"user", "time"}));
    EXPECT_EQ(saves.back().Data("user")["jewel"], jewel + failure);
  }
  Answer(NetworkState::NORMAL, 200);  // the fourth send succeeds
  EXPECT_EQ(manager->SaveRetryCount(), 0);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(manager->IsInvoking(), false);
}

TEST_F(DataManagerSaveTest, AnyCodeButSuccessIsAFailure) {
  Save(1);
  Answer(NetworkState::NORMAL, 500);
  EXPECT_EQ(manager->SaveRetryCount(), 1);
  EXPECT_TRUE(results.empty());
  host.Step(0.5);
  ASSERT_EQ(saves.size(), 2u);
  Answer(NetworkState::NORMAL, 200);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(DataManagerSaveTest, GivesUpAfterTenRetriesAndTheCountIsShared) {
  Save(1);
  for (int i = 0; i < 11; ++i) {
    Answer(NetworkState::ERROR, 0);
    host.Step(5.0);
  }
  EXPECT_EQ(saves.size(), 11u);  // the first send and ten retries
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(manager->IsInvoking(), false);

  // Another save that fails gives up at once: the count is above 10 until a success.
  Save(2);
  Answer(NetworkState::ERROR, 503);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  host.Step(10);
  EXPECT_EQ(saves.size(), 12u);

  Save(4);
  Answer(NetworkState::NORMAL, 200);
  EXPECT_EQ(manager->SaveRetryCount(), 0);
}

TEST_F(DataManagerSaveTest, DuplicateIsIgnored) {
  Save(1);
  Answer(NetworkState::ERROR, 0);
  host.Step(0.5);
  ASSERT_EQ(saves.size(), 2u);
  Answer(NetworkState::DUPLICATED, 0);
  EXPECT_EQ(manager->SaveRetryCount(), 1);
  EXPECT_TRUE(results.empty());
  host.Step(10);
  EXPECT_EQ(saves.size(), 2u);
}

TEST_F(DataManagerSaveTest, DuplicatedDeviceOpensThePopupWhoseConfirmRestarts) {
  // A restart destroys the keep-alive root and loads the title scene.
  int restarts = 0;
  host.GetEngine().RegisterScene(0, [&](engine::Scene&) { ++restarts; });
  engine::Ref<engine::Node> root(host.GetEngine().CreateNode("DontDestroyObject"));
  root->AddComponent<DontDestroyObject>();
  auto* popups = host.GetEngine().CreateNode("Popup")->AddComponent<CommonPopupManager>();
  host.Step(0.016);

  Save(1);
  Answer(NetworkState::NORMAL, 70000);
  Save(2);
  Answer(NetworkState::NORMAL, 70000);
  ASSERT_EQ(popups->commons.size(), 2u);
  RecordingPopupCommon* popup = popups->commons.back();
  EXPECT_EQ(popup->cancel, "");
  EXPECT_FALSE(popup->message.empty());
  host.Step(0.016);
  EXPECT_EQ(restarts, 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(manager->IsInvoking(), false);
  popup->onConfirm();
  host.Step(0.016);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(root);
}

TEST_F(DataManagerSaveTest, PendingRetriesAndLateAnswersDieWithTheManager) {
  Save(1);
  Answer(NetworkState::ERROR, 0);
  ASSERT_EQ(manager->IsInvoking(), true);
  Save(2);
  SaveResultCallback late = saves.back().answer;

  // A restart: the old manager goes, a fresh one takes its place.
  NewManager();
  ASSERT_TRUE(Load(ReadTextFile(DataFixturePath("lobby_existing_account.json"))));
  const size_t sent = saves.size();
  late(NetworkState::ERROR, 0);  // reaches nothing
  host.Step(60);
  EXPECT_EQ(saves.size(), sent);
  EXPECT_EQ(manager->SaveRetryCount(), 0);
  EXPECT_TRUE(results.empty());
}

TEST_F(DataManagerSaveTest, AGivenUpSaveIsHeldBackToldAndJoinedToTheNextSave) {
  engine::Node* popups = host.GetEngine().CreateNode("Popup");
  RecordingToast* toast = popups->AddComponent<RecordingToast>();
  LanguageManager* lan = popups->AddComponent<LanguageManager>();
  Save(1);  // a nickname change, say
  GiveUp();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(toast->shown, std::vector<std::string>{lan->GetSaveFailedText()});
  EXPECT_EQ(manager->PendingSaveMask(), 1);

  // The next save, of the time alone, carries the user record too; until it is stored, so does
  // every later one (this one fails at once: the failure count is still above the limit).
  Save(4);
  EXPECT_EQ(saves.back().categories, (Categories{"user", "time"}));
  Answer(NetworkState::ERROR, 0);
  EXPECT_EQ(manager->PendingSaveMask(), 5);
  Save(0);
  EXPECT_EQ(saves.back().categories.size(), 9u);
  Answer(NetworkState::NORMAL, 200);
  EXPECT_EQ(manager->PendingSaveMask(), 0);
  Save(4);
  EXPECT_EQ(saves.back().categories, Categories{"time"});

  // Without network the save is held back too, and sent by the next call for held-back saves
  // (the network's return, the quit).
  platform::NetworkReachability::SetOverride(false);
  const size_t sent = saves.size();
  Save(2);
  EXPECT_EQ(saves.size(), sent);
  platform::NetworkReachability::SetOverride(true);
  manager->SavePendingData();
  ASSERT_EQ(saves.size(), sent + 1);
  EXPECT_EQ(saves.back().categories, Categories{"hero"});
  Answer(NetworkState::NORMAL, 200);
  manager->SavePendingData();  // nothing left to send
  EXPECT_EQ(saves.size(), sent + 1);
}

TEST_F(DataManagerSaveTest, QuittingSendsTheHeldBackCategoriesOnceMore) {
  Save(1);
  GiveUp();
  const size_t sent = saves.size();
  host.GetEngine().Quit();
  host.Step(0.016);
  ASSERT_EQ(saves.size(), sent + 1);
  EXPECT_EQ(saves.back().categories, Categories{"user"});
}

TEST_F(DataManagerSaveTest, ANewAccountSavesEveryCategoryUntilItsFirstSaveIsStored) {
  ASSERT_TRUE(Load(R"({"UserData":null})"));
  ASSERT_EQ(saves.back().categories, kEveryCategory);
  // While the first save is out, and after it was given up, a save of one category carries all.
  Save(4);
  EXPECT_EQ(saves.back().categories, kEveryCategory);
  saves.pop_back();
  GiveUp();
  Save(4);
  EXPECT_EQ(saves.back().categories, kEveryCategory);
  Answer(NetworkState::NORMAL, 200);
  Save(4);
  EXPECT_EQ(saves.back().categories, Categories{"time"});
}

TEST_F(DataManagerSaveTest, TheLobbysRedDotsAreRefreshedWhenASaveIsHandedOver) {
  Save(1);  // no lobby outside the game scene: nothing to refresh
  RedDotLobby* lobby = host.GetEngine().CreateNode("Lobby")->AddComponent<RedDotLobby>();
  ASSERT_EQ(LobbyUI::Instance(), lobby);
  Save(4);
  EXPECT_EQ(lobby->redDots, 1);  // at once, before any answer
  platform::NetworkReachability::SetOverride(false);
  Save(4);
  EXPECT_EQ(lobby->redDots, 1);
}

}  // namespace
