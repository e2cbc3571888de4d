/*
 * Row type joining a quest's condition and its reward; absent keys leave term as DAILY and type as
 * QUEST, both number 0.
 */
#pragma once
// A daily or weekly quest.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/QuestID.h"
#include "data/eRewardType.h"
#include "data/spec/SpecEnums.h"

class QuestMetaData : public LocalizedMetaData {
 public:
  eQuestTerm term{};
  QuestType type{};
  QuestID qid{};
  int64_t value{};
  int32_t target_key{};
  int32_t set_id{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int64_t reward_count{};

  static const base::FieldTable<QuestMetaData>& JsonFields();
};
