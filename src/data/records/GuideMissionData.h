#pragma once
// The current guide mission of the account, saved inside the user record.
#include <cstdint>

#include "base/Json.h"

class GuideMissionMetaData;

class GuideMissionData {
 public:
  int32_t id = 0;
  int32_t c = 0;
  bool r = false;

  GuideMissionData() = default;
  explicit GuideMissionData(int32_t _id);
  explicit GuideMissionData(const GuideMissionMetaData* row);

  void UpdateSpecData();
  bool IsCheckMetaData() const;
  // Re-seeds a reaching mission from the player's present state (when linked).
  void UpdateData();
  void InitData();

  int32_t Count() const { return c; }
  int32_t Max() const;
  bool IsDone() const;
  bool IsRewarded() const { return r; }
  const GuideMissionMetaData* MetaData() const { return metaData; }

  static const base::FieldTable<GuideMissionData>& JsonFields();

 private:
  const GuideMissionMetaData* metaData = nullptr;
};
