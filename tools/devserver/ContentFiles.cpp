/*
 * Serves spec files and configuration rows from the content folder, going to disk on each call and
 * caching nothing. Spec lookups build or take apart file names around a digits-only version, so
 * one check on those digits guards both listing and reading. Both configuration methods go through
 * ReadConfigRows: ConfigRowsJson turns a failure into an empty array, while CheckConfig passes the
 * failure and its text to the caller.
 */
#include "tools/devserver/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/Log.h"

namespace devserver {
namespace {

constexpr std::string_view kSpecPrefix = "tavrinhold-spec-";
constexpr std::string_view kSpecSuffix = ".json";

// Digits alone keep separators and dots out of the path SpecFile builds. Nine digits reach at most
// 999999999, which fits an int, so std::stoi cannot overflow.
bool IsVersionText(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

int ContentFiles::HighestSpecVersion() const {
  std::error_code ec;
  int best = 0;
  // With `ec` passed, a folder that cannot be opened gives an empty range, and the result stays 0.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dir_) / "spec", ec)) {
    std::string name = entry.path().filename().string();
    // The size test leaves at least one character between the 16-character prefix and the
    // 5-character suffix: "tavrinhold-spec-12.json" has 23, so the digits are "12".
    if (name.size() <= kSpecPrefix.size() + kSpecSuffix.size() || !name.starts_with(kSpecPrefix) ||
        !name.ends_with(kSpecSuffix)) {
      continue;
    }
    std::string digits = name.substr(kSpecPrefix.size(), name.size() - kSpecPrefix.size() - kSpecSuffix.size());
    if (IsVersionText(digits)) best = std::max(best, std::stoi(digits));
  }
  return best;
}

std::optional<std::string> ContentFiles::SpecFile(const std::string& version) const {
  if (!IsVersionText(version)) return std::nullopt;
  std::filesystem::path path =
      std::filesystem::path(dir_) / "spec" / (std::string(kSpecPrefix) + version + std::string(kSpecSuffix));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return ReadFile(path);
}

namespace {

// The rows of the configuration file, or the configuration reply's data record that holds them
// under "config"; none, with `error` set, when the file cannot be read or holds no such array.
std::optional<base::Json> ReadConfigRows(const std::filesystem::path& path, std::string& error) {
  auto text = ReadFile(path);
  if (!text) {
    error = path.string() + " cannot be read";
    return std::nullopt;
  }
  std::string parseError;
  auto rows = base::ParseJson(*text, &parseError);
  // The inner array is copied out before the assignment replaces the document that owns it.
  if (rows && rows->is_object() && rows->contains("config")) rows = base::Json((*rows)["config"]);
  if (!rows || !rows->is_array()) {
    error = path.string() + " holds no JSON array of rows" + (parseError.empty() ? "" : ": " + parseError);
    return std::nullopt;
  }
  return rows;
}

}  // namespace

std::string ContentFiles::ConfigRowsJson() const {
  std::filesystem::path path = std::filesystem::path(dir_) / "config" / "config.json";
  std::error_code ec;
  // An absent file gives no rows without a log line; CheckConfig counts the same case as a
  // failure.
  if (!std::filesystem::exists(path, ec)) return "[]";
  std::string error;
  auto rows = ReadConfigRows(path, error);
  if (!rows) {
    base::Log::Error("devserver: " + error);
    return "[]";
  }
  return base::WriteJson(*rows);
}

bool ContentFiles::CheckConfig(std::string& error) const {
  return ReadConfigRows(std::filesystem::path(dir_) / "config" / "config.json", error).has_value();
}

}  // namespace devserver
