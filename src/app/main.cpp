#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: tavrinhold [--help]\n");
      return 0;
    }
  }
  std::printf("Tavrinhold Idle %s: an idle fantasy RPG client (Linux build)\n", TAVRIN_VERSION);
  return 0;
}
