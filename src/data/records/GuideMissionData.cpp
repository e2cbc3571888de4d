#include "data/records/GuideMissionData.h"

#include "data/SpecDataManager.h"

GuideMissionData::GuideMissionData(int32_t _id) : id(_id) {
  UpdateSpecData();
  if (metaData) InitData();
}

GuideMissionData::GuideMissionData(const GuideMissionMetaData* row) {
  if (!row) return;
  id = row->id;
  metaData = row;
  InitData();
}

void GuideMissionData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetGuideMissionMetaData(id) : nullptr;
}

bool GuideMissionData::IsCheckMetaData() const {
  const SpecDataManager* spec = SpecDataManager::Instance();
  return spec && spec->GetGuideMissionMetaData(id) != nullptr;
}

void GuideMissionData::UpdateData() {
  if (metaData) InitData();
}

// Seeding of the reaching missions belongs to the guide-mission rules; until they are in, the
// counter keeps its saved value.
void GuideMissionData::InitData() {}

int32_t GuideMissionData::Max() const { return metaData ? metaData->value : 0; }

bool GuideMissionData::IsDone() const { return metaData && c >= metaData->value; }

const base::FieldTable<GuideMissionData>& GuideMissionData::JsonFields() {
  static const auto table = base::FieldTable<GuideMissionData>()
                                .Add("id", &GuideMissionData::id)
                                .Add("c", &GuideMissionData::c)
                                .Add("r", &GuideMissionData::r);
  return table;
}
