#pragma once
// Writes compact JSON straight into one string, value by value, without building a DOM first.
// The bytes are those WriteJson gives for the same value: strings escaped as nlohmann-json escapes
// them (invalid UTF-8 replaced), doubles in their shortest round-trip form (not finite: null),
// decimals as their own digits. The record field tables stream through it (see
// JsonTraits::Write(JsonWriter&, value)), so a large body costs one buffer.
//
// Commas are placed by the writer: a value after a value in the same container gets one. The
// caller keeps objects as Key/value pairs and closes what it opens.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace base {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of the next value.
  void Key(std::string_view key);
  // A key already quoted and followed by its colon ("\"uid\":"), as QuoteKey makes it.
  void QuotedKey(std::string_view quotedKey);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  void Double(double value);
  void String(std::string_view value);
  // A number written as `text` (which must be a valid JSON number).
  void RawNumber(std::string_view text);
  // A whole DOM value, written as WriteJson writes it.
  void Value(const nlohmann::ordered_json& value);

  // "\"key\":", escaped as Key escapes it.
  static std::string QuoteKey(std::string_view key);

 private:
  void Separate() {
    if (afterValue_) out_.push_back(',');
  }
  void Open(char c) {
    Separate();
    out_.push_back(c);
    afterValue_ = false;
  }
  void Close(char c) {
    out_.push_back(c);
    afterValue_ = true;
  }
  void AppendString(std::string_view value);

  std::string& out_;
  bool afterValue_ = false;
};

}  // namespace base
