/*
 * A plain record with two link strings, empty by default, and a reward given as type, key and
 * count, listed in its JSON field table.
 */
#pragma once
// A video link and its reward.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"
#include "data/eRewardType.h"
#include "data/spec/SpecEnums.h"

class VideoUrlMetaData : public GameMetaData {
 public:
  eVideoType type{};
  std::string url{};
  std::string url_eng{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int32_t reward_count{};

  static const base::FieldTable<VideoUrlMetaData>& JsonFields();
};
