#pragma once
// One achievement (save category "achievement", inside AchievementWrapperData).
#include <cstdint>

#include "base/Json.h"

class AchievementMetaData;

class AchievementData {
 public:
  int32_t id = 0;
  int64_t cur = 0;
  int32_t lv = 1;

  AchievementData() = default;
  explicit AchievementData(const AchievementMetaData& metaData);

  void UpdateSpecData();
  const AchievementMetaData* MetaData() const { return metaData; }

  int64_t Cur() const { return cur; }
  int64_t Level() const { return lv; }
  // value + value_inc x (lv x (lv - 1) / 2), in 32-bit integers that wrap as the game's do.
  int64_t Max() const;
  float Rate() const;
  bool IsDone() const { return cur >= Max(); }
  bool IsMaxLvel() const;
  // Done and below the top level: the only state in which a claim pays (and lights a badge).
  bool CanClaim() const { return IsDone() && !IsMaxLvel(); }

  static const base::FieldTable<AchievementData>& JsonFields();

 private:
  const AchievementMetaData* metaData = nullptr;
};
