#pragma once
// The saved form of a list: one object whose one key holds it.
#include <vector>

#include "base/Json.h"
#include "data/records/TrainingData.h"

class TrainingWrapperData {
 public:
  std::vector<TrainingData> ListTraining;

  static const base::FieldTable<TrainingWrapperData>& JsonFields();
};
