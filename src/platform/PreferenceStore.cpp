/*
 * Stores typed key/value preferences in a SQLite file, with an in-memory database when the file
 * cannot be used. The constructor opens and checks the file, moves a damaged one aside and then
 * restores missing keys from their copy files. Setters go through Write, and the readers share one
 * select statement, all under `mutex_` because prepared statements hold state. Open, Current and
 * CloseCurrent manage one process-wide store under a separate mutex. SetKeptString also writes its
 * value to a file beside the database, from which it can be restored if the row is lost.
 */
#include "platform/PreferenceStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "base/Log.h"

namespace platform {
namespace {

// Built on first use, so it does not depend on initialisation order across source files. Hold
// CurrentMutex while reading or replacing it.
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
  // For "/a/b" this makes "/a" and then "/a/b". Starting at 1 skips the empty prefix before a
  // leading slash, and the round where `i` equals the size makes the full path.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    // EEXIST is accepted even if the name is not a folder; the stat below settles that for the
    // full path.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Owns the prepared statements. Finalizing a null one, left by a failed prepare, does nothing.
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
    // A reset ends the execution but keeps the bound values, so they are cleared separately.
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
  std::string reason;
  switch (OpenFile(reason)) {
    case Opened::Writable:
      // Only a writable file sets this; SetKeptString, DeleteKey and DeleteAll check it before
      // they touch copy files.
      persistent_ = true;
      break;
    case Opened::ReadOnly:
      // The values are read (the guest id among them); changes live in memory for this run.
      base::Log::Warning("PreferenceStore: " + FilePath() + " cannot be written (" + reason +
                         "); its values are read, and changes are kept in memory for this run only");
      break;
    case Opened::Failed:
      base::Log::Error("PreferenceStore: cannot open " + FilePath() + " (" + reason +
                       "); preferences are kept in memory for this run only");
      OpenInMemory();
      break;
  }
  // Comes last because it needs the prepared statements, and runs after each outcome, so the
  // copies can fill an in-memory store too.
  RestoreKeptCopies();
}

PreferenceStore::~PreferenceStore() { CloseDb(); }

// Tries XDG_DATA_HOME, HOME, the password database and then /tmp. Relative values of the two
// variables are ignored, as they would depend on the working directory.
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

// The reference is valid until the next Open or CloseCurrent, since both destroy the store.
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

namespace {

// SQLite leaves the handle null when it cannot allocate one, and then only the code can be put
// into words.
std::string SqliteReason(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// What `PRAGMA quick_check` says: SQLITE_ROW with "ok" for a sound file, SQLITE_ROW with the
// faults found, or the error code that stopped it (with its text in `text`).
int QuickCheck(sqlite3* db, std::string& text) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Copied now, because sqlite3_finalize ends the life of the column's text.
    text = row ? row : "";
  } else {
    rc = sqlite3_errcode(db);
    text = SqliteReason(db, rc);
  }
  sqlite3_finalize(s);
  return rc;
}

// These codes blame the file's content. Other errors must not get a sound file moved aside.
bool IsCorruptCode(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

}  // namespace

// Failures after `db_` was opened close it again before returning, so the in-memory store can take
// its place. `reason` is filled whenever the result is not Writable.
PreferenceStore::Opened PreferenceStore::OpenFile(std::string& reason) {
  if (!MakeDirs(dataDir_)) {
    reason = "the folder cannot be made";
    return Opened::Failed;
  }
  const std::string path = FilePath();
  // Create the file ourselves so it is private from the first byte; SQLite gives its journal
  // files the same mode as the database file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // Turned into text before access() can overwrite errno.
    reason = std::strerror(errno);
    return ::access(path.c_str(), R_OK) == 0 ? OpenReadOnlyCopy(reason) : Opened::Failed;
  }
  // The mode given to open applies only to a file it creates, so an existing file is narrowed to
  // 0600 here.
  bool modeOk = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!modeOk) {
    reason = "its mode cannot be set";
    return Opened::Failed;
  }

  // No create flag is needed: the file exists by now, and SQLite takes a zero-length file as an
  // empty database.
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    reason = SqliteReason(db_, rc);
    CloseDb();
    return Opened::Failed;
  }
  // Waits up to 2000 ms for another connection's lock before a call gives up as busy.
  sqlite3_busy_timeout(db_, 2000);
  std::string check;
  rc = QuickCheck(db_, check);
  if (rc != SQLITE_ROW || check != "ok") {
    // `rc` and `check` already hold the verdict, so the connection can be closed before MoveAside
    // renames the file.
    CloseDb();
    if (rc != SQLITE_ROW && !IsCorruptCode(rc)) {  // busy, out of memory, input/output: not the file's fault
      reason = check;
      return Opened::Failed;
    }
    if (!MoveAside(check)) {
      reason = "damaged (" + check + ") and it cannot be moved aside";
      return Opened::Failed;
    }
    // The second pass creates a new file under the freed name. It is reached only after a
    // successful move, so the same damaged file is not opened again.
    return OpenFile(reason);
  }
  if (!Prepare()) {
    reason = sqlite3_errmsg(db_);
    CloseDb();
    return Opened::Failed;
  }
  // A store that can be read but not written (a read-only file or folder, or a file that a newer
  // format wrote): a write that is rolled back at once finds out.
  rc = sqlite3_exec(db_,
                    "SAVEPOINT probe; INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(x'00', 0, NULL); "
                    "ROLLBACK TO probe; RELEASE probe",
                    nullptr, nullptr, nullptr);
  // An error stops the script before its rollback; closing the connection undoes whatever is still
  // open.
  if (rc != SQLITE_OK) {
    reason = SqliteReason(db_, rc);
    CloseDb();
    return OpenReadOnlyCopy(reason);
  }
  // WAL with synchronous=FULL: each committed write is on disk before the call returns.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) {
    reason = sqlite3_errmsg(db_);
    CloseDb();
    return Opened::Failed;
  }
  return Opened::Writable;
}

// Copies the rows into an in-memory database, so the other methods work on `db_` as usual.
// `reason` arrives saying why the file cannot be written and is extended when reading fails too.
PreferenceStore::Opened PreferenceStore::OpenReadOnlyCopy(std::string& reason) {
  const std::string path = FilePath();
  sqlite3* file = nullptr;
  // Immutable: no journal or lock file is made beside a file that cannot be written.
  std::string uri = "file:";
  for (char c : path) {
    // These characters have a meaning in a URI and are percent-encoded: '#' is 0x23, with high
    // half 2 and low half 3, which gives "%23".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
  sqlite3_stmt* rows = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(file, "SELECT key, kind, value FROM preferences", -1, &rows, nullptr);
  if (rc != SQLITE_OK) {
    reason += "; nor can it be read: " + SqliteReason(file, rc);
    // SQLite can return a handle even when opening fails, so it is closed here; both calls accept
    // null.
    sqlite3_finalize(rows);
    sqlite3_close(file);
    return Opened::Failed;
  }
  OpenInMemory();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert,
                     nullptr);
  while (insert && sqlite3_step(rows) == SQLITE_ROW) {
    // Parameters count from 1 and columns from 0. Copying whole values keeps their stored types
    // without a case for each kind.
    for (int i = 0; i < 3; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(rows, i));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(rows);
  sqlite3_close(file);
  return Opened::ReadOnly;
}

bool PreferenceStore::MoveAside(const std::string& reason) {
  const std::string path = FilePath();
  const std::string aside = path + ".corrupt-" + Timestamp();
  bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
  // A log left under the old name could be taken for the new database's own. Either file may be
  // absent, so the results are not checked.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::rename((path + suffix).c_str(), (aside + suffix).c_str());
  }
  base::Log::Error("PreferenceStore: " + path + " is damaged (" + reason + "); " +
                   (moved ? "it was moved aside to " + aside : "it could not be moved aside") +
                   " and a new store is made");
  return moved;
}

void PreferenceStore::CloseDb() {
  // sqlite3_close refuses a connection that still has statements, so they are finalized first.
  statements_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PreferenceStore::OpenInMemory() {
  // Each ":memory:" connection starts as its own empty database, so Prepare has to create the
  // table here too.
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
  // The table must exist before statements on it can be compiled. `value` has no declared type, so
  // SQLite keeps integers, reals and text as they were bound.
  if (!Exec("CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
    return false;
  }
  statements_ = std::make_unique<Statements>();
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
  };
  // The upsert replaces the kind along with the value, so setting a key with another type leaves
  // one row. The chain stops at the first failure, and later statements stay null.
  return prepare("INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &statements_->upsert) &&
         prepare("SELECT kind, value FROM preferences WHERE key = ?1", &statements_->select) &&
         prepare("DELETE FROM preferences WHERE key = ?1", &statements_->remove) &&
         prepare("DELETE FROM preferences", &statements_->removeAll);
}

// `value` must point to an int32_t, a float or a std::string_view, as `kind` says; a mismatch
// would read the wrong type.
bool PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
  std::lock_guard lock(mutex_);
  if (!statements_) return false;
  sqlite3_stmt* s = statements_->upsert;
  StatementScope scope(s);
  // The length is passed because a string_view need not end in a zero; SQLITE_TRANSIENT makes
  // SQLite copy the bytes.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int: sqlite3_bind_int(s, 3, *static_cast<const int32_t*>(value)); break;
    // A finite float widens to double exactly, so the cast back in GetFloat gives the same value.
    case Kind::Float: sqlite3_bind_double(s, 3, *static_cast<const float*>(value)); break;
    case Kind::Text: {
      auto text = *static_cast<const std::string_view*>(value);
      // An empty view may hold a null pointer, which would bind SQL NULL instead of empty text.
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

// These keys become file names; without slashes or dots a key cannot lead out of the data folder.
bool IsKeyFileName(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// Writes `text` to `path` through a private temporary file renamed over it, synced to disk.
bool WriteFileAtomically(const std::string& path, std::string_view text) {
  // The temporary lies in the same folder because rename replaces a file atomically only within
  // one file system.
  const std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  for (size_t done = 0; ok && done < text.size();) {
    // A write may take only part: if 4 of 10 bytes are taken, `done` becomes 4 and the next call
    // sends the other 6. An interrupted call is repeated.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // Synced before the rename, so that a crash does not leave the final name on incomplete data.
  // The close below stands first in its expression, so it runs after a failure too.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::string PreferenceStore::KeptCopyPath(std::string_view key) const {
  return dataDir_ + "/" + std::string(key) + kKeptSuffix;
}

// With a file on disk, true means that both the row and the copy are in order. A key that cannot
// be a file name still goes to the database but returns false, since it gets no copy.
bool PreferenceStore::SetKeptString(std::string_view key, std::string_view value) {
  bool stored = SetString(key, value);
  if (!IsKeyFileName(key)) return false;
  if (!persistent_) return stored;  // nothing on disk to keep it beside
  const std::string path = KeptCopyPath(key);
  // An empty value keeps no copy, and removing the old one stops an earlier value from being
  // restored. ENOENT means there was none.
  if (value.empty()) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      base::Log::Error("PreferenceStore: cannot remove the copy " + path + ": " + std::strerror(errno));
      return false;
    }
    return stored;
  }
  if (!WriteFileAtomically(path, value)) {
    base::Log::Error("PreferenceStore: cannot write the copy " + path + ": " + std::strerror(errno));
    return false;
  }
  return stored;
}

// Goes by suffix rather than by key, so copies whose row is already gone are removed too;
// RestoreKeptCopies would otherwise bring them back.
void PreferenceStore::RemoveKeptCopies() {
  DIR* dir = ::opendir(dataDir_.c_str());
  if (!dir) return;
  const std::string_view suffix = kKeptSuffix;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() > suffix.size() && name.ends_with(suffix)) ::unlink((dataDir_ + "/" + std::string(name)).c_str());
  }
  ::closedir(dir);
}

// An existing row wins over its copy even when they differ. HasKey and SetString each take
// `mutex_`, so this must not be called with it held.
void PreferenceStore::RestoreKeptCopies() {
  DIR* dir = ::opendir(dataDir_.c_str());
  if (!dir) return;
  const std::string_view suffix = kKeptSuffix;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    std::string key(name.substr(0, name.size() - suffix.size()));
    if (!IsKeyFileName(key) || HasKey(key)) continue;
    std::ifstream in(KeptCopyPath(key), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives empty text and is skipped like an empty one.
    if (!in.bad() && !text.empty() && SetString(key, text)) {
      base::Log::Warning("PreferenceStore: " + key + " was missing from the store and is restored from its copy");
    }
  }
  ::closedir(dir);
}

namespace {

// Runs the select statement for `key` and calls `read` with the row when its kind matches.
template <class Fn>
bool ReadRow(sqlite3_stmt* s, std::string_view key, int kind, Fn&& read) {
  // The scope resets the statement on return, so `read` must copy what it needs.
  StatementScope scope(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_ROW) return false;
  // A key stored as another kind counts as absent: GetInt on a key set with SetFloat returns the
  // default.
  if (sqlite3_column_int(s, 0) != kind) return false;
  read(s);
  return true;
}

}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!statements_) return defaultValue;
  int32_t result = defaultValue;
  // The lambda runs only for a matching row, so `result` otherwise keeps the default.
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
    // Read by length, so embedded zero bytes survive. SQLite gives a null pointer for a
    // zero-length value, which becomes an empty string, not the default.
    const void* data = sqlite3_column_blob(s, 1);
    int size = sqlite3_column_bytes(s, 1);
    result.assign(data ? static_cast<const char*>(data) : "", data ? static_cast<size_t>(size) : 0);
  });
  return result;
}

// Ignores the kind, so a key can exist here while a getter of another type returns its default.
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
  // The copy goes too, or RestoreKeptCopies would bring the key back at the next start.
  if (persistent_ && IsKeyFileName(key)) ::unlink(KeptCopyPath(key).c_str());
  // Deleting a missing key is no error for SQLite, but it changes 0 rows and so returns false.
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
  // Copies are removed only after the rows, so a failed delete leaves both in place.
  if (persistent_) RemoveKeptCopies();
  return true;
}

}  // namespace platform
