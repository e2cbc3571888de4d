/*
 * Turns the spec text into the row vectors of ServerSpecData. SpecReader receives the parser's
 * events and keeps its place in depth, table and field: a key picks the table or field, and the
 * next value is then stored, skipped or rejected. One TableReader per table hides the row type, so
 * the same state machine serves all of them. A handler that returns false stops the parse, and
 * Parse hands on the stored message; only after a successful parse does it look for tables that
 * did not appear.
 */
#include "data/spec/ServerSpecData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "base/Json.h"

// The text is read in one pass straight into the rows (no document tree): the parser's events
// are routed to the table and the row being read, and each scalar goes through the row's field
// table. Numbers with a fraction or an exponent reach the fields as their own text, so decimals
// stay exact.

namespace {

using base::Json;

// View of one table without its row type, so that tables of different row types can sit in one
// list. NewRow must come before ReadField, which writes to the newest row.
class TableReader {
 public:
  explicit TableReader(const char* key) : key(key) {}
  virtual ~TableReader() = default;
  virtual void Clear() = 0;
  virtual void NewRow() = 0;
  virtual size_t RowCount() const = 0;
  virtual bool HasField(std::string_view field) const = 0;
  virtual bool ReadField(std::string_view field, const Json& value, std::string& error) = 0;

  // Borrowed pointer; it stays valid because the constructor of SpecReader passes string literals.
  const char* key;
  // Set when the table's array opens, so an empty array counts as present.
  bool seen = false;
};

// Binds one vector of the output by reference, so that vector has to outlive the reader.
template <class Row>
class TableReaderOf : public TableReader {
 public:
  TableReaderOf(const char* key, std::vector<Row>& rows) : TableReader(key), rows(rows) {}
  void Clear() override { rows.clear(); }
  void NewRow() override { rows.emplace_back(); }
  size_t RowCount() const override { return rows.size(); }
  bool HasField(std::string_view field) const override { return Row::JsonFields().HasField(field); }
  bool ReadField(std::string_view field, const Json& value, std::string& error) override {
    // The last row is looked up afresh for each field, since growth of the vector can move its
    // rows.
    return Row::JsonFields().ReadField(field, value, rows.back(), error);
  }

 private:
  std::vector<Row>& rows;
};

class SpecReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Registration order is also the order in which MissingTable looks, so with Boss and Rune both
  // absent the error names Boss.
  explicit SpecReader(ServerSpecData& out) {
    Add("Hero", out.Hero);
    Add("HeroStar", out.HeroStar);
    Add("Stage", out.Stage);
    Add("Boss", out.Boss);
    Add("Training", out.Training);
    Add("Equipment", out.Equipment);
    Add("Language", out.Language);
    Add("LevelExp", out.LevelExp);
    Add("MonsterPool", out.MonsterPool);
    Add("SevenDayEvent", out.SevenDayEvent);
    Add("Attendance", out.Attendance);
    Add("GuideMission", out.GuideMission);
    Add("Quest", out.Quest);
    Add("Achievement", out.Achievement);
    Add("HeroLevelUp", out.HeroLevelUp);
    Add("Chest", out.Chest);
    Add("GuideChest", out.GuideChest);
    Add("Skill", out.Skill);
    Add("Own", out.Own);
    Add("Mission", out.Mission);
    Add("Shop", out.Shop);
    Add("HeroChestLv", out.HeroChestLv);
    Add("EquipmentChestLv", out.EquipmentChestLv);
    Add("ClassUp", out.ClassUp);
    Add("Package", out.Package);
    Add("Dungeon", out.Dungeon);
    Add("Rune", out.Rune);
    Add("RuneCost", out.RuneCost);
    Add("Book", out.Book);
    Add("TimeEvent", out.TimeEvent);
    Add("IntroStage", out.IntroStage);
    Add("Awaken", out.Awaken);
    Add("SetBonus", out.SetBonus);
    Add("Honor", out.Honor);
    Add("Bandit", out.Bandit);
    Add("MileageShop", out.MileageShop);
    Add("PackageAttainment", out.PackageAttainment);
    Add("VideoUrl", out.VideoUrl);
    Add("PassEvent", out.PassEvent);
    Add("PassReward", out.PassReward);
  }

  // After a successful parse: the first table of the file format that the text lacked.
  const TableReader* MissingTable() const {
    for (const auto& t : tables) {
      if (!t->seen) return t.get();
    }
    return nullptr;
  }
  const std::string& Error() const { return error; }

  bool null() { return Scalar(Json(nullptr), "null"); }
  bool boolean(bool v) { return Scalar(Json(v), "boolean"); }
  bool number_integer(number_integer_t v) { return Scalar(Json(v), "number"); }
  bool number_unsigned(number_unsigned_t v) { return Scalar(Json(v), "number"); }
  // The rounded double is ignored in favour of the literal text. Integers too large for 64 bits
  // come this way too.
  bool number_float(number_float_t, const string_t& text) { return Scalar(base::MakeRawNumber(text), "number"); }
  bool string(string_t& v) { return Scalar(Json(std::move(v)), "string"); }
  // Part of the parser's event interface; JSON text produces no binary values.
  bool binary(binary_t&) { return Scalar(Json(), "binary"); }

  bool start_object(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_array() { return Close(); }

  bool key(string_t& k) {
    // Keys inside a skipped value must not disturb table or field.
    if (skipDepth > 0) return true;
    if (depth == 1) {
      table = Find(k);
      if (!table) skipNext = true;  // not a table of the file format
    } else if (depth == 3) {
      field = std::move(k);
      // An unknown field is passed over, so a row may carry extra keys.
      if (!table->HasField(field)) skipNext = true;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    if (error.empty()) error = std::string("the text is not valid JSON (") + ex.what() + ")";
    return false;
  }

 private:
  template <class Row>
  void Add(const char* key, std::vector<Row>& rows) {
    tables.push_back(std::make_unique<TableReaderOf<Row>>(key, rows));
  }

  TableReader* Find(std::string_view key) {
    for (const auto& t : tables) {
      if (key == t->key) return t.get();
    }
    return nullptr;
  }

  // Needs a current table, which holds at depth 1 and deeper, since the value of an unknown table
  // name is skipped before a message is built.
  std::string Where() const {
    return std::string("table \"") + table->key + "\"";
  }
  // Zero-based index of the newest row. With two rows read, a bad third element is first added by
  // NewRow, giving a count of 3 and the text "row 2".
  std::string Row() const { return Where() + " row " + std::to_string(table->RowCount() - 1); }

  bool Fail(std::string text) {
    error = std::move(text);
    return false;
  }

  // A scalar value at the current place.
  bool Scalar(const Json& value, const char* typeName) {
    if (skipDepth > 0) return true;
    // A scalar is the whole skipped value, so clearing the flag is enough; no nesting was entered.
    if (skipNext) {
      skipNext = false;
      return true;
    }
    switch (depth) {
      case 0:
        return Fail(std::string("expected a JSON object of tables, got ") + typeName);
      case 1:
        return Fail(Where() + ": expected an array, got " + typeName);
      case 2:
        table->NewRow();
        return Fail(Row() + ": expected an object, got " + typeName);
      default: {
        std::string inner;
        if (!table->ReadField(field, value, inner)) return Fail(Row() + ": " + inner);
        return true;
      }
    }
  }

  bool Open(bool array) {
    // Counts nesting in a skipped value: for [[1]] skipDepth goes 1, 2, 1, 0, and reading resumes
    // after the last bracket.
    if (skipDepth > 0 || skipNext) {
      skipNext = false;
      ++skipDepth;
      return true;
    }
    switch (depth) {
      case 0:
        if (array) return Fail("expected a JSON object of tables, got array");
        break;
      case 1:
        if (!array) return Fail(Where() + ": expected an array, got object");
        table->Clear();  // a repeated table keeps its last value
        table->seen = true;
        break;
      case 2:
        table->NewRow();
        if (array) return Fail(Row() + ": expected an object, got array");
        break;
      default: {
        // No field of a row holds an array or an object; let the field say what it expected.
        std::string inner;
        if (!table->ReadField(field, array ? Json::array() : Json::object(), inner)) {
          return Fail(Row() + ": " + inner);
        }
        // Reached only if the field accepts the empty container; its contents are then skipped and
        // depth stays at 3.
        ++skipDepth;
        return true;
      }
    }
    ++depth;
    return true;
  }

  bool Close() {
    // Mirrors Open: a skipped container did not raise depth, so it must not lower it.
    if (skipDepth > 0) {
      --skipDepth;
      return true;
    }
    --depth;
    return true;
  }

  std::vector<std::unique_ptr<TableReader>> tables;
  TableReader* table = nullptr;
  std::string field;
  int depth = 0;          // 1 in the root object, 2 in a table, 3 in a row
  int skipDepth = 0;      // > 0 while inside a value that is not read
  bool skipNext = false;  // the next value is not read
  std::string error;
};

}  // namespace

bool ServerSpecData::Parse(std::string_view text, ServerSpecData& out, std::string& error) {
  SpecReader reader(out);
  // The default strict mode also rejects text after the root value.
  bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
  if (!ok) {
    error = reader.Error().empty() ? "the text is not valid JSON" : reader.Error();
    return false;
  }
  if (const TableReader* missing = reader.MissingTable()) {
    error = std::string("table \"") + missing->key + "\" is missing";
    return false;
  }
  return true;
}
