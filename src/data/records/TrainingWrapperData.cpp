/*
 * Maps the list of training lines to its single JSON key, ListTraining.
 */
#include "data/records/TrainingWrapperData.h"

const base::FieldTable<TrainingWrapperData>& TrainingWrapperData::JsonFields() {
  static const auto table = base::FieldTable<TrainingWrapperData>().Add("ListTraining", &TrainingWrapperData::ListTraining);
  return table;
}
