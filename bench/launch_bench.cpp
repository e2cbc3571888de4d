// Cold launch of the game as a player starts it: the real tavrinhold binary as a fresh process
// (exec, dynamic loading, the first read of the fonts, the art maps and the title's art), headless,
// against a devserver this program runs (its state in a file), with a data folder where an earlier
// launch left the spec cached and the player's id stored. Each launch runs a script that waits for
// the title's start button, presses it and waits for the game scene; the wall times are taken here,
// from just before the spawn to the child's log line saying the button is active ("to_title") and
// to the one saying the game scene's HUD is up ("to_game"; the script lets the title's loading veil
// fade, half a second of the
// headless clock, before it presses). Min / median / max over the launches.
//
// `art` runs with the packaged art set where it is installed (as a player has it), `no_art` with
// TAVRIN_ART_ROOT=off (the baseline the art's cost is read against).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/DevServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLaunches = 9;
// What the script runner logs when a `waitfor` is met.
constexpr const char* kTitleLine = "script: Title/Start is active";
constexpr const char* kGameLine = "script: Hud is active";

struct Launch {
  bool ok = false;
  double toTitleMs = 0.0;
  double toGameMs = 0.0;
  double toExitMs = 0.0;
  std::string output;  // what the child printed (for the failure message)
};

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The devserver, the data folder and the scripts of one benchmark run, all under the build tree.
class LaunchBed {
 public:
  explicit LaunchBed(std::string artRoot) : artRoot_(std::move(artRoot)) {
    dir_ = std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp" / ("launch-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    devserver::DevServerOptions options;
    options.dataPath = (dir_ / "devserver.sqlite").string();
    options.chatDir = (dir_ / "chat").string();
    try {
      server_ = std::make_unique<devserver::DevServer>(options);
      port_ = server_->Start();
    } catch (const std::exception&) {
      // No broker on this machine: the game then finds no chat, which it only looks for later.
      options.chatDir.clear();
      server_ = std::make_unique<devserver::DevServer>(options);
      port_ = server_->Start();
    }
    WriteScript("first.txt",
                "waitfor Title/SocialLogin 60\n"
                "wait 1\n"
                "click Title/SocialLogin\n"
                "waitfor Title/Start 60\n"
                "wait 1\n"
                "click Title/Start\n"
                "waitfor Popup/NickName/Input 10\n"
                "wait 1\n"
                "click Popup/NickName/Input\n"
                "type LaunchBench\n"
                "click Popup/NickName/Confirm\n"
                "waitfor Hud 30\n"
                "wait 2\n"
                "quit\n");
    WriteScript("launch.txt",
                "waitfor Title/Start 30\n"
                "wait 0.5\n"
                "click Title/Start\n"
                "waitfor Hud 30\n"
                "quit\n");
  }
  ~LaunchBed() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The new player's first launch: signs in through the platform, names the knight and enters the game, so
  // the spec is cached and the id stored for the launches that are measured.
  Launch First() { return Run("first.txt"); }
  Launch Timed() { return Run("launch.txt"); }

 private:
  void WriteScript(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }

  std::vector<std::string> Environment() const {
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (entry.rfind("TAVRIN_", 0) == 0 || entry.rfind("SDL_", 0) == 0) continue;
      env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The platform sign-in answers with this player, whose id the title then keeps and signs in
    // with by itself at the next launch.
    env.push_back("TAVRIN_SIGNIN=accept:launch-bench:Bench");
    if (!artRoot_.empty()) env.push_back("TAVRIN_ART_ROOT=" + artRoot_);
    if (devserver::ChatBroker* chat = server_->Chat()) {
      env.push_back("TAVRIN_CHAT_HOST=127.0.0.1");
      env.push_back("TAVRIN_CHAT_PORT=" + std::to_string(chat->Port()));
    }
    env.push_back("TAVRIN_EVENT_SERVICE_URL=" + base + "/quil/index.php");
    env.push_back("TAVRIN_ZORV_SERVICE_URL=" + base + "/zorv");
    env.push_back("TAVRIN_IDFA_SERVICE_URL=" + base + "/common/ios_idfa_status");
    env.push_back("TAVRIN_VIDEO_PAGE_URL=" + base + "/video/watch?v=");
    env.push_back("TAVRIN_VIDEO_INFO_URL=" + base + "/video/get_video_info");
    env.push_back("TAVRIN_VIDEO_IMAGE_URL=" + base + "/video/vi/");
    return env;
  }

  Launch Run(const char* script) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    std::vector<std::string> args = {std::string(TAVRIN_BUILD_DIR) + "/tavrinhold",
                                     "--headless",
                                     "--server", base + "/tavrinhold-idle/",
                                     "--cdn", base + "/tavrinhold/prod/tavrinhold-spec-{0}.json",
                                     "--data-dir", (dir_ / "data").string(),
                                     "--script", (dir_ / script).string()};
    std::vector<std::string> env = Environment();
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Launch launch;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
      launch.output = "no pipe";
      return launch;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = 0;
    const Clock::time_point t0 = Clock::now();
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(out[0]);
      launch.output = std::string("cannot start ") + argv[0];
      return launch;
    }

    // Read the child's lines as they come, stamping the two that mark the figures.
    std::string pending;
    std::optional<double> toTitle, toGame;
    char buffer[4096];
    for (;;) {
      pollfd fd{out[0], POLLIN, 0};
      if (::poll(&fd, 1, 60000) <= 0) break;  // a launch that hangs for a minute is a failure
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      const double now = MsSince(t0);
      pending.append(buffer, static_cast<size_t>(n));
      size_t eol;
      while ((eol = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 1);
        launch.output += line + "\n";
        if (!toTitle && line.find(kTitleLine) != std::string::npos) toTitle = now;
        if (!toGame && line.find(kGameLine) != std::string::npos) toGame = now;
      }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    launch.toExitMs = MsSince(t0);
    launch.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && toTitle && toGame;
    launch.toTitleMs = toTitle.value_or(0.0);
    launch.toGameMs = toGame.value_or(0.0);
    return launch;
  }

  std::string artRoot_;
  std::filesystem::path dir_;
  std::unique_ptr<devserver::DevServer> server_;
  int port_ = 0;
};

void Report(benchmark::State& state, const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters[std::string(name) + "_min_ms"] = ms.front();
  state.counters[std::string(name) + "_median_ms"] = ms[ms.size() / 2];
  state.counters[std::string(name) + "_max_ms"] = ms.back();
}

void BM_ColdLaunchToTitleAndGame(benchmark::State& state, std::string artRoot) {
  LaunchBed bed(artRoot);
  if (Launch first = bed.First(); !first.ok) {
    state.SkipWithError(("the first launch failed:\n" + first.output).c_str());
    return;
  }
  std::vector<double> toTitle, toGame, toExit;
  for (auto _ : state) {
    Launch launch = bed.Timed();
    if (!launch.ok) {
      state.SkipWithError(("a launch failed:\n" + launch.output).c_str());
      return;
    }
    state.SetIterationTime(launch.toTitleMs / 1000.0);
    toTitle.push_back(launch.toTitleMs);
    toGame.push_back(launch.toGameMs);
    toExit.push_back(launch.toExitMs);
  }
  Report(state, "to_title", toTitle);
  Report(state, "to_game", toGame);
  Report(state, "to_exit", toExit);
}
BENCHMARK_CAPTURE(BM_ColdLaunchToTitleAndGame, art, std::string())
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLaunches);
BENCHMARK_CAPTURE(BM_ColdLaunchToTitleAndGame, no_art, std::string("off"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLaunches);

}  // namespace

BENCHMARK_MAIN();
