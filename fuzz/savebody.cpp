// A save's body taken apart without a tree of its records. Whatever it takes apart, the full parse
// must read the same: the same head and item fields, and each record's text as the full parse
// writes it back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "tools/devserver/SaveBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view body = fuzz::Text(data, size);
  auto split = devserver::SplitSaveBody(body);
  if (!split) return 0;
  auto whole = base::ParseJson(body);
  if (!whole || !whole->is_object()) __builtin_trap();
  base::Json head = *whole;
  head.erase("data_list");
  // The same texts, and the same value types field by field (a number read as signed or not).
  auto sameTypes = [](const base::Json& a, const base::Json& b) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || other->type() != it->type()) return false;
    }
    return true;
  };
  if (base::WriteJson(split->head) != base::WriteJson(head) || !sameTypes(split->head, head)) __builtin_trap();
  if (split->hasDataList != whole->contains("data_list")) __builtin_trap();
  const base::Json list = whole->value("data_list", base::Json::array());
  if (!list.is_array() || list.size() != split->items.size()) __builtin_trap();
  for (size_t i = 0; i < list.size(); ++i) {
    base::Json fields = list[i];
    if (!fields.is_object()) __builtin_trap();
    fields.erase("data");
    if (base::WriteJson(split->items[i].fields) != base::WriteJson(fields) || !sameTypes(split->items[i].fields, fields)) {
      __builtin_trap();
    }
    if (split->items[i].data.has_value() != list[i].contains("data")) __builtin_trap();
    if (split->items[i].data && std::string(*split->items[i].data) != base::WriteJson(list[i]["data"])) __builtin_trap();
  }
  return 0;
}
