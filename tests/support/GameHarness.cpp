#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/UiSystem.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/InAppUpdateStandIn.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/SocialAppEventsStandIn.h"
#include "platform/WebClient.h"
#include "server/QuilEvent.h"

namespace {

std::filesystem::path MakeTempDir() {
  const char* root = std::getenv("TAVRIN_TEST_TMP");
  std::filesystem::path base = root && *root ? root : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(base);
  // mkdtemp replaces the six X's inside this string, which makes `pattern` the path of the new
  // folder afterwards.
  std::string pattern = (base / "harness-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Installs a new T behind the interface I. The raw pointer is taken before the move, which empties
// `service`; it does not own the object.
template <class T, class I>
T* InstallFresh() {
  auto service = std::make_unique<T>();
  T* raw = service.get();
  I::Install(std::move(service));
  return raw;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
  // The runtime kind outlives the harness, so the old value is kept for the destructor to put
  // back.
  previousRuntime_ = platform::DeviceInfo::Runtime();
  platform::DeviceInfo::SetRuntime(options_.runtime);
  QuilEvent::Reset();

  server_ = std::make_unique<devserver::DevServer>(options_.server);
  int port = server_->Start();
  std::string origin = "http://127.0.0.1:" + std::to_string(port);
  serverUrl_ = origin + devserver::DevServer::kBasePath;
  dataDir_ = MakeTempDir();
  screenshotDir_ = std::filesystem::path(TAVRIN_BUILD_DIR) / "screenshots" / TestName();

  AppOptions app;
  app.server = serverUrl_;
  app.cdn = origin + devserver::DevServer::kSpecPathPrefix + "{0}.json";
  app.dataDir = dataDir_.string();
  app.language = options_.language;
  app.headless = true;
  app.screenshots = screenshotDir_.string();
  app.quitSaveWaitSeconds = options_.quitSaveWaitSeconds;
  app_ = std::make_unique<App>(app);
  std::string error;
  if (!app_->Init(error)) throw std::runtime_error("GameHarness: " + error);

  // Installed after Init but before any Boot, so the scenes a test starts meet these instances,
  // the same ones the accessors hand out.
  signIn_ = InstallFresh<platform::GameServicesSignInStandIn, platform::GameServicesSignIn>();
  signIn_->SetSettings(options_.signIn);
  appEvents_ = InstallFresh<platform::SocialAppEventsStandIn, platform::SocialAppEvents>();
  inAppUpdate_ = InstallFresh<platform::InAppUpdateStandIn, platform::InAppUpdate>();
  attribution_ = InstallFresh<platform::AttributionServiceStandIn, platform::AttributionService>();
}

GameHarness::~GameHarness() {
  // The app goes first, while the server still answers, so that requests made on quitting have
  // somewhere to go.
  app_.reset();  // quit event, scenes destroyed, web client stopped
  server_->Stop();
  // The preference store is closed before its data folder is deleted below.
  platform::PreferenceStore::CloseCurrent();
  // Clears an override a test may have set, which would otherwise carry over into the next one.
  platform::NetworkReachability::SetOverride(std::nullopt);
  platform::DeviceInfo::SetRuntime(previousRuntime_);
  std::error_code ec;
  // The error-code form does not throw on a file system error, which matters in a destructor.
  std::filesystem::remove_all(dataDir_, ec);
}

// Used as a folder name, so a slash would create nested folders: "Sizes/Shop.Opens/0" becomes
// "Sizes_Shop.Opens_0". Outside a running test the name is "harness".
std::string GameHarness::TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "harness";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised names
  }
  return name;
}

// Scene 0 goes through the app's own start; another scene is started directly on the host, without
// App::Start.
void GameHarness::Boot(int scene) {
  if (scene == 0) {
    app_->Start();
  } else {
    app_->Host().Start(scene);
  }
}

void GameHarness::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) app_->Host().Step(App::FRAME_SECONDS);
}

void GameHarness::StepSeconds(double seconds) { app_->Host().RunSeconds(seconds, App::FRAME_SECONDS); }

// The deadline is set once for the whole drain, so callbacks that keep sending new requests cannot
// extend it. Yielding gives other threads a chance to run between the zero-length frames.
bool GameHarness::Settle() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(WALL_LIMIT_SECONDS);
  while (platform::WebClient::Current().PendingCount() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
    app_->Host().Step(0.0);
  }
  return true;
}

// Each round settles, tests the condition, checks the time and only then runs a frame. With 0
// seconds the condition is therefore tested once and no game time passes, and the state after the
// last frame is tested too. A failed Settle is recorded but does not end the loop.
bool GameHarness::StepUntil(const std::function<bool()>& condition, double seconds) {
  double end = app_->Host().RealTime() + seconds;
  while (true) {
    if (!Settle()) ADD_FAILURE() << "web requests still in flight after " << WALL_LIMIT_SECONDS << " s";
    if (condition()) return true;
    // Frame lengths add up with rounding error; without the tolerance a sum just short of `end`
    // would cost an extra frame.
    if (app_->Host().RealTime() >= end - 1e-9) return false;
    app_->Host().Step(App::FRAME_SECONDS);
  }
}

// False both for a path that does not exist and for a node that is there but not active in the
// hierarchy.
bool GameHarness::IsActive(const std::string& path) const {
  engine::Node* node = app_->GetEngine().FindByPath(path);
  return node && node->activeInHierarchy();
}

bool GameHarness::Click(const std::string& path) {
  engine::UiResult result = app_->Host().GetUi().ClickPath(path);
  if (!result.ok) ADD_FAILURE() << "click " << path << ": " << result.error;
  return result.ok;
}

bool GameHarness::Type(const std::string& text) {
  bool ok = app_->Host().GetUi().TypeText(text);
  if (!ok) ADD_FAILURE() << "type: no input field has the focus";
  return ok;
}

void GameHarness::Back() {
  app_->Host().GetUi().BackKeyDown();
  app_->Host().GetUi().BackKeyUp();
}

bool GameHarness::Screenshot(const std::string& name) {
  // The name is joined to the screenshot folder, so anything but a plain file name is turned away
  // before a path is built.
  if (!engine::Script::IsValidScreenshotName(name)) {
    ADD_FAILURE() << "screenshot name \"" << name << "\" is not a plain file name";
    return false;
  }
  std::filesystem::path file = screenshotDir_ / (name + ".png");
  bool ok = app_->Host().Screenshot(file.string());
  if (!ok) ADD_FAILURE() << "screenshot " << file << " could not be written";
  return ok;
}

// Text that does not parse records a failure and returns Failed without running a frame. Running
// out of `maxSeconds` is not itself recorded, so the caller must check the returned state.
engine::ScriptRunner::State GameHarness::RunScript(const std::string& text, double maxSeconds) {
  std::string error;
  auto script = engine::Script::Parse(text, error);
  if (!script) {
    ADD_FAILURE() << "script: " << error;
    return engine::ScriptRunner::State::Failed;
  }
  engine::ScriptRunner runner(app_->GetEngine(), std::move(*script), screenshotDir_);
  // The engine has to keep running after the script, so that the test can go on stepping and
  // checking.
  runner.SetQuitAtEnd(false);
  StepUntil([&] { return runner.Done(); }, maxSeconds);
  return runner.GetState();
}

std::vector<devserver::LoggedRequest> GameHarness::Requests() const { return server_->RequestLog(); }

std::vector<devserver::LoggedRequest> GameHarness::RequestsTo(const std::string& path) const {
  std::vector<devserver::LoggedRequest> out;
  std::string exact = std::string(devserver::DevServer::kBasePath) + path;
  for (auto& request : server_->RequestLog()) {
    // A leading slash selects the substring search: "/rankings/" finds every request with that in
    // its path. Other values must equal the whole path after kBasePath, so "users/lobby" does not
    // match "users/lobby/x".
    bool match = path.rfind("/", 0) == 0 ? request.path.find(path) != std::string::npos
                                         : request.path == exact;
    if (match) out.push_back(request);
  }
  return out;
}
