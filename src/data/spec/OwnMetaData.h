#pragma once
// The stat a hero's possession bonus raises.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class OwnMetaData : public LocalizedMetaData {
 public:
  eOwnKey own_key{};

  static const base::FieldTable<OwnMetaData>& JsonFields();
};
