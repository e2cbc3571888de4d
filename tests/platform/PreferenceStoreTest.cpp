/*
 * Exercises the preference store against real folders: typed values, survival across reopening and
 * a killed process, file modes, and the fallbacks for a folder or database that cannot be used.
 * Several tests write through one store, let its scope end and open a second on the same folder,
 * so that what the second reads has to come from disk. The fallback tests first prepare the bad
 * state on disk, then check that the store still answers and what it logged. The default-folder
 * tests only compare paths.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <cstdlib>
#include <optional>

#include "TempDir.h"
#include "base/Log.h"

using platform::PreferenceStore;

namespace {

// Returns the nine permission bits without the file type. If stat fails the result is 0, which
// matches none of the expected modes, so a missing file fails the check.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace

TEST(PreferenceStore, EachKeyKeepsOneKindAndOtherKindsReadAsDefault) {
  TempDir dir;
  PreferenceStore store(dir.Path());
  ASSERT_TRUE(store.IsPersistent());
  ASSERT_TRUE(store.SetInt("I", 7));
  ASSERT_TRUE(store.SetFloat("F", 0.1f));
  ASSERT_TRUE(store.SetString("S", "text"));

  // An empty optional means the getter must return the default it was given. For the key F, GetInt
  // gives -5, GetFloat gives 0.1 and GetString gives def: nothing is converted between kinds.
  struct Case {
    const char* key;
    std::optional<int32_t> i;
    std::optional<float> f;
    std::optional<std::string> s;
  };
  const Case cases[] = {
      {"I", 7, std::nullopt, std::nullopt},
      {"F", std::nullopt, 0.1f, std::nullopt},
      {"S", std::nullopt, std::nullopt, "text"},
      {"absent", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -5), c.i.value_or(-5));
    EXPECT_EQ(store.GetFloat(c.key, 2.5f), c.f.value_or(2.5f));
    EXPECT_EQ(store.GetString(c.key, "def"), c.s.value_or("def"));
  }

  // A write of another kind replaces the value and its kind: a text reset by the integer 0 reads
  // back as the text default.
  ASSERT_TRUE(store.SetString("OFFLINE", "63834567890.25"));
  ASSERT_TRUE(store.SetInt("OFFLINE", 0));
  EXPECT_EQ(store.GetString("OFFLINE", ""), "");
  // The default 9 differs from the stored 0, so reading 0 shows that the integer really was saved.
  EXPECT_EQ(store.GetInt("OFFLINE", 9), 0);
}

TEST(PreferenceStore, ValuesRoundTripExactlyAndKeysAreData) {
  TempDir dir;
  std::string big(1 << 20, 'x');
  // Puts a changing byte at each seventh position, for example 1 at position 252. The values run
  // from 0 to 250, so the text holds NUL bytes and sequences that are not valid UTF-8.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i % 251);
  const std::string unicode = "기사 騎士 ✓ \xF0\x9F\x97\xA1";
  // The explicit length keeps the NUL in the middle; without it the string would end after the
  // first letter.
  const std::string withNul("a\0b", 3);
  // Pasted into a statement, this key would close the SQL literal and drop the table. It has to
  // behave like any other key.
  const std::string sqlKey = "x'); DROP TABLE preferences; --";
  {
    PreferenceStore store(dir.Path());
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetFloat("float", 123456.789f);
    store.SetString("big", big);
    store.SetString("unicode", unicode);
    store.SetString("nul", withNul);
    store.SetString("", "empty key");
    store.SetString(sqlKey, "kept");
  }
  PreferenceStore store(dir.Path());  // reopened: everything came from the file
  EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
  // Compared with ==, so a float rounded on its way to or from the file would fail.
  EXPECT_EQ(store.GetFloat("float", 0), 123456.789f);
  EXPECT_EQ(store.GetString("big"), big);
  EXPECT_EQ(store.GetString("unicode"), unicode);
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString(""), "empty key");
  EXPECT_EQ(store.GetString(sqlKey), "kept");
  EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);  // the table is still there
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllLastAcrossReopen) {
  TempDir dir;
  {
    PreferenceStore store(dir.Path());
    store.SetInt("a", 1);
    store.SetString("b", "2");
    store.SetFloat("c", 3.0f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.DeleteKey("a"));
    // The result tells whether there was something to delete, so a second call for the same key
    // returns false.
    EXPECT_FALSE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 42), 42);
  }
  {
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "2");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("after", 5);  // still usable after DeleteAll
  }
  PreferenceStore store(dir.Path());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after", 0), 5);
}

TEST(PreferenceStore, FileIsPrivateEvenWithAPermissiveUmask) {
  TempDir dir;
  const std::string folder = dir / "nested/data";
  // With a umask of 0 the system takes no permission bits away, so the modes seen below are the
  // ones the store asked for itself. The mask belongs to the whole process and is put back at the
  // end.
  mode_t old = ::umask(0);
  {
    // The modes are read while this store is open, because SQLite normally removes the write-ahead
    // log when the last connection closes.
    PreferenceStore store(folder);
    store.SetInt("k", 1);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(dir / "nested"), 0700u);
    EXPECT_EQ(ModeOf(store.FilePath()), 0600u);
    // The write-ahead log holds the same data and must be just as private.
    EXPECT_EQ(ModeOf(store.FilePath() + "-wal"), 0600u);
  }
  ::umask(old);
}

TEST(PreferenceStore, WriteSurvivesKillRightAfterTheCall) {
  TempDir dir;
  // The child writes and then dies by SIGKILL, which cannot be caught, so no destructor, exit
  // handler or late flush runs. What the parent reads afterwards must have been handed to the
  // system before the Set calls returned.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PreferenceStore store(dir.Path());
    store.SetInt("level", 31);
    store.SetFloat("volume", 0.75f);
    store.SetString("guest", "abc-123");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // If the child had ended in some other way, its normal cleanup might have saved the values and
  // the reads below would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PreferenceStore store(dir.Path());
  EXPECT_EQ(store.GetInt("level", 0), 31);
  EXPECT_EQ(store.GetFloat("volume", 0), 0.75f);
  EXPECT_EQ(store.GetString("guest"), "abc-123");
}

TEST(PreferenceStore, UnusableFolderFallsBackToMemoryWithAnError) {
  TempDir dir;
  const std::string file = dir / "plain-file";
  std::ofstream(file) << "not a folder";
  base::LogCapture log;
  PreferenceStore store(file + "/sub");  // a folder below a plain file cannot exist
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains("PreferenceStore", base::LogLevel::Error));
  // Writes report success on a memory store too, so only IsPersistent tells a caller that the
  // values will not last.
  EXPECT_TRUE(store.SetInt("k", 3));
  EXPECT_EQ(store.GetInt("k", 0), 3);
}

TEST(PreferenceStore, DefaultFolderFollowsXdgDataHomeThenHome) {
  // A std::string cannot be built from the null that getenv returns for an unset variable, hence
  // the test before each copy. hadXdg keeps unset apart from blank.
  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/x/data/tavrinhold");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // the XDG rules ignore a relative path
  ::setenv("HOME", "/home/p", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/home/p/.local/share/tavrinhold");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/home/p/.local/share/tavrinhold");

  // The variable is already unset at this point, so nothing is left to do if it did not exist
  // before.
  if (hadXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  ::setenv("HOME", savedHome.c_str(), 1);
}

namespace {

// Marks the closed store at `path` as written by a newer format: SQLite then opens it read-only.
void MakeUnwritable(const std::string& path) {
  // Opening for both reading and writing edits the file in place; writing alone would empty it
  // first.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 18 is the write version byte of the SQLite header. Nothing else changes, so the saved
  // values stay readable.
  f.seekp(18);
  f.put(static_cast<char>(3));
}

}  // namespace

TEST(PreferenceStore, StoreThatCannotBeWrittenIsReadAndChangesLiveInMemory) {
  TempDir dir;
  {
    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.SetInt("level", 31));
    ASSERT_TRUE(store.SetKeptString("GUEST_ID", "guest-1"));
  }
  MakeUnwritable(dir / PreferenceStore::kFileName);
  for (int run = 0; run < 2; ++run) {
    base::LogCapture log;
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("cannot be written", base::LogLevel::Warning));
    EXPECT_EQ(store.GetString("GUEST_ID"), "guest-1");
    EXPECT_EQ(store.GetInt("level", 0), 31);  // the change of the first run was not kept
    // The write succeeds and hides the value read from the file, but only for the life of this
    // object.
    EXPECT_TRUE(store.SetInt("level", 32));
    EXPECT_EQ(store.GetInt("level", 0), 32);
  }
  if (::geteuid() != 0) {  // a file mode stops everyone but root
    // A second way to be unwritable: the format is intact, but mode 0400 lets the owner only read.
    TempDir plain;
    { ASSERT_TRUE(PreferenceStore(plain.Path()).SetInt("level", 5)); }
    ::chmod((plain / PreferenceStore::kFileName).c_str(), 0400);
    PreferenceStore store(plain.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level", 0), 5);
  }
}

TEST(PreferenceStore, DamagedStoreIsMovedAsideWithTheReasonAndKeptCopiesComeBack) {
  // The first case replaces the whole file with plain text. The second cuts it to 4196 bytes,
  // which leaves the start of a real database whose later pages are gone.
  for (const char* damage : {"garbage", "truncated"}) {
    SCOPED_TRACE(damage);
    TempDir dir;
    const std::string file = dir / PreferenceStore::kFileName;
    {
      PreferenceStore store(dir.Path());
      ASSERT_TRUE(store.SetKeptString("GUEST_ID", "guest-1"));
      // 200 values of 100 bytes make 20000 bytes, far more than the truncated case leaves, so that
      // cut is sure to lose data.
      for (int i = 0; i < 200; ++i) ASSERT_TRUE(store.SetString("k" + std::to_string(i), std::string(100, 'v')));
    }
    if (std::string(damage) == "garbage") {
      std::ofstream(file, std::ios::trunc) << "this is not a database";
    } else {
      ::truncate(file.c_str(), 4096 + 100);
    }
    base::LogCapture log;
    PreferenceStore store(dir.Path());
    // A new database takes the place of the damaged one, so changes are kept on disk again.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("is damaged (", base::LogLevel::Error));
    EXPECT_TRUE(log.Contains("moved aside to " + file + ".corrupt-", base::LogLevel::Error));
    // The value written with SetKeptString returns although its database was moved aside, while
    // k1, written with SetString, is gone.
    EXPECT_EQ(store.GetString("GUEST_ID"), "guest-1");
    EXPECT_FALSE(store.HasKey("k1"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      aside += entry.path().filename().string().starts_with("preferences.db.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(store.SetInt("level", 2));
  }
}

// The tests never touch the user's own store: the default folder of a test run lies under the
// build tree.
TEST(PreferenceStore, DefaultFolderOfATestRunLiesUnderTheBuildTree) {
  // The slash at the end stops a sibling folder such as build-old from passing as part of build.
  const std::string build = std::filesystem::weakly_canonical(TAVRIN_BUILD_DIR).string() + "/";
  // weakly_canonical resolves links and dot segments without needing the whole path to exist, as
  // the data folder may not have been made yet.
  EXPECT_TRUE(std::filesystem::weakly_canonical(PreferenceStore::DefaultDataDir()).string().starts_with(build))
      << PreferenceStore::DefaultDataDir();
  // The temp folder is held to the same rule because TempDir falls back to it when TAVRIN_TEST_TMP
  // is not set.
  EXPECT_TRUE(std::filesystem::weakly_canonical(std::filesystem::temp_directory_path()).string().starts_with(build));
}
