/*
 * Maps the hero list to its single JSON key, ListHero.
 */
#include "data/records/HeroWrapperData.h"

const base::FieldTable<HeroWrapperData>& HeroWrapperData::JsonFields() {
  static const auto table = base::FieldTable<HeroWrapperData>().Add("ListHero", &HeroWrapperData::ListHero);
  return table;
}
