/*
 * Looks a key up in three layers: overrides set in the process, then the environment, then a JSON
 * file read when first needed. GetPort goes through Get and so follows the same order. The state
 * lives in one function-local object that Reset replaces whole, and no lock guards it.
 */
#include "platform/DeploymentSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Json.h"
#include "base/Log.h"

namespace platform {
namespace {

struct SettingsState {
  bool loaded = false;
  std::map<std::string, std::string> file;
  std::map<std::string, std::string> overrides;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

std::string FilePath() {
  const char* path = std::getenv("TAVRIN_DEPLOYMENT");
  if (path && *path) return path;
  return std::string(TAVRIN_CONTENT_DIR) + "/deployment/settings.json";
}

void Load(SettingsState& state) {
  // Set before reading, so a missing or malformed file is logged once and not retried until Reset.
  state.loaded = true;
  const std::string path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    base::Log::Error("deployment settings: cannot read " + path);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto json = base::ParseJson(text.str());
  if (!json || !json->is_object()) {
    base::Log::Error("deployment settings: " + path + " is not a JSON object");
    return;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (auto value = base::GetString(it.value())) state.file[it.key()] = *value;
  }
}

}  // namespace

std::string DeploymentSettings::Get(const std::string& key) {
  SettingsState& state = State();
  // An override counts even when its text is empty, while an empty environment variable falls
  // through to the file.
  if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
  std::string variable = "TAVRIN_";
  // The cast matters: toupper is undefined for a negative char other than EOF.
  for (char c : key) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
  if (!state.loaded) Load(state);
  auto it = state.file.find(key);
  return it == state.file.end() ? std::string() : it->second;
}

int DeploymentSettings::GetPort(const std::string& key, int fallback) {
  const std::string text = Get(key);
  // At most five digits keep stoi in range: 99999 parses and then fails the port check, while
  // "08080" gives 8080.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  int port = std::stoi(text);
  return port >= 1 && port <= 65535 ? port : fallback;
}

void DeploymentSettings::Set(const std::string& key, std::optional<std::string> value) {
  if (value) {
    State().overrides[key] = std::move(*value);
  } else {
    State().overrides.erase(key);
  }
}

void DeploymentSettings::Reset() { State() = SettingsState{}; }

}  // namespace platform
