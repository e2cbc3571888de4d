#pragma once
// A thin RAII wrapper over one SQLite connection. Values only ever reach SQL as bound parameters.
// Errors throw std::runtime_error. Not thread-safe: the owner serialises access.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class Database {
 public:
  class Statement {
   public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    // Without a copy: `value` must stay alive and unchanged until the statement is reset (large
    // texts, which a copy would cost an allocation and a pass each).
    Statement& BindUncopied(int index, std::string_view value);
    // The same for bytes, bound as a blob.
    Statement& BindUncopiedBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // Runs to the next row: true while a row is ready.
    bool Step();
    // Runs to the end (for statements without rows).
    void Run();
    // Makes the statement ready to run again; bindings are kept until bound anew.
    void Reset();
    // Drops every binding (to NULL).
    void ClearBindings();

    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    bool IsBlob(int column) const;
    // A blob's bytes (or a text's, as they are).
    std::string Bytes(int column) const;

   private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
  };

  // Opens (creating, mode 0600) the database file, or an in-memory database for ":memory:".
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs fixed SQL (schema, transactions); never text from a request.
  void Exec(const char* sql);
  Statement Prepare(std::string_view sql) { return Statement(db_, sql); }

  // A statement prepared once for the connection's life, for fixed SQL run on every call; `sql`
  // must be a string literal, its address is the key. Reset, with its bindings dropped, when the
  // returned handle goes, so it never holds a transaction open between uses.
  class Reused {
   public:
    explicit Reused(Statement& statement) : statement_(statement) {}
    ~Reused() {
      statement_.Reset();
      statement_.ClearBindings();
    }
    Reused(const Reused&) = delete;
    Reused& operator=(const Reused&) = delete;
    Statement* operator->() { return &statement_; }
    Statement& operator*() { return statement_; }

   private:
    Statement& statement_;
  };
  Reused Reuse(const char* sql);
  int64_t LastInsertId() const;
  int Changes() const;

  // Write-ahead log checkpoints. As SQLite's own default, a commit that leaves the log at 1,000
  // pages or more runs a passive checkpoint before it returns. While deferred, commits only keep
  // count of the log's pages (LogPages()), and the owner runs Checkpoint() when it suits it.
  void DeferCheckpoints(bool deferred) { checkpointsDeferred_ = deferred; }
  int LogPages() const { return logPages_; }
  // A passive checkpoint: copies what the log holds into the data file, as far as the readers
  // allow, without waiting for them.
  void Checkpoint();

  // Syncs to disk of every database file (and write-ahead log) this program opened, so far.
  static uint64_t SyncCount();
  // Bytes written to those files, so far.
  static uint64_t WrittenBytes();

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db_ = nullptr;
  bool checkpointsDeferred_ = false;
  int logPages_ = 0;
  std::unordered_map<const char*, std::unique_ptr<Statement>> reused_;  // finalized before db_ closes
};

}  // namespace devserver
