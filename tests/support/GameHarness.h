#pragma once
// Boots the whole client headless, wired as the program wires it (App), against an in-process
// devserver on an ephemeral loopback port, with a fresh data folder per harness.
//
//   GameHarness game;                        // devserver up, app wired, nothing started
//   game.GetEngine().RegisterScene(0, ...);  // optional: a test's own scene instead of the title
//   game.Boot();                             // scene 0
//   ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("Title/Start"); }, 30));
//   game.Click("Title/Start");
//   game.RequestsTo("users/lobby");          // what the server received
//   game.Screenshot("title");                // TAVRIN_BUILD_DIR/screenshots/<Suite.Test>/title.png
//
// Time: Step*/StepUntil move the injected clock only; a reply of the devserver takes no game
// time, because StepUntil and Settle first let the requests in flight finish (zero-length frames,
// bounded by a wall-clock limit). Clicks (real hit testing), typing, the back key and screenshots go
// through the host's UI system.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/ScriptRunner.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesSignInStandIn.h"
#include "tools/devserver/DevServer.h"

namespace platform {
class AttributionServiceStandIn;
class InAppUpdateStandIn;
class SocialAppEventsStandIn;
}  // namespace platform

class GameHarness {
 public:
  struct Options {
    std::optional<int> language;  // --lang, as the Language member's number
    platform::GameServicesSignInStandIn::Settings signIn;
    // Desktop runs the platform paths as in play; Editor the editor shortcuts.
    platform::RuntimeKind runtime = platform::RuntimeKind::Desktop;
    devserver::DevServerOptions server;
    double quitSaveWaitSeconds = AppOptions().quitSaveWaitSeconds;
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Loads `scene` (default the title).
  void Boot(int scene = 0);

  void StepFrames(int frames);
  void StepSeconds(double seconds);
  // Runs frames until `condition` holds or `seconds` of game time passed; false on time-out.
  bool StepUntil(const std::function<bool()>& condition, double seconds);
  // Lets the web requests in flight complete (their callbacks run in zero-length frames).
  // False when they did not within the wall-clock limit.
  bool Settle();

  // The node at `path` exists and is active in the hierarchy.
  bool IsActive(const std::string& path) const;
  // Through the UI system; a click or typing that fails records a test failure (and returns
  // false). The back key is seen by the next frame.
  bool Click(const std::string& path);
  bool Type(const std::string& text);
  void Back();
  // Writes ScreenshotDir()/<name>.png.
  bool Screenshot(const std::string& name);
  // Runs a script's text to its end (without quitting the engine); returns the runner's state.
  engine::ScriptRunner::State RunScript(const std::string& text, double maxSeconds = 600.0);

  // What the devserver received, oldest first; `RequestsTo` keeps those of one game path
  // ("users/lobby") or of any path containing `path` when it starts with '/'.
  std::vector<devserver::LoggedRequest> Requests() const;
  std::vector<devserver::LoggedRequest> RequestsTo(const std::string& path) const;

  devserver::DevServer& Server() { return *server_; }
  App& GetApp() { return *app_; }
  engine::Engine& GetEngine() { return app_->GetEngine(); }
  const std::string& ServerUrl() const { return serverUrl_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  const std::filesystem::path& ScreenshotDir() const { return screenshotDir_; }

  // The stand-ins of this run (fresh per harness).
  platform::GameServicesSignInStandIn& SignIn() { return *signIn_; }
  platform::SocialAppEventsStandIn& AppEvents() { return *appEvents_; }
  platform::InAppUpdateStandIn& InAppUpdate() { return *inAppUpdate_; }
  platform::AttributionServiceStandIn& Attribution() { return *attribution_; }

  static constexpr double WALL_LIMIT_SECONDS = 10.0;

 private:
  static std::string TestName();

  Options options_;
  std::unique_ptr<devserver::DevServer> server_;
  std::string serverUrl_;
  std::filesystem::path dataDir_;
  std::filesystem::path screenshotDir_;
  std::unique_ptr<App> app_;
  platform::RuntimeKind previousRuntime_;
  platform::GameServicesSignInStandIn* signIn_ = nullptr;
  platform::SocialAppEventsStandIn* appEvents_ = nullptr;
  platform::InAppUpdateStandIn* inAppUpdate_ = nullptr;
  platform::AttributionServiceStandIn* attribution_ = nullptr;
};
