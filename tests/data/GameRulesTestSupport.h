#pragma once
// What the reward, quest and guide-mission tests share: the data fixture with tables of their
// own (quests, achievements, the guide chain, a ring and a glove), a new account loaded, the
// three rule managers, and recording stand-ins for the banner, the HUD and the lobby.
#include <string>
#include <utility>
#include <vector>

#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "screen/hud/InGameUI.h"
#include "screen/hud/NotiUI.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/data/DataTestSupport.h"

class RecordingNotiUI : public NotiUI {
  ENGINE_COMPONENT(RecordingNotiUI)

 public:
  // One line per banner: "mission <id>", "quest <id>", "achievement <id>".
  std::vector<std::string> shown;
  void Show(const GuideMissionData& data) override { shown.push_back("mission " + std::to_string(data.id)); }
  void Show(const QuestData& data) override { shown.push_back("quest " + std::to_string(data.id)); }
  void Show(const AchievementData& data) override {
    shown.push_back("achievement " + std::to_string(data.id));
  }
};

class RecordingInGameUI : public InGameUI {
  ENGINE_COMPONENT(RecordingInGameUI)

 public:
  std::vector<std::string> calls;
  void UpdateData() override { calls.push_back("UpdateData"); }
  void UpdateRedDot() override { calls.push_back("UpdateRedDot"); }
  void RefreshAll() override { calls.push_back("RefreshAll"); }
  void GuideMissionClearStage() override { calls.push_back("GuideMissionClearStage"); }
  void GuideAttendanceStage() override { calls.push_back("GuideAttendanceStage"); }
  void GuideAchieveStage() override { calls.push_back("GuideAchieveStage"); }
  void GuideBoostStage() override { calls.push_back("GuideBoostStage"); }
  void GuideReset() override { calls.push_back("GuideReset"); }
};

class RecordingLobbyUI : public LobbyUI {
  ENGINE_COMPONENT(RecordingLobbyUI)

 public:
  // "Refresh <tab> <isMain>" and "Guide <tab> <isShow>", tabs by number.
  std::vector<std::string> calls;
  void Refresh(eLobbyTabType type, bool isMain) override {
    calls.push_back("Refresh " + std::to_string(static_cast<int>(type)) + " " + std::to_string(isMain));
  }
  void ShowTabBtnGuide(eLobbyTabType type, bool isShow) override {
    calls.push_back("Guide " + std::to_string(static_cast<int>(type)) + " " + std::to_string(isShow));
  }
};

class GameRulesTestBase : public DataManagerTestBase {
 protected:
  void SetUp() override {
    DataManagerTestBase::SetUp();
    base::Json s = base::Json::parse(ReadTextFile(DataFixturePath("data_spec_fixture.json")));
    // Quests: term DAILY 0 / WEEKLY 1, type QUEST 0 / REWARD 1, qid by number.
    s["Quest"] = base::Json::parse(R"([
      {"id": 1, "term": 0, "type": 0, "qid": 9, "value": 3},
      {"id": 2, "term": 0, "type": 0, "qid": 9, "value": 10},
      {"id": 3, "term": 1, "type": 0, "qid": 9, "value": 5},
      {"id": 4, "term": 0, "type": 0, "qid": 8, "value": 2},
      {"id": 5, "term": 0, "type": 1, "qid": 10001, "value": 3},
      {"id": 6, "term": 1, "type": 1, "qid": 20001, "value": 2},
      {"id": 7, "term": 0, "type": 0, "qid": 1, "value": 100}
    ])");
    s["Achievement"] = base::Json::parse(R"([
      {"id": 1, "qid": 9, "value": 10, "value_inc": 5, "max_level": 20},
      {"id": 2, "qid": 9, "value": 1, "max_level": 20},
      {"id": 3, "qid": 8, "value": 100, "max_level": 20},
      {"id": 4, "qid": 1, "value": 1000, "max_level": 20}
    ])");
    // A counting mission, a reaching one, a gap at 10003, then reaching ones to the last row.
    s["GuideMission"] = base::Json::parse(R"([
      {"id": 10001, "value": 5, "type": 10001},
      {"id": 10002, "value": 10, "type": 10024},
      {"id": 10004, "value": 3, "type": 10036},
      {"id": 10005, "value": 50, "type": 10020},
      {"id": 10006, "value": 20, "type": 10017}
    ])");
    s["Equipment"].push_back(base::Json::parse(R"({"id": 1201, "type": "RING", "max_level": 50})"));
    s["Equipment"].push_back(base::Json::parse(R"({"id": 1301, "type": "GLOVE", "max_level": 50})"));
    // Two mastery lines next to the fixture's gold lines 40007 and 40008.
    s["Training"].push_back(base::Json::parse(R"({"id": 40001, "type": 0, "train_type": 40001, "train_maxLv": 100})"));
    s["Training"].push_back(base::Json::parse(R"({"id": 40002, "type": 0, "train_type": 40002, "train_maxLv": 100})"));
    ExtendSpec(s);
    ASSERT_TRUE(spec.Load(s.dump()));
    ASSERT_TRUE(Load(R"({"UserData":null})"));
    // The new account's first save is stored: later saves carry only their own categories.
    ASSERT_EQ(saves.size(), 1u);
    saves[0].answer(NetworkState::NORMAL, 200);
    saves.clear();

    rules = host.GetEngine().CreateNode("Rules");
    rewards = rules->AddComponent<RewardManager>();
    quests = rules->AddComponent<QuestManager>();
    missions = rules->AddComponent<MissionManager>();
    ASSERT_EQ(RewardManager::Instance(), rewards);
    ASSERT_EQ(QuestManager::Instance(), quests);
    ASSERT_EQ(MissionManager::Instance(), missions);
  }

  // Rows a test suite adds before the spec is loaded.
  virtual void ExtendSpec(base::Json&) {}

  // The banner, HUD and lobby of the game scene (absent until called).
  void AddGameScene() {
    engine::Node* scene = host.GetEngine().CreateNode("GameScene");
    noti = scene->AddComponent<RecordingNotiUI>();
    hud = scene->AddComponent<RecordingInGameUI>();
    lobby = scene->AddComponent<RecordingLobbyUI>();
  }

  template <class T>
  static T& Find(std::vector<T>& list, int32_t id) {
    for (T& item : list) {
      if (item.id == id) return item;
    }
    ADD_FAILURE() << "no record " << id;
    return list.front();
  }
  QuestData& Quest(int32_t id) { return Find(*DataManager::QuestList(), id); }
  AchievementData& Achievement(int32_t id) { return Find(*DataManager::AchievementList(), id); }
  EquipData& Equip(int32_t id) { return Find(*DataManager::EquipList(), id); }
  GuideMissionData& Mission() { return *DataManager::User()->guideMission; }

  engine::Node* rules = nullptr;
  RewardManager* rewards = nullptr;
  QuestManager* quests = nullptr;
  MissionManager* missions = nullptr;
  RecordingNotiUI* noti = nullptr;
  RecordingInGameUI* hud = nullptr;
  RecordingLobbyUI* lobby = nullptr;
};
