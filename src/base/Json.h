#pragma once
// JSON helpers on nlohmann-json.
//
// * `Json` keeps object keys in insertion order, so output is deterministic.
// * `ParseJson` keeps every number that has a fraction or an exponent (and every integer too big
//   for 64 bits) as its own text, a "raw number", so decimals survive exactly; a number beyond
//   the double's range too (the double reader then reports it out of range, the decimal reader
//   saturates it with a log line as Decimal does every overflow). A text that holds a NUL byte is
//   refused. Raw numbers live in the DOM as binary values of subtype `kRawNumberSubtype`; read them through the helpers below
//   (GetDouble, GetDecimal, the field tables), never with nlohmann's get<double>().
// * `WriteJson` writes compact JSON and writes raw numbers as their text. `ToJsonText` streams a
//   value through a JsonWriter with the same bytes, without the DOM in between.
// * `FieldTable<T>` maps a record's fields to the server's keys in declaration order: reading
//   leaves a field whose key is missing at its current value, gives the default for null, ignores
//   unknown keys and reports a value of the wrong type with the key's name; writing emits every
//   field in declaration order.
//
// A record opts in with a static member function:
//   static const base::FieldTable<HeroData>& JsonFields();
// and an enum can be read and written by member name by specialising JsonEnumNames<E>.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Decimal.h"
#include "base/JsonWriter.h"

namespace base {

using Json = nlohmann::ordered_json;

inline constexpr std::uint8_t kRawNumberSubtype = 0x4E;  // 'N'

// Parses `text`. On failure returns false, leaves `out` null and describes the fault in `error`.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact, deterministic text (same value, same bytes). Doubles are written in their shortest
// round-trip form, raw numbers as their text.
std::string WriteJson(const Json& value);

// A JSON number written exactly as `text` (which must be a valid JSON number).
Json MakeRawNumber(std::string_view text);
bool IsRawNumber(const Json& value);
std::string RawNumberText(const Json& value);  // empty when not a raw number
bool IsAnyNumber(const Json& value);           // integer, float or raw number
// The length of the JSON number at the start of `text` by the JSON grammar (0 when none).
size_t JsonNumberLength(std::string_view text);

// Lenient scalar readers used by the field tables: numbers of any kind, and numeric text.
std::optional<int64_t> GetInt64(const Json& value);
std::optional<uint64_t> GetUInt64(const Json& value);
std::optional<double> GetDouble(const Json& value);
std::optional<Decimal> GetDecimal(const Json& value);
std::optional<bool> GetBool(const Json& value);          // true/false, or an integer (non-zero)
std::optional<std::string> GetString(const Json& value);  // text, or a number's text
const char* JsonTypeName(const Json& value);

// ---- enums by name ------------------------------------------------------------------------------

// Specialise to read and write an enum by its members' names:
//   template <> struct base::JsonEnumNames<Language> {
//     static constexpr std::pair<Language, const char*> names[] = {{Language::EN, "EN"}, ...};
//   };
template <class E>
struct JsonEnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { JsonEnumNames<E>::names; };

template <NamedEnum E>
const char* EnumName(E value) {
  for (const auto& [v, n] : JsonEnumNames<E>::names) {
    if (v == value) return n;
  }
  return "";
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : JsonEnumNames<E>::names) {
    if (name == n) return v;
  }
  return std::nullopt;
}

// ---- value traits -------------------------------------------------------------------------------

template <class T>
class FieldTable;

template <class T>
concept JsonRecord = requires { { T::JsonFields() } -> std::same_as<const FieldTable<T>&>; };

// JsonTraits<T>::Read(json, out, error) -> bool, ::Write(value) -> Json, and optionally
// ::Write(JsonWriter&, value), which streams the same bytes (see StreamJson).
template <class T, class Enable = void>
struct JsonTraits;

template <>
struct JsonTraits<bool> {
  static bool Read(const Json& j, bool& out, std::string& error) {
    auto v = GetBool(j);
    if (!v) return error = std::string("expected a bool, got ") + JsonTypeName(j), false;
    out = *v;
    return true;
  }
  static Json Write(bool v) { return Json(v); }
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, std::string& error) {
    if constexpr (std::is_signed_v<T>) {
      auto v = GetInt64(j);
      if (!v || *v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          *v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        return error = std::string("expected an integer in range, got ") + JsonTypeName(j), false;
      }
      out = static_cast<T>(*v);
    } else {
      auto v = GetUInt64(j);
      if (!v || *v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        return error = std::string("expected an unsigned integer in range, got ") + JsonTypeName(j),
               false;
      }
      out = static_cast<T>(*v);
    }
    return true;
  }
  static Json Write(T v) { return Json(v); }
  static void Write(JsonWriter& w, T v) {
    if constexpr (std::is_signed_v<T>) {
      w.Int(static_cast<int64_t>(v));
    } else {
      w.UInt(static_cast<uint64_t>(v));
    }
  }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, std::string& error) {
    auto v = GetDouble(j);
    if (!v && IsRawNumber(j)) return error = "number " + RawNumberText(j) + " is out of range", false;
    if (!v) return error = std::string("expected a number, got ") + JsonTypeName(j), false;
    out = static_cast<T>(*v);
    return true;
  }
  static Json Write(T v) { return Json(static_cast<double>(v)); }
  static void Write(JsonWriter& w, T v) { w.Double(static_cast<double>(v)); }
};

template <>
struct JsonTraits<std::string> {
  static bool Read(const Json& j, std::string& out, std::string& error) {
    auto v = GetString(j);
    if (!v) return error = std::string("expected a string, got ") + JsonTypeName(j), false;
    out = std::move(*v);
    return true;
  }
  static Json Write(const std::string& v) { return Json(v); }
  static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
};

template <>
struct JsonTraits<Decimal> {
  static bool Read(const Json& j, Decimal& out, std::string& error) {
    auto v = GetDecimal(j);
    if (!v) return error = std::string("expected a decimal number, got ") + JsonTypeName(j), false;
    out = *v;
    return true;
  }
  static Json Write(const Decimal& v) { return MakeRawNumber(v.ToString()); }
  static void Write(JsonWriter& w, const Decimal& v) {
    char text[Decimal::kMaxTextSize];
    w.RawNumber(std::string_view(text, v.WriteText(text)));
  }
};

template <>
struct JsonTraits<Json> {
  static bool Read(const Json& j, Json& out, std::string&) {
    out = j;
    return true;
  }
  static Json Write(const Json& v) { return v; }
  static void Write(JsonWriter& w, const Json& v) { w.Value(v); }
};

// Enums: by name when JsonEnumNames is specialised (a number is accepted too), else by number.
template <class E>
struct JsonTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static bool Read(const Json& j, E& out, std::string& error) {
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        auto v = EnumFromName<E>(j.get_ref<const std::string&>());
        if (!v) return error = "unknown name \"" + j.get<std::string>() + "\"", false;
        out = *v;
        return true;
      }
    }
    U raw{};
    if (!JsonTraits<U>::Read(j, raw, error)) return false;
    out = static_cast<E>(raw);
    return true;
  }
  static Json Write(E v) {
    if constexpr (NamedEnum<E>) {
      return Json(EnumName(v));
    } else {
      return Json(static_cast<U>(v));
    }
  }
  static void Write(JsonWriter& w, E v) {
    if constexpr (NamedEnum<E>) {
      w.String(EnumName(v));
    } else {
      JsonTraits<U>::Write(w, static_cast<U>(v));
    }
  }
};

template <class T>
struct JsonTraits<std::optional<T>> {
  static bool Read(const Json& j, std::optional<T>& out, std::string& error) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    T v{};
    if (!JsonTraits<T>::Read(j, v, error)) return false;
    out = std::move(v);
    return true;
  }
  static Json Write(const std::optional<T>& v) { return v ? JsonTraits<T>::Write(*v) : Json(); }
  static void Write(JsonWriter& w, const std::optional<T>& v);
};

template <class T>
struct JsonTraits<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, std::string& error) {
    if (!j.is_array()) return error = std::string("expected an array, got ") + JsonTypeName(j), false;
    std::vector<T> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (j[i].is_null()) {
        items.push_back(std::move(item));
        continue;
      }
      if (!JsonTraits<T>::Read(j[i], item, error)) {
        error = "[" + std::to_string(i) + "]" + (error.empty() || error[0] == '.' || error[0] == '[' ? "" : ": ") + error;
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(JsonTraits<T>::Write(item));
    return a;
  }
  static void Write(JsonWriter& w, const std::vector<T>& v);
};

template <JsonRecord T>
struct JsonTraits<T> {
  static bool Read(const Json& j, T& out, std::string& error) { return T::JsonFields().Read(j, out, error); }
  static Json Write(const T& v) { return T::JsonFields().Write(v); }
  static void Write(JsonWriter& w, const T& v) { T::JsonFields().Write(w, v); }
};

// Streams `value` as JsonTraits<T>::Write(value) would write it: through the traits' streaming
// writer where it has one, else through its DOM.
template <class T>
void StreamJson(JsonWriter& w, const T& value) {
  if constexpr (requires { JsonTraits<T>::Write(w, value); }) {
    JsonTraits<T>::Write(w, value);
  } else {
    w.Value(JsonTraits<T>::Write(value));
  }
}

template <class T>
void JsonTraits<std::optional<T>>::Write(JsonWriter& w, const std::optional<T>& v) {
  if (v) {
    StreamJson(w, *v);
  } else {
    w.Null();
  }
}

template <class T>
void JsonTraits<std::vector<T>>::Write(JsonWriter& w, const std::vector<T>& v) {
  w.BeginArray();
  for (const auto& item : v) StreamJson(w, item);
  w.EndArray();
}

// ---- field tables -------------------------------------------------------------------------------

template <class T>
class FieldTable {
 public:
  // Adds a field under `key`; fields are written in the order they are added.
  template <class M>
  FieldTable&& Add(const char* key, M T::*member) && {
    AddField<M>(key, member);
    return std::move(*this);
  }
  template <class M>
  FieldTable& Add(const char* key, M T::*member) & {
    AddField<M>(key, member);
    return *this;
  }
  // A field declared in a base class of T (records that extend a base record list the base's
  // fields first).
  template <class M, class B>
    requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>)
  FieldTable&& Add(const char* key, M B::*member) && {
    AddField<M>(key, static_cast<M T::*>(member));
    return std::move(*this);
  }
  template <class M, class B>
    requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>)
  FieldTable& Add(const char* key, M B::*member) & {
    AddField<M>(key, static_cast<M T::*>(member));
    return *this;
  }

  // A field read by `read(json, member, error)` in place of its type's reader (a list that skips
  // its bad items, say); written as its type writes it.
  template <class M>
  FieldTable&& AddWith(const char* key, M T::*member,
                       std::function<bool(const Json&, M&, std::string&)> read) && {
    AddField<M>(key, member);
    entries_.back().read = [member, read = std::move(read)](const Json& j, T& out, std::string& error) {
      return read(j, out.*member, error);
    };
    return std::move(*this);
  }

  // Reads the keys of `j` (an object) into `out`. Returns false on the first value of the wrong
  // type, with `error` naming the key ("level: expected an integer ..."); `out` then holds the
  // fields read so far.
  bool Read(const Json& j, T& out, std::string& error) const {
    if (!j.is_object()) return error = std::string("expected an object, got ") + JsonTypeName(j), false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!ReadField(it.key(), it.value(), out, error)) return false;
    }
    return true;
  }
  bool Read(const Json& j, T& out) const {
    std::string error;
    return Read(j, out, error);
  }

  // Reads the value of one key, as Read does for each key of an object: a key that names no field
  // is ignored, null gives the default, a value of the wrong type returns false with `error`
  // naming the key. For readers that walk a JSON text themselves.
  bool ReadField(std::string_view key, const Json& value, T& out, std::string& error) const {
    auto f = index_.find(key);
    if (f == index_.end()) return true;
    const Entry& e = entries_[f->second];
    if (value.is_null()) {
      e.reset(out);
      return true;
    }
    std::string inner;
    if (!e.read(value, out, inner)) {
      error = e.key + (inner.empty() || inner[0] == '[' ? "" : ": ") + inner;
      return false;
    }
    return true;
  }
  bool HasField(std::string_view key) const { return index_.find(key) != index_.end(); }

  Json Write(const T& value) const {
    Json j = Json::object();
    for (const auto& e : entries_) j[e.key] = e.write(value);
    return j;
  }
  // The same object, streamed. A key added twice is written once, where it was first added, with
  // the value of its last field, as the DOM above keeps it.
  void Write(JsonWriter& w, const T& value) const {
    w.BeginObject();
    for (size_t i : streamOrder_) {
      const Entry& e = entries_[i];
      w.QuotedKey(e.quotedKey);
      e.stream(w, value);
    }
    w.EndObject();
  }

  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::string quotedKey;  // "\"key\":"
    std::function<bool(const Json&, T&, std::string&)> read;
    std::function<Json(const T&)> write;
    std::function<void(JsonWriter&, const T&)> stream;
    std::function<void(T&)> reset;
  };

  template <class M>
  void AddField(const char* key, M T::*member) {
    Entry e;
    e.key = key;
    e.read = [member](const Json& j, T& out, std::string& error) {
      return JsonTraits<M>::Read(j, out.*member, error);
    };
    e.write = [member](const T& in) { return JsonTraits<M>::Write(in.*member); };
    // The field's default, taken once from a fresh record when the table is made.
    e.reset = [member, fallback = T{}.*member](T& out) { out.*member = fallback; };
    e.stream = [member](JsonWriter& w, const T& in) { StreamJson(w, in.*member); };
    e.quotedKey = JsonWriter::QuoteKey(key);
    entries_.push_back(std::move(e));
    const size_t at = entries_.size() - 1;
    auto [it, added] = index_.try_emplace(entries_.back().key, at);
    if (added) {
      streamOrder_.push_back(at);
    } else {
      std::replace(streamOrder_.begin(), streamOrder_.end(), it->second, at);
      it->second = at;
    }
  }

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> entries_;
  std::vector<size_t> streamOrder_;  // one entry per key, see Write(JsonWriter&, ...)
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

// Convenience: a whole value from / to JSON.
template <class T>
bool FromJson(const Json& j, T& out, std::string* error = nullptr) {
  std::string e;
  bool ok = JsonTraits<T>::Read(j, out, e);
  if (!ok && error) *error = e;
  return ok;
}

template <class T>
Json ToJson(const T& value) {
  return JsonTraits<T>::Write(value);
}

// Parses text straight into a record.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
  Json j;
  if (!ParseJson(text, j, error)) return false;
  return FromJson(j, out, error);
}

// The text of WriteJson(ToJson(value)), streamed into one buffer.
template <class T>
std::string ToJsonText(const T& value) {
  // Bodies of one type come in much the same size (a save of every category is tens of KB), so
  // the buffer starts at the largest size seen so far and is not grown and copied as it fills.
  static thread_local size_t capacityHint = 256;
  std::string out;
  out.reserve(capacityHint);
  JsonWriter w(out);
  StreamJson(w, value);
  w.Finish();
  // Capped, so one outsized body does not make every later one reserve as much.
  capacityHint = std::clamp(out.size(), capacityHint, std::max(capacityHint, size_t{1} << 20));
  return out;
}

}  // namespace base
