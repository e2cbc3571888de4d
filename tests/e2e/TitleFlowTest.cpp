// The title's happy paths: a new guest from launch to the game scene, a second launch on the
// cached spec, a new spec version on the server, a cache that no longer parses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/Text.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/DeviceInfo.h"
#include "platform/SocialAppEventsStandIn.h"
#include "server/MainUI.h"
#include "tests/e2e/TitleFixture.h"

namespace {

std::multiset<std::string> SavedCategories(const std::vector<devserver::LoggedRequest>& saves) {
  std::multiset<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.contains("category") && j["category"].is_string()) out.insert(j["category"].get<std::string>());
      for (const auto& [key, value] : j.items()) {
        if (key != "data") walk(value);
      }
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value);
    }
  };
  for (const auto& save : saves) walk(nlohmann::json::parse(save.body));
  return out;
}

std::string Field(const devserver::LoggedRequest& request, const char* key) {
  auto j = nlohmann::json::parse(request.body);
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

TEST(TitleFlowTest, NewGuestSignsInNamesThePlayerAndEntersTheGame) {
  TitleGame game;
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  EXPECT_TRUE(game.IsActive("Title/SocialLogin"));
  EXPECT_FALSE(game.IsActive("Title/Start"));
  // First launch: nothing cached, so the spec is downloaded and cached, text and version.
  EXPECT_EQ(game.RequestsTo("/tavrinhold-spec-").size(), 1u);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0}), 1);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_DATA, ""), TitleGame::SpecText());
  EXPECT_EQ(game.RequestsTo("config").size(), 1u);
  EXPECT_TRUE(game.AppEvents().IsInitialized());

  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  // The loading popup covers the sign-in, so a second press cannot start another one.
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::Loading));
  game.StepFrames(1);
  EXPECT_FALSE(game.GetApp().Host().GetUi().ClickPath("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitFor("Title/Start"));
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Loading));
  EXPECT_FALSE(game.IsActive("Title/GuestLogin"));
  EXPECT_FALSE(game.IsActive("Title/SocialLogin"));

  auto logins = game.RequestsTo("auth/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(Field(logins[0], "auth_platform"), "guest");
  // The server's log keeps a mark of the guest id, never the id itself.
  const std::string guestId = Preference::LoadPreference(Pref::GUEST_ID, "");
  EXPECT_EQ(guestId.size(), 36u);
  EXPECT_EQ(Field(logins[0], "auth_id"), devserver::LoggedRequest::Mark(guestId));
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, "x"), "");
  EXPECT_EQ(game.Attribution().Events().size(), 1u);  // the login report

  // A new account: every category created and saved once, in one request.
  ASSERT_TRUE(game.Settle());
  auto saves = game.RequestsTo("users/data/save");
  ASSERT_EQ(saves.size(), 1u);
  auto categories = SavedCategories(saves);
  EXPECT_EQ(categories.size(), 15u);
  EXPECT_EQ(std::set<std::string>(categories.begin(), categories.end()).size(), 15u);

  const UserData* user = DataManager::User();
  ASSERT_NE(user, nullptr);
  auto* version = game.GetEngine().FindByPath("Title/Version")->GetComponent<engine::Text>();
  EXPECT_EQ(version->text, MainUI::VersionLine(platform::DeviceInfo::AppVersion(), 1, user->uid));
  EXPECT_EQ(version->text, "APP VER. " + platform::DeviceInfo::AppVersion() + "  REAL  |  SPEC VER. 1  |  UID. " +
                               std::to_string(user->uid));
  EXPECT_TRUE(game.IsActive("Title/LogoEn"));
  EXPECT_FALSE(game.IsActive("Title/Name")) << "the name drawn twice";
  EXPECT_FALSE(game.IsActive("Title/LogoKr"));
  EXPECT_EQ(game.GetEngine().FindByPath("Title/Start/Label")->GetComponent<engine::Text>()->text, "START");
  EXPECT_TRUE(DataManager::Time()->lastLoginDate.has_value());

  // No nickname yet: start asks for one (once the loading popup has faded out).
  // A name another player has is refused with the toast.
  ASSERT_TRUE(game.WaitForClearScreen());
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.WaitFor("Popup/NickName/Input"));
  game.StepSeconds(0.5);  // its opening animation
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::StartLoading));
  game.Server().InjectFault("users/nickname/save", devserver::Fault::Code(devserver::GameApi::kCodeNicknameTaken));
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("TakenName"));
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 2.0));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_ALEADY_EXISTS));
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::NickName));
  game.StepSeconds(1.0);
  EXPECT_EQ(game.ActiveScene(), 0);

  // A free one: saved, then the start-loading popup, and the game scene 0.3 s later.
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("DemoKnight"));  // appended to what the field holds
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.StepUntil([&] { return TitleGame::IsShown(ePopupType::StartLoading); }, 2.0));
  EXPECT_EQ(game.RequestsTo("users/nickname/save").size(), 2u);
  EXPECT_FALSE(DataManager::User()->nickName.empty());
  EXPECT_FALSE(game.IsActive("Title/Start"));
  game.StepSeconds(0.25);
  EXPECT_EQ(game.ActiveScene(), 0);
  ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == 1; }, 0.2));
  // There: the start-loading popup closes and a new player's intro movie starts.
  ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("IntroMovie"); }, 1.0));
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::StartLoading));
  EXPECT_TRUE(DataManager::IsDataLoaded());
  EXPECT_NE(NetworkManager::Instance(), nullptr);
}

TEST(TitleFlowTest, PlayerWithANicknameGoesStraightToTheGame) {
  TitleGame game;
  game.SignInAsGuest();
  DataManager::User()->nickName = "Knight";
  ASSERT_TRUE(game.Click("Title/Start"));
  EXPECT_EQ(game.popups.TimesShown(ePopupType::NickName), 0);
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::StartLoading));
  game.StepSeconds(0.4);
  game.StepFrames(2);
  EXPECT_EQ(game.ActiveScene(), 1);
}

TEST(TitleFlowTest, SecondLaunchUsesTheCachedSpecAndTheStoredGuest) {
  TitleGame game;
  game.SignInAsGuest();
  const int32_t uid = DataManager::User()->uid;
  const std::string guestId = Preference::LoadPreference(Pref::GUEST_ID, "");
  ASSERT_TRUE(game.Settle());
  game.Server().ClearRequestLog();

  game.Relaunch();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  EXPECT_TRUE(game.RequestsTo("/tavrinhold-spec-").empty());
  EXPECT_TRUE(SpecDataManager::Instance()->IsDataLoaded());
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitFor("Title/Start"));
  auto logins = game.RequestsTo("auth/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(Field(logins[0], "auth_id"), devserver::LoggedRequest::Mark(guestId));
  EXPECT_EQ(DataManager::User()->uid, uid);
  // Nothing needed repair, so nothing was saved; the login date rides with the next time save.
  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(game.RequestsTo("users/data/save").empty());
  ASSERT_TRUE(DataManager::Time()->lastLoginDate.has_value());
  const std::string loginDate = *DataManager::Time()->lastLoginDate;
  DataManager::Instance()->SaveData(eDataType::Time);
  ASSERT_TRUE(game.Settle());
  auto stored = game.Server().StoredCategory(uid, "time");
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(stored->find(loginDate), std::string::npos);

  // A new spec version on the server: downloaded, and both preferences overwritten.
  game.Server().SetSpecVersion(2);
  devserver::Fault spec2;
  spec2.rawBody = TitleGame::SpecText();
  game.Server().InjectFault(std::string(devserver::DevServer::kSpecPathPrefix) + "2.json", spec2);
  game.Server().ClearRequestLog();
  game.Relaunch();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  auto specs = game.RequestsTo("/tavrinhold-spec-");
  ASSERT_EQ(specs.size(), 1u);
  EXPECT_NE(specs[0].path.find("tavrinhold-spec-2.json"), std::string::npos);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0}), 2);
  EXPECT_EQ(SpecDataManager::Instance()->SpecVersion(), 2);
}

TEST(TitleFlowTest, CachedSpecThatNoLongerParsesIsDownloadedAgain) {
  TitleGame game;
  Preference::SavePreference(Pref::SPEC_VERSION, int32_t{1});
  Preference::SavePreference(Pref::SPEC_DATA, "{\"Hero\": [tru");
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  EXPECT_EQ(game.RequestsTo("/tavrinhold-spec-").size(), 1u);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_DATA, ""), TitleGame::SpecText());
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0}), 1);
  EXPECT_TRUE(SpecDataManager::Instance()->IsDataLoaded());
}
