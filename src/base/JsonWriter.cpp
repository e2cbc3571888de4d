/*
 * Appends compact JSON tokens to the caller's string. A scalar method first calls Separate, which
 * puts a comma only when afterValue_ is set, then writes its bytes into room made ahead and sets
 * the flag for the next token. Keys clear the flag, so the value behind a key gets no comma. Value
 * walks a DOM recursively and sends its nodes through these same methods.
 */
#include "base/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace base {

void JsonWriter::Grow(size_t n) {
  // First the whole capacity the caller reserved, then doubling; resize fills the new room once.
  size_t size = std::max(out_.capacity(), std::max<size_t>(2 * out_.size(), 256));
  // The larger of the two wins: with 256 bytes of size and capacity, 250 used and n = 1000,
  // doubling gives 512 but 1250 are needed. Resizing may move the buffer, so a pointer taken from
  // Room earlier is no longer valid.
  out_.resize(std::max(size, used_ + n));
}

void JsonWriter::Key(std::string_view key) {
  Separate();
  AppendString(key);
  Put(':');
  afterValue_ = false;
}

void JsonWriter::QuotedKey(std::string_view quotedKey) {
  Separate();
  Put(quotedKey);
  afterValue_ = false;
}

std::string JsonWriter::QuoteKey(std::string_view key) {
  std::string out;
  // The temporary writer is destroyed at the end of this statement, and its destructor trims the
  // spare room off before the string is returned.
  JsonWriter(out).Key(key);
  return out;
}

void JsonWriter::Null() {
  Separate();
  Put("null");
  afterValue_ = true;
}

void JsonWriter::Bool(bool value) {
  Separate();
  Put(value ? std::string_view("true") : std::string_view("false"));
  afterValue_ = true;
}

void JsonWriter::Int(int64_t value) {
  Separate();
  constexpr size_t kRoom = 24;  // "-9223372036854775808"
  char* at = Room(kRoom);
  // to_chars adds no terminator and returns the end of its output, so the difference is the
  // length: 3 for -42.
  Wrote(static_cast<size_t>(std::to_chars(at, at + kRoom, value).ptr - at));
  afterValue_ = true;
}

void JsonWriter::UInt(uint64_t value) {
  Separate();
  constexpr size_t kRoom = 24;  // "18446744073709551615"
  char* at = Room(kRoom);
  Wrote(static_cast<size_t>(std::to_chars(at, at + kRoom, value).ptr - at));
  afterValue_ = true;
}

void JsonWriter::Double(double value) {
  Separate();
  if (std::isfinite(value)) {
    // Shortest round-trip form, as FormatDouble gives it.
    constexpr size_t kRoom = 32;  // the longest is 24, "-2.2250738585072014e-308"
    char* at = Room(kRoom);
    Wrote(static_cast<size_t>(std::to_chars(at, at + kRoom, value).ptr - at));
  } else {
    // JSON has no token for NaN or infinity.
    Put("null");
  }
  afterValue_ = true;
}

void JsonWriter::String(std::string_view value) {
  Separate();
  AppendString(value);
  afterValue_ = true;
}

void JsonWriter::RawNumber(std::string_view text) {
  Separate();
  Put(text);
  afterValue_ = true;
}

void JsonWriter::AppendString(std::string_view value) {
  // Plain printable ASCII needs no escape; anything else is escaped by nlohmann-json itself, so
  // the bytes stay those of the DOM writer (control characters, quotes, UTF-8 checks).
  for (char c : value) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      // One such byte sends the whole string through dump, which supplies the quotes itself; the
      // replace handler substitutes invalid UTF-8 where the default would throw.
      Put(Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace));
      return;
    }
  }
  // Nothing needs escaping here, so the size is exact: the text plus two quotes.
  char* at = Room(value.size() + 2);
  at[0] = '"';
  std::memcpy(at + 1, value.data(), value.size());
  at[value.size() + 1] = '"';
  Wrote(value.size() + 2);
}

void JsonWriter::Value(const Json& j) {
  switch (j.type()) {
    case Json::value_t::object:
      BeginObject();
      for (auto it = j.begin(); it != j.end(); ++it) {
        Key(it.key());
        Value(it.value());
      }
      EndObject();
      return;
    case Json::value_t::array:
      BeginArray();
      for (const auto& item : j) Value(item);
      EndArray();
      return;
    case Json::value_t::binary:
      if (IsRawNumber(j)) {
        const auto& b = j.get_binary();
        RawNumber(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
      } else {
        // Other binary values have no JSON form; null still gives the key before it a value.
        Null();
      }
      return;
    case Json::value_t::number_float: Double(j.get<double>()); return;
    case Json::value_t::number_integer: Int(j.get<int64_t>()); return;
    case Json::value_t::number_unsigned: UInt(j.get<uint64_t>()); return;
    case Json::value_t::string: String(j.get_ref<const std::string&>()); return;
    case Json::value_t::boolean: Bool(j.get<bool>()); return;
    case Json::value_t::null: Null(); return;
    // Only a discarded value gets here. Put handles no commas, so the separator and flag are set
    // by hand.
    default:
      Separate();
      Put(j.dump(-1, ' ', false, Json::error_handler_t::replace));
      afterValue_ = true;
      return;
  }
}

}  // namespace base
