#pragma once
// One pass event and its reward steps (save category "passEvent", a single object).
#include <cstdint>
#include <vector>

#include "base/Json.h"
#include "data/records/PassRewardData.h"

class PassEventMetaData;

class PassEventData {
 public:
  int32_t id = 0;
  std::vector<PassRewardData> listReward;

  PassEventData() = default;
  explicit PassEventData(int32_t _id);

  void UpdateSpecData();
  const PassEventMetaData* MetaData() const { return metaData; }

  static const base::FieldTable<PassEventData>& JsonFields();

 private:
  const PassEventMetaData* metaData = nullptr;
};
