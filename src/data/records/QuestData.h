/*
 * Pairs a quest's saved progress with a link to the row that sets its target.
 */
#pragma once
// One quest (save category "quest", inside QuestWrapperData).
#include <cstdint>

#include "base/Json.h"

class QuestMetaData;

class QuestData {
 public:
  int32_t id = 0;
  int64_t cur = 0;
  bool rewarded = false;

  QuestData() = default;
  explicit QuestData(const QuestMetaData& metaData);

  void UpdateSpecData();
  const QuestMetaData* MetaData() const { return metaData; }

  int64_t Cur() const { return cur; }
  int64_t Max() const;
  float Rate() const;
  // Reaching the target is enough: 10 of 10 is done. Claiming is tracked apart, in rewarded.
  bool IsDone() const { return cur >= Max(); }
  bool IsRewarded() const { return rewarded; }

  static const base::FieldTable<QuestData>& JsonFields();

 private:
  // Not owned and not saved; UpdateSpecData finds it again from id.
  const QuestMetaData* metaData = nullptr;
};
