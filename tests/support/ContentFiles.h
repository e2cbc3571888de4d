#pragma once
// Where the sample content lives, for the tests and benchmarks that read it.
#include <filesystem>
#include <optional>
#include <string>

class ContentFiles {
 public:
  // The spec file content/spec/tavrinhold-spec-<N>.json with the largest N, or absent.
  static std::optional<std::filesystem::path> SpecFile();
  // content/config/config.json, or absent.
  static std::optional<std::filesystem::path> ConfigFile();
  // The whole file as text; absent when it cannot be read.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);

  // Whether the packaged art set is installed at its Debian place.
  static bool ArtSetInstalled();
  // Points the art library at the installed art set through content/art's maps, with the sprite
  // library's cache and placeholder list emptied; false when the maps do not load.
  static bool UseArtSet();
  // The art set off again (placeholders), the sprite library's cache and placeholder list emptied.
  static void DropArtSet();
};
