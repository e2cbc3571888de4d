/*
 * Wraps one SQLite connection and sends its file access through a forwarding VFS that counts syncs
 * and written bytes for the whole process. Opening a file database first makes the file private,
 * then opens it by that VFS and installs a commit hook that tracks the size of the write-ahead
 * log. Statements are bound, stepped, read while a row is current, and reset before they are bound
 * again. Reuse keeps statements for the life of the connection, and they are finalized before it
 * closes. Failures to open, prepare, bind, step or execute become std::runtime_error.
 */
#include "tools/devserver/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace devserver {
namespace {

// The text comes from the connection's latest error, so call this before any other SQLite call on
// `db`.
[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

constexpr int kAutoCheckpointPages = 1000;

// The system's file layer with its syncs and written bytes counted: every call goes to the
// default one.
std::atomic<uint64_t> syncs{0};
// Shared by all connections of the process. Relaxed order is enough because nothing else is
// synchronised through these counters.
std::atomic<uint64_t> writtenBytes{0};
constexpr const char* kCountingVfs = "tavrin-counting";

// SQLite allocates this block and handles it as a plain sqlite3_file, so `base` must stay the
// first member for the casts to hold.
struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default layer's file, stored right behind this one
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The entries follow the field order of sqlite3_io_methods. Version 3 promises the shared-memory
// calls that write-ahead logging uses and the memory-mapped xFetch and xUnfetch, so each of them
// needs a forwarder here.
const sqlite3_io_methods kCountingMethods = {
    3,
    [](sqlite3_file* f) {
      int rc = Real(f)->pMethods->xClose(Real(f));
      f->pMethods = nullptr;
      return rc;
    },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      writtenBytes.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
      return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) {
      syncs.fetch_add(1, std::memory_order_relaxed);
      return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
};

// Registered once; its name for sqlite3_open_v2.
const char* CountingVfs() {
  // SQLite keeps a pointer to the registered VFS, so it must be static; call_once lets several
  // threads open their first database together.
  static std::once_flag once;
  static sqlite3_vfs vfs;
  std::call_once(once, [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // Version 2 ends at xCurrentTimeInt64. Version 3 would add system-call members, which are not
    // filled in here.
    vfs.iVersion = 2;
    // One allocation holds both files: this wrapper first, then the default layer's own file at
    // `file + 1`.
    vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kCountingVfs;
    vfs.pAppData = real;
    vfs.xOpen = [](sqlite3_vfs* self, const char* name, sqlite3_file* f, int flags, int* outFlags) {
      auto* file = reinterpret_cast<CountingFile*>(f);
      file->real = reinterpret_cast<sqlite3_file*>(file + 1);
      int rc = RealVfs(self)->xOpen(RealVfs(self), name, file->real, flags, outFlags);
      // The default layer's methods must carry everything these forward to.
      f->pMethods = file->real->pMethods && file->real->pMethods->iVersion >= 3 ? &kCountingMethods : nullptr;
      // The real file did open but lacks version 3 methods. It is closed here because SQLite does
      // not call xClose on a file whose pMethods is null.
      if (file->real->pMethods && !f->pMethods) {
        file->real->pMethods->xClose(file->real);
        return SQLITE_CANTOPEN;
      }
      return rc;
    };
    vfs.xDelete = [](sqlite3_vfs* self, const char* name, int syncDir) {
      return RealVfs(self)->xDelete(RealVfs(self), name, syncDir);
    };
    vfs.xAccess = [](sqlite3_vfs* self, const char* name, int flags, int* out) {
      return RealVfs(self)->xAccess(RealVfs(self), name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs* self, const char* name, int n, char* out) {
      return RealVfs(self)->xFullPathname(RealVfs(self), name, n, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs* self, const char* name) { return RealVfs(self)->xDlOpen(RealVfs(self), name); };
    vfs.xDlError = [](sqlite3_vfs* self, int n, char* out) { RealVfs(self)->xDlError(RealVfs(self), n, out); };
    vfs.xDlSym = [](sqlite3_vfs* self, void* lib, const char* name) {
      return RealVfs(self)->xDlSym(RealVfs(self), lib, name);
    };
    vfs.xDlClose = [](sqlite3_vfs* self, void* lib) { RealVfs(self)->xDlClose(RealVfs(self), lib); };
    vfs.xRandomness = [](sqlite3_vfs* self, int n, char* out) { return RealVfs(self)->xRandomness(RealVfs(self), n, out); };
    vfs.xSleep = [](sqlite3_vfs* self, int us) { return RealVfs(self)->xSleep(RealVfs(self), us); };
    vfs.xCurrentTime = [](sqlite3_vfs* self, double* out) { return RealVfs(self)->xCurrentTime(RealVfs(self), out); };
    vfs.xGetLastError = [](sqlite3_vfs* self, int n, char* out) {
      return RealVfs(self)->xGetLastError(RealVfs(self), n, out);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* self, sqlite3_int64* out) {
      return RealVfs(self)->xCurrentTimeInt64(RealVfs(self), out);
    };
    // The 0 keeps this from becoming the default VFS, so it is used only where named. If
    // registration fails, the null name makes sqlite3_open_v2 take the default layer, and the
    // counters do not move.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) vfs.zName = nullptr;
  });
  return vfs.zName;
}

}  // namespace

// The length is passed, so `sql` needs no terminating zero. Only its first statement is compiled.
// A throw here leaks nothing, since a failed prepare leaves `stmt_` null.
Database::Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    Fail(db_, "prepare");
  }
}

Database::Statement::~Statement() { sqlite3_finalize(stmt_); }

// An index out of range throws, and so does binding a statement that has been stepped and not yet
// reset.
Database::Statement& Database::Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

Database::Statement& Database::Statement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go right
// after. A view whose data pointer is null binds NULL, not an empty text.
Database::Statement& Database::Statement::Bind(int index, std::string_view value) {
  if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK) {
    Fail(db_, "bind");
  }
  return *this;
}

Database::Statement& Database::Statement::BindUncopied(int index, std::string_view value) {
  if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
    Fail(db_, "bind");
  }
  return *this;
}

Database::Statement& Database::Statement::BindUncopiedBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

Database::Statement& Database::Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

// Anything but a row or the end throws, including a lock still held when the busy timeout runs
// out.
bool Database::Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void Database::Statement::Run() {
  while (Step()) {
  }
}

// sqlite3_reset returns the error of the last step again; Step has already thrown it, so the
// result is ignored here.
void Database::Statement::Reset() { sqlite3_reset(stmt_); }

void Database::Statement::ClearBindings() { sqlite3_clear_bindings(stmt_); }

int64_t Database::Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Database::Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

// The text is fetched before its size, because that call may convert the value and
// sqlite3_column_bytes must measure the converted form. NULL and an empty text both come back
// empty; IsNull tells them apart.
std::string Database::Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

// Ask for the type before Text or Bytes reads the column: SQLite leaves it undefined after a
// conversion.
bool Database::Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool Database::Statement::IsBlob(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_BLOB;
}

// SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an empty
// string.
std::string Database::Statement::Bytes(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Database::Database(const std::string& path) {
  if (path != ":memory:") {
    // Made private from the first byte; SQLite gives its journal files the file's mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The mode given to open applies only to a file it creates; fchmod also narrows one that
    // already existed. O_NOFOLLOW makes a symbolic link as the last path component fail here.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
      // Taken before close, which may overwrite errno.
      std::string message = std::strerror(errno);
      if (fd >= 0) ::close(fd);
      throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    ::close(fd);
  }
  // The null name selects the default layer, which leaves an in-memory database out of the
  // counters.
  const char* vfs = path == ":memory:" ? nullptr : CountingVfs();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message and must be closed. The
    // destructor will not do it, because it does not run when the constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // A locked database is retried for up to 2000 ms before the call fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // In place of SQLite's automatic checkpoints, the same with a way to defer them.
  sqlite3_wal_hook(db_, &Database::OnCommit, this);
}

// Members outlive the destructor body, so the kept statements are cleared by hand: sqlite3_close
// refuses while any statement is unfinalized. Statements from Prepare must be gone by then too.
Database::~Database() {
  reused_.clear();
  sqlite3_close(db_);
}

// The map compares addresses, not text. If preparing throws, the entry stays null and the next
// call tries again. Two handles alive at once for the same `sql` would share one statement, so the
// first to go would reset the other's run.
Database::Reused Database::Reuse(const char* sql) {
  auto& statement = reused_[sql];
  if (!statement) statement = std::make_unique<Statement>(db_, sql);
  return Reused(*statement);
}

void Database::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied first, because the message belongs to SQLite and is freed before the throw.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sql: " + message);
  }
}

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT in between leaves the number as
// it was.
int Database::Changes() const { return sqlite3_changes(db_); }

// SQLite calls this after each commit in write-ahead mode, with the write lock already released,
// so a checkpoint may run here. A commit that leaves 999 pages only records the count; one that
// leaves 1,000 also checkpoints, unless deferred.
int Database::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
  auto* database = static_cast<Database*>(self);
  database->logPages_ = pages;
  if (!database->checkpointsDeferred_ && pages >= kAutoCheckpointPages) {
    int logged = 0;
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &logged, nullptr);
  }
  // Another code would make the committing statement report an error although its commit stands.
  return SQLITE_OK;
}

// The null name covers all attached databases. On success the count drops to 0 until the next
// commit's hook stores the log's size again; on failure it is kept, so an owner watching
// LogPages() still sees the work.
void Database::Checkpoint() {
  int logged = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, nullptr) == SQLITE_OK) {
    logPages_ = 0;
  }
}

uint64_t Database::SyncCount() { return syncs.load(std::memory_order_relaxed); }
uint64_t Database::WrittenBytes() { return writtenBytes.load(std::memory_order_relaxed); }

}  // namespace devserver
