/*
 * Maps an opened offer to JSON; it links no row, so id, endTime and rewarded are its whole state.
 */
#include "data/records/TimePackage.h"

const base::FieldTable<TimePackage>& TimePackage::JsonFields() {
  static const auto table = base::FieldTable<TimePackage>()
                                .Add("id", &TimePackage::id)
                                .Add("endTime", &TimePackage::endTime)
                                .Add("rewarded", &TimePackage::rewarded);
  return table;
}
