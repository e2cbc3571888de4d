#include "base/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace base {

void JsonWriter::Key(std::string_view key) {
  Separate();
  AppendString(key);
  out_.push_back(':');
  afterValue_ = false;
}

void JsonWriter::QuotedKey(std::string_view quotedKey) {
  Separate();
  out_.append(quotedKey);
  afterValue_ = false;
}

std::string JsonWriter::QuoteKey(std::string_view key) {
  std::string out;
  JsonWriter w(out);
  w.Key(key);
  return out;
}

void JsonWriter::Null() {
  Separate();
  out_.append("null");
  afterValue_ = true;
}

void JsonWriter::Bool(bool value) {
  Separate();
  out_.append(value ? "true" : "false");
  afterValue_ = true;
}

void JsonWriter::Int(int64_t value) {
  Separate();
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, static_cast<size_t>(end - buffer));
  afterValue_ = true;
}

void JsonWriter::UInt(uint64_t value) {
  Separate();
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, static_cast<size_t>(end - buffer));
  afterValue_ = true;
}

void JsonWriter::Double(double value) {
  Separate();
  if (std::isfinite(value)) {
    // Shortest round-trip form, as FormatDouble gives it, without a string of its own.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, static_cast<size_t>(end - buffer));
  } else {
    out_.append("null");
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
  out_.append(text);
  afterValue_ = true;
}

void JsonWriter::AppendString(std::string_view value) {
  // Plain printable ASCII needs no escape; anything else is escaped by nlohmann-json itself, so
  // the bytes stay those of the DOM writer (control characters, quotes, UTF-8 checks).
  for (char c : value) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      out_.append(Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace));
      return;
    }
  }
  out_.push_back('"');
  out_.append(value);
  out_.push_back('"');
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
        Null();
      }
      return;
    case Json::value_t::number_float: Double(j.get<double>()); return;
    case Json::value_t::number_integer: Int(j.get<int64_t>()); return;
    case Json::value_t::number_unsigned: UInt(j.get<uint64_t>()); return;
    case Json::value_t::string: String(j.get_ref<const std::string&>()); return;
    case Json::value_t::boolean: Bool(j.get<bool>()); return;
    case Json::value_t::null: Null(); return;
    default:
      Separate();
      out_.append(j.dump(-1, ' ', false, Json::error_handler_t::replace));
      afterValue_ = true;
      return;
  }
}

}  // namespace base
