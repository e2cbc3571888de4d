/*
 * Builds, on first use, the shared key-to-member table for TrainingMetaData: the localized base's
 * fields, then three enum fields, the increment and the level limit.
 */
#include "data/spec/TrainingMetaData.h"

const base::FieldTable<TrainingMetaData>& TrainingMetaData::JsonFields() {
  static const base::FieldTable<TrainingMetaData> table = [] {
    base::FieldTable<TrainingMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("type", &TrainingMetaData::type);
    t.Add("train_type", &TrainingMetaData::train_type);
    t.Add("value_type", &TrainingMetaData::value_type);
    t.Add("train_inc", &TrainingMetaData::train_inc);
    t.Add("train_maxLv", &TrainingMetaData::train_maxLv);
    return t;
  }();
  return table;
}
