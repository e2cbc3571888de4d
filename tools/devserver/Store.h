#pragma once
// The devserver's state in SQLite: accounts and their sessions, the saved categories, nicknames,
// the weekly rankings and the mailbox. Every operation is atomic and thread-safe (one connection
// for writes, one lock; saves are committed by a thread of the store's own). Failures of the
// database throw std::runtime_error.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tools/devserver/Database.h"
#include "tools/devserver/Mail.h"

namespace devserver {

class Store {
 public:
  struct Account {
    int32_t uid = 0;
    bool isNew = false;
    bool banned = false;
    bool hasNickname = false;
    bool hasRegion = false;
    int32_t joinedDay = 0;
  };
  struct Session {
    int32_t uid = 0;
    bool current = false;  // false once the account signed in again elsewhere
  };
  struct RankRow {
    int32_t uid = 0;
    int32_t rank = 0;
    std::string nickname;  // empty when the player has none
    double score = 0;
    std::string dataJson = "null";
  };
  struct Ranking {
    std::vector<RankRow> top;
    std::optional<RankRow> mine;
    int32_t total = 0;
  };
  enum class NicknameResult { Saved, Taken };

  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The account of (platform, hash of the sign-in id), made on first sign-in with `joinedDay`. A
  // sign-in id is an account's whole credential, so only its hash is kept, as of tokens.
  Account SignIn(const std::string& platform, const std::string& authHash, int32_t joinedDay);
  // Stores a session under the hash of its token, live until `expiresAt`; earlier sessions of the
  // account stop being current (expired ones are forgotten).
  void AddSession(int32_t uid, const std::string& tokenHash, int64_t expiresAt, int64_t now);
  // The session of the token, none when unknown or expired at `now`.
  std::optional<Session> FindSession(const std::string& tokenHash, int64_t now);
  // Sets the ban flag; banning also ends the account's sessions. False for an unknown uid.
  bool SetBanned(int32_t uid, bool banned);

  std::optional<std::string> Nickname(int32_t uid);
  // `key` is the folded form that must be unique among accounts.
  NicknameResult SetNickname(int32_t uid, const std::string& nickname, const std::string& key);
  void SetRegion(int32_t uid, const std::string& region);

  // Stores every (category, json) pair atomically, replacing what was there, and returns once the
  // save is on disk. The store's commit thread writes every save waiting in one transaction (each
  // in a savepoint of its own, so a failing save fails alone), so concurrent saves share one sync
  // to disk, and starts the next as soon as one is on disk; the log's checkpoints wait until the
  // saves of a commit are answered. The texts are not copied: they stay alive until it returns.
  // Longer texts are stored deflated (StoredText), and read back as they were given.
  void SaveCategories(int32_t uid, const std::vector<std::pair<std::string, std::string_view>>& items);
  std::optional<std::string> Category(int32_t uid, const std::string& name);
  std::map<std::string, std::string> Categories(int32_t uid);

  // Keeps the best score of (key, week, uid); `dataJson` goes with the best score.
  void SubmitScore(const std::string& key, int32_t week, int32_t uid, double score, const std::string& dataJson);
  Ranking Rankings(const std::string& key, int32_t week, int32_t uid, int limit);

  int64_t AddMail(const Mail& mail);
  std::vector<Mail> Mails(int32_t uid, int64_t now);
  int32_t MailCount(int32_t uid, int64_t now);
  // Removes an unexpired mail of `uid`; false when there is none with that id.
  bool ClaimMail(int32_t uid, int64_t postId, int64_t now);

  // Forgets everything.
  void Reset();

 private:
  void CreateSchema();
  std::optional<RankRow> ReadRank(Database::Statement& s);

  static std::string StoredJson(Database::Statement& s, int column);

  struct PendingItem;
  struct PendingSave;
  void CommitLoop();
  void CommitSaves(const std::vector<PendingSave*>& batch);

  // The text each (uid, category) row was last committed with, so that a save's unchanged
  // categories are neither packed nor written. Filled and emptied by the commit thread under
  // mutex_, so it never runs ahead of the file; dropped whole when it grows past its bound.
  struct StoredRow {
    std::string text;
    uint64_t generation = 0;  // changes on every write of the row
  };
  using RowKey = std::pair<int32_t, std::string>;
  std::mutex storedMutex_;  // taken inside mutex_ where both are held
  std::map<RowKey, StoredRow> stored_;
  size_t storedBytes_ = 0;
  uint64_t nextGeneration_ = 1;

  std::mutex mutex_;
  Database db_;
  std::mutex readerMutex_;
  std::unique_ptr<Database> sessionReader_;  // a second connection to the file, for FindSession

  // The saves waiting for the next commit.
  std::mutex saveMutex_;
  std::condition_variable saveQueued_;
  std::vector<PendingSave*> pendingSaves_;
  bool stopping_ = false;
  std::thread committer_;
};

}  // namespace devserver
