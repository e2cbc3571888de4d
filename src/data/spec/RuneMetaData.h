/*
 * Row type with a float stat_inc and an integer maxLv, zero until read.
 */
#pragma once
// A rune.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class RuneMetaData : public LocalizedMetaData {
 public:
  float stat_inc{};
  int32_t maxLv{};

  static const base::FieldTable<RuneMetaData>& JsonFields();
};
