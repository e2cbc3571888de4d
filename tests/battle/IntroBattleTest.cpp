// The intro of a new player: the movie, its skip, the scripted prologue battle to its end, and the
// intro flag cleared and saved once before the stage battle starts.
#include <algorithm>
#include <functional>
#include <map>

#include "battle/IntroBattleController.h"
#include "battle/IntroMovie.h"
#include "battle/UnitBoss.h"
#include "battle/UnitIntroBoss.h"
#include "battle/UnitIntroDarknight.h"
#include "screen/IntroMovieScreen.h"
#include "tests/battle/StageBattleTestSupport.h"
#include "tests/data/RecordingPopups.h"

namespace battletest {
namespace {

using base::Decimal;

// The lobby's letterbox bars: the closing slide's callback is kept for the test to run.
class DimmerLobby : public LobbyUI {
  ENGINE_COMPONENT(DimmerLobby)

 public:
  std::vector<std::function<void()>> closing;
  int opened = 0;
  // Opening drops its callback and is only counted; closing keeps a non-empty callback until
  // Arrive, so a test decides when the bars meet.
  void ShowHideIntroDimmed(bool isShow, std::function<void()> callback) override {
    if (!isShow) {
      ++opened;
      return;
    }
    if (callback) closing.push_back(std::move(callback));
  }
  // Runs the callbacks of the bars that have arrived.
  void Arrive() {
    // The list is moved out first, so a callback that closes the bars again adds to a fresh list
    // instead of the one being walked.
    auto calls = std::move(closing);
    closing.clear();
    for (auto& call : calls) call();
  }
};

// Runs the stage fixture's engine with popups and a lobby of its own, then lets each test build
// the game scene through EnterGame.
class IntroBattleTest : public StageBattleFixture {
 protected:
  void SetUp() override {
    StageBattleFixture::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be passed on
    // here.
    if (IsSkipped()) return;
    engine::Node* ui = host.GetEngine().CreateNode("Ui");
    popups = ui->AddComponent<CommonPopupManager>();
    lobby = ui->AddComponent<DimmerLobby>();
  }

  // The game scene of a new player (or of one who saw the intro when `seen`).
  void EnterGame(bool seen = false) {
    DataManager::User()->isIntroView = !seen;
    if (battle != nullptr) {
      // The fixture's own battle has to go at once, before the scene built next brings in another.
      host.GetEngine().DestroyImmediate(battle);
      battle = nullptr;
    }
    BattleScene::Build(host.GetEngine().ActiveScene());
    IntroMovieScreen::Build(host.GetEngine());
    Step(5);
  }

  static InGameManager* Manager() { return InGameManager::Instance(); }
  IntroMovie* Movie() { return Manager()->introMovie.Get(); }
  bool MovieShown() { return Movie() != nullptr && Movie()->GetNode()->activeSelf(); }
  bool SkipShown() { return Movie()->goSkip.Get()->activeSelf(); }
  // Null both while no battle exists and while a battle of another mode runs, which the waits
  // below rely on.
  static IntroBattleController* Intro() { return dynamic_cast<IntroBattleController*>(InGameManager::Battle()); }
  bool InStage() {
    return InGameManager::BattleMode() == eBattleMode::Stage && dynamic_cast<StageBattleController*>(InGameManager::Battle());
  }
  // Counts saves that include the user category; one save with several categories counts once.
  int UserSaves() const {
    return static_cast<int>(std::count_if(saves.begin(), saves.end(), [](const RecordedSave& s) {
      return std::find(s.categories.begin(), s.categories.end(), "user") != s.categories.end();
    }));
  }
  // Plays the movie through, up to the intro battle.
  bool PlayMovie() {
    // The limit adds up the start delay, the movie and the end delay, plus one second of slack.
    return StepUntil([&] { return Intro() != nullptr; },
                     IntroMovieScreen::kDuration + IntroMovie::kStartDelay + IntroMovie::kEndDelay + 1.0);
  }
  // Confirms the skip question the last skip asked.
  void ConfirmSkip() {
    ASSERT_FALSE(popups->commons.empty());
    RecordingPopupCommon* question = popups->commons.back();
    ASSERT_TRUE(question->onConfirm);
    question->onConfirm();
  }

  CommonPopupManager* popups = nullptr;
  DimmerLobby* lobby = nullptr;
};

TEST_F(IntroBattleTest, ANewPlayerSeesTheMovieThenThePrologueToItsEndThenTheStage) {
  EnterGame();
  ASSERT_TRUE(MovieShown());
  EXPECT_FALSE(SkipShown()) << "no skip on the first showing";
  EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Intro);
  EXPECT_EQ(InGameManager::Battle(), nullptr);
  EXPECT_FALSE(Manager()->goGame.Get()->activeSelf()) << "the field is hidden behind the movie";

  ASSERT_TRUE(PlayMovie());
  EXPECT_FALSE(MovieShown());
  EXPECT_TRUE(Manager()->goGame.Get()->activeSelf());
  EXPECT_EQ(lobby->opened, 1) << "the letterbox opens on the battle";
  IntroBattleController* intro = Intro();
  // The prologue's eight heroes, the title hero leading, as strong as their intro records say.
  std::vector<int32_t> party;
  // The cast keeps only heroes, and the list's order is checked below as the party order.
  for (const auto& ref : intro->listBattleUnit) {
    if (auto* hero = dynamic_cast<UnitHero*>(ref.Get())) {
      party.push_back(hero->data->id);
      EXPECT_EQ(hero->data->star, IntroBattleController::kHeroStar);
      EXPECT_NE(hero->data, DataManager::Instance()->GetHeroData(hero->data->id)) << "not the player's record";
    }
  }
  EXPECT_EQ(party, (std::vector<int32_t>{10001, 12001, 13003, 11002, 13002, 13001, 12002, 11003}));
  EXPECT_EQ(UnitHero::Leader()->data->id, 10001);
  EXPECT_NE(dynamic_cast<UnitIntroDarknight*>(intro->FindHero(13002)), nullptr);

  // The monster waves, then the boss, whose every hit taken counts 1.
  ASSERT_TRUE(StepUntil([&] { return intro->wave == intro->maxWave && intro->State() == eBattleState::Battle; }, 90));
  auto* boss = dynamic_cast<UnitIntroBoss*>(
      host.GetEngine().ActiveScene().FindByPath("Game/Battle/Enemies/Boss")->GetComponent<UnitBoss>());
  ASSERT_NE(boss, nullptr);
  const size_t from = trace.size();
  const Decimal bossHp = boss->hp;
  StepSeconds(2);
  int hits = 0;
  for (size_t i = from; i < trace.size(); ++i) {
    if (trace[i].find(" hit enemy:1:Boss") == std::string::npos) continue;
    ++hits;
    EXPECT_NE(trace[i].find(" 1 "), std::string::npos) << trace[i];
  }
  EXPECT_GT(hits, 0);
  // Ten hits must cost ten health: the count of traced hits equals the whole loss, so nothing else
  // wears the boss down.
  EXPECT_EQ(bossHp - boss->hp, Decimal(int32_t{hits}));

  // The first blow freezes the party, the final one fells it.
  ASSERT_TRUE(StepUntil([&] { return CountTrace("intro") > 0 && intro->State() == eBattleState::End; }, 30));
  EXPECT_EQ(std::count_if(trace.begin() + static_cast<long>(from), trace.end(),
                          [](const std::string& l) { return l.find(" intro blow") != std::string::npos; }),
            1);
  EXPECT_EQ(intro->hp, Decimal::Zero());
  EXPECT_FALSE(intro->HasTeamUnit(false));
  EXPECT_TRUE(DataManager::User()->isIntroView) << "not before the bars close";

  saves.clear();
  StepSeconds(IntroBattleController::kGameOverDelay + 0.1);
  ASSERT_EQ(lobby->closing.size(), 1u);
  // The flag and its save hang on the lobby's callback, so neither happens until the bars are made
  // to arrive.
  lobby->Arrive();
  EXPECT_FALSE(DataManager::User()->isIntroView);
  EXPECT_EQ(UserSaves(), 1);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].categories, std::vector<std::string>{"user"});
  EXPECT_FALSE(saves[0].Data("user")["isIntroView"].get<bool>()) << "the flag is saved cleared";
  EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Intro) << "the stage comes a second later";
  StepSeconds(IntroBattleController::kStageDelay + 0.1);
  EXPECT_TRUE(InStage());
  StepSeconds(5);
  EXPECT_EQ(UserSaves(), 1) << "saved once";
}

TEST_F(IntroBattleTest, PrologueHeroesCastTheirIntroSkillsTheDarkKnightOnce) {
  EnterGame();
  ASSERT_TRUE(PlayMovie());
  ASSERT_TRUE(StepUntil([&] { return CountTrace("intro") > 0; }, 120)) << "the boss's first blow";
  std::map<std::string, int> casts;
  for (const auto& line : trace) {
    auto at = line.find(" skill hero:");
    // The marker is 12 characters long, so the next five are the hero id: " skill hero:13002"
    // yields 13002.
    if (at != std::string::npos) ++casts[line.substr(at + 12, 5)];
  }
  // count does not insert, so an absent hero stays absent, while the index on the next line would
  // add a zero entry.
  EXPECT_EQ(casts.count("10001"), 0u) << "the title hero has no skill";
  EXPECT_EQ(casts["13002"], 1) << casts["13002"];
  int repeated = 0;
  // The comparison binds before the +=, so each hero other than 13002 with more than one cast adds
  // 1.
  for (const auto& [id, n] : casts) repeated += id != "13002" && n > 1;
  EXPECT_GT(repeated, 0);
}

TEST_F(IntroBattleTest, TheBossFallingEndsThePrologueToo) {
  EnterGame();
  saves.clear();
  ASSERT_TRUE(PlayMovie());
  IntroBattleController* intro = Intro();
  ASSERT_TRUE(StepUntil([&] { return intro->wave == intro->maxWave && intro->State() == eBattleState::Battle; }, 90));
  // Felled before its arm comes down.
  host.GetEngine().ActiveScene().FindByPath("Game/Battle/Enemies/Boss")->GetComponent<UnitBoss>()->hp =
      Decimal(int32_t{1});
  ASSERT_TRUE(StepUntil([&] { return intro->State() == eBattleState::End; }, 5));
  // With one health left the boss falls to the next hit, and the party still stands at the end, so
  // the win and not the final blow closes the prologue. Flag, save and hand-over then run as after
  // a defeat.
  EXPECT_TRUE(intro->HasTeamUnit(false));
  StepSeconds(IntroBattleController::kGameOverDelay + 0.1);
  lobby->Arrive();
  StepSeconds(IntroBattleController::kStageDelay + 0.1);
  EXPECT_TRUE(InStage());
  EXPECT_FALSE(DataManager::User()->isIntroView);
  EXPECT_EQ(UserSaves(), 1);
}

TEST_F(IntroBattleTest, SkippingAsksFirstAndGoesStraightToTheStage) {
  // A player who has seen the intro lands in the stage battle, from which the movie is replayed.
  EnterGame(true);
  ASSERT_TRUE(InStage());
  saves.clear();
  InGameManager::ShowIntroMovie(true);
  ASSERT_TRUE(MovieShown());
  EXPECT_TRUE(SkipShown()) << "a replay offers the skip";
  EXPECT_EQ(InGameManager::Battle(), nullptr);

  // Cancel leaves the movie playing.
  Movie()->OnClickSkipIntro();
  ASSERT_EQ(popups->commons.size(), 1u);
  // A cancel label with no cancel callback: the button is offered and pressing it runs nothing.
  EXPECT_TRUE(popups->commons.back()->cancel.size() > 0);
  EXPECT_FALSE(popups->commons.back()->onCancel);
  StepSeconds(1);
  EXPECT_TRUE(MovieShown());
  EXPECT_GT(Movie()->psIntro.Get()->time, 0.0);

  ConfirmSkip();
  // The movie and the flag change inside the confirm call; the stage battle is given a second to
  // start.
  EXPECT_FALSE(MovieShown());
  EXPECT_FALSE(DataManager::User()->isIntroView);
  StepSeconds(1);
  EXPECT_TRUE(InStage());
  EXPECT_EQ(UserSaves(), 1);
}

TEST_F(IntroBattleTest, ASkipConfirmedAfterTheMovieEndedIsNotOverriddenByTheIntroBattle) {
  EnterGame(true);
  InGameManager::ShowIntroMovie(true);
  Movie()->OnClickSkipIntro();
  // The movie plays through while the question is open; within the 3 s that follow, yes.
  ASSERT_TRUE(StepUntil([&] { return Movie()->isComplete; }, IntroMovieScreen::kDuration + 2));
  // One second lies inside the end delay, so the movie is over but the intro battle has not been
  // started when the answer comes.
  StepSeconds(1);
  ConfirmSkip();
  // Waits past the moment the hand-over was due, so a timer that survived the skip would show.
  StepSeconds(IntroMovie::kEndDelay + 2);
  EXPECT_TRUE(InStage()) << "the pending hand-over went with the movie";
  EXPECT_EQ(Intro(), nullptr);
}

TEST_F(IntroBattleTest, ASkipDuringThePrologueCancelsItsEnding) {
  EnterGame();
  ASSERT_TRUE(PlayMovie());
  IntroBattleController* intro = Intro();
  ASSERT_TRUE(StepUntil([&] { return intro->State() == eBattleState::End; }, 120));
  // The ending has asked for the bars and its callback is held, which is the point where it could
  // still change the mode.
  StepSeconds(IntroBattleController::kGameOverDelay + 0.1);
  ASSERT_EQ(lobby->closing.size(), 1u);
  saves.clear();
  // The lobby's skip, confirmed before the bars arrive: the ending left with the prologue.
  InGameManager::SkipIntro();
  ConfirmSkip();
  StepSeconds(1);
  ASSERT_TRUE(InStage());
  // Runs the prologue's stale callback after the stage has begun; it must neither save again nor
  // leave the stage.
  lobby->Arrive();
  StepSeconds(IntroBattleController::kStageDelay + 1);
  EXPECT_TRUE(InStage());
  EXPECT_EQ(UserSaves(), 1) << "the skip's save only";
}

}  // namespace
}  // namespace battletest
