#pragma once
// The saved form of a list: one object whose one key holds it.
#include <vector>

#include "base/Json.h"
#include "data/records/HeroData.h"

class HeroWrapperData {
 public:
  std::vector<HeroData> ListHero;

  static const base::FieldTable<HeroWrapperData>& JsonFields();
};
