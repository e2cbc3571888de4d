// The game in an SDL window as a player runs it: the window host, SDL's software renderer, 60
// frames a second, a new guest grown to nine heroes, the stage battle fighting with the HUD and
// the lobby idle (the notice that opens as the game starts closed). It reports the share of one core the game's process takes (utime + stime of
// /proc/self/stat over the wall time, every thread of the game counted) and its peak RSS, first
// with the window focused for `seconds`, then with the window unfocused for `seconds / 2`; and,
// apart, the share its own Xvfb takes (a run whose window reached another X server fails).
//
//   bench_window_bench [seconds]      (default 20)
//   TAVRIN_WINDOW_SHOT=file.png       also writes what the window shows at the end of the
//                                     focused run
//
// The devserver runs in a child process, so neither its CPU nor its memory counts. Without a
// DISPLAY the program starts its own Xvfb (Debian package xvfb) for the run.
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/App.h"
#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "bench/BenchAccount.h"
#include "bench/BenchFrames.h"
#include "data/DataManager.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/records/RuneData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/UiSystem.h"
#include "tools/devserver/DevServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The Xvfb this program started (0: none, a display was given).
pid_t xvfbPid = 0;

// utime + stime of this process (or of process `pid`), in seconds.
double ProcessCpuSeconds(pid_t pid = 0) {
  std::ifstream in(pid > 0 ? "/proc/" + std::to_string(pid) + "/stat" : std::string("/proc/self/stat"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts Xvfb on a free display and sets DISPLAY; its pid, or 0.
pid_t StartXvfb() {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buf[32] = {};
  ssize_t n = pid > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
  close(fds[0]);
  if (n <= 0) {
    std::fprintf(stderr, "window_bench: no DISPLAY and Xvfb did not start (apt-get install xvfb)\n");
    if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
    return 0;
  }
  std::string display = ":" + std::string(buf, strcspn(buf, "\n"));
  setenv("DISPLAY", display.c_str(), 1);
  return pid;
}

// The devserver in a child process (forked before any thread starts); its port, or 0.
int StartDevServer(pid_t& child, const std::filesystem::path& data) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  child = fork();
  if (child == 0) {
    close(fds[0]);
    devserver::DevServerOptions options;
    options.dataPath = data.string();
    devserver::DevServer server(options);
    int port = server.Start();
    if (write(fds[1], &port, sizeof port) != sizeof port) _exit(1);
    close(fds[1]);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    int signal = 0;
    sigwait(&stop, &signal);
    server.Stop();
    _exit(0);
  }
  close(fds[1]);
  int port = 0;
  if (child < 0 || read(fds[0], &port, sizeof port) != sizeof port) port = 0;
  close(fds[0]);
  return port;
}

// The grown account with the first nine heroes in the party, and the frame rate setting at 60
// (as the settings offer).
void Grow() {
  bench::GrowAccount();
  if (DataManager* data = DataManager::Instance()) data->SetSettingFrame(2);
}

// Drives the window's game from its PreUpdate hook: sign in, grow, start, and measure.
class Driver {
 public:
  Driver(engine::Engine& engine, double seconds) : engine_(engine), seconds_(seconds) {}

  void Step() {
    const auto now = Clock::now();
    ++frames_;
    switch (step_) {
      case Phase::Login:
        if (Active("Title/GuestLogin") && Waited(now, 1.0)) Click("Title/GuestLogin"), Next(Phase::Grow, now);
        break;
      case Phase::Grow:
        if (Active("Title/Start")) Grow(), Next(Phase::Start, now);
        break;
      case Phase::Start:
        if ((!Active("Popup/Dim") || Waited(now, 2.0)) && Active("Title/Start")) {
          Click("Title/Start"), Next(Phase::Fight, now);
        }
        break;
      case Phase::Fight: {
        BattleController* b = InGameManager::Battle();
        if (b != nullptr && b->State() == eBattleState::Battle) Next(Phase::Settle, now);
        break;
      }
      case Phase::Settle:
        // The notice shown as the game starts is closed, as a player does.
        if (Active("Popup/End/Close")) Click("Popup/End/Close"), since_ = now;
        if (Waited(now, 2.0)) Begin(now), Next(Phase::Focused, now);
        break;
      case Phase::Focused:
        if (Waited(now, seconds_)) {
          End(now, "focused");
          SaveWindow();
          // As the window system says when another window takes the focus.
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
          SDL_PushEvent(&e);
          Begin(now), Next(Phase::Unfocused, now);
        }
        break;
      case Phase::Unfocused:
        if (Waited(now, seconds_ / 2)) End(now, "unfocused"), engine_.Quit(), Next(Phase::Done, now);
        break;
      case Phase::Done: break;
    }
    if (step_ < Phase::Settle && std::chrono::duration<double>(now - start_).count() > 120.0) {
      std::fprintf(stderr, "window_bench: the stage battle did not start within 120 s\n");
      failed_ = true;
      engine_.Quit();
      step_ = Phase::Done;
    }
  }
  bool Failed() const { return failed_ || step_ != Phase::Done; }

 private:
  enum class Phase { Login, Grow, Start, Fight, Settle, Focused, Unfocused, Done };

  bool Active(const std::string& path) const {
    engine::Node* node = engine_.FindByPath(path);
    return node != nullptr && node->activeInHierarchy();
  }
  void Click(const std::string& path) {
    if (engine::UiSystem* ui = engine::UiSystem::Of(&engine_)) ui->ClickPath(path);
  }
  bool Waited(Clock::time_point now, double seconds) const {
    return std::chrono::duration<double>(now - since_).count() >= seconds;
  }
  void Next(Phase phase, Clock::time_point now) { step_ = phase, since_ = now; }
  void Begin(Clock::time_point now) {
    cpu0_ = ProcessCpuSeconds(), wall0_ = now, frames0_ = frames_;
    xvfb0_ = ProcessCpuSeconds(xvfbPid);
  }
  void End(Clock::time_point now, const char* what) {
    const double wall = std::chrono::duration<double>(now - wall0_).count();
    const double cpu = ProcessCpuSeconds() - cpu0_;
    std::printf("window_bench %-9s wall_s=%.1f frames=%d fps=%.1f core_pct=%.1f rss_mb=%.1f peak_rss_mb=%.1f",
                what, wall, frames_ - frames0_, (frames_ - frames0_) / wall, 100.0 * cpu / wall,
                bench::StatusMiB("VmRSS"), bench::StatusMiB("VmHWM"));
    if (xvfbPid > 0) {
      // The X server's own share, apart (it shows what the game sends). None at all while the
      // game draws means the window went to another X server on the same display number (one
      // started by someone else): the figures are not this setup's.
      const double xvfb = ProcessCpuSeconds(xvfbPid) - xvfb0_;
      std::printf(" xvfb_core_pct=%.1f", 100.0 * xvfb / wall);
      if (std::string_view(what) == "focused" && xvfb <= 0.0) {
        std::fprintf(stderr, "window_bench: the window did not reach this run's Xvfb; the figures are not valid\n");
        failed_ = true;
      }
    }
    std::printf("\n");
    std::fflush(stdout);
  }

  // What the window shows (after many frames drawn in parts), when TAVRIN_WINDOW_SHOT names a
  // PNG file to write it to.
  static void SaveWindow() {
    const char* file = std::getenv("TAVRIN_WINDOW_SHOT");
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Surface* shown = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (file == nullptr || *file == '\0' || shown == nullptr) return;
    if (IMG_SavePNG(shown, file) != 0) std::fprintf(stderr, "window_bench: cannot write %s\n", file);
  }

  engine::Engine& engine_;
  double seconds_;
  Phase step_ = Phase::Login;
  Clock::time_point start_ = Clock::now(), since_ = Clock::now(), wall0_;
  double cpu0_ = 0.0, xvfb0_ = 0.0;
  int frames_ = 0, frames0_ = 0;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  if (seconds <= 0.0) {
    std::fprintf(stderr, "usage: bench_window_bench [seconds]\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(TAVRIN_BUILD_DIR) / "bench-window";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir / "data", ec);

  pid_t server = 0;
  const int port = StartDevServer(server, dir / "server.sqlite");
  if (port == 0) {
    std::fprintf(stderr, "window_bench: the devserver did not start\n");
    return 1;
  }
  pid_t xvfb = 0;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') xvfb = xvfbPid = StartXvfb();
  setenv("SDL_RENDER_DRIVER", "software", 1);  // as under Xvfb, whatever else the machine has
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  int code = 1;
  {
    std::string origin = "http://127.0.0.1:" + std::to_string(port);
    AppOptions options;
    options.server = origin + devserver::DevServer::kBasePath;
    options.cdn = origin + devserver::DevServer::kSpecPathPrefix + "{0}.json";
    options.dataDir = (dir / "data").string();
    App app(options);
    std::string error;
    if (app.GetMode() != App::Mode::Window || !app.Init(error)) {
      std::fprintf(stderr, "window_bench: no window: %s\n", error.c_str());
    } else {
      Driver driver(app.GetEngine(), seconds);
      app.GetEngine().AddFrameHook(engine::FramePhase::PreUpdate, [&] { driver.Step(); });
      app.Run();
      code = driver.Failed() ? 1 : 0;
    }
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  if (xvfb > 0) kill(xvfb, SIGTERM), waitpid(xvfb, nullptr, 0);
  std::filesystem::remove_all(dir, ec);
  return code;
}
