#pragma once
// A boss kind; only its name is shown.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class BossMetaData : public LocalizedMetaData {
 public:
  static const base::FieldTable<BossMetaData>& JsonFields();
};
