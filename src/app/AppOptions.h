#pragma once
// What the command line (and the environment) chose for one run of the game.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  static constexpr const char* DEFAULT_SERVER = "http://127.0.0.1:18080/tavrinhold-idle/";
  static constexpr const char* DEFAULT_CDN =
      "http://127.0.0.1:18080/tavrinhold/prod/tavrinhold-spec-{0}.json";

  std::string server = DEFAULT_SERVER;  // the game server's base address (server_REAL)
  std::string cdn = DEFAULT_CDN;        // the spec file's address format with {0} (cdn_REAL)
  std::string dataDir;                  // preferences and device id; empty: the default folder
  std::optional<int> language;          // the Language member's number, when --lang was given
  bool headless = false;
  std::optional<double> seconds;        // headless run length
  std::string screenshots;              // folder of the script's screenshots
  std::string script;                   // script file
  std::string caFile;                   // extra CA certificates (PEM) for TLS
  int maxReplyMb = 32;                  // largest reply (the spec file is the largest) in MB
  std::string signIn;                   // the sign-in stand-in's answer (TAVRIN_SIGNIN); empty: accept
  std::optional<uint64_t> seed;         // seeds both random streams (gameplay and cosmetic)
  std::string battleTrace;              // file the battle trace is written to
  double quitSaveWaitSeconds = 2.0;     // how long quitting waits for the saves in flight
  bool help = false;
};
