#pragma once
// What the content folder serves: the spec files content/spec/tavrinhold-spec-<N>.json and the
// server configuration rows of content/config/config.json (a JSON array of rows, or an object that
// holds them under "config" as the configuration reply does). Files are read
// on every call, so edits show without a restart.
#include <optional>
#include <string>

namespace devserver {

class ContentFiles {
 public:
  explicit ContentFiles(std::string contentDir) : dir_(std::move(contentDir)) {}

  // The highest N of the spec files present; 0 when there is none.
  int HighestSpecVersion() const;
  // The bytes of spec file `version` (digits only, as in the address); none when it does not exist
  // or `version` is not 1 to 9 digits.
  std::optional<std::string> SpecFile(const std::string& version) const;
  // The configuration rows as compact JSON; "[]" when the file is absent or not an array.
  std::string ConfigRowsJson() const;
  // False, with what is wrong, when config/config.json is missing or holds no JSON array of rows
  // (checked at start-up, so a broken configuration is not served as no rows at all).
  bool CheckConfig(std::string& error) const;

 private:
  std::string dir_;
};

}  // namespace devserver
