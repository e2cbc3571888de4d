/*
 * Pins the exact text and values that the small data helpers give for numbers, remaining time,
 * versions, rounding, lists and colours, then runs the label's number roll on a headless engine.
 * The formatting, version and colour tests walk a table of inputs with literal expected results
 * and print the input when a row fails. Two pieces of state are shared with the rest of the
 * process. The gameplay random generator is seeded again before its draws are compared, and no
 * localisation manager may exist when the time test reaches the forms that take no language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/ColorUtil.h"
#include "data/LanguageManager.h"
#include "data/ListUtil.h"
#include "data/NumberUtil.h"
#include "data/StringConst.h"
#include "data/Util.h"
#include "TempPreferenceStore.h"
#include "engine/Canvas.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace {

// The comma form groups digits for the whole int64 range. The unit form is the same text below
// 1,000,000 and for every negative row, and from 1,000,000 up it is the value in millions with two
// decimals: 1,235,000 is 1.235 million and becomes "1.24M".
TEST(UtilNumberText, ThousandsAndMillions) {
  struct Case {
    int64_t value;
    const char* comma;
    const char* unit;
  };
  // The rows sit on the edges. 999,995,000 is 999.995 million, so the rounding carries into a new
  // digit group and gives "1,000.00M". The smallest int64 has no positive counterpart in the type,
  // so a formatter that simply negates its input breaks on the last row.
  const Case cases[] = {
      {0, "0", "0"},
      {7, "7", "7"},
      {999, "999", "999"},
      {1'000, "1,000", "1,000"},
      {999'999, "999,999", "999,999"},
      {1'000'000, "1,000,000", "1.00M"},
      {1'234'567, "1,234,567", "1.23M"},
      {1'234'999, "1,234,999", "1.23M"},     // below the half: down
      {1'235'000, "1,235,000", "1.24M"},     // a half: away from zero
      {1'999'999, "1,999,999", "2.00M"},
      {2'500'000'000, "2,500,000,000", "2,500.00M"},
      {999'995'000, "999,995,000", "1,000.00M"},
      {1'234'567'890'123, "1,234,567,890,123", "1,234,567.89M"},  // a float would give ...568.00M
      {10'000'000'000'000, "10,000,000,000,000", "10,000,000.00M"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807",
       "9,223,372,036,854.78M"},
      {-1, "-1", "-1"},
      {-1'000, "-1,000", "-1,000"},
      {-2'500'000'000, "-2,500,000,000", "-2,500,000,000"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808",
       "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Util::GetThousandCommaText(c.value), c.comma) << c.value;
    EXPECT_EQ(Util::GetConvertUnit(c.value), c.unit) << c.value;
  }
}

TEST(UtilTimeText, BothFormattersPerLanguage) {
  struct Case {
    int64_t sec;
    Language lan;
    const char* two;
    const char* one;
  };
  // The first text shows the largest unit that isn't zero and the one below it, the second only
  // the largest. 90,061 s is 1 day, 1 hour, 1 minute and 1 second, so minutes and seconds are
  // dropped and "01D 01H" remains. Two digits are a minimum width, not a limit: 864,000,000 s is
  // 10,000 days and prints in full.
  const Case cases[] = {
      {86'400, Language::EN, "01D 00H", "01D"},
      {90'061, Language::EN, "01D 01H", "01D"},
      {3'600, Language::EN, "01H 00M", "01H"},
      {3'599, Language::EN, "59M 59S", "59M"},
      {61, Language::EN, "01M 01S", "01M"},
      {59, Language::EN, "59S", "59S"},
      {0, Language::EN, "00S", "00S"},
      {864'000'000, Language::EN, "10000D 00H", "10000D"},
      {90'061, Language::KR, "01일 01시간", "01일"},
      {3'661, Language::KR, "01시간 01분", "01시간"},
      {125, Language::KR, "02분 05초", "02분"},
      {5, Language::KR, "05초", "05초"},
      // Every language but Korean uses the English letters here.
      {90'061, Language::JP, "01D 01H", "01D"},
      {125, Language::SC, "02M 05S", "02M"},
      {5, Language::NONE, "05S", "05S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sec);
    EXPECT_EQ(Util::GetLeftTimeString(c.sec, c.lan), c.two);
    EXPECT_EQ(Util::GetLeftTimeStringForOneType(c.sec, c.lan), c.one);
  }
  // Minutes are cut, not rounded, and have no leading zero: 119 s is one second short of two
  // minutes and still reads "1M".
  EXPECT_EQ(Util::GetMinute(119, Language::EN), "1M");
  EXPECT_EQ(Util::GetMinute(120, Language::KR), "2분");
  // The remainder here is 59 s, since 16,666,666 * 60 is 999,999,960. Single precision would round
  // the quotient up to 16666667.
  EXPECT_EQ(Util::GetMinute(1'000'000'019, Language::EN), "16666666M");  // exact, no float digits
  // A timer already over reads as zero, never as "-05S".
  for (Language lan : {Language::EN, Language::KR}) {
    EXPECT_EQ(Util::GetLeftTimeString(-5, lan), Util::GetLeftTimeString(0, lan));
    EXPECT_EQ(Util::GetLeftTimeStringForOneType(-90'061, lan), Util::GetLeftTimeStringForOneType(0, lan));
    EXPECT_EQ(Util::GetMinute(-119, lan), Util::GetMinute(0, lan));
  }
  EXPECT_EQ(Util::GetLeftTimeString(-5, Language::EN), "00S");
  // The manager has a formatter of its own with other unit texts: a small "s" in English and a
  // Japanese unit, where the helper above falls back to capital English letters. The smallest
  // int64 checks that a negative time is held at zero without being negated.
  EXPECT_EQ(LanguageManager::GetLeftTimeString(-3'700, Language::EN), "00s");
  EXPECT_EQ(LanguageManager::GetLeftTimeString(std::numeric_limits<int64_t>::min(), Language::JP), "00秒");

  // The forms without a language read the localisation manager's (EN when there is none).
  ASSERT_EQ(LanguageManager::Instance(), nullptr);
  EXPECT_EQ(Util::GetLeftTimeString(86'400, true), Util::GetLeftTimeString(86'400, false));
  EXPECT_EQ(Util::GetLeftTimeString(86'400, true), "01D 00H");
  // The store is declared before the manager, and locals are destroyed in reverse order, so the
  // preferences outlive the manager that is used with them.
  TempPreferenceStore prefs;
  LanguageManager manager;
  manager.Awake();
  // The call below names no language, so a Korean answer shows that it follows the manager's
  // current language and not the English fallback checked above.
  manager.ApplyAccountLanguage("KR");
  EXPECT_EQ(Util::GetLeftTimeStringForOneType(3'600), "01시간");
}

TEST(UtilVersion, VersionAsNumber) {
  // A version counts as first * 1000 + second * 100 + third, so "1.10.5" is 1000 + 1000 + 5 =
  // 2005. A three-digit last part counts by its first two digits: "1.2.345" gives 1000 + 200 + 34
  // = 1234. Text without exactly three numeric parts gives 0. The last row passes the int32 range
  // and wraps around to -2147483296.
  const std::pair<const char*, int32_t> cases[] = {
      {"1.2.3", 1203}, {"1.10.5", 2005}, {"1.0.123", 1012}, {"0.0.0", 0},
      {"1.2", 0},      {"1.2.3.4", 0},   {"", 0},           {"a.b.c", 0},
      {"1.2.345", 1234}, {"0.0.7", 7},   {"1..3", 0},       {"1.0.0", 1000},
      {"2147484.0.0", static_cast<int32_t>(INT64_C(2147484000) - INT64_C(4294967296))},
  };
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(NumberUtil::GetVersionAsNumber(text), number) << text;
  }
  EXPECT_EQ(NumberUtil::GetVersionAsNumber(), NumberUtil::GetVersionAsNumber(TAVRIN_VERSION));
}

TEST(UtilRounding, HalvesToEvenAndFloatToDecimal) {
  // 2.5 and 3.5 are exact in binary and so are real ties. Each goes to the even neighbour, which
  // gives 2 and 4 where rounding away from zero would give 3 and 4.
  EXPECT_EQ(Util::RoundFloat(2.5f, 0), 2.0f);
  EXPECT_EQ(Util::RoundFloat(3.5f, 0), 4.0f);
  EXPECT_EQ(Util::RoundFloat(-2.5f, 0), -2.0f);
  EXPECT_FLOAT_EQ(Util::RoundFloat(1.2345f, 2), 1.23f);
  // 0.125 is exact in binary too, so this is a tie between 0.12 and 0.13 and the even last digit
  // wins.
  EXPECT_DOUBLE_EQ(Util::RoundDouble(0.125f, 2), 0.12);
  // The decimal keeps about seven significant digits, what a float can carry. Widening 0.1f to
  // double first would bring out its error, as in 0.10000000149.
  EXPECT_EQ(Util::ToDecimal(0.1f).ToString(), "0.1");
  EXPECT_EQ(Util::ToDecimal(1.0f / 3.0f).ToString(), "0.3333333");
}

TEST(UtilLists, PickAndShuffleKeepTheElements) {
  base::Random::Gameplay().Seed(7);
  const std::vector<int> list{3, 5, 9};
  for (int i = 0; i < 50; ++i) {
    const int v = Util::RandomPick(list);
    EXPECT_TRUE(v == 3 || v == 5 || v == 9);
  }
  // An empty list has nothing to pick, so the result is the element type's zero value and not an
  // error.
  EXPECT_EQ(Util::RandomPick(std::vector<int>{}), 0);
  // The shuffle draws j in [i, count) for each i from the front: replay the draws by hand on the
  // same seed and swap as the list helper must.
  base::Random::Gameplay().Seed(11);
  base::Random replay(11);
  std::vector<int> expected{1, 2, 3, 4, 5, 6};
  // Five draws are enough for six elements, because the last place has only itself left. The
  // number of draws, their bounds and their order all matter here: changing one in the helper
  // gives another permutation from the same seed.
  for (int i = 0; i < 5; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(replay.Range(i, 6))]);
  std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
  ListUtil::Shuffle(shuffled);
  EXPECT_EQ(shuffled, expected);
  EXPECT_NE(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "this seed moves some element";
  // Sorting brings back the starting list only if the shuffle neither lost nor doubled an element.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(ListUtil::IsSafeIndex(list, 2));
  EXPECT_FALSE(ListUtil::IsSafeIndex(list, 3));
  EXPECT_FALSE(ListUtil::IsSafeIndex(list, -1));
  EXPECT_EQ(StringConst::PACKAGE, "com.quillory.app.tavrinholds");
  EXPECT_EQ(StringConst::MARKET_URL, "market://details?id=com.quillory.app.tavrinholds");
}

TEST(UtilColors, GradeColours) {
  struct Case {
    eHeroGrade grade;
    uint32_t rgba;
  };
  // The constants are packed as red, green, blue, alpha from the high byte down. Four grades have
  // a colour of their own, the other four listed here get opaque white.
  for (const Case& c : {Case{eHeroGrade::COMMON, 0xc7c7c7ff}, Case{eHeroGrade::RARE, 0x48affeff},
                        Case{eHeroGrade::EPIC, 0xcc5fffff}, Case{eHeroGrade::LEGEND, 0xfdb53eff},
                        Case{eHeroGrade::NONE, 0xffffffff}, Case{eHeroGrade::HERO, 0xffffffff},
                        Case{eHeroGrade::MYTH, 0xffffffff}, Case{eHeroGrade::ANCIENT, 0xffffffff}}) {
    EXPECT_EQ(ColorUtil::GetGradeColor(c.grade), engine::Color::FromRgba(c.rgba)) << static_cast<int>(c.grade);
  }
  // The loop builds its expected colours with FromRgba, so a mix-up of channels inside that
  // function could go unnoticed there. This line checks one channel against a plain number.
  EXPECT_FLOAT_EQ(ColorUtil::GetGradeColor(eHeroGrade::RARE).g, 175.0f / 255.0f);  // 0xaf
}

// The number roll on a label: about one second of game time whatever the distance, the
// separated whole amount after the header, never below 0 on the way down.
TEST(UtilNumberRoll, RollsToTheTargetInAboutASecond) {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine.RegisterScene(0, [](engine::Scene&) {});
  host.Start(0);
  engine::Node* canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
  engine::Text* label = engine::UiBuilder::CreateText(canvas, "Gold", "");
  // This step gives the engine a frame time of 0.25 s before the first roll. The coroutine runs
  // its first part inside StartCoroutine and already uses that time, which is why the first text
  // seen is a quarter of the way along.
  host.Step(0.25);
  std::vector<std::string> shown;
  auto roll = [&](float target, float current) {
    shown.clear();
    canvas->GetComponent<engine::Canvas>()->StartCoroutine(
        Util::ProcessNumberCount(target, current, engine::Ref<engine::Text>(label), "G "));
    shown.push_back(label->text);
    // Six steps are 1.5 s, longer than a roll takes, so each roll is finished before the next one
    // starts on the same label. Only changed texts are collected, so a value held for several
    // frames appears once.
    for (int i = 0; i < 6; ++i) {
      host.Step(0.25);
      if (shown.back() != label->text) shown.push_back(label->text);
    }
  };
  roll(4000.0f, 0.0f);  // 4000 a second, frames of 0.25 s
  EXPECT_EQ(shown, (std::vector<std::string>{"G 1,000", "G 2,000", "G 3,000", "G 4,000"}));
  roll(1000.0f, 4000.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"G 3,250", "G 2,500", "G 1,750", "G 1,000"}));
  // The speed is the distance per second, so a frame takes off 750: 1000, 250, then -500 and
  // -1250, both shown as 0. The target is written as it is at the end, even though it is negative.
  roll(-2000.0f, 1000.0f);  // 3000 a second down, held at 0, then the target itself
  EXPECT_EQ(shown, (std::vector<std::string>{"G 250", "G 0", "G -2,000"}));
  // With no distance to cover the target is still written once, so the label doesn't keep its old
  // text.
  roll(7.0f, 7.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"G 7"}));
}

}  // namespace
