/*
 * Checks reading and writing of JSON, both through a parsed DOM and directly between text and
 * structs. Each struct lists its keys in a static field table, which drives reading, writing and
 * the order of the output. The tests pin how absent, null and mistyped values are treated, that
 * numbers keep their exact digits, and that the two ways of writing agree. The last ones cover
 * what the parser refuses, such as NUL bytes and deep nesting, and numbers too large for a double.
 */
#include "base/Json.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Tier { Bronze, Silver, Gold };

}  // namespace

// This sits between two unnamed namespaces because a specialization must be declared in a scope
// that encloses base. It must also come before the field tables that use Tier.
template <>
struct base::JsonEnumNames<Tier> {
  // Values are written by these names. Reading accepts a number as well, so 2 gives Gold, while a
  // name not listed here, such as "Platinum", is an error.
  static constexpr std::pair<Tier, const char*> names[] = {
      {Tier::Bronze, "Bronze"}, {Tier::Silver, "Silver"}, {Tier::Gold, "Gold"}};
};

namespace {

struct Item {
  int32_t id = 0;
  // A default of 1 lets a test tell a default-constructed Item from a zeroed one.
  base::Decimal count = 1;

  static const base::FieldTable<Item>& JsonFields() {
    // The table is built on the first call and shared afterwards, so the returned reference stays
    // valid. Keys are written in the order they are added here.
    static const auto table = base::FieldTable<Item>().Add("id", &Item::id).Add("count", &Item::count);
    return table;
  }
};

// Several defaults are non-zero so that a kept field, a reset field and an untouched default can
// be told apart. The signed and unsigned 64-bit fields are there for values a double cannot hold
// exactly.
struct Hero {
  int32_t id = 7;
  std::string name = "knight";
  int64_t coin = 0;
  uint64_t total = 0;
  base::Decimal exp;
  bool owned = false;
  Tier tier = Tier::Silver;
  std::vector<Item> items;
  std::optional<int32_t> slot;
  double rate = 0.5;

  static const base::FieldTable<Hero>& JsonFields() {
    static const auto table = base::FieldTable<Hero>()
                                  .Add("id", &Hero::id)
                                  .Add("name", &Hero::name)
                                  .Add("coin", &Hero::coin)
                                  .Add("total", &Hero::total)
                                  .Add("exp", &Hero::exp)
                                  .Add("owned", &Hero::owned)
                                  .Add("tier", &Hero::tier)
                                  .Add("items", &Hero::items)
                                  .Add("slot", &Hero::slot)
                                  .Add("rate", &Hero::rate);
    return table;
  }
};

TEST(JsonTest, MissingKeysKeepFieldsUnknownKeysAreIgnoredNullGivesTheDefault) {
  Hero h;
  // These values differ from the defaults of 7, 0 and 0.5. An absent key must leave 42 and 2
  // alone, whereas the null for coin must turn 5 back into 0.
  h.id = 42;
  h.coin = 5;
  h.rate = 2;
  std::string error;
  ASSERT_TRUE(base::FromJsonText(
      R"({"name":"Aria","unknown":{"deep":[1,{"x":null}]},"coin":null,"tier":2,"items":[null,{"id":3}]})",
      h, &error))
      << error;
  EXPECT_EQ(h.id, 42);
  EXPECT_EQ(h.name, "Aria");
  EXPECT_EQ(h.coin, 0);
  EXPECT_EQ(h.rate, 2.0);
  EXPECT_EQ(h.tier, Tier::Gold);
  // A null array element still takes a place: it becomes a default Item with count 1, and is not
  // skipped.
  ASSERT_EQ(h.items.size(), 2U);
  EXPECT_EQ(h.items[0].id, 0);
  EXPECT_EQ(h.items[0].count, base::Decimal(1));
  EXPECT_EQ(h.items[1].id, 3);
}

TEST(JsonTest, WrongTypeFailsNamingTheKey) {
  struct Case {
    const char* json;
    const char* key;
  };
  // The numeric rows sit just past a limit: 2147483648 is one above the int32 maximum,
  // 9223372036854775808 one above the int64 maximum, and -1 one below the unsigned range. An error
  // inside an array carries the index before the key, as in "items[1]: id".
  const Case cases[] = {
      {R"({"id":"abc"})", "id"},
      {R"({"id":1.5})", "id"},
      {R"({"id":2147483648})", "id"},
      {R"({"coin":9223372036854775808})", "coin"},
      {R"({"total":-1})", "total"},
      {R"({"exp":"lots"})", "exp"},
      {R"({"owned":"yes"})", "owned"},
      {R"({"tier":"Platinum"})", "tier"},
      {R"({"items":{"id":1}})", "items"},
      {R"({"items":[{"id":1},{"id":true}]})", "items[1]: id"},
      {R"({"slot":[]})", "slot"},
  };
  for (const auto& c : cases) {
    Hero h;
    std::string error;
    EXPECT_FALSE(base::FromJsonText(c.json, h, &error)) << c.json;
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // message begin with the key.
    EXPECT_EQ(error.rfind(c.key, 0), 0U) << c.json << " -> " << error;
  }
  Hero h;
  std::string error;
  EXPECT_FALSE(base::FromJsonText(R"({"id":)", h, &error));
  EXPECT_FALSE(error.empty());
}

TEST(JsonTest, RoundTripIsByteForByte) {
  // Keys follow the table order with no spaces, since the output is compared byte for byte. The
  // scale of a decimal matters as well: 1.50 must not come back as 1.5.
  const std::string text =
      R"({"id":1,"name":"Aria \"the\" \u00e9","coin":-9223372036854775808,"total":18446744073709551615,)"
      R"("exp":123456789.1234567890123456789,"owned":true,"tier":"Gold",)"
      R"("items":[{"id":1,"count":1.50},{"id":2,"count":79228162514264337593543950335},{"id":3,"count":-0.000}],)"
      R"("slot":null,"rate":0.1})";
  base::Json j;
  std::string error;
  ASSERT_TRUE(base::ParseJson(text, j, &error)) << error;
  Hero h;
  ASSERT_TRUE(base::FromJson(j, h, &error)) << error;
  EXPECT_EQ(h.coin, INT64_MIN);
  EXPECT_EQ(h.total, UINT64_MAX);
  EXPECT_EQ(h.exp.ToString(), "123456789.1234567890123456789");
  // Two spots are expected to change. The six-character escape becomes two UTF-8 bytes, and
  // "-0.000" loses its sign but keeps its three decimals.
  std::string expected = text;
  expected.replace(expected.find("\\u00e9"), 6, "\xc3\xa9");  // written as UTF-8
  expected.replace(expected.find("-0.000"), 6, "0.000");      // no negative zero
  EXPECT_EQ(base::WriteJson(base::ToJson(h)), expected);
  EXPECT_EQ(base::ToJsonText(h), expected);
}

// Unlike Tier this enum has no name table, and 200 lies beyond the range of a signed byte.
enum class Slot : uint8_t { A = 1, B = 200 };

// Every kind of field a table holds, for the streamed text against the DOM's.
struct Mixed {
  std::string text;
  double real = 0;
  float single = 0;
  int8_t tiny = 0;
  Slot slot = Slot::A;
  base::Json extra;
  std::vector<std::optional<base::Decimal>> amounts;
  std::vector<Hero> heroes;
  int32_t first = 1;
  int32_t again = 2;

  static const base::FieldTable<Mixed>& JsonFields() {
    static const auto table = base::FieldTable<Mixed>()
                                  .Add("text", &Mixed::text)
                                  .Add("real", &Mixed::real)
                                  .Add("single", &Mixed::single)
                                  .Add("tiny", &Mixed::tiny)
                                  .Add("slot", &Mixed::slot)
                                  .Add("extra", &Mixed::extra)
                                  .Add("amounts", &Mixed::amounts)
                                  .Add("k", &Mixed::first)
                                  .Add("heroes", &Mixed::heroes)
                                  .Add("k", &Mixed::again);  // a key given twice: once, the last value
    return table;
  }
};

TEST(JsonTest, StreamedTextIsTheDomText) {
  const std::string texts[] = {"", "plain", "quote \" and \\ slash /", "tab\tnew\nline\x01\x1f\x7f",
                               "caf\xc3\xa9 \xe2\x82\xac", "bad \xc3 utf8 \xff", "\xf0\x9f\x98\x80"};
  const double reals[] = {0.0, -0.0, 0.1, 1e21, 1e-7, 123456789.125, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::max()};
  // The 7 texts and 9 numbers make 63 combinations. Only agreement between the two writers is
  // asserted, so a change made to both alike would pass here.
  for (const auto& text : texts) {
    for (double real : reals) {
      Mixed m;
      m.text = text;
      m.real = real;
      m.single = static_cast<float>(real);
      m.tiny = -128;
      m.slot = Slot::B;
      // The number 1e400 exceeds the double range, so this field also takes a number kept as raw
      // text through both writers.
      m.extra = *base::ParseJson(R"({"a":[1,-2,3.50,"x",null,true,{"b":1e400}],"c":18446744073709551615})");
      m.extra["t"] = text;
      m.amounts = {std::nullopt, base::Decimal::Parse("-12.3400"), base::Decimal(7)};
      m.heroes.resize(2);
      m.heroes[1].name = text;
      m.heroes[1].slot = 3;
      EXPECT_EQ(base::ToJsonText(m), base::WriteJson(base::ToJson(m))) << text << " " << real;
    }
  }
  Mixed m;
  // The repeated key stays at the place of its first Add, ahead of heroes, but carries the value
  // of the last one, 2.
  EXPECT_NE(base::ToJsonText(m).find("\"k\":2,\"heroes\":[]}"), std::string::npos) << base::ToJsonText(m);
}

TEST(JsonTest, OutputIsDeterministic) {
  // Both inputs hold the same data with the keys in a different order, and 1e3 stands against
  // 1000. The output must depend on neither.
  Hero a, b;
  ASSERT_TRUE(base::FromJsonText(R"({"name":"x","id":3,"exp":2.50,"items":[{"count":1e3}]})", a));
  ASSERT_TRUE(base::FromJsonText(R"({"items":[{"count":1000}],"exp":2.50,"id":3,"name":"x"})", b));
  const std::string out = base::ToJsonText(a);
  EXPECT_EQ(out, base::ToJsonText(b));
  EXPECT_EQ(out, base::ToJsonText(a));
  EXPECT_EQ(out,
            R"({"id":3,"name":"x","coin":0,"total":0,"exp":2.50,"owned":false,"tier":"Silver",)"
            R"("items":[{"id":0,"count":1000}],"slot":null,"rate":0.5})");
}

}  // namespace

namespace {

TEST(JsonTest, TextWithANulByteIsRefused) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the NUL; a plain literal would be cut there, and the first
  // text would then look like a valid {"a":1}.
  for (const std::string& text : {"{\"a\":1}\0garbage"s, "\0{\"a\":1}"s, "{\"a\":\"x\0y\"}"s}) {
    std::string error;
    EXPECT_FALSE(base::ParseJson(text, &error)) << error;
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
  }
  // An escaped NUL inside a string is ordinary JSON.
  auto escaped = base::ParseJson(R"({"a":"x\u0000y"})");
  ASSERT_TRUE(escaped);
  EXPECT_EQ((*escaped)["a"].get<std::string>().size(), 3u);
}

// Writing and copying a DOM recurse once per level: a deeply nested reply or request body would
// overflow the stack, so the parser refuses it.
TEST(JsonTest, NestingDeeperThanTheLimitIsRefused) {
  // Must match the parser's own limit: exactly this depth is accepted and one more is refused.
  constexpr size_t kMaxDepth = 256;
  auto nested = [](size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
  };
  auto deepest = base::ParseJson(nested(kMaxDepth, '[', ']'));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(base::WriteJson(*deepest), nested(kMaxDepth, '[', ']'));
  // Objects count as levels too: the surrounding object brings 256 arrays to 257.
  for (const std::string& text : {nested(kMaxDepth + 1, '[', ']'), nested(100000, '[', ']'),
                                  "{\"a\":" + nested(kMaxDepth, '[', ']') + "}"}) {
    std::string error;
    EXPECT_FALSE(base::ParseJson(text, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  }
}

TEST(JsonTest, NumberBeyondTheDoubleRangeIsKeptAsItsTextAndReadAsOutOfRange) {
  std::string error;
  auto json = base::ParseJson(R"({"id":1,"rate":1e400,"exp":-2.5E+999,"list":[1.5,1e400,"1e400",3e2]})", &error);
  ASSERT_TRUE(json) << error;
  // Numbers keep the spelling they came with, even 3e2, which would fit a double. The quoted
  // "1e400" stays a string.
  EXPECT_EQ(base::WriteJson(*json), R"({"id":1,"rate":1e400,"exp":-2.5E+999,"list":[1.5,1e400,"1e400",3e2]})");
  EXPECT_TRUE(base::IsRawNumber((*json)["rate"]));
  EXPECT_EQ(base::RawNumberText((*json)["list"][1]), "1e400");
  EXPECT_EQ(base::RawNumberText((*json)["list"][3]), "3e2");
  // Reading as a double yields no value instead of infinity, while the decimal read below clamps
  // to the minimum and logs an overflow.
  EXPECT_FALSE(base::GetDouble((*json)["rate"]));
  {
    base::LogCapture log;
    EXPECT_EQ(base::GetDecimal((*json)["exp"]), base::Decimal::MinValue());
    EXPECT_TRUE(log.Contains("overflow", base::LogLevel::Error));
  }

  Hero hero;
  EXPECT_FALSE(base::FromJsonText(R"({"rate":1e400})", hero, &error));
  EXPECT_NE(error.find("rate: number 1e400 is out of range"), std::string::npos) << error;
  // The stand-in never makes an invalid text valid.
  EXPECT_FALSE(base::ParseJson("[01e400]"));
  EXPECT_FALSE(base::ParseJson("[1e400"));
}

}  // namespace
