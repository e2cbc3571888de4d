#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/BattleTrace.h"
#include "data/Pref.h"
#include "data/Preference.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/ScriptRunner.h"
#include "engine/SpriteLibrary.h"
#include "engine/WindowHost.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesSignInStandIn.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "server/NetworkManager.h"

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() { Shutdown(); }

engine::Engine& App::GetEngine() { return window_ ? window_->GetEngine() : host_->GetEngine(); }

App::Mode App::GetMode() const {
  if (!options_.script.empty() || options_.seconds) return Mode::Headless;
  if (HasDisplay() && Scenes::TitleBuilt()) return Mode::Window;
  return Mode::Nothing;
}

bool App::HasDisplay() const {
  if (options_.headless) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool App::Init(std::string& error) {
  if (!options_.caFile.empty() && !std::ifstream(options_.caFile)) {
    error = "--ca-file " + options_.caFile + ": cannot be read";
    return false;
  }
  std::optional<engine::Script> script;
  if (!options_.script.empty()) {
    // A folder reads as an empty text: refuse it, and a script without a step, rather than run
    // nothing and report success.
    std::error_code ec;
    if (std::filesystem::is_directory(options_.script, ec)) {
      error = "--script " + options_.script + ": is a folder, not a script file";
      return false;
    }
    script = engine::Script::Load(options_.script, error);
    if (!script) return false;
    if (script->Steps().empty()) {
      error = "--script " + options_.script + ": holds no step";
      return false;
    }
  }
  platform::GameServicesSignInStandIn::Settings signIn;
  if (!options_.signIn.empty()) {
    auto parsed = platform::GameServicesSignInStandIn::ParseSettings(options_.signIn);
    if (!parsed) {
      error = "TAVRIN_SIGNIN: \"" + options_.signIn + "\" is none of accept, accept:ID[:NAME], refuse, silent";
      return false;
    }
    signIn = *parsed;
  }

  if (options_.seed) {
    base::Random::Gameplay().Seed(*options_.seed);
    base::Random::Cosmetic().Seed(*options_.seed ^ kCosmeticSeedSalt);
  }
  if (!options_.battleTrace.empty() && !BattleTrace::OpenFile(options_.battleTrace)) {
    error = "--battle-trace " + options_.battleTrace + ": cannot be written";
    return false;
  }

  platform::PreferenceStore::Open(options_.dataDir);
  // The localisation manager wakes with the stored language.
  if (options_.language) Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(*options_.language));

  platform::WebClient::Settings web;
  web.extraCaFile = options_.caFile;
  web.maxReplyBytes = static_cast<size_t>(options_.maxReplyMb) << 20;
  platform::WebClient::Configure(web);

  // The game-server client reads its addresses from here whenever one is made (also after a
  // restart), so the whole run uses the addresses chosen now.
  ::setenv("TAVRIN_SERVER", options_.server.c_str(), 1);
  ::setenv("TAVRIN_CDN", options_.cdn.c_str(), 1);
  // A server on this machine is reachable whatever the network interfaces say.
  if (CommandLine::IsLoopback(options_.server)) platform::NetworkReachability::SetOverride(true);

  platform::GameServicesSignIn::Install(std::make_unique<platform::GameServicesSignInStandIn>(signIn));

  if (GetMode() == Mode::Window) {
    window_ = std::make_unique<engine::WindowHost>();
    if (!window_->Open("Tavrinhold Idle")) {
      error = "no window could be opened on this display (try --headless with --seconds or --script)";
      window_.reset();
      return false;
    }
  } else {
    host_ = std::make_unique<engine::HeadlessHost>();
  }
  engine::Engine& engine = GetEngine();
  Scenes::RegisterAll(engine);
  engine.AddFrameHook(engine::FramePhase::PreUpdate, [] { platform::WebClient::Current().Pump(); });
  if (script) {
    runner_ = std::make_unique<engine::ScriptRunner>(engine, std::move(*script), options_.screenshots);
  }
  initialized_ = true;
  return true;
}

void App::Start() {
  if (started_ || !host_) return;  // a window run starts in Run
  started_ = true;
  host_->Start(Scenes::TITLE);
}

int App::Run() {
  if (!initialized_) return EXIT_USAGE;
  if (!HasWork()) return EXIT_OK;
  if (runner_ && !Scenes::TitleBuilt()) {
    std::printf("The title scene is not built yet; the script %s is not run.\n", options_.script.c_str());
    return EXIT_OK;
  }
  if (window_) {
    started_ = true;
    window_->Run(Scenes::TITLE);  // until the window closes or the game quits
    Shutdown();
    return EXIT_OK;
  }
  Start();
  engine::Engine& engine = GetEngine();
  while (!engine.IsQuitting()) {
    if (options_.seconds && host_->RealTime() + 1e-9 >= *options_.seconds) break;
    SettleRequests();
    host_->Step(FRAME_SECONDS);
  }
  int code = EXIT_OK;
  if (runner_) {
    if (runner_->GetState() == engine::ScriptRunner::State::Failed) {
      code = EXIT_FAILED;
    } else if (runner_->GetState() == engine::ScriptRunner::State::Running) {
      // The run length ran out, or the game quit by itself, before the script's end.
      base::Log::Error("the run ended before the script did (at line " +
                       std::to_string(runner_->CurrentLine()) + ")");
      code = EXIT_FAILED;
    }
  }
  Shutdown();
  return code;
}

void App::SettleRequests() {
  // The headless clock runs far faster than the wall clock, so a loopback reply would otherwise
  // "take" seconds of game time: let the requests in flight finish in zero-length frames first.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (platform::WebClient::Current().PendingCount() > 0 && !GetEngine().IsQuitting()) {
    if (std::chrono::steady_clock::now() > deadline) return;  // a slow server takes game time
    std::this_thread::yield();
    host_->Step(0.0);
  }
}

void App::AwaitSaves() {
  // The web client goes with the program and cancels what it has in flight: the quit frame's
  // save, and any sent before it, would be lost without their answers.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options_.quitSaveWaitSeconds));
  platform::WebClient& web = platform::WebClient::Current();
  for (;;) {
    web.Pump();
    const int left = NetworkManager::SavesInFlight();
    if (left == 0) return;
    const auto now = Clock::now();
    if (now >= deadline) {
      char waited[32];
      std::snprintf(waited, sizeof waited, "%.1f", options_.quitSaveWaitSeconds);
      base::Log::Warning("Quit: " + std::to_string(left) + " save(s) still unanswered after " + waited +
                         " s; the game closes without them");
      return;
    }
    web.WaitForCompletion(std::chrono::duration_cast<std::chrono::microseconds>(deadline - now));
  }
}

void App::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (host_ || window_) {
    engine::Engine& engine = GetEngine();
    if (host_ && started_ && !engine.IsQuitting()) {
      engine.Quit();  // components see the quit event (offline time is stored on it)
      host_->Step(FRAME_SECONDS);
    }
    AwaitSaves();
    runner_.reset();
    engine.Shutdown();
    // What the run drew without art, in one line (0 with the art set installed).
    if (started_) base::Log::Info("Art: " + engine::SpriteLibrary::Instance().PlaceholderSummary());
  }
  platform::WebClient::Shutdown();
  host_.reset();
  window_.reset();
}
