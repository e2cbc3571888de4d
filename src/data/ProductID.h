/*
 * Ties each store product to two outside identifiers: its number leads to a shop row and its text
 * names it at the store. The enum holds the numbers and the table below it supplies the texts for
 * conversion by name, so a new product needs a line in both.
 */
#pragma once
// The store products. A product's store id is the member's name; the value is the id of the shop
// row that sells it.
#include <cstdint>
#include <utility>

#include "base/Json.h"

// The values run in groups with gaps, so each is written out: a member added after tv_jewel_6
// without a number would become 90007. A cast from any 32-bit integer compiles, so a cast does not
// prove that such a product exists.
enum class ProductID : int32_t {
  // A zero-initialised ProductID equals None.
  None = 0,
  tv_package_start = 10001,
  tv_package_daily = 10002,
  tv_package_legend_weapon = 10003,
  tv_package_legend_ring = 10004,
  tv_package_legend_hero = 10005,
  tv_package_legend_hero_growth_1 = 10006,
  tv_package_legend_hero_growth_2 = 10007,
  tv_package_legend_hero_growth_3 = 10008,
  tv_package_legend_hero_growth_4 = 10009,
  tv_equip_set_hero = 20001,
  tv_equip_set_legend = 20002,
  tv_equip_set_epic_1 = 20003,
  tv_equip_set_epic_2 = 20004,
  tv_pass_bandit = 30001,
  tv_jewel_1 = 90001,
  tv_jewel_2 = 90002,
  tv_jewel_3 = 90003,
  tv_jewel_4 = 90004,
  tv_jewel_5 = 90005,
  tv_jewel_6 = 90006,
  tv_stone_1 = 90101,
  tv_stone_2 = 90102,
  tv_stone_3 = 90103,
  tv_stone_4 = 90104,
  tv_stone_5 = 90105,
  tv_stone_6 = 90106,
  tv_ad_free = 91000,
  tv_awaken_auto = 91001,
  tv_boost_30_days = 91002,
  tv_stage_attainment_1 = 91003,
  tv_stage_attainment_2 = 91004,
};

// The specialization must be declared before the first code that uses the template for ProductID;
// sitting beside the enum, it comes with every include of it.
template <>
struct base::JsonEnumNames<ProductID> {
  // The texts are separate literals: renaming a member leaves them as they are, and a changed text
  // would no longer match the product's id at the store.
  static constexpr std::pair<ProductID, const char*> names[] = {
      {ProductID::None, "None"},
      {ProductID::tv_package_start, "tv_package_start"},
      {ProductID::tv_package_daily, "tv_package_daily"},
      {ProductID::tv_package_legend_weapon, "tv_package_legend_weapon"},
      {ProductID::tv_package_legend_ring, "tv_package_legend_ring"},
      {ProductID::tv_package_legend_hero, "tv_package_legend_hero"},
      {ProductID::tv_package_legend_hero_growth_1, "tv_package_legend_hero_growth_1"},
      {ProductID::tv_package_legend_hero_growth_2, "tv_package_legend_hero_growth_2"},
      {ProductID::tv_package_legend_hero_growth_3, "tv_package_legend_hero_growth_3"},
      {ProductID::tv_package_legend_hero_growth_4, "tv_package_legend_hero_growth_4"},
      {ProductID::tv_equip_set_hero, "tv_equip_set_hero"},
      {ProductID::tv_equip_set_legend, "tv_equip_set_legend"},
      {ProductID::tv_equip_set_epic_1, "tv_equip_set_epic_1"},
      {ProductID::tv_equip_set_epic_2, "tv_equip_set_epic_2"},
      {ProductID::tv_pass_bandit, "tv_pass_bandit"},
      {ProductID::tv_jewel_1, "tv_jewel_1"},
      {ProductID::tv_jewel_2, "tv_jewel_2"},
      {ProductID::tv_jewel_3, "tv_jewel_3"},
      {ProductID::tv_jewel_4, "tv_jewel_4"},
      {ProductID::tv_jewel_5, "tv_jewel_5"},
      {ProductID::tv_jewel_6, "tv_jewel_6"},
      {ProductID::tv_stone_1, "tv_stone_1"},
      {ProductID::tv_stone_2, "tv_stone_2"},
      {ProductID::tv_stone_3, "tv_stone_3"},
      {ProductID::tv_stone_4, "tv_stone_4"},
      {ProductID::tv_stone_5, "tv_stone_5"},
      {ProductID::tv_stone_6, "tv_stone_6"},
      {ProductID::tv_ad_free, "tv_ad_free"},
      {ProductID::tv_awaken_auto, "tv_awaken_auto"},
      {ProductID::tv_boost_30_days, "tv_boost_30_days"},
      {ProductID::tv_stage_attainment_1, "tv_stage_attainment_1"},
      {ProductID::tv_stage_attainment_2, "tv_stage_attainment_2"},
  };
};
