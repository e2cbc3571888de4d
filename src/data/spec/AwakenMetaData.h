#pragma once
// A bonus of the awakened party.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class AwakenMetaData : public LocalizedMetaData {
 public:
  eAwakenType type{};
  float rate{};

  static const base::FieldTable<AwakenMetaData>& JsonFields();
};
