/*
 * Finds the sample content under TAVRIN_CONTENT_DIR and switches the process-wide art library
 * between the installed art set and placeholders. The lookups report an absent file as an empty
 * optional rather than throwing, so a caller can skip or fail as it likes. UseArtSet and
 * DropArtSet change shared singletons, so a test that turns the art on should turn it off again.
 */
#include "tests/support/ContentFiles.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/ArtLibrary.h"
#include "engine/SpriteLibrary.h"

namespace {

const std::filesystem::path kContentDir = TAVRIN_CONTENT_DIR;

// The N of "tavrinhold-spec-<N>.json", or -1.
long SpecNumber(const std::string& name) {
  constexpr std::string_view prefix = "tavrinhold-spec-";
  constexpr std::string_view suffix = ".json";
  // The length test leaves room for at least one character between prefix and suffix, so the
  // substr below cannot underflow.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return -1;
  }
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Nine digits at most fit even a 32-bit long, so stol cannot throw. "tavrinhold-spec-12.json"
  // gives 12; "tavrinhold-spec-12b.json" gives -1.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(digits);
}

}  // namespace

std::optional<std::filesystem::path> ContentFiles::SpecFile() {
  std::error_code ec;
  std::optional<std::filesystem::path> best;
  long bestNumber = -1;
  // With the error code, a missing folder yields an empty range and so no result.
  for (const auto& entry : std::filesystem::directory_iterator(kContentDir / "spec", ec)) {
    long n = SpecNumber(entry.path().filename().string());
    // Numbers are compared, not names, so 10 beats 9. Names that do not match give -1 and never
    // exceed the starting value.
    if (n > bestNumber && entry.is_regular_file(ec)) {
      bestNumber = n;
      best = entry.path();
    }
  }
  return best;
}

std::optional<std::filesystem::path> ContentFiles::ConfigFile() {
  std::error_code ec;
  auto path = kContentDir / "config" / "config.json";
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

// Binary mode keeps line endings as stored. An empty file gives an empty string, not an absent
// one.
std::optional<std::string> ContentFiles::ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ContentFiles::ArtSetInstalled() {
  std::error_code ec;
  return std::filesystem::is_directory(engine::ArtLibrary::kDebianRoot, ec);
}

bool ContentFiles::UseArtSet() {
  const std::filesystem::path art = kContentDir / "art";
  const bool configured = engine::ArtLibrary::Instance().Configure(
      engine::ArtLibrary::kDebianRoot, (art / "art-map.json").string(), (art / "art-ids.json").string());
  // Emptied even when the maps fail to load, so sprites cached under the previous setting are not
  // served after the switch.
  engine::SpriteLibrary::Instance().Clear();
  engine::SpriteLibrary::Instance().ClearPlaceholderNames();
  return configured;
}

void ContentFiles::DropArtSet() {
  engine::ArtLibrary::Instance().Disable();
  engine::SpriteLibrary::Instance().Clear();
  engine::SpriteLibrary::Instance().ClearPlaceholderNames();
}
