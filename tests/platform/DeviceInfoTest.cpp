/*
 * Checks the device facts and the locale parsing that the platform layer reports. The device id is
 * tested against preference stores opened on temporary folders. The runtime kind, the current
 * store and the locale variables belong to the whole process, so the tests that change them put
 * them back before they end. Locale names are tested both as plain text given to the parser and as
 * picked from the environment.
 */
#include "platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TempDir.h"
#include "platform/PreferenceStore.h"

using platform::DeviceInfo;
using platform::LocaleCode;
using platform::PreferenceStore;

TEST(DeviceInfo, DeviceIdIsMadeOnceAndKeptInTheStore) {
  TempDir a;
  TempDir b;
  std::string first;
  {
    // The inner scope closes this store before the same folder is opened again, so the later match
    // cannot come from this object's memory.
    PreferenceStore store(a.Path());
    first = DeviceInfo::DeviceId(store);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(DeviceInfo::DeviceId(store), first);
  }
  PreferenceStore reopened(a.Path());
  EXPECT_EQ(DeviceInfo::DeviceId(reopened), first);
  // A second folder gives another id, which shows that the id belongs to the store and is not
  // derived from the machine alone.
  PreferenceStore other(b.Path());
  EXPECT_NE(DeviceInfo::DeviceId(other), first);

  // The process-wide store is the one opened last.
  PreferenceStore::Open(a.Path());
  EXPECT_EQ(DeviceInfo::DeviceId(), first);
  PreferenceStore::CloseCurrent();
}

TEST(DeviceInfo, FactsOfThisMachine) {
  EXPECT_EQ(DeviceInfo::AppVersion(), "1.0.0");
  EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
  // With a start position of 0, rfind can match only at the very front, so 0 means the text begins
  // with Linux.
  EXPECT_EQ(DeviceInfo::OperatingSystem().rfind("Linux", 0), 0u) << DeviceInfo::OperatingSystem();
  EXPECT_FALSE(DeviceInfo::IsIPhone());
  EXPECT_EQ(DeviceInfo::Runtime(), platform::RuntimeKind::Desktop);
  DeviceInfo::SetRuntime(platform::RuntimeKind::Editor);
  EXPECT_EQ(DeviceInfo::Runtime(), platform::RuntimeKind::Editor);
  DeviceInfo::SetRuntime(platform::RuntimeKind::Desktop);
}

TEST(LocaleCode, ParsesLanguageAndRegion) {
  struct Case {
    const char* name;
    const char* language;
    const char* region;
  };
  // The codeset after the dot and the modifier after the at sign are dropped, so sr_RS.UTF-8@latin
  // gives sr and RS. A dash separates like an underscore and case is normalised: zh-cn gives zh
  // and CN. C and POSIX name no language.
  const Case cases[] = {
      {"ko_KR.UTF-8", "ko", "KR"},   {"zh_TW.UTF-8", "zh", "TW"}, {"zh_HK", "zh", "HK"},
      {"zh-cn", "zh", "CN"},         {"zh_SG.GB2312", "zh", "SG"}, {"ja_JP.eucJP", "ja", "JP"},
      {"de_DE@euro", "de", "DE"},    {"sr_RS.UTF-8@latin", "sr", "RS"}, {"EN", "en", ""},
      {"ast_ES", "ast", "ES"},       {"C", "", ""},               {"POSIX", "", ""},
      {"C.UTF-8", "", ""},           {"", "", ""},                {"../../x", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleCode code = LocaleCode::Parse(c.name);
    EXPECT_EQ(code.Raw(), c.name);
    EXPECT_EQ(code.Language(), c.language);
    EXPECT_EQ(code.Region(), c.region);
  }
}

TEST(LocaleCode, SystemLanguagePrefersLcAllThenLcMessagesThenLang) {
  auto saved = [](const char* n) -> std::optional<std::string> {
    const char* v = std::getenv(n);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  // The order must match values[] in the loop below, as one index serves both.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // An empty optional records that the variable was not set, so the last loop unsets it again
  // instead of leaving it blank.
  std::optional<std::string> old[3];
  for (int i = 0; i < 3; ++i) old[i] = saved(names[i]);

  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"ko_KR.UTF-8", "ja_JP", "de_DE", "ko_KR.UTF-8"},
      {"", "zh_TW", "de_DE", "zh_TW"},
      {nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
      {nullptr, nullptr, nullptr, "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        ::setenv(names[i], values[i], 1);
      } else {
        ::unsetenv(names[i]);
      }
    }
    EXPECT_EQ(DeviceInfo::SystemLanguage().Raw(), c.expected);
  }
  for (int i = 0; i < 3; ++i) {
    if (old[i]) {
      ::setenv(names[i], old[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}
