/*
 * Holds whether one set bonus is active, next to a link to its row.
 */
#pragma once
// One set bonus (save category "setBonus").
#include <cstdint>

#include "base/Json.h"

class SetBonusMetaData;

class SetBonusData {
 public:
  int32_t id = 0;
  bool activated = false;

  SetBonusData() = default;
  explicit SetBonusData(int32_t _id);

  void UpdateSpecData();
  const SetBonusMetaData* MetaData() const { return metaData; }

  static const base::FieldTable<SetBonusData>& JsonFields();

 private:
  // Null until UpdateSpecData finds a row, so users of MetaData() must check it.
  const SetBonusMetaData* metaData = nullptr;
};
