/*
 * Holds each place as a separate int32_t, so a reader has to visit the five hero and ten equipment
 * members one by one.
 */
#pragma once
// A chest with fixed contents (0 marks an empty place).
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class GuideChestMetaData : public LocalizedMetaData {
 public:
  // Zero by default, so a place that is never filled counts as empty.
  int32_t hero_key_1{};
  int32_t hero_key_2{};
  int32_t hero_key_3{};
  int32_t hero_key_4{};
  int32_t hero_key_5{};
  int32_t equip_key_1{};
  int32_t equip_key_2{};
  int32_t equip_key_3{};
  int32_t equip_key_4{};
  int32_t equip_key_5{};
  int32_t equip_key_6{};
  int32_t equip_key_7{};
  int32_t equip_key_8{};
  int32_t equip_key_9{};
  int32_t equip_key_10{};

  static const base::FieldTable<GuideChestMetaData>& JsonFields();
};
