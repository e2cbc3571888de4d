/*
 * Links a saved offer to its spec row by id. The row pointer is not in the JSON table, so
 * UpdateData has to run after a read; the id constructor calls it itself.
 */
#include "data/records/AttainmentPackage.h"

#include "data/SpecDataManager.h"

AttainmentPackage::AttainmentPackage(int32_t _id) : id(_id) { UpdateData(); }

void AttainmentPackage::UpdateData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetPackAttainmentMetaData(id) : nullptr;
}

const base::FieldTable<AttainmentPackage>& AttainmentPackage::JsonFields() {
  static const auto table = base::FieldTable<AttainmentPackage>()
                                .Add("id", &AttainmentPackage::id)
                                .Add("rewarded", &AttainmentPackage::rewarded);
  return table;
}
