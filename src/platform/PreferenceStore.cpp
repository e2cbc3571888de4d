#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/Log.h"

namespace platform {
namespace {

std::unique_ptr<PreferenceStore>& CurrentStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}

// Creates `path` and its missing parents with mode 0700.
bool MakeDirs(const std::string& path) {
  if (path.empty()) return false;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

struct PreferenceStore::Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Statements() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
  }
};

// Resets a statement when leaving a scope, so no read transaction stays open.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* s) : s_(s) {}
  ~StatementScope() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* s_;
};

PreferenceStore::PreferenceStore(std::string dataDir) : dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) dataDir_ = DefaultDataDir();
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  if (OpenFile()) {
    persistent_ = true;
  } else {
    base::Log::Error("PreferenceStore: cannot open " + FilePath() +
                     "; preferences are kept in memory for this run only");
    OpenInMemory();
  }
}

PreferenceStore::~PreferenceStore() {
  statements_.reset();
  if (db_) sqlite3_close(db_);
}

std::string PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tavrinhold";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && home[0] == '/' ? home : "";
  if (homeDir.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
  }
  if (homeDir.empty()) homeDir = "/tmp";
  return homeDir + "/.local/share/tavrinhold";
}

std::string PreferenceStore::FilePath() const { return dataDir_ + "/" + kFileName; }

PreferenceStore& PreferenceStore::Open(const std::string& dataDir) {
  std::lock_guard lock(CurrentMutex());
  auto& store = CurrentStore();
  store.reset();  // close the old file before opening the new one (it may be the same file)
  store = std::make_unique<PreferenceStore>(dataDir);
  return *store;
}

PreferenceStore& PreferenceStore::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& store = CurrentStore();
  if (!store) store = std::make_unique<PreferenceStore>(DefaultDataDir());
  return *store;
}

void PreferenceStore::CloseCurrent() {
  std::lock_guard lock(CurrentMutex());
  CurrentStore().reset();
}

bool PreferenceStore::OpenFile() {
  if (!MakeDirs(dataDir_)) return false;
  const std::string path = FilePath();
  // Create the file ourselves so it is private from the first byte; SQLite gives its journal
  // files the same mode as the database file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool modeOk = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!modeOk) return false;

  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
      SQLITE_OK) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with synchronous=FULL: each committed write is on disk before the call returns.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Prepare()) {
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

void PreferenceStore::OpenInMemory() {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !Prepare()) {
    base::Log::Error("PreferenceStore: cannot create the in-memory store");
  }
}

bool PreferenceStore::Exec(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    base::Log::Error(std::string("PreferenceStore: ") + (error ? error : sqlite3_errstr(rc)));
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool PreferenceStore::Prepare() {
  if (!Exec("CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
    return false;
  }
  statements_ = std::make_unique<Statements>();
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
  };
  return prepare("INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &statements_->upsert) &&
         prepare("SELECT kind, value FROM preferences WHERE key = ?1", &statements_->select) &&
         prepare("DELETE FROM preferences WHERE key = ?1", &statements_->remove) &&
         prepare("DELETE FROM preferences", &statements_->removeAll);
}

bool PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
  std::lock_guard lock(mutex_);
  if (!statements_) return false;
  sqlite3_stmt* s = statements_->upsert;
  StatementScope scope(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int: sqlite3_bind_int(s, 3, *static_cast<const int32_t*>(value)); break;
    case Kind::Float: sqlite3_bind_double(s, 3, *static_cast<const float*>(value)); break;
    case Kind::Text: {
      auto text = *static_cast<const std::string_view*>(value);
      sqlite3_bind_text64(s, 3, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
      break;
    }
  }
  int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) {
    base::Log::Error("PreferenceStore: cannot store key " + std::string(key) + ": " +
                     sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  return Write(key, Kind::Int, &value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return Write(key, Kind::Float, &value);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Kind::Text, &value);
}

namespace {

// Runs the select statement for `key` and calls `read` with the row when its kind matches.
template <class Fn>
bool ReadRow(sqlite3_stmt* s, std::string_view key, int kind, Fn&& read) {
  StatementScope scope(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_ROW) return false;
  if (sqlite3_column_int(s, 0) != kind) return false;
  read(s);
  return true;
}

}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!statements_) return defaultValue;
  int32_t result = defaultValue;
  ReadRow(statements_->select, key, static_cast<int>(Kind::Int),
          [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
  return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!statements_) return defaultValue;
  float result = defaultValue;
  ReadRow(statements_->select, key, static_cast<int>(Kind::Float),
          [&](sqlite3_stmt* s) { result = static_cast<float>(sqlite3_column_double(s, 1)); });
  return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  std::string result(defaultValue);
  if (!statements_) return result;
  ReadRow(statements_->select, key, static_cast<int>(Kind::Text), [&](sqlite3_stmt* s) {
    const void* data = sqlite3_column_blob(s, 1);
    int size = sqlite3_column_bytes(s, 1);
    result.assign(data ? static_cast<const char*>(data) : "", data ? static_cast<size_t>(size) : 0);
  });
  return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (!statements_) return false;
  sqlite3_stmt* s = statements_->select;
  StatementScope scope(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(s) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!statements_) return false;
  sqlite3_stmt* s = statements_->remove;
  StatementScope scope(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE) {
    base::Log::Error(std::string("PreferenceStore: cannot delete a key: ") + sqlite3_errmsg(db_));
    return false;
  }
  return sqlite3_changes(db_) > 0;
}

bool PreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (!statements_) return false;
  sqlite3_stmt* s = statements_->removeAll;
  StatementScope scope(s);
  if (sqlite3_step(s) != SQLITE_DONE) {
    base::Log::Error(std::string("PreferenceStore: cannot delete all keys: ") +
                     sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

}  // namespace platform
