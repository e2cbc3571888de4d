#pragma once
// A preference store of its own in a fresh folder, made the store of `Preference` while it lives.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/Preference.h"
#include "platform/PreferenceStore.h"

class TempPreferenceStore {
 public:
  TempPreferenceStore() {
    const char* root = std::getenv("TAVRIN_TEST_TMP");
    std::filesystem::path base = root && root[0] ? root : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Reopen();
  }
  ~TempPreferenceStore() {
    Preference::SetStore(nullptr);
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempPreferenceStore(const TempPreferenceStore&) = delete;
  TempPreferenceStore& operator=(const TempPreferenceStore&) = delete;

  // Closes the store and opens its file again, as the next run of the game would.
  void Reopen() {
    Close();
    store_ = std::make_unique<platform::PreferenceStore>(dir_);
    Preference::SetStore(store_.get());
  }
  void Close() {
    Preference::SetStore(nullptr);
    store_.reset();
  }
  platform::PreferenceStore& Store() { return *store_; }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  std::unique_ptr<platform::PreferenceStore> store_;
};
