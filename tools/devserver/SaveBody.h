#pragma once
// A save's body taken apart without building a DOM of its records. A save carries tens of KB of
// records that the server only stores as their compact text; parsing them into a tree and writing
// them back was most of a save's cost. The body the client sends is compact JSON with plain
// strings, and for such a text each record's compact text is its own span of the body.
//
// SplitSaveBody reads a body only when it is plain: no whitespace; strings of printable ASCII
// without escapes; no integer written "-0"; no key twice in one object; nesting at most 64 deep;
// one top-level object whose "data_list" (if any) is an array of objects. Anything else gives
// nullopt, and the caller parses the body whole: that gives the same fields and texts, and the
// same refusals, for every body this one takes.
#include <optional>
#include <string_view>
#include <vector>

#include "base/Json.h"

namespace devserver {

struct SaveBody {
  base::Json head = base::Json::object();  // the top-level fields but data_list, in their order
  bool hasDataList = false;
  struct Item {
    base::Json fields = base::Json::object();  // the item's fields but data, in their order
    std::optional<std::string_view> data;      // data's text (a span of the body), when present
  };
  std::vector<Item> items;
};

std::optional<SaveBody> SplitSaveBody(std::string_view body);

}  // namespace devserver
