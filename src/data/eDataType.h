#pragma once
// Save categories as bits of a mask. ESSENTIAL (0) selects the nine essential categories, All
// every category.
#include <cstdint>

enum class eDataType : int32_t {
  ESSENTIAL = 0,
  User = 1,
  Hero = 2,
  Time = 4,
  Equip = 8,
  Quest = 16,
  Achievement = 32,
  Training = 64,
  Mission = 128,
  Purchase = 256,
  Rune = 512,
  Book = 1024,
  SetBonus = 2048,
  Honor = 4096,
  MileageShop = 8192,
  PassEvent = 16384,
  All = 2147483647,
};

constexpr int32_t operator|(eDataType a, eDataType b) {
  return static_cast<int32_t>(a) | static_cast<int32_t>(b);
}
constexpr int32_t operator|(int32_t a, eDataType b) { return a | static_cast<int32_t>(b); }
