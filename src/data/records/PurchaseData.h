#pragma once
// One bought product (save category "purchases").
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"

class PurchaseData {
 public:
  std::optional<std::string> id;  // the product id, e.g. "tv_ad_free"
  int32_t sid = 0;                // set id of the pass event running at the time, 0 when none
  std::optional<std::string> time;
  std::optional<std::string> receipt;

  PurchaseData() = default;
  PurchaseData(std::string _id, std::string _time, std::string _receipt)
      : id(std::move(_id)), time(std::move(_time)), receipt(std::move(_receipt)) {}

  static const base::FieldTable<PurchaseData>& JsonFields();
};
