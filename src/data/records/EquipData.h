#pragma once
// One equipment item (save category "equipment", a bare list). lv -1 = not owned.
#include <cstdint>

#include "base/Json.h"

class EquipMetaData;

class EquipData {
 public:
  int32_t id = 0;
  int32_t lv = -1;
  int64_t count = 0;       // spare copies
  int64_t mergeCount = 0;  // items of the next tier made from this one

  EquipData() = default;
  explicit EquipData(const EquipMetaData& _metaData);

  void UpdateSpecData();
  void SetNewEquipData() { lv = 0; }
  const EquipMetaData* MetaData() const { return metaData; }

  float CurrentEquipStat() const;
  float NextEquipStat() const;
  float CurrentOwn1Stat() const;
  float CurrentOwn2Stat() const;
  float CurrentOwn3Stat() const;
  float NextOwn1Stat() const;
  float NextOwn2Stat() const;
  float NextOwn3Stat() const;
  int64_t Cost() const;
  bool Own() const { return lv >= 0; }
  bool IsMaxLevel() const;

  static const base::FieldTable<EquipData>& JsonFields();

 private:
  const EquipMetaData* metaData = nullptr;
};
