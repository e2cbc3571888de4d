/*
 * A plain record whose three enums and two numbers start at zero, listed by key in its JSON field
 * table.
 */
#pragma once
// A training line.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class TrainingMetaData : public LocalizedMetaData {
 public:
  eTrainingCategory type{};
  eTrainingType train_type{};
  eValueType value_type{};
  float train_inc{};
  int32_t train_maxLv{};

  static const base::FieldTable<TrainingMetaData>& JsonFields();
};
