#pragma once
// The application version as a number, battle geometry and damage constants.
#include <cstdint>
#include <string_view>

class NumberUtil {
 public:
  static constexpr float ALLY_GROUP_X = -0.76f;
  static constexpr float ENEMY_GROUP_X = 0.76f;
  static constexpr float BATTLE_GAP = 0.76f;
  static constexpr float EFFECT_SCALE = 0.3f;
  static constexpr float CRITICAL_DAMAGE_RATE = 2.0f;
  static constexpr float CRITICA_RATE = 0.0f;
  static constexpr int32_t MISSION_MAX_STAGE = 10;
  static constexpr float MAX_MASTERY_UP_COUNT = 10.0f;
  static constexpr float SUPER_CRITICAL_MULTIPLE = 3.0f;

  // The application's version text as major x 1000 + minor x 100 + patch, the patch cut to its
  // first two characters ("1.2.3" gives 1203, "1.10.5" gives 2005, "1.0.123" gives 1012). A text
  // without exactly three parts gives 0; so does a part that is not a number (logged).
  static int32_t GetVersionAsNumber();
  static int32_t GetVersionAsNumber(std::string_view version);

  // v x 10^c rounded half to even, / 10^c, in float arithmetic.
  static float RoundFloat(float v, int c);
  static int32_t GetDrawPrice(int32_t drawCount);
};
