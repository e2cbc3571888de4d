#pragma once
// The device's key-value preference store: one value per key, of one of three kinds (32-bit
// integer, 32-bit float, text). Reading a key that is absent, or that was last written with another
// kind, gives the caller's default. Every write is committed to disk before it returns, so a value
// survives the process being killed right after the call.
//
// Backed by one SQLite file, "preferences.db", in the data folder (mode 0600, folder 0700).
// A store that can be read but not written is read, and changes then live in memory for the run
// (with a warning). A damaged store is moved aside ("preferences.db.corrupt-<time>", kept for a
// look), the log says why, and a new one is made. A text written with `SetKeptString` is also kept
// in a file of its own ("<key>.kept"), from which a new store gets it back. The
// folder is a setting (`--data-dir`); the default is $XDG_DATA_HOME/tavrinhold, or
// ~/.local/share/tavrinhold when XDG_DATA_HOME is not set.
//
// The game reaches the store through the process-wide instance (`Open` once at start-up, then
// `Current`). Tests make their own instances on a temporary folder. Thread-safe, although the game
// only calls it from the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class PreferenceStore {
 public:
  // Opens (creating when needed) the store in `dataDir`. When the file cannot be opened the store
  // logs an error and keeps its values in memory for this run, so the game still works.
  explicit PreferenceStore(std::string dataDir);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // $XDG_DATA_HOME/tavrinhold, else $HOME/.local/share/tavrinhold.
  static std::string DefaultDataDir();
  static constexpr const char* kFileName = "preferences.db";
  static constexpr const char* kKeptSuffix = ".kept";

  // The process-wide store. `Open` replaces the current one (an empty `dataDir` means the
  // default folder); `Current` opens the default folder on first use when `Open` was not called.
  static PreferenceStore& Open(const std::string& dataDir);
  static PreferenceStore& Current();
  static void CloseCurrent();

  // Writes return false (and log an error) when the value could not be stored.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // SetString, and a copy beside the store that a damaged store cannot take with it (the empty
  // text removes the copy). `key` must be a plain name (letters, digits, '_').
  bool SetKeptString(std::string_view key, std::string_view value);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  const std::string& DataDir() const { return dataDir_; }
  std::string FilePath() const;
  // False when the file could not be opened and values live in memory only.
  bool IsPersistent() const { return persistent_; }

 private:
  enum class Kind : int { Int = 1, Float = 2, Text = 3 };
  struct Statements;

  enum class Opened { Writable, ReadOnly, Failed };
  Opened OpenFile(std::string& reason);
  // Copies the rows of a file that cannot be written into an in-memory store.
  Opened OpenReadOnlyCopy(std::string& reason);
  bool MoveAside(const std::string& reason);
  void CloseDb();
  void OpenInMemory();
  std::string KeptCopyPath(std::string_view key) const;
  void RestoreKeptCopies();
  void RemoveKeptCopies();
  bool Prepare();
  bool Write(std::string_view key, Kind kind, const void* value);
  bool Exec(const char* sql);

  std::string dataDir_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool persistent_ = false;
  mutable std::mutex mutex_;
};

}  // namespace platform
