#include "tools/devserver/SaveBody.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <string>

namespace devserver {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr int kMaxDepth = 64;
constexpr size_t kMaxKeys = 256;  // keys of one object; past that, the quadratic check stops

// Checks values of the plain form (see SaveBody.h) and returns where each ends, kNone for any
// text outside it. The walkers take a callback that reads each member's or element's value and
// returns its end, so a caller can keep what it needs of the values it walks.
class PlainScanner {
 public:
  explicit PlainScanner(std::string_view text) : t_(text) {}

  // `depth`: containers open around the value.
  size_t Value(size_t i, int depth) {
    if (i >= t_.size()) return kNone;
    switch (t_[i]) {
      case '{':
        if (depth >= kMaxDepth) return kNone;
        return Members(i, depth + 1, [this](std::string_view, size_t at, int d) { return Value(at, d); });
      case '[':
        if (depth >= kMaxDepth) return kNone;
        return Elements(i, depth + 1, [this](size_t at, int d) { return Value(at, d); });
      case '"': return String(i);
      case 't': return Word(i, "true");
      case 'f': return Word(i, "false");
      case 'n': return Word(i, "null");
      default: return Number(i);
    }
  }

  // The object at `i` (depth: its own); `on(key, valueAt, depth)` reads each value.
  template <class F>
  size_t Members(size_t i, int depth, F&& on) {
    if (i >= t_.size() || t_[i] != '{') return kNone;
    size_t j = i + 1;
    if (j < t_.size() && t_[j] == '}') return j + 1;
    const size_t firstKey = keys_.size();
    for (;;) {
      size_t keyEnd = String(j);
      if (keyEnd == kNone || keyEnd >= t_.size() || t_[keyEnd] != ':') return kNone;
      std::string_view key = t_.substr(j + 1, keyEnd - j - 2);
      if (keys_.size() - firstKey >= kMaxKeys) return kNone;
      for (size_t k = firstKey; k < keys_.size(); ++k) {
        const std::string_view other = keys_[k];
        if (other.size() == key.size() && (key.empty() || other.back() == key.back()) && other == key) return kNone;
      }
      keys_.push_back(key);
      j = on(key, keyEnd + 1, depth);
      if (j == kNone || j >= t_.size()) return kNone;
      if (t_[j] == '}') {
        keys_.resize(firstKey);
        return j + 1;
      }
      if (t_[j] != ',') return kNone;
      ++j;
    }
  }

  // The array at `i` (depth: its own); `on(elementAt, depth)` reads each element.
  template <class F>
  size_t Elements(size_t i, int depth, F&& on) {
    if (i >= t_.size() || t_[i] != '[') return kNone;
    size_t j = i + 1;
    if (j < t_.size() && t_[j] == ']') return j + 1;
    for (;;) {
      j = on(j, depth);
      if (j == kNone || j >= t_.size()) return kNone;
      if (t_[j] == ']') return j + 1;
      if (t_[j] != ',') return kNone;
      ++j;
    }
  }

 private:
  size_t String(size_t i) {
    if (i >= t_.size() || t_[i] != '"') return kNone;
    const char* p = t_.data() + i + 1;
    const char* end = t_.data() + t_.size();
    while (p < end && kPlainByte[static_cast<unsigned char>(*p)]) ++p;
    if (p == end || *p != '"') return kNone;
    return static_cast<size_t>(p - t_.data()) + 1;
  }

  // The bytes a plain string holds as they stand: printable ASCII but the quote and backslash.
  static constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c <= 0x7E; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
  }();

  size_t Word(size_t i, std::string_view word) {
    return t_.substr(i, word.size()) == word ? i + word.size() : kNone;
  }

  // By the JSON grammar; "-0" is refused, as the full parse writes that integer back as "0".
  size_t Number(size_t i) {
    const size_t length = base::JsonNumberLength(t_.substr(i));
    if (length == 0) return kNone;
    const std::string_view number = t_.substr(i, length);
    if (number == "-0") return kNone;
    return i + length;
  }

  std::string_view t_;
  std::vector<std::string_view> keys_;  // the keys of every object open, outermost first
};

// A plain value as the full parse reads it. Strings and integers (the fields beside the records)
// are made here, with the types the parser gives them (unsigned when not negative); the rest goes
// through the parser.
bool Scalar(std::string_view text, base::Json& out) {
  if (text.size() >= 2 && text.front() == '"') {
    out = std::string(text.substr(1, text.size() - 2));
    return true;
  }
  if (!text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9')) &&
      text.find_first_of(".eE") == std::string_view::npos) {
    const char* end = text.data() + text.size();
    if (text[0] == '-') {
      int64_t value = 0;
      auto [ptr, ec] = std::from_chars(text.data(), end, value);
      if (ec == std::errc() && ptr == end) return out = value, true;
    } else {
      uint64_t value = 0;
      auto [ptr, ec] = std::from_chars(text.data(), end, value);
      if (ec == std::errc() && ptr == end) return out = value, true;
    }
  }
  return base::ParseJson(text, out);
}

}  // namespace

std::optional<SaveBody> SplitSaveBody(std::string_view body) {
  PlainScanner scan(body);
  SaveBody out;
  // A field's value, as the full parse makes it: its text is plain, so it parses.
  auto keep = [&](base::Json& into, std::string_view key, size_t at, int depth) -> size_t {
    const size_t end = scan.Value(at, depth);
    if (end == kNone) return kNone;
    return Scalar(body.substr(at, end - at), into[std::string(key)]) ? end : kNone;
  };
  auto item = [&](size_t at, int depth) -> size_t {
    SaveBody::Item& it = out.items.emplace_back();
    return scan.Members(at, depth + 1, [&](std::string_view key, size_t valueAt, int d) -> size_t {
      if (key != "data") return keep(it.fields, key, valueAt, d);
      const size_t end = scan.Value(valueAt, d);
      if (end != kNone) it.data = body.substr(valueAt, end - valueAt);
      return end;
    });
  };
  const size_t end = scan.Members(0, 1, [&](std::string_view key, size_t at, int depth) -> size_t {
    if (key != "data_list") return keep(out.head, key, at, depth);
    out.hasDataList = true;
    return scan.Elements(at, depth + 1, item);
  });
  if (end != body.size()) return std::nullopt;
  return out;
}

}  // namespace devserver
