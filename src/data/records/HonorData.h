#pragma once
// One honor (save category "honor").
#include <cstdint>

#include "base/Json.h"

class HonorMetaData;

class HonorData {
 public:
  int32_t id = 0;
  int32_t lv = 0;

  HonorData() = default;
  explicit HonorData(int32_t _id);

  void UpdateSpecData();
  const HonorMetaData* MetaData() const { return metaData; }

  float Stat() const;
  float NextStat() const;
  // base_cost + lv x inc_cost in 32-bit integers (wrapping, as the game's integers do).
  int32_t Cost() const;
  bool IsMaxLevel() const;

  static const base::FieldTable<HonorData>& JsonFields();

 private:
  const HonorMetaData* metaData = nullptr;
};
