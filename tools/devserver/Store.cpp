/*
 * Keeps accounts, sessions, saved categories, rankings and mails in SQLite. Calls on the main
 * connection hold mutex_. Category saves go another way: SaveCategories queues a save and sleeps,
 * and one commit thread writes everything queued in a single transaction, then wakes the savers.
 * stored_ remembers committed texts, so that an unchanged row is neither packed nor written again.
 * Where both are needed, mutex_ is taken before storedMutex_, and saveMutex_ is not held while the
 * database is written.
 */
#include "tools/devserver/Store.h"

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "tools/devserver/StoredText.h"

namespace devserver {
namespace {

// Runs at every open: tables that exist are kept, and the accounts sequence is seeded only when it
// has no row yet, so the first account gets uid 10001.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  uid INTEGER PRIMARY KEY AUTOINCREMENT,
  platform TEXT NOT NULL,
  auth_hash TEXT NOT NULL,
  banned INTEGER NOT NULL DEFAULT 0,
  nickname TEXT,
  nickname_key TEXT UNIQUE,
  region TEXT,
  joined_day INTEGER NOT NULL,
  UNIQUE(platform, auth_hash));
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  current INTEGER NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS categories(
  uid INTEGER NOT NULL,
  name TEXT NOT NULL,
  json TEXT NOT NULL,
  PRIMARY KEY(uid, name));
CREATE TABLE IF NOT EXISTS rankings(
  rank_key TEXT NOT NULL,
  week INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  score REAL NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(rank_key, week, uid));
CREATE TABLE IF NOT EXISTS mails(
  post_id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  sender_uid INTEGER NOT NULL,
  sender_nickname TEXT NOT NULL,
  reward_type TEXT NOT NULL,
  reward_id INTEGER NOT NULL,
  title TEXT NOT NULL,
  description TEXT NOT NULL,
  reward_count INTEGER NOT NULL,
  expire_time INTEGER NOT NULL,
  tab INTEGER NOT NULL);
INSERT INTO sqlite_sequence(name, seq)
  SELECT 'accounts', 10000 WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'accounts');
PRAGMA user_version = 2;
)sql";

// Files of an older layout (sign-in ids in the clear, sessions without expiry) are started over.
constexpr const char* kDropOldLayout = R"sql(
DROP TABLE IF EXISTS sessions; DROP TABLE IF EXISTS categories; DROP TABLE IF EXISTS rankings;
DROP TABLE IF EXISTS mails; DROP TABLE IF EXISTS accounts;
)sql";

// The log's pages past which the commit thread runs a checkpoint, once the saves are answered.
constexpr int kCheckpointPages = 1000;
// The bound of the last committed texts kept in memory.
constexpr size_t kStoredTextBytes = 32u << 20;

// Rolls back unless committed.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so a transaction that reads first and writes
  // later cannot fail in between for want of it.
  explicit Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) {
      // The destructor may run while another exception unwinds; letting a second one out would end
      // the process.
      try {
        db_.Exec("ROLLBACK");
      } catch (...) {
      }
    }
  }
  void Commit() {
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeded: if it throws, the destructor still rolls back.
    done_ = true;
  }

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace

Store::Store(const std::string& path) : db_(path) {
  db_.Exec("PRAGMA journal_mode = WAL");
  // Every commit is on disk before it returns (a save is answered only then).
  db_.Exec("PRAGMA synchronous = FULL");
  db_.Exec("PRAGMA foreign_keys = ON");
  CreateSchema();
  // Sign-ins are looked up on every call; in a file they have a connection of their own, which
  // WAL lets read while a commit is being written and synced. An in-memory store is one
  // connection's own, so it reads through that one.
  if (path != ":memory:") sessionReader_ = std::make_unique<Database>(path);
  // Started last, as the thread works on db_ and its tables as soon as a save is queued.
  committer_ = std::thread([this] { CommitLoop(); });
}

Store::~Store() {
  {
    // Setting the flag under the lock keeps the commit thread from missing it between its test and
    // its sleep. Saves already queued are still committed before join() returns.
    std::lock_guard lock(saveMutex_);
    stopping_ = true;
  }
  saveQueued_.notify_one();
  committer_.join();
}

void Store::CreateSchema() {
  bool oldLayout = false;
  {
    // The statements live in a scope of their own: a SELECT still open on this connection would
    // make the DROP TABLE below fail as locked.
    auto version = db_.Prepare("PRAGMA user_version");
    auto tables = db_.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'accounts'");
    version.Step();
    tables.Step();
    // A new file also reads version 0, so the accounts table is what tells an old file from an
    // empty one.
    oldLayout = version.Int(0) < 2 && tables.Int(0) > 0;
  }
  if (oldLayout) {
    base::Log::Warning("devserver: the data file has an older layout; its state is started over");
    // The script drops accounts last, so a run cut short leaves the table that the check looks for
    // and the next open drops the rest. Dropping it also removes its sqlite_sequence row, which
    // the schema then seeds again.
    db_.Exec(kDropOldLayout);
  }
  db_.Exec(kSchema);
}

// Finds the account of this platform and hash, or creates it. Lookup and insert share one lock and
// one transaction, so two first sign-ins at once cannot both insert. A known account keeps its
// stored day; joinedDay counts only for a new one.
Store::Account Store::SignIn(const std::string& platform, const std::string& authHash, int32_t joinedDay) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  Account account;
  {
    // An empty nickname counts as none, while any region that is not NULL counts as set.
    auto s = db_.Prepare(
        "SELECT uid, banned, nickname IS NOT NULL AND nickname <> '', region IS NOT NULL, joined_day "
        "FROM accounts WHERE platform = ?1 AND auth_hash = ?2");
    s.Bind(1, platform).Bind(2, authHash);
    if (s.Step()) {
      account.uid = static_cast<int32_t>(s.Int(0));
      account.banned = s.Int(1) != 0;
      account.hasNickname = s.Int(2) != 0;
      account.hasRegion = s.Int(3) != 0;
      account.joinedDay = static_cast<int32_t>(s.Int(4));
      tx.Commit();
      return account;
    }
  }
  db_.Prepare("INSERT INTO accounts(platform, auth_hash, joined_day) VALUES(?1, ?2, ?3)")
      .Bind(1, platform)
      .Bind(2, authHash)
      .Bind(3, int64_t{joinedDay})
      .Run();
  // Read while mutex_ is still held, before another insert on this connection can replace the id.
  account.uid = static_cast<int32_t>(db_.LastInsertId());
  account.isNew = true;
  account.joinedDay = joinedDay;
  tx.Commit();
  return account;
}

// Makes the new session the account's current one. Earlier sessions are demoted, not deleted, so
// until they expire FindSession can tell a replaced sign-in from an unknown token.
void Store::AddSession(int32_t uid, const std::string& tokenHash, int64_t expiresAt, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // Clears expired sessions of all accounts. A session with expires_at 100 is gone at now 100, the
  // same edge as in FindSession.
  db_.Prepare("DELETE FROM sessions WHERE expires_at <= ?1").Bind(1, now).Run();
  db_.Prepare("UPDATE sessions SET current = 0 WHERE uid = ?1").Bind(1, int64_t{uid}).Run();
  db_.Prepare("INSERT INTO sessions(token_hash, uid, current, expires_at) VALUES(?1, ?2, 1, ?3)")
      .Bind(1, tokenHash)
      .Bind(2, int64_t{uid})
      .Bind(3, expiresAt)
      .Run();
  tx.Commit();
}

std::optional<Store::Session> Store::FindSession(const std::string& tokenHash, int64_t now) {
  // The lock has to match the connection picked on the next line. It is declared before the reused
  // statement and so released after it, when no other thread can still meet the statement in use.
  std::unique_lock lock(sessionReader_ ? readerMutex_ : mutex_);
  Database& db = sessionReader_ ? *sessionReader_ : db_;
  auto s = db.Reuse("SELECT uid, current FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
  s->Bind(1, tokenHash).Bind(2, now);
  if (!s->Step()) return std::nullopt;
  return Session{static_cast<int32_t>(s->Int(0)), s->Int(1) != 0};
}

// Returns false when there is no such account. A ban also ends the account's sessions; lifting it
// does not bring them back.
bool Store::SetBanned(int32_t uid, bool banned) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  db_.Prepare("UPDATE accounts SET banned = ?1 WHERE uid = ?2")
      .Bind(1, int64_t{banned ? 1 : 0})
      .Bind(2, int64_t{uid})
      .Run();
  // Read before the DELETE, which would replace the count. SQLite counts a matched row even if its
  // value stays the same, so banning twice still reports the account as found.
  bool found = db_.Changes() > 0;
  if (found && banned) db_.Prepare("DELETE FROM sessions WHERE uid = ?1").Bind(1, int64_t{uid}).Run();
  tx.Commit();
  return found;
}

std::optional<std::string> Store::Nickname(int32_t uid) {
  std::lock_guard lock(mutex_);
  auto s = db_.Prepare("SELECT nickname FROM accounts WHERE uid = ?1");
  s.Bind(1, int64_t{uid});
  // An unknown account and one without a nickname give the same answer.
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return s.Text(0);
}

Store::NicknameResult Store::SetNickname(int32_t uid, const std::string& nickname, const std::string& key) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // Names clash by key, not by spelling. The account's own row is left out, so it can save a new
  // spelling under the key it already holds.
  auto s = db_.Prepare("SELECT 1 FROM accounts WHERE nickname_key = ?1 AND uid <> ?2");
  s.Bind(1, key).Bind(2, int64_t{uid});
  // Leaving without Commit rolls back, and nothing has been written yet.
  if (s.Step()) return NicknameResult::Taken;
  db_.Prepare("UPDATE accounts SET nickname = ?1, nickname_key = ?2 WHERE uid = ?3")
      .Bind(1, nickname)
      .Bind(2, key)
      .Bind(3, int64_t{uid})
      .Run();
  tx.Commit();
  return NicknameResult::Saved;
}

void Store::SetRegion(int32_t uid, const std::string& region) {
  std::lock_guard lock(mutex_);
  // A single statement is its own transaction in SQLite, so none is opened here.
  db_.Prepare("UPDATE accounts SET region = ?1 WHERE uid = ?2").Bind(1, region).Bind(2, int64_t{uid}).Run();
}

// A category as it goes into its row: the saver's text, or the blob it packs into.
struct Store::PendingItem {
  // Points, like text, into the arguments of SaveCategories, which does not return before the save
  // is answered.
  const std::string* name = nullptr;
  std::string_view text;
  std::string blob;  // empty: stored as text
  // The row's generation when the saver found its text unchanged (0: changed or unknown).
  uint64_t unchangedSince = 0;
};

struct Store::PendingSave {
  // The save lives on its saver's stack, and the queue and the batch hold bare pointers to it. The
  // commit thread must not touch it once it is marked done and saveMutex_ is released.
  int32_t uid = 0;
  std::vector<PendingItem> items;
  bool done = false;  // under saveMutex_
  std::condition_variable answered;
  std::exception_ptr error;
};

// Returns once the save is committed, or rethrows on the saver's thread what the commit thread
// caught for it. A failure concerns the save as a whole: none of its items is stored.
void Store::SaveCategories(int32_t uid, const std::vector<std::pair<std::string, std::string_view>>& items) {
  PendingSave save;
  save.uid = uid;
  // Compared and packed here, on the saver's own thread, so that the commit thread only writes.
  save.items.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    PendingItem& item = save.items[i];
    item.name = &items[i].first;
    item.text = items[i].second;
    {
      // Locked for each comparison alone, so that packing, the slow part, runs without it.
      std::lock_guard lock(storedMutex_);
      auto row = stored_.find(RowKey(uid, items[i].first));
      if (row != stored_.end() && row->second.text == item.text) item.unchangedSince = row->second.generation;
    }
    // An empty result means the text is stored as it is. An unchanged item skips the packing;
    // CommitSaves makes up for it if the row turns out to have moved on.
    if (item.unchangedSince == 0) item.blob = StoredText::Pack(item.text);
  }
  std::unique_lock lock(saveMutex_);
  pendingSaves_.push_back(&save);
  saveQueued_.notify_one();
  // The test of done matters: returning on a spurious wake-up would destroy the save while the
  // commit thread still has its pointer.
  save.answered.wait(lock, [&] { return save.done; });
  if (save.error) std::rethrow_exception(save.error);
}

// Groups saves into commits. If B and C arrive while A is being written, both go into the next
// commit: two syncs instead of three.
void Store::CommitLoop() {
  std::vector<PendingSave*> batch;
  std::unique_lock lock(saveMutex_);
  for (;;) {
    saveQueued_.wait(lock, [this] { return stopping_ || !pendingSaves_.empty(); });
    if (pendingSaves_.empty()) return;  // stopping, nothing left
    // Whatever came while the last commit was written goes in this one: no waiting for more,
    // which would hold back the savers already here for longer than a commit takes.
    batch.swap(pendingSaves_);
    // Released during the write so that new savers can queue up meanwhile.
    lock.unlock();
    CommitSaves(batch);
    lock.lock();
    // Under the lock, so that a save cannot see itself answered and go before it is told.
    for (PendingSave* p : batch) {
      p->done = true;
      p->answered.notify_one();
    }
    // The next swap hands this vector to pendingSaves_; pointers left in it would be queued again
    // after their saves are gone.
    batch.clear();
    lock.unlock();
    {
      // The checkpoint needs mutex_, so other calls on the main connection wait for it, but the
      // savers just answered do not.
      std::lock_guard dbLock(mutex_);
      if (db_.LogPages() >= kCheckpointPages) db_.Checkpoint();
    }
    lock.lock();
  }
}

// Writes the batch in one transaction with a savepoint for each save, so a save that fails is
// undone alone and the others still commit. Failures are left in each save's error for its own
// thread to rethrow. mutex_ is held until stored_ is brought up to date, so Reset cannot come
// between the commit and that update.
void Store::CommitSaves(const std::vector<PendingSave*>& batch) {
  std::lock_guard lock(mutex_);
  // The rows each save wrote, for the memory of committed texts once the commit is on disk.
  std::vector<std::vector<const PendingItem*>> written(batch.size());
  // Rows written earlier in this commit: a later save's comparison with the memory is stale there.
  std::set<RowKey> rewritten;
  try {
    db_.DeferCheckpoints(true);
    // Declared before tx and so destroyed after it: checkpoints stay deferred until the
    // transaction has ended.
    struct Undefer {
      Database& db;
      ~Undefer() { db.DeferCheckpoints(false); }
    } undefer{db_};
    Transaction tx(db_);
    // A row is rewritten only when its text changed.
    auto insert = db_.Reuse(
        "INSERT INTO categories(uid, name, json) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(uid, name) DO UPDATE SET json = excluded.json WHERE json IS NOT excluded.json");
    auto savepoint = db_.Reuse("SAVEPOINT save");
    auto release = db_.Reuse("RELEASE save");
    for (size_t b = 0; b < batch.size(); ++b) {
      PendingSave* p = batch[b];
      savepoint->Run();
      savepoint->Reset();
      try {
        for (PendingItem& item : p->items) {
          if (item.unchangedSince != 0) {
            std::lock_guard storedLock(storedMutex_);
            // Generation 7 when compared and still 7 here means the row already holds this text.
            // Writes of this batch do not show in stored_ yet, hence the second test: if the row
            // holds X, an earlier save writes Y and this one found X unchanged, skipping it would
            // leave Y.
            auto row = stored_.find(RowKey(p->uid, *item.name));
            if (row != stored_.end() && row->second.generation == item.unchangedSince &&
                !rewritten.contains(row->first)) {
              continue;
            }
            // Written by another save since it was compared: this save's text goes in after all.
            item.unchangedSince = 0;
          }
          if (item.blob.empty()) item.blob = StoredText::Pack(item.text);
          // SQLite refuses to bind values to a statement that has run and was not reset.
          insert->Reset();
          insert->Bind(1, int64_t{p->uid}).Bind(2, *item.name);
          if (item.blob.empty()) {
            // The bytes bound here and below belong to the item or its saver, who stays blocked
            // until the batch is answered, so they outlast the Run.
            insert->BindUncopied(3, item.text);
          } else {
            insert->BindUncopiedBlob(3, item.blob);
          }
          insert->Run();
          // Noted only after the write went through.
          written[b].push_back(&item);
          rewritten.emplace(p->uid, *item.name);
        }
        release->Run();
        release->Reset();
      } catch (...) {
        p->error = std::current_exception();
        // These rows are about to be undone and must not reach stored_. Their keys stay in
        // rewritten, which costs at most a needless write that the upsert's WHERE turns into
        // nothing.
        written[b].clear();
        insert->Reset();
        release->Reset();
        db_.Exec("ROLLBACK TO save");
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
        db_.Exec("RELEASE save");
      }
    }
    tx.Commit();
  } catch (...) {
    // The commit itself failed: none of the batch is stored, and what the file holds is not
    // known for sure, so none of its accounts' rows is taken as known.
    for (PendingSave* p : batch) {
      // A save that failed by itself keeps its own, more exact error.
      if (!p->error) p->error = std::current_exception();
    }
    std::lock_guard storedLock(storedMutex_);
    for (PendingSave* p : batch) {
      for (const PendingItem& item : p->items) {
        auto row = stored_.find(RowKey(p->uid, *item.name));
        if (row != stored_.end()) {
          storedBytes_ -= row->second.text.size();
          stored_.erase(row);
        }
      }
    }
    return;
  }
  // Reached only after a successful commit, so stored_ does not get ahead of the file.
  std::lock_guard storedLock(storedMutex_);
  for (size_t b = 0; b < batch.size(); ++b) {
    for (const PendingItem* item : written[b]) {
      StoredRow& row = stored_[RowKey(batch[b]->uid, *item->name)];
      // A new row starts with an empty text. Going from 300 to 500 bytes adds 500 and takes off
      // 300, so the total grows by 200.
      storedBytes_ += item->text.size();
      storedBytes_ -= row.text.size();
      row.text.assign(item->text);
      // The counter is not set back when stored_ is cleared, so a row learned anew cannot match a
      // generation that a saver noted earlier.
      row.generation = nextGeneration_++;
    }
  }
  if (storedBytes_ > kStoredTextBytes) {
    // Dropping everything loses only the shortcut: the next save of a row is packed and compared
    // by the upsert instead.
    stored_.clear();
    storedBytes_ = 0;
  }
}

// Rows come in the two forms that CommitSaves writes, and the column's type tells them apart.
std::string Store::StoredJson(Database::Statement& s, int column) {
  return s.IsBlob(column) ? StoredText::Unpack(s.Bytes(column)) : s.Text(column);
}

std::optional<std::string> Store::Category(int32_t uid, const std::string& name) {
  std::lock_guard lock(mutex_);
  auto s = db_.Prepare("SELECT json FROM categories WHERE uid = ?1 AND name = ?2");
  s.Bind(1, int64_t{uid}).Bind(2, name);
  if (!s.Step()) return std::nullopt;
  return StoredJson(s, 0);
}

std::map<std::string, std::string> Store::Categories(int32_t uid) {
  // CommitSaves holds mutex_ through its whole transaction, so a half-written batch is not seen
  // here.
  std::lock_guard lock(mutex_);
  auto s = db_.Prepare("SELECT name, json FROM categories WHERE uid = ?1");
  s.Bind(1, int64_t{uid});
  std::map<std::string, std::string> out;
  while (s.Step()) out[s.Text(0)] = StoredJson(s, 1);
  return out;
}

// Keeps the best score of a week. With 500 stored, 400 or another 500 changes nothing, while 600
// replaces the score and its data together.
void Store::SubmitScore(const std::string& key, int32_t week, int32_t uid, double score, const std::string& dataJson) {
  std::lock_guard lock(mutex_);
  db_.Prepare(
         "INSERT INTO rankings(rank_key, week, uid, score, data) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(rank_key, week, uid) DO UPDATE SET score = excluded.score, data = excluded.data "
         "WHERE excluded.score > rankings.score")
      .Bind(1, key)
      .Bind(2, int64_t{week})
      .Bind(3, int64_t{uid})
      .Bind(4, score)
      .Bind(5, dataJson)
      .Run();
}

// Both queries in Rankings must select uid, score, data, nickname and rank in this order. Gives
// nullopt when no row is left.
std::optional<Store::RankRow> Store::ReadRank(Database::Statement& s) {
  if (!s.Step()) return std::nullopt;
  RankRow row;
  row.uid = static_cast<int32_t>(s.Int(0));
  row.score = s.Real(1);
  row.dataJson = s.Text(2);
  row.nickname = s.Text(3);
  row.rank = static_cast<int32_t>(s.Int(4));
  return row;
}

// One lock spans the three queries, so the top list, the caller's row and the total describe the
// same state. Both ways of ranking break ties by the lower uid and must stay in step: with 900 for
// uid 5, 900 for uid 3 and 700 for uid 9, the ranks are uid 3, uid 5, uid 9.
Store::Ranking Store::Rankings(const std::string& key, int32_t week, int32_t uid, int limit) {
  std::lock_guard lock(mutex_);
  Ranking out;
  {
    // The LEFT JOIN keeps a score whose account has no row, with an empty nickname.
    auto s = db_.Prepare(
        "SELECT r.uid, r.score, r.data, COALESCE(a.nickname, ''), "
        "  ROW_NUMBER() OVER (ORDER BY r.score DESC, r.uid ASC) "
        "FROM rankings r LEFT JOIN accounts a ON a.uid = r.uid "
        "WHERE r.rank_key = ?1 AND r.week = ?2 ORDER BY r.score DESC, r.uid ASC LIMIT ?3");
    s.Bind(1, key).Bind(2, int64_t{week}).Bind(3, int64_t{limit});
    while (auto row = ReadRank(s)) out.top.push_back(std::move(*row));
  }
  {
    // Ranks by counting the rows ahead, so the caller is found beyond the limit too. For uid 5
    // above, one row is ahead, which gives rank 2. Without a score that week, mine stays empty.
    auto s = db_.Prepare(
        "SELECT r.uid, r.score, r.data, COALESCE(a.nickname, ''), "
        "  (SELECT COUNT(*) + 1 FROM rankings o WHERE o.rank_key = r.rank_key AND o.week = r.week AND "
        "     (o.score > r.score OR (o.score = r.score AND o.uid < r.uid))) "
        "FROM rankings r LEFT JOIN accounts a ON a.uid = r.uid "
        "WHERE r.rank_key = ?1 AND r.week = ?2 AND r.uid = ?3");
    s.Bind(1, key).Bind(2, int64_t{week}).Bind(3, int64_t{uid});
    out.mine = ReadRank(s);
  }
  {
    auto s = db_.Prepare("SELECT COUNT(*) FROM rankings WHERE rank_key = ?1 AND week = ?2");
    s.Bind(1, key).Bind(2, int64_t{week});
    s.Step();
    out.total = static_cast<int32_t>(s.Int(0));
  }
  return out;
}

// Ignores mail.postId and returns the id the database gives. expireTime is stored as it comes; a
// mail stored with 0 would not be listed, as the readers ask for expire_time > now.
int64_t Store::AddMail(const Mail& mail) {
  std::lock_guard lock(mutex_);
  db_.Prepare(
         "INSERT INTO mails(uid, sender_uid, sender_nickname, reward_type, reward_id, title, description, "
         "reward_count, expire_time, tab) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
      .Bind(1, int64_t{mail.uid})
      .Bind(2, int64_t{mail.senderUid})
      .Bind(3, mail.senderNickname)
      .Bind(4, mail.rewardType)
      .Bind(5, int64_t{mail.rewardId})
      .Bind(6, mail.title)
      .Bind(7, mail.desc)
      .Bind(8, int64_t{mail.rewardCount})
      .Bind(9, mail.expireTime)
      .Bind(10, int64_t{mail.tab})
      .Run();
  return db_.LastInsertId();
}

std::vector<Mail> Store::Mails(int32_t uid, int64_t now) {
  std::lock_guard lock(mutex_);
  // Expired mails are filtered out here, not deleted. Ordering by post_id lists the oldest first.
  auto s = db_.Prepare(
      "SELECT post_id, uid, sender_uid, sender_nickname, reward_type, reward_id, title, description, "
      "reward_count, expire_time, tab FROM mails WHERE uid = ?1 AND expire_time > ?2 ORDER BY post_id");
  s.Bind(1, int64_t{uid}).Bind(2, now);
  std::vector<Mail> out;
  while (s.Step()) {
    Mail m;
    m.postId = s.Int(0);
    m.uid = static_cast<int32_t>(s.Int(1));
    m.senderUid = static_cast<int32_t>(s.Int(2));
    m.senderNickname = s.Text(3);
    m.rewardType = s.Text(4);
    m.rewardId = static_cast<int32_t>(s.Int(5));
    m.title = s.Text(6);
    m.desc = s.Text(7);
    m.rewardCount = static_cast<int32_t>(s.Int(8));
    m.expireTime = s.Int(9);
    m.tab = static_cast<int32_t>(s.Int(10));
    out.push_back(std::move(m));
  }
  return out;
}

int32_t Store::MailCount(int32_t uid, int64_t now) {
  std::lock_guard lock(mutex_);
  // The filter must stay the same as in Mails, or the count would differ from the list.
  auto s = db_.Prepare("SELECT COUNT(*) FROM mails WHERE uid = ?1 AND expire_time > ?2");
  s.Bind(1, int64_t{uid}).Bind(2, now);
  s.Step();
  return static_cast<int32_t>(s.Int(0));
}

// Deleting the row is the claim: of two claims for one mail, only the first finds it and returns
// true. Another account's mail or an expired one gives false.
bool Store::ClaimMail(int32_t uid, int64_t postId, int64_t now) {
  std::lock_guard lock(mutex_);
  db_.Prepare("DELETE FROM mails WHERE post_id = ?1 AND uid = ?2 AND expire_time > ?3")
      .Bind(1, postId)
      .Bind(2, int64_t{uid})
      .Bind(3, now)
      .Run();
  return db_.Changes() > 0;
}

// Empties every table and sets the sequences back, so the next account is 10001 and the next mail
// 1.
void Store::Reset() {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  db_.Exec(
      "DELETE FROM sessions; DELETE FROM categories; DELETE FROM rankings; DELETE FROM mails; "
      "DELETE FROM accounts; UPDATE sqlite_sequence SET seq = 10000 WHERE name = 'accounts'; "
      "UPDATE sqlite_sequence SET seq = 0 WHERE name = 'mails';");
  tx.Commit();
  // Cleared only after the commit, as a failed reset leaves the rows in place. Texts kept past it
  // would make a later identical save skip a row that no longer exists.
  std::lock_guard storedLock(storedMutex_);
  stored_.clear();
  storedBytes_ = 0;
}

}  // namespace devserver
