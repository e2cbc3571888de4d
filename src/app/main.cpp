// tavrinhold: the game client. See CommandLine.h for the options.
#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  // Shared by Parse and Init; each failure is printed before main returns.
  std::string error;
  auto options = CommandLine::Parse(argc, argv, error);
  if (!options) {
    // Usage goes to stderr after an error but to stdout for --help, so requested help can be
    // piped.
    std::fprintf(stderr, "tavrinhold: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return App::EXIT_USAGE;
  }
  if (options->help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return App::EXIT_OK;
  }
  std::printf("Tavrinhold Idle %s: an idle fantasy RPG client (Linux build)\n", TAVRIN_VERSION);
  std::fflush(stdout);
  App app(*options);
  // Asked before Init, so a run without work ends successfully with nothing initialised.
  if (!app.HasWork()) return App::EXIT_OK;
  if (!app.Init(error)) {
    std::fprintf(stderr, "tavrinhold: %s\n", error.c_str());
    return App::EXIT_USAGE;
  }
  return app.Run();
}
