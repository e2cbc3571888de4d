/*
 * Pairs two saved values with a pointer to a spec row the record does not own, null until
 * UpdateData finds the id.
 */
#pragma once
// A stage-attainment offer, inside the time record.
#include <cstdint>

#include "base/Json.h"

class PackAttainmentMetaData;

class AttainmentPackage {
 public:
  int32_t id = 0;
  bool rewarded = false;

  AttainmentPackage() = default;
  explicit AttainmentPackage(int32_t _id);

  void UpdateData();
  const PackAttainmentMetaData* MetaData() const { return metaData; }

  static const base::FieldTable<AttainmentPackage>& JsonFields();

 private:
  const PackAttainmentMetaData* metaData = nullptr;
};
