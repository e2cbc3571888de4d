// tavrinhold-devserver: the local game server and content server for play and for trying things
// by hand. Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/devserver/DevServer.h"

namespace {

constexpr const char* kUsage =
    "usage: tavrinhold-devserver --port N --data FILE [--host ADDR] [--content DIR]\n"
    "                            [--tls-cert FILE --tls-key FILE] [--chat-dir DIR [--chat-port N]]\n"
    "  --port N         port to listen on (0: any free port, printed at start)\n"
    "  --data FILE      SQLite file of the server's state (\":memory:\" keeps nothing)\n"
    "  --host ADDR      address to bind (default 127.0.0.1); the admin interface answers\n"
    "                   loopback peers that send the run's secret (printed at start, or\n"
    "                   TAVRIN_ADMIN_SECRET) in the X-Admin-Secret header\n"
    "  --content DIR    folder with spec/ and config/ (default: the repository's content/)\n"
    "  --tls-cert FILE  PEM certificate; with --tls-key serves HTTPS\n"
    "  --tls-key FILE   PEM private key\n"
    "  --chat-dir DIR   runs the chat's MQTT broker (mosquitto) with its generated files in DIR;\n"
    "                   it stops with the devserver\n"
    "  --chat-port N    the broker's port (default: a free one, printed at start)\n"
    "Paths: /tavrinhold-idle/... (game server), /tavrinhold/prod/tavrinhold-spec-N.json (spec),\n"
    "/admin/ (admin; GET /admin/ lists it).\n";

// Returns 2 so that main can write "return Fail(...)": exit status 2 means the command line was
// rejected, while 1 is kept for exceptions thrown once the server is being built or run.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tavrinhold-devserver: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Accepts 0 to 65535 in plain decimal digits, so signs, spaces and an empty string are refused.
// The five-character limit is checked before std::stoi, which therefore cannot overflow or throw:
// "123456" fails on length, while "70000" is converted and then fails the range test. In that last
// case port has already been overwritten, so callers must not use it after a false result.
bool ParsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(text);
  return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServerOptions options;
  // Port 0 is a valid request, so the value alone cannot show whether --port was given; these
  // flags record that.
  bool havePort = false, haveData = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Past the help check, each argument is taken as an option name followed by its value. The
    // value is consumed unseen, even if it starts with dashes: "--data --port" sets the data path
    // to "--port". A repeated option keeps its last value.
    if (i + 1 >= argc) return Fail("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--port") {
      if (!ParsePort(value, options.port)) return Fail("bad port " + value);
      havePort = true;
    } else if (arg == "--data") {
      options.dataPath = value;
      haveData = true;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--content") {
      options.contentDir = value;
    } else if (arg == "--tls-cert") {
      options.tlsCertFile = value;
    } else if (arg == "--tls-key") {
      options.tlsKeyFile = value;
    } else if (arg == "--chat-dir") {
      options.chatDir = value;
    } else if (arg == "--chat-port") {
      if (!ParsePort(value, options.chatPort)) return Fail("bad port " + value);
    } else {
      return Fail("unknown option " + arg);
    }
  }
  if (!havePort || !haveData) return Fail("--port and --data are required");
  // A variable that is set but empty counts as unset and leaves the option's default in place.
  if (const char* secret = std::getenv("TAVRIN_ADMIN_SECRET"); secret && *secret) options.adminSecret = secret;
  // Comparing the two emptiness results rejects exactly the case where one file is given without
  // the other.
  if (options.tlsCertFile.empty() != options.tlsKeyFile.empty()) {
    return Fail("--tls-cert and --tls-key go together");
  }

  // Block the stop signals before any thread starts, then wait for one of them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask. A thread with SIGINT or SIGTERM unblocked could take the
  // default action and end the process before Stop runs. A signal that arrives during startup
  // stays pending until sigwait collects it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    devserver::DevServer server(options);
    // The returned port is the one to print, since options.port may be 0.
    int port = server.Start();
    std::printf("tavrinhold-devserver: listening on %s://%s:%d (data %s, content %s)\n",
                server.IsTls() ? "https" : "http", options.host.c_str(), port, options.dataPath.c_str(),
                options.contentDir.c_str());
    std::printf("tavrinhold-devserver: admin secret %s\n", server.AdminSecret().c_str());
    if (devserver::ChatBroker* chat = server.Chat()) {
      std::printf("tavrinhold-devserver: chat broker on mqtt://%s:%d\n", chat->Host().c_str(), chat->Port());
    }
    // Stdout is usually fully buffered when it goes to a pipe or file, so without this flush a
    // script waiting for the port could see nothing while main blocks in sigwait.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrinhold-devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
