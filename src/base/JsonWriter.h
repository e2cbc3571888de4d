#pragma once
// Writes compact JSON straight into one string, value by value, without building a DOM first.
// The bytes are those WriteJson gives for the same value: strings escaped as nlohmann-json escapes
// them (invalid UTF-8 replaced), doubles in their shortest round-trip form (not finite: null),
// decimals as their own digits. The record field tables stream through it (see
// JsonTraits::Write(JsonWriter&, value)), so a large body costs one buffer.
//
// Commas are placed by the writer: a value after a value in the same container gets one. The
// caller keeps objects as Key/value pairs and closes what it opens.
//
// The writer appends to `out` through room it makes ahead (the string's whole capacity, then
// doubling), so `out` holds the text only once the writer has finished: call Finish(), or let the
// writer go, before reading or moving `out`.
#include <cstdint>
#include <cstring>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace base {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out), used_(out.size()) {}
  ~JsonWriter() { Finish(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  // Cuts `out` to the text written so far; writing may go on after it.
  void Finish() { out_.resize(used_); }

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
  // At least `n` bytes of room at the end of the text, where the caller writes and then counts
  // what it wrote (Wrote).
  char* Room(size_t n) {
    if (out_.size() - used_ < n) Grow(n);
    return out_.data() + used_;
  }
  void Wrote(size_t n) { used_ += n; }
  void Grow(size_t n);
  void Put(char c) {
    *Room(1) = c;
    ++used_;
  }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
  }

  void Separate() {
    if (afterValue_) Put(',');
  }
  void Open(char c) {
    Separate();
    Put(c);
    afterValue_ = false;
  }
  void Close(char c) {
    Put(c);
    afterValue_ = true;
  }
  void AppendString(std::string_view value);

  std::string& out_;
  size_t used_;  // the text's length; out_ beyond it is room
  bool afterValue_ = false;
};

}  // namespace base
