#include "base/Json.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/JsonWriter.h"
#include "base/NumberText.h"

namespace base {
namespace {

// The deepest nesting of arrays and objects a text may have; the records nest a few levels.
constexpr size_t kMaxJsonDepth = 256;

// Builds an ordered DOM; numbers with a fraction or exponent become raw numbers.
class RawNumberSax {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // `outOfRange`: the ordinal among the numbers the parser reports as floats, and the own text, of
  // each number beyond the double's range, which the parser sees as a stand-in (see FloatTokens).
  RawNumberSax(Json& root, std::vector<std::pair<size_t, std::string>> outOfRange)
      : root_(root), outOfRange_(std::move(outOfRange)) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t, const string_t& text) {
    const size_t ordinal = floats_++;
    if (next_ < outOfRange_.size() && outOfRange_[next_].first == ordinal) {
      return Put(MakeRawNumber(outOfRange_[next_++].second));
    }
    return Put(MakeRawNumber(text));
  }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    if (TooDeep()) return false;
    Json* j = Put(Json::object());
    stack_.push_back(j);
    return true;
  }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (TooDeep()) return false;
    Json* j = Put(Json::array());
    stack_.push_back(j);
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  // Writing, copying and comparing a DOM recurse once per level, so a text nested deeper than
  // any reply or save is refused before it can overflow the stack.
  bool TooDeep() {
    if (stack_.size() < kMaxJsonDepth) return false;
    error_ = "the text is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return true;
  }

  Json* Put(Json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // A repeated key keeps the last value, as common serialisers do.
    Json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }

  Json& root_;
  std::vector<Json*> stack_;
  std::string key_;
  std::string error_;
  std::vector<std::pair<size_t, std::string>> outOfRange_;
  size_t floats_ = 0;
  size_t next_ = 0;
};

// The parser turns a number beyond the double's range into infinity and refuses it. Every number
// is kept as its own text, so such a number is given to the parser as a finite stand-in and its
// text is put back when the parser reports the stand-in. Counts the numbers the parser will report
// as floats (those with a fraction or an exponent, and integers beyond 64 bits), fills
// `outOfRange` with the ordinal and text of those beyond range, and returns the text to parse
// (`text` itself when nothing was replaced).
std::string_view FloatTokens(std::string_view text, std::vector<std::pair<size_t, std::string>>& outOfRange,
                             std::string& replaced) {
  size_t floats = 0;
  constexpr std::string_view kStandIn = "0e0";
  size_t copied = 0;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
      ++i;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++i;
      continue;
    }
    size_t length = JsonNumberLength(text.substr(i));
    if (length == 0) {
      ++i;
      continue;
    }
    std::string_view token = text.substr(i, length);
    bool isFloat = token.find_first_of(".eE") != std::string_view::npos;
    if (!isFloat) {
      int64_t whole = 0;
      uint64_t positive = 0;
      const char* end = token.data() + token.size();
      isFloat = token[0] == '-' ? std::from_chars(token.data(), end, whole).ec != std::errc()
                                : std::from_chars(token.data(), end, positive).ec != std::errc();
    }
    if (isFloat) {
      if (!ParseDouble(token)) {
        outOfRange.emplace_back(floats, token);
        replaced.append(text.substr(copied, i - copied));
        replaced.append(kStandIn);
        copied = i + length;
      }
      ++floats;
    }
    i += length;
  }
  if (copied == 0) return text;
  replaced.append(text.substr(copied));
  return replaced;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  out = Json();
  // No JSON text holds a NUL byte; one that does was cut or padded on its way here.
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "the text holds a NUL byte";
    return false;
  }
  std::vector<std::pair<size_t, std::string>> outOfRange;
  std::string replaced;
  std::string_view input = FloatTokens(text, outOfRange, replaced);
  RawNumberSax sax(out, std::move(outOfRange));
  bool ok = false;
  try {
    ok = Json::sax_parse(input.begin(), input.end(), &sax, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    out = Json();
    return false;
  }
  if (!ok) {
    if (error) *error = sax.Error().empty() ? "invalid JSON" : sax.Error();
    out = Json();
    return false;
  }
  return true;
}

size_t JsonNumberLength(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return 0;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (digits() == 0) return 0;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return 0;
  }
  return i;
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json j;
  if (!ParseJson(text, j, error)) return std::nullopt;
  return j;
}

std::string WriteJson(const Json& value) {
  std::string out;
  JsonWriter(out).Value(value);
  return out;
}

Json MakeRawNumber(std::string_view text) {
  // Passing a binary_t would bind to the container overload and drop the subtype.
  return Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kRawNumberSubtype);
}

bool IsRawNumber(const Json& value) {
  return value.is_binary() && value.get_binary().has_subtype() &&
         value.get_binary().subtype() == kRawNumberSubtype;
}

std::string RawNumberText(const Json& value) {
  if (!IsRawNumber(value)) return {};
  const auto& b = value.get_binary();
  return std::string(b.begin(), b.end());
}

bool IsAnyNumber(const Json& value) { return value.is_number() || IsRawNumber(value); }

const char* JsonTypeName(const Json& value) {
  if (IsRawNumber(value)) return "number";
  return value.type_name();
}

std::optional<int64_t> GetInt64(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<int64_t>(u);
    }
    return value.get<int64_t>();
  }
  if (value.is_boolean()) return std::nullopt;
  // A fraction or exponent with an integral value (1.0, 1e3) is accepted; other fractions are not.
  std::string text;
  if (IsRawNumber(value)) {
    text = RawNumberText(value);
  } else if (value.is_string()) {
    text = value.get<std::string>();
    if (auto v = ParseInt64(text)) return v;
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::trunc(d) != d || std::fabs(d) > 9.2e18) return std::nullopt;
    return static_cast<int64_t>(d);
  } else {
    return std::nullopt;
  }
  auto d = Decimal::Parse(text);
  if (!d || Decimal::Truncate(*d) != *d) return std::nullopt;
  if (*d > Decimal(INT64_MAX) || *d < Decimal(INT64_MIN)) return std::nullopt;
  return d->ToInt64();
}

std::optional<uint64_t> GetUInt64(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  auto v = GetInt64(value);
  if (!v || *v < 0) return std::nullopt;
  return static_cast<uint64_t>(*v);
}

std::optional<double> GetDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (IsRawNumber(value)) return ParseDouble(RawNumberText(value));
  if (value.is_string()) return ParseDouble(value.get<std::string>());
  return std::nullopt;
}

std::optional<Decimal> GetDecimal(const Json& value) {
  if (value.is_number_unsigned()) return Decimal(value.get<uint64_t>());
  if (value.is_number_integer()) return Decimal(value.get<int64_t>());
  if (value.is_number_float()) return Decimal::FromDouble(value.get<double>());
  if (IsRawNumber(value)) return Decimal::Parse(RawNumberText(value));
  if (value.is_string()) return Decimal::Parse(value.get<std::string>());
  return std::nullopt;
}

std::optional<bool> GetBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<int64_t>() != 0;
  return std::nullopt;
}

std::optional<std::string> GetString(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_number_float()) return WriteJson(value);
  if (IsRawNumber(value)) return RawNumberText(value);
  return std::nullopt;
}

}  // namespace base
