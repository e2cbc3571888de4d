#pragma once
// The deployment's settings: the account values of the outside services (application keys, ad
// units, attribution tokens, the store's payload, the support address) and the addresses the
// client reaches those services at. They live in one file, content/deployment/settings.json (or
// the file named by TAVRIN_DEPLOYMENT); the environment variable TAVRIN_<KEY IN CAPITALS>
// overrides one key, and `Set` overrides one for the rest of the process (tests). Main thread.
#include <optional>
#include <string>

namespace platform {

class DeploymentSettings {
 public:
  // The value of `key` (empty when no source has it).
  static std::string Get(const std::string& key);
  // The value read as a port number (1 to 65535), else `fallback`.
  static int GetPort(const std::string& key, int fallback);
  // Overrides `key` (nullopt removes the override).
  static void Set(const std::string& key, std::optional<std::string> value);
  // Drops every override and reads the file again on next use.
  static void Reset();
};

}  // namespace platform
