#pragma once
// The equipment's stat sums, which the battle asks for many times a frame: the owned items'
// bonus of each stat, kept between calls, and where each item id stands in the list. The data
// manager drops the sums whenever the list may change (every writable access to it, a load, a
// grant, a level-up or a merge), and both are rebuilt when the list itself is another one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/spec/SpecEnums.h"

class EquipData;

class EquipStats {
 public:
  void Invalidate() { sumsValid = false; }

  // The owned items' bonuses of that stat, summed in the list's order (as a walk of the list
  // sums them, to the last bit).
  float OwnRate(const std::vector<EquipData>& equips, eEquipStatType type);
  // The first item with that id, when it is of that type; nullptr when there is none.
  const EquipData* Find(const std::vector<EquipData>& equips, int32_t id, eEquipType type);

 private:
  static constexpr size_t kStatCount = static_cast<size_t>(eEquipStatType::DAMAGE_RED) + 1;

  static bool Same(const std::vector<EquipData>& equips, const EquipData* data, size_t size);
  void BuildSums(const std::vector<EquipData>& equips);
  void BuildIndex(const std::vector<EquipData>& equips);

  bool sumsValid = false;
  const EquipData* sumsData = nullptr;
  size_t sumsSize = 0;
  std::array<float, kStatCount> ownRates{};

  const EquipData* indexData = nullptr;
  size_t indexSize = 0;
  std::unordered_map<int32_t, uint32_t> firstById;
};
