#pragma once
// The player's data as the lobby reply carries it: one member per save category, absent when the
// reply has no such category (or null), which the load tells apart from an empty list.
#include <optional>
#include <vector>

#include "base/Json.h"
#include "data/records/AchievementWrapperData.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroWrapperData.h"
#include "data/records/HonorData.h"
#include "data/records/MileageShopData.h"
#include "data/records/MissionData.h"
#include "data/records/PassEventData.h"
#include "data/records/PurchaseData.h"
#include "data/records/QuestWrapperData.h"
#include "data/records/RuneData.h"
#include "data/records/SetBonusData.h"
#include "data/records/TimeData.h"
#include "data/records/TrainingWrapperData.h"
#include "data/records/UserData.h"

class UserServerData {
 public:
  std::optional<UserData> user;
  std::optional<TimeData> time;
  std::optional<HeroWrapperData> hero;
  std::optional<std::vector<EquipData>> equipment;
  std::optional<QuestWrapperData> quest;
  std::optional<AchievementWrapperData> achievement;
  std::optional<TrainingWrapperData> training;
  std::optional<std::vector<MissionData>> mission;
  std::optional<std::vector<RuneData>> rune;
  std::optional<std::vector<BookData>> book;
  std::optional<std::vector<SetBonusData>> setBonus;
  std::optional<std::vector<PurchaseData>> purchases;
  std::optional<std::vector<HonorData>> honor;
  std::optional<std::vector<MileageShopData>> mileageShop;
  std::optional<PassEventData> passEvent;

  // True when no category at all is present.
  bool IsEmpty() const;

  static const base::FieldTable<UserServerData>& JsonFields();
};
