/*
 * Holds a book's stat_inc and rate_dec as floats beside a whole-number maxLv.
 */
#pragma once
// A book.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class BookMetaData : public LocalizedMetaData {
 public:
  float stat_inc{};
  float rate_dec{};
  int32_t maxLv{};

  static const base::FieldTable<BookMetaData>& JsonFields();
};
