#pragma once
// A season pass event. `start` and `end` are date-time texts as the file holds them.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class PassEventMetaData : public GameMetaData {
 public:
  int32_t set_id{};
  std::string start{};
  std::string end{};
  int32_t remove_expired{};
  std::string vip_pid{};

  static const base::FieldTable<PassEventMetaData>& JsonFields();
};
