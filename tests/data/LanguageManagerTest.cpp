/*
 * Tests how the game picks its language and what follows from that choice: texts, fonts, time
 * units and forbidden nicknames. On Awake the manager takes the stored preference, or the device's
 * language if there is none, and the account's language later replaces and stores it. Texts come
 * from the spec data through a process-wide instance, so the fixture installs its own spec and
 * removes it again. Locale variables are process-wide too, and tests that depend on them set them
 * before Awake.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "base/Log.h"
#include "engine/Text.h"
#include "platform/LocaleCode.h"
#include "SpecFixture.h"
#include "TempPreferenceStore.h"

namespace {

// The device locale for one test: LC_ALL and LC_MESSAGES cleared, LANG set (each test runs in its
// own process).
void SetDeviceLocale(const char* lcAll, const char* lang) {
  ::unsetenv("LC_MESSAGES");
  // A null argument removes the variable instead of setting it to an empty text; the final 1 lets
  // setenv overwrite a value that is already there.
  if (lcAll) ::setenv("LC_ALL", lcAll, 1); else ::unsetenv("LC_ALL");
  if (lang) ::setenv("LANG", lang, 1); else ::unsetenv("LANG");
}

// Chinese is decided by region: TW and HK give traditional, CN and SG simplified, and a bare "zh"
// falls back to English. Japanese, German and Russian devices also get English, although those
// languages can be chosen.
TEST(LanguageRecommand, DeviceLanguageMapping) {
  const std::pair<const char*, Language> cases[] = {
      {"ko_KR.UTF-8", Language::KR}, {"ko", Language::KR},
      {"zh_TW.UTF-8", Language::TC}, {"zh_HK", Language::TC},
      {"zh_CN.UTF-8", Language::SC}, {"zh_SG", Language::SC},
      {"zh", Language::EN},          {"ja_JP.UTF-8", Language::EN},
      {"de_DE.UTF-8", Language::EN}, {"ru_RU.UTF-8", Language::EN},
      {"en_US.UTF-8", Language::EN}, {"C", Language::EN},
      {"", Language::EN},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(LanguageManager::GetRecommand(platform::LocaleCode::Parse(name)), expected) << name;
  }
  // Without an argument the function reads the environment itself, so these checks cover the
  // lookup order as well as the mapping.
  SetDeviceLocale(nullptr, "zh_TW.UTF-8");
  EXPECT_EQ(LanguageManager::GetRecommand(), Language::TC);
  SetDeviceLocale("ko_KR.UTF-8", "zh_TW.UTF-8");  // LC_ALL wins over LANG
  EXPECT_EQ(LanguageManager::GetRecommand(), Language::KR);
  SetDeviceLocale(nullptr, nullptr);
  EXPECT_EQ(LanguageManager::GetRecommand(), Language::EN);
}

class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(spec.Load(kSpecFixture));
    SpecDataManager::SetInstance(&spec);
  }
  // The spec is a member of the fixture, so the global pointer must be cleared before the fixture
  // is destroyed.
  void TearDown() override { SpecDataManager::SetInstance(nullptr); }

  TempPreferenceStore prefs;
  SpecDataManager spec;
  LanguageManager manager;
};

TEST_F(LanguageManagerTest, StoredLanguageThenTheAccountsWhichIsStored) {
  SetDeviceLocale(nullptr, "zh_CN.UTF-8");
  manager.Awake();
  EXPECT_EQ(LanguageManager::Instance(), &manager);
  EXPECT_EQ(manager.GetLanguage(), Language::SC);  // nothing stored: the device's language
  EXPECT_EQ(manager.GetText(LanguageID::COMMON_CONFIRM), "骑士");

  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(Language::DE));
  // A new manager is needed because the preference is picked up in Awake, which the first one has
  // already run.
  LanguageManager second;
  second.Awake();
  EXPECT_EQ(second.GetLanguage(), Language::DE);  // the stored one wins until the data is loaded

  second.ApplyAccountLanguage("KR");
  EXPECT_EQ(second.GetLanguage(), Language::KR);
  EXPECT_EQ(Preference::LoadPreference(Pref::LANGUAGE, 0), static_cast<int32_t>(Language::KR));
}

// None of these stored numbers or names gives a usable language, so the device's Korean is taken
// in each case.
TEST_F(LanguageManagerTest, NoneAndUnknownLanguagesCountAsTheRecommendedOne) {
  SetDeviceLocale(nullptr, "ko_KR.UTF-8");
  for (int32_t stored : {0, 8, -3, 1000}) {
    Preference::SavePreference(Pref::LANGUAGE, stored);
    LanguageManager m;
    m.Awake();
    EXPECT_EQ(m.GetLanguage(), Language::KR) << stored;
  }
  for (const char* name : {"NONE", "XX", "", "kr"}) {
    // Starting from English makes the Korean result below prove that a bad name switches to the
    // recommended language and does not just leave the old one in place.
    manager.ApplyAccountLanguage("EN");
    manager.ApplyAccountLanguage(name);
    EXPECT_EQ(manager.GetLanguage(), Language::KR) << name;
    EXPECT_FALSE(manager.GetText(100001).empty()) << name;
  }
}

TEST_F(LanguageManagerTest, GetTextMissingIdOrColumnOrSpecGivesEmpty) {
  manager.ApplyAccountLanguage("EN");
  EXPECT_EQ(manager.GetText(100001), "Knight");
  EXPECT_EQ(manager.GetText(999999), "");
  manager.ApplyAccountLanguage("JP");
  EXPECT_EQ(manager.GetText(100002), "");  // the row has no Japanese text
  // Removing the spec in mid-test shows that the lookup copes without one; TearDown clears the
  // pointer again without harm.
  SpecDataManager::SetInstance(nullptr);
  EXPECT_EQ(manager.GetText(100001), "");
}

// These texts are separate from the spec's table: for Korean the confirm text here differs from
// the one that GetText gives for COMMON_CONFIRM in the label test below.
TEST_F(LanguageManagerTest, BuiltInTitleTextsPerLanguage) {
  struct Case {
    const char* lan;
    const char* start;
    const char* confirm;
    const char* name;
  };
  const Case cases[] = {
      {"EN", "START", "OKAY", "ENGLISH"},    {"KR", "시작 하기", "확인", "한국어"},
      {"TC", "開始", "檢查一下", "繁體中文"}, {"SC", "开始", "检查一下", "简体中文"},
      {"JP", "開始", "確認", "日本語"},       {"DE", "START", "Okay", "Deutsch"},
      {"RU", "НАЧАЛО", "хорошо", "русский"},
  };
  for (const Case& c : cases) {
    manager.ApplyAccountLanguage(c.lan);
    EXPECT_EQ(manager.GetStartText(), c.start) << c.lan;
    EXPECT_EQ(manager.GetConfirmText(), c.confirm) << c.lan;
    EXPECT_EQ(manager.GetLanguageNameText(), c.name) << c.lan;
  }
  manager.ApplyAccountLanguage("EN");
  // The message comes back with {0} and {1} unfilled; putting in the reason and the time is left
  // to the caller.
  EXPECT_EQ(manager.GetAccountLockedTextMsg(),
            "Your account has been suspended.\nReason : {0}\nRemain Time : {1}");
}

// The font follows from the argument alone, so no language is applied first. Traditional Chinese
// shares the Japanese font, and NONE gets the Korean one.
TEST_F(LanguageManagerTest, FontsByLanguage) {
  const std::pair<Language, const char*> cases[] = {
      {Language::EN, "DejaVuSans"},     {Language::DE, "DejaVuSans"},
      {Language::RU, "DejaVuSans"},     {Language::KR, "NotoSansCJK-KR"},
      {Language::JP, "NotoSansCJK-JP"}, {Language::TC, "NotoSansCJK-JP"},
      {Language::SC, "NotoSansCJK-SC"}, {Language::NONE, "NotoSansCJK-KR"},
  };
  for (const auto& [lan, font] : cases) {
    EXPECT_EQ(manager.GetFont(lan), font) << static_cast<int>(lan);
  }
}

TEST_F(LanguageManagerTest, SetTextGivesTheLanguagesFontThenTheText) {
  manager.ApplyAccountLanguage("KR");
  engine::Text label;
  manager.SetText(&label, LanguageID::COMMON_CONFIRM);
  EXPECT_EQ(label.font, "NotoSansCJK-KR");
  EXPECT_EQ(label.text, "기사");
  manager.ApplyAccountLanguage("DE");
  // The same label is used again, so both its font and its text have to be replaced.
  manager.SetText(&label, std::string("Hallo"));
  EXPECT_EQ(label.font, "DejaVuSans");
  EXPECT_EQ(label.text, "Hallo");
  base::LogCapture log;
  // A null label is logged as an error and otherwise ignored. For SetFont below, the test only
  // asks that the call returns.
  manager.SetText(nullptr, std::string("x"));
  EXPECT_TRUE(log.Contains("uiText is null", base::LogLevel::Error));
  manager.SetFont(nullptr);
}

// At most the two largest units are shown and the rest is dropped: 90061 seconds is 1 day, 1 hour,
// 1 minute and 1 second, and reads "01d 01h". Below a minute only seconds remain, and 0 still
// gives "00s". German and NONE use the English letters.
TEST(LanguageLeftTime, UnitWordsPerLanguage) {
  struct Case {
    int64_t sec;
    Language lan;
    const char* text;
  };
  const Case cases[] = {
      {90'061, Language::EN, "01d 01h"},  {3'599, Language::EN, "59m 59s"},
      {5, Language::EN, "05s"},           {0, Language::EN, "00s"},
      {3'661, Language::DE, "01h 01m"},   {3'661, Language::NONE, "01h 01m"},
      {90'061, Language::KR, "01일 01시간"}, {61, Language::KR, "01분 01초"},
      {90'061, Language::TC, "01天 01小時"}, {3'661, Language::TC, "01小時 01分"},
      {3'661, Language::SC, "01小时 01分"}, {7, Language::SC, "07秒"},
      {90'061, Language::JP, "01日 01時間"}, {61, Language::JP, "01分 01秒"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageManager::GetLeftTimeString(c.sec, c.lan), c.text) << c.sec;
  }
}

// Binary mode keeps the line breaks as they are in the file. A file that cannot be opened gives an
// empty string, which the caller has to check for.
std::string ReadContent(const char* relative) {
  std::ifstream in(std::string(TAVRIN_CONTENT_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LanguageManagerTest, ForbiddenNamesFromTheAsset) {
  // The asset has to be in place before Awake, which is where the list of names is built.
  manager.badEnAsset = ReadContent("text/forbidden_names.txt");
  ASSERT_FALSE(manager.badEnAsset.empty());
  manager.Awake();
  EXPECT_FALSE(manager.CanUseNick("admin"));
  EXPECT_FALSE(manager.CanUseNick("ADMIN"));     // case is ignored
  EXPECT_FALSE(manager.CanUseNick("Moderator"));
  EXPECT_TRUE(manager.CanUseNick("admin1"));     // whole-text equality only
  EXPECT_TRUE(manager.CanUseNick("Sir Admin"));
  EXPECT_TRUE(manager.CanUseNick(""));           // the end of the list is no forbidden name
  EXPECT_TRUE(manager.CanUseNick("forbidden nicknames (one a line; the list ends at the first "
                                  "empty line)"));  // the header is not in the list
}

// For "header\nboss\n\nking\n" the first line is skipped, "boss" is taken and the empty line ends
// the list, so "king" stays allowed. An empty first line already ends it, so the "boss" after it
// is not forbidden.
TEST(LanguageBadNames, ListRunsFromTheSecondLineToTheFirstEmptyOne) {
  // Awake also reads the language preference, so a temporary store stands behind it here too.
  TempPreferenceStore prefs;
  struct Case {
    const char* asset;
    const char* nick;
    bool allowed;
  };
  const Case cases[] = {
      {"header\r\nboss\r\nking\r\n", "KING", false},  // CRLF lines
      {"header\nboss\n\nking\n", "king", true},       // reading stops at the first empty line
      {"header\nboss\n\nking\n", "boss", false},
      {"\nboss\nking", "boss", true},                 // an empty first line: nothing forbidden
      {"", "boss", true},
      {"boss", "boss", true},                         // a header alone
      {"header\nlast", "LAST", false},                // no final line break
  };
  for (const Case& c : cases) {
    LanguageManager m;
    m.badEnAsset = c.asset;
    m.Awake();
    EXPECT_EQ(m.CanUseNick(c.nick), c.allowed) << c.asset << " / " << c.nick;
  }
}

}  // namespace
