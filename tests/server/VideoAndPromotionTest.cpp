// Video links and the cross-promotion picture against the devserver's stand-in services.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/DeploymentSettings.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "platform/WebClient.h"
#include "server/ManagerIDFA.h"
#include "server/PackedTexts.h"
#include "server/QuilImageCache.h"
#include "server/QuilZorv.h"
#include "server/VideoThumbnailDownloader.h"
#include "tests/server/ServerClientFixture.h"
#include "tools/devserver/DevServer.h"

namespace {

using Downloader = VideoThumbnailDownloader;

// The id may come from the v parameter, the fragment, the short host's path, or a path below
// /embed/ or /v/. Whichever it is, the result is one watch link, so equal videos compare equal as
// strings.
TEST(VideoLinkTest, LinkFormsNormaliseToOneWatchLink) {
  const std::string canonical = "https://video.example.com/watch?v=abc-123_X";
  struct Case {
    const char* link;
    const char* expected;  // nullptr: not a video link
  };
  // Blanks around the link, the www prefix and extra parameters do not change the result. A link
  // without an id, or with characters such as dots and slashes in it, is refused.
  const Case cases[] = {
      {"https://video.example.com/watch?v=abc-123_X", canonical.c_str()},
      {"  https://www.video.example.com/watch?v=abc-123_X  ", canonical.c_str()},
      {"https://vid.example.com/abc-123_X", canonical.c_str()},
      {"https://video.example.com/embed/abc-123_X", canonical.c_str()},
      {"https://www.video.example.com/v/abc-123_X?version=3", canonical.c_str()},
      {"https://video.example.com/watch#v=abc-123_X", canonical.c_str()},
      {"https://video.example.com/watch?feature=share&v=abc-123_X&t=42", canonical.c_str()},
      {"https://video.example.com/watch?v=abc-123_X&v=other", canonical.c_str()},  // first value kept
      {"https://video.example.com/watch?list=x", nullptr},
      {"https://video.example.com/watch?v=../../etc", nullptr},  // not an id
      {"https://video.example.com/watch?v=", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> normalized;
    bool ok = Downloader::TryNormalizeVideoUrl(c.link, normalized);
    EXPECT_EQ(ok, c.expected != nullptr) << c.link;
    // After a refusal only the return value is checked, not what the out parameter holds.
    if (c.expected) {
      EXPECT_EQ(normalized, std::string(c.expected)) << c.link;
    }
  }
  // A time mark after the id is dropped; without an id the answer is "none".
  EXPECT_EQ(Downloader::CheckVideoUrlAndExtractThevideoId("https://vid.example.com/abc-123_X?t=42"), canonical);
  EXPECT_EQ(Downloader::CheckVideoUrlAndExtractThevideoId("https://video.example.com/watch?x=1"), "none");
  // Each pair is split at its first '=', so a=1=2 gives "1=2". A key without '=' is kept with an
  // empty value, and the later a=9 does not replace the first a.
  auto query = Downloader::ParseQueryString("https://h/p?a=1=2&b&c=3&a=9");
  EXPECT_EQ(query["a"], "1=2");
  EXPECT_EQ(query["b"], "");
  EXPECT_EQ(query["c"], "3");
}

TEST(VideoLinkTest, PagesAreSearchedPlainly) {
  // The object's end is found by counting braces, but braces inside a string do not count and an
  // escaped quote does not end the string. Here the value of "a" holds both, and the result still
  // stops before ";var meta".
  EXPECT_EQ(Downloader::FindPlayerResponse("x initialPlayerResponse = {\"a\":\"}{\\\"\",\"b\":{\"c\":1}};var meta"),
            "{\"a\":\"}{\\\"\",\"b\":{\"c\":1}}");
  // The braces never balance, so the answer is empty and not a cut-off piece of the page.
  EXPECT_EQ(Downloader::FindPlayerResponse("initialPlayerResponse = {\"never\": closed"), "");
  EXPECT_EQ(Downloader::FindPlayerResponse("no script at all"), "");
  // Either kind of quote and blanks around the colon are accepted, but the quotes around the value
  // must match: the third text opens with a double quote and closes with a single one.
  EXPECT_TRUE(Downloader::IsLoginRequired("{'status' :  'LOGIN_REQUIRED'}"));
  EXPECT_TRUE(Downloader::IsLoginRequired("{\"status\":\"LOGIN_REQUIRED\"}"));
  EXPECT_FALSE(Downloader::IsLoginRequired("{\"status\":\"LOGIN_REQUIRED'}"));
  EXPECT_TRUE(Downloader::IsVideoUnavailable("<div id=\"watch-player-unavailable\">"));
}

// Runs the real web client against a devserver on this machine. The service addresses come from
// the deployment settings, so the tested classes need no test hooks; the settings, the network
// override and the preference store are global and are undone after each test.
class ServicePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = servertest::MakeTempDir("pages");
    platform::PreferenceStore::Open((dir_ / "prefs").string());
    platform::NetworkReachability::SetOverride(true);
    // Start returns the port, so it has to run before any address can be built.
    port_ = server_.Start();
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    platform::DeploymentSettings::Set("video_page_url", base + "/video/watch?v=");
    platform::DeploymentSettings::Set("video_info_url", base + "/video/get_video_info");
    platform::DeploymentSettings::Set("video_image_url", base + "/video/vi/");
    platform::DeploymentSettings::Set("zorv_service_url", base + "/zorv");
    platform::DeploymentSettings::Set("idfa_service_url", base + "/common/ios_idfa_status");
    base_ = base;
  }
  void TearDown() override {
    // The web client goes first, so no request is still at work while the settings, the
    // preferences and the folder below are taken away.
    platform::WebClient::Shutdown();
    platform::DeploymentSettings::Reset();
    platform::NetworkReachability::SetOverride(std::nullopt);
    platform::PreferenceStore::CloseCurrent();
    // The preferences were opened inside this folder, so it is removed only after the store is
    // closed.
    std::filesystem::remove_all(dir_);
  }
  // Pumps the web client and steps a frame in turn until nothing is pending, so a request started
  // by a reply is waited for too. It returns true at once when nothing is pending; code that
  // starts its request on a frame needs a step beforehand. After ten seconds it gives up with
  // false, and the test does not hang.
  bool Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::WebClient::Current().PendingCount() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform::WebClient::Current().Pump();
      host_.Step(1.0 / 60);
    }
    return true;
  }
  // Builds an item in code and fills its three references by hand. The title starts as "old", the
  // mark by which the tests see that a page left it alone.
  Downloader* MakeItem() {
    engine::Node* canvas = engine::UiBuilder::CreateCanvas(host_.GetEngine(), "Item");
    auto* item = canvas->AddComponent<Downloader>();
    item->_title = engine::Ref<engine::Text>(engine::UiBuilder::CreateText(canvas, "Title", "old", 20, engine::Color{}));
    item->_thumbnailObject = engine::Ref<engine::Image>(engine::UiBuilder::CreateImage(canvas, "Thumb", engine::Color{}));
    item->_loadingObject = engine::Ref<engine::Node>(canvas->CreateChild("Loading"));
    return item;
  }

  std::filesystem::path dir_;
  devserver::DevServer server_;
  // Declared after the server, so it is destroyed first: the nodes and their components are gone
  // before the server stops existing.
  engine::HeadlessHost host_;
  int port_ = 0;
  std::string base_;
};

TEST_F(ServicePagesTest, AnItemShowsTitleAndThumbnail) {
  Downloader* item = MakeItem();
  // The short link form is used on purpose: the page can only be found if the link is normalised
  // first.
  item->Load("https://vid.example.com/tvh-1-en");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(item->_title->text, "Tavrinhold Idle - video tvh-1-en");
  EXPECT_TRUE(item->_loaded);
  EXPECT_FALSE(item->_loadingObject->activeSelf());
  bool sawUserAgent = false;
  for (const auto& r : server_.RequestLog()) {
    // The header is looked for over all requests, so one request that carries it is enough.
    for (const auto& [name, value] : r.headers) sawUserAgent |= name == "User-Agent" && value == Downloader::USER_AGENT;
  }
  EXPECT_TRUE(sawUserAgent);
}

TEST_F(ServicePagesTest, HostilePagesLeaveTheTitle) {
  // The title alone fills the page limit, so with the text around it the page is too long,
  // although its JSON is well formed.
  const std::string huge = "initialPlayerResponse = {\"videoDetails\":{\"title\":\"" +
                           std::string(Downloader::MAX_PAGE_BYTES, 'x') + "\"}};";
  // In order: too long, no marker, an object whose braces never close, and a valid object without
  // videoDetails.
  const std::string cases[] = {
      huge,
      "<html>no player response here</html>",
      "initialPlayerResponse = {\"videoDetails\": {\"title\": broken};",
      "initialPlayerResponse = {\"other\":1};",
  };
  for (const std::string& page : cases) {
    // A new item each round, so its title is "old" again whatever the round before did.
    Downloader* item = MakeItem();
    devserver::Fault fault;
    fault.rawBody = page;
    // The fault replaces the reply of the watch page only; the other paths keep their normal
    // answers.
    server_.InjectFault(devserver::DevServer::kVideoWatchPath, fault);
    item->Load("https://video.example.com/watch?v=tvh-2-kr");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(item->_title->text, "old") << page.substr(0, 60);
  }
  // A title that holds markup is shown as written.
  Downloader* item = MakeItem();
  devserver::Fault fault;
  fault.rawBody = "initialPlayerResponse = {\"videoDetails\":{\"title\":\"<color=red>x</color>\"}};";
  server_.InjectFault(devserver::DevServer::kVideoWatchPath, fault);
  item->Load("https://video.example.com/watch?v=tvh-2-kr");
  ASSERT_TRUE(Settle());
  // The stored text must differ from the raw title: with the tag left in it, the text component
  // could take it as a colour instead of showing it.
  EXPECT_NE(item->_title->text, "<color=red>x</color>");
  EXPECT_EQ(item->_title->text.find("<color"), std::string::npos);
}

TEST_F(ServicePagesTest, PictureCacheNamesFilesByTheWholeAddress) {
  std::set<std::string> names;
  // Two of the addresses end in the same file name in different folders, and one differs only in
  // its query. Names taken from the last path part would mix up their pictures.
  for (const char* url : {"", "..", "../../etc/passwd", "http://h/a/banner_a.png", "http://h/b/banner_a.png",
                          "http://h/a/banner_a.png?v=2"}) {
    std::string name = QuilImageCache::GetFileNameFromURL(url);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 6u);

  engine::Node* node = host_.GetEngine().CreateNode("Holder");
  auto* holder = node->AddComponent<QuilZorv>();
  const std::string url = base_ + "/video/vi/tvh-0-kr/mqdefault.jpg";
  engine::SpritePtr got;
  int calls = 0;
  // The ASSERT inside the lambda leaves only the lambda, not the test, so the callers check the
  // results themselves.
  auto load = [&] {
    QuilImageCache::LoadSprite(holder, ZorvAdType::banner, url, [&](engine::SpritePtr s, const std::string&) {
      got = s;
      ++calls;
    });
    ASSERT_TRUE(Settle());
  };
  load();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->NativeSize().x, 1.0f);
  EXPECT_TRUE(std::filesystem::is_regular_file(QuilImageCache::GetFileFullPath(ZorvAdType::banner, url)));
  // The log is counted between the two loads: the second raises calls to 2 while the number of
  // requests stays the same.
  size_t requests = server_.RequestLog().size();
  load();  // from the file: no request
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(got);
  EXPECT_EQ(server_.RequestLog().size(), requests);

  // Oversized or corrupt pictures, and formats other than PNG and JPEG (the image library would
  // parse a vector picture), are neither shown nor kept.
  const std::string vector =
      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>";
  // The first body is one byte over the limit, the second is no picture at all, and the third is a
  // well-formed picture of a format that is not accepted.
  for (const std::string& body : {std::string(QuilImageCache::MAX_BYTES + 1, '\x89'), std::string("not a picture"), vector}) {
    devserver::Fault fault;
    fault.rawBody = body;
    const std::string other = base_ + "/video/vi/tvh-1-kr/mqdefault.jpg";
    server_.InjectFault("/video/vi/tvh-1-kr/mqdefault.jpg", fault);
    // Cleared so that a sprite from an earlier load cannot pass for this one; the check holds
    // whether or not the callback runs on a refusal.
    got = nullptr;
    QuilImageCache::LoadSprite(holder, ZorvAdType::popup, other, [&](engine::SpritePtr s, const std::string&) { got = s; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(got);
    // A kept file would also be served from the disk on the next load, as shown above, and the bad
    // picture would come back without a request.
    EXPECT_FALSE(std::filesystem::exists(QuilImageCache::GetFileFullPath(ZorvAdType::popup, other)));
  }
}

TEST_F(ServicePagesTest, PromotionLinkOpensOnlyOverHttps) {
  std::vector<std::string> opened;
  // The launcher records the addresses and opens nothing. It holds a reference to the local
  // vector, so it must not stay installed after this test.
  auto previous = platform::UrlOpener::SetLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  engine::Node* node = host_.GetEngine().CreateNode("Promo");
  auto* zorv = node->AddComponent<QuilZorv>();
  zorv->appKey = "tavrin";
  zorv->adType = ZorvAdType::popup;
  // The response is filled in by hand, so OnClick can be tested without asking the service.
  zorv->zorvData = ZorvResponse{};
  zorv->zorvData->zorv_url = "https://apps.example.com/app?id=7";
  zorv->OnClick();
  zorv->zorvData->zorv_url = "https://apps.example.com/app";
  zorv->OnClick();
  zorv->zorvData->zorv_url = "http://apps.example.com/app";
  zorv->OnClick();
  zorv->zorvData->zorv_url = "javascript:alert(1)";
  zorv->OnClick();
  // Put back before the ASSERT below, which would leave the test early on a failure.
  platform::UrlOpener::SetLauncher(previous);
  ASSERT_EQ(opened.size(), 2u);
  // The app key and the ad type are appended with '&'. An address without a query first gets a
  // '?', which gives "?&" in the second case.
  EXPECT_EQ(opened[0], "https://apps.example.com/app?id=7&adgroup=tavrin&creative=popup");
  EXPECT_EQ(opened[1], "https://apps.example.com/app?&adgroup=tavrin&creative=popup");

  // The information call reaches the devserver with the app key; show_on 0 keeps it hidden.
  auto* image = host_.GetEngine().CreateNode("Picture")->AddComponent<engine::Image>();
  auto* shown = image->GetNode()->AddComponent<QuilZorv>();
  shown->appKey = "tavrin";
  // The component sends its call on a frame. Without this step nothing would be pending and Settle
  // would return at once.
  host_.Step(1.0 / 60);
  ASSERT_TRUE(Settle());
  auto log = server_.RequestLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().path, devserver::DevServer::kZorvInfoPath);
  EXPECT_NE(log.back().body.find("\"app_key\":\"tavrin\""), std::string::npos);
  EXPECT_FALSE(image->enabled());
}

TEST_F(ServicePagesTest, TrackingStatusIsInertHere) {
  auto* idfa = host_.GetEngine().CreateNode("ManagerIDFA")->AddComponent<ManagerIDFA>();
  idfa->ReqCheckGameServer();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(idfa->resIdfa);
  auto log = server_.RequestLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().path, devserver::DevServer::kTrackingStatusPath);
  EXPECT_NE(log.back().body.find("studio_id=tavrin-studio&app_key=tavrinhold-idle"), std::string::npos);
  // Whatever the service says, there is no prompt on this platform.
  idfa->resIdfa->status = 1;
  std::optional<bool> allowed;
  ManagerIDFA::ShowIDFA([&](bool ok) { allowed = ok; });
  EXPECT_EQ(allowed, true);

  // The prompt's texts are packed into the program, read without the source folder.
  ASSERT_TRUE(idfa->ImportLocalizedJson());
  idfa->langType = ManagerIDFA::LanguageOf("en", "US");
  EXPECT_EQ(idfa->GetIdfaLocalText("IDFA_TITLE"), "Allow tracking?");
  // Read in binary so that line endings stay as they are; the packed copy has to match the asset
  // byte for byte and must be renewed when the asset changes.
  std::ifstream asset(std::string(TAVRIN_CONTENT_DIR) + "/text/IDFA_Localized.json", std::ios::binary);
  EXPECT_EQ(std::string(PackedTexts::IdfaLocalized()), std::string(std::istreambuf_iterator<char>(asset), {}))
      << "the packed texts are the asset's";
  // Two rows share the key K and the first one wins. An unknown key returns itself, and a language
  // without a column, French here, falls back to the US text.
  ASSERT_TRUE(idfa->ImportLocalizedJson(
      R"({"localizedTemp":[{"IndexName":"K","US":"us","KR":"kr","DE":"de"},{"IndexName":"K","US":"second"}]})"));
  EXPECT_EQ(idfa->GetIdfaLocalText("missing"), "missing");
  idfa->langType = ManagerIDFA::LanguageOf("fr", "FR");
  EXPECT_EQ(idfa->GetIdfaLocalText("K"), "us");
  idfa->langType = ManagerIDFA::LanguageOf("de", "DE");
  EXPECT_EQ(idfa->GetIdfaLocalText("K"), "de");
}

}  // namespace
