// Taking a save's body apart without a tree of its records: what it takes, it takes exactly as the
// full parse reads it; what it cannot take that way, it leaves to the full parse.
#include "tools/devserver/SaveBody.h"

#include <gtest/gtest.h>

#include <string>

namespace devserver {
namespace {

using base::Json;

// What the full parse makes of a body it can take apart: the head without data_list, each item
// without data, and each data written back.
void ExpectSameAsFullParse(const std::string& body) {
  SCOPED_TRACE(body);
  auto split = SplitSaveBody(body);
  ASSERT_TRUE(split);
  auto whole = base::ParseJson(body);
  ASSERT_TRUE(whole);
  Json head = *whole;
  head.erase("data_list");
  EXPECT_EQ(base::WriteJson(split->head), base::WriteJson(head));
  EXPECT_EQ(split->hasDataList, whole->contains("data_list"));
  const Json list = whole->value("data_list", Json::array());
  ASSERT_EQ(split->items.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Json fields = list[i];
    fields.erase("data");
    EXPECT_EQ(base::WriteJson(split->items[i].fields), base::WriteJson(fields)) << i;
    ASSERT_EQ(split->items[i].data.has_value(), list[i].contains("data")) << i;
    if (split->items[i].data) {
      EXPECT_EQ(std::string(*split->items[i].data), base::WriteJson(list[i]["data"])) << i;
    }
  }
}

TEST(SaveBodyTest, APlainBodyIsTakenApartAsTheFullParseReadsIt) {
  const std::string head = R"({"uid":10001,"v":3,"p":"android","d":"device-1")";
  const std::string bodies[] = {
      head + "}",
      head + R"(,"data_list":[]})",
      // Every kind of value, numbers in every form the grammar allows, nesting, empty containers.
      head + R"(,"data_list":[{"uid":10001,"category":"user","data":{"coin":123456789.1234567890123456789,)"
             R"("jewel":9223372036854775807,"ore":-9223372036854775808,"big":18446744073709551616,)"
             R"("tiny":1E-7,"e":2e+10,"neg":-0.0,"zero":0,"t":true,"f":false,"n":null,"s":"a b/c~",)"
             R"("deck":[10001,[],{},[[{"x":[1]}]]],"empty":""}}]})",
      // Data that is null, a list, or missing; fields after data; keys reused in other objects.
      head + R"(,"data_list":[{"uid":10001,"category":"passEvent","data":null},)"
             R"({"data":[{"id":1,"lv":2},{"id":2,"lv":3}],"category":"equipment","uid":10001},)"
             R"({"uid":10001,"category":"time"}],"extra":{"uid":1}})",
      // Nesting as deep as the plain form goes.
      head + R"(,"data_list":[{"data":)" + std::string(60, '[') + std::string(60, ']') + "}]}",
  };
  for (const auto& body : bodies) ExpectSameAsFullParse(body);
}

TEST(SaveBodyTest, AnythingOutsideThePlainFormIsLeftToTheFullParse) {
  const std::string head = R"({"uid":10001,"v":3,"p":"android","d":"")";
  auto item = [&](const std::string& data) { return head + R"(,"data_list":[{"uid":1,"category":"user","data":)" + data + "}]}"; };
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"space between tokens", item(R"({"a": 1})")},
      {"space before the body", " " + item("{}")},
      {"newline after the body", item("{}") + "\n"},
      {"an escape in a string", item(R"({"a":"x\"y"})")},
      {"an escaped slash", item(R"({"a":"x\/y"})")},
      {"a byte beyond ASCII", item("{\"a\":\"\xC3\xA9\"}")},
      {"a control byte", item("{\"a\":\"\t\"}")},
      {"the DEL byte", item("{\"a\":\"\x7F\"}")},
      {"a NUL byte", item(std::string("{\"a\":\"\0\"}", 8))},
      {"negative zero", item(R"({"a":-0})")},
      {"a key twice in the data", item(R"({"a":1,"b":2,"a":3})")},
      {"a key twice in the head", R"({"uid":1,"uid":2,"data_list":[]})"},
      {"data_list twice", head + R"(,"data_list":[],"data_list":[]})"},
      {"data twice in an item", head + R"(,"data_list":[{"data":{},"data":[]}]})"},
      {"nesting too deep", item(std::string(70, '[') + std::string(70, ']'))},
      {"data_list not a list", head + R"(,"data_list":{}})"},
      {"an item not an object", head + R"(,"data_list":[1]})"},
      {"text after the body", item("{}") + "{}"},
      {"a cut body", item("{}").substr(0, 40)},
      {"a leading zero", item(R"({"a":01})")},
      {"a bare fraction", item(R"({"a":.5})")},
      {"a trailing comma", item(R"({"a":1,})")},
      {"a word misspelt", item(R"({"a":nul})")},
      {"not an object", "[]"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(SplitSaveBody(c.body)) << c.what;
}

}  // namespace
}  // namespace devserver
