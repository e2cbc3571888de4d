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
};
