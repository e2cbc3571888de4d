/*
 * Row type holding a package's amounts and ids side by side, all zero or empty until read.
 */
#pragma once
// A package product.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class PackageMetaData : public LocalizedMetaData {
 public:
  int32_t pid{};
  // 64-bit, as are the three amounts after it, so values above 2,147,483,647 fit.
  int64_t jewel{};
  int64_t coin{};
  int64_t stone{};
  int64_t ore{};
  int32_t set_id{};
  float discount{};
  int32_t weapon_id{};
  int32_t ring_id{};
  int32_t hero_5{};
  int32_t condition_id{};
  int32_t limit_time{};
  std::string use{};
  int32_t m_point{};

  static const base::FieldTable<PackageMetaData>& JsonFields();
};
