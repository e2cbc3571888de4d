/*
 * Maps a purchase to its four JSON keys.
 */
#include "data/records/PurchaseData.h"

// The three-argument constructor leaves sid at 0, so a running event's id must be assigned
// separately.
const base::FieldTable<PurchaseData>& PurchaseData::JsonFields() {
  static const auto table = base::FieldTable<PurchaseData>()
                                .Add("id", &PurchaseData::id)
                                .Add("sid", &PurchaseData::sid)
                                .Add("time", &PurchaseData::time)
                                .Add("receipt", &PurchaseData::receipt);
  return table;
}
