#pragma once
// The game's shell: wires the platform layer, the engine and the scenes for one run, runs it and
// shuts it down cleanly.
//
// Init: the preference store on the data folder (and the starting language, when given), the web
// client (time-out, extra CA), the addresses handed on to the game-server client through
// TAVRIN_SERVER / TAVRIN_CDN, reachability forced on for a server on this machine, the sign-in
// stand-in's answer (TAVRIN_SIGNIN), the host, the scenes and the web client's Pump() on the
// engine's PreUpdate hook.
//
// Hosts: a run with --script or --seconds is headless (frames at 60 per second of the injected
// clock until the script ends, the seconds run out or the game quits). Without them the game plays
// in an SDL window where there is a display and no --headless; otherwise (and while the title
// scene is not built) the program only says what it is.
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
class HeadlessHost;
class ScriptRunner;
class WindowHost;
}  // namespace engine

class App {
 public:
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_FAILED = 1;  // a script step failed, or the run ended before it did
  static constexpr int EXIT_USAGE = 2;
  // Mixed into --seed for the cosmetic stream, so the two streams do not draw the same numbers.
  static constexpr uint64_t kCosmeticSeedSalt = 0x9E3779B97F4A7C15ull;

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // False with `error` set when a setting cannot be used (unreadable CA file or script, bad
  // TAVRIN_SIGNIN).
  bool Init(std::string& error);
  // Loads scene 0 (as a phone does, with the resume that follows the launch).
  void Start();
  // Runs to the end the options set and returns the exit code. Calls Start when not yet done.
  int Run();
  // Delivers the quit event, waits for the answers of the saves in flight (the quit's own among
  // them) up to `quitSaveWaitSeconds`, destroys the scenes and stops the web client. Safe to call
  // twice.
  void Shutdown();

  engine::Engine& GetEngine();
  // The headless host (absent in a window run).
  engine::HeadlessHost& Host() { return *host_; }
  const AppOptions& Options() const { return options_; }
  engine::ScriptRunner* Runner() { return runner_.get(); }
  enum class Mode { Nothing, Headless, Window };
  Mode GetMode() const;
  bool HasWork() const { return GetMode() != Mode::Nothing; }
  // A display and no --headless.
  bool HasDisplay() const;

  static constexpr double FRAME_SECONDS = 1.0 / 60.0;

 private:
  // Headless runs: lets the web requests in flight complete before the next timed frame.
  void SettleRequests();
  // Runs the web client's callbacks until no save is in flight, or the quit's wait is over.
  void AwaitSaves();

  AppOptions options_;
  std::unique_ptr<engine::HeadlessHost> host_;
  std::unique_ptr<engine::WindowHost> window_;
  std::unique_ptr<engine::ScriptRunner> runner_;
  bool started_ = false;
  bool shutDown_ = false;
  bool initialized_ = false;
};
