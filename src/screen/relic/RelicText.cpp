/*
 * Formats the level, stat and button texts in one place, so that book and rune rows read alike;
 * stats come in as fractions and leave as percent.
 */
#include "screen/relic/RelicText.h"

#include "base/Format.h"
#include "data/LanguageID.h"
#include "data/LanguageManager.h"

std::string RelicText::Level(int32_t lv) { return base::Format("Lv. {0}", lv); }

std::string RelicText::MaxLevel(int32_t maxLv) { return base::Format("(MaxLv. {0})", maxLv); }

// A statInc of 0.05 at level 3 puts 15 into the description.
std::string RelicText::CurrentStat(const std::string& description, float statInc, int32_t lv) {
  return base::Format(description, statInc * static_cast<float>(lv) * 100.0f);
}

std::string RelicText::NextStat(float statInc, int32_t lv, int32_t maxLv) {
  // At 0.05 and level 3 the text reads 20%, one step above CurrentStat.
  if (lv >= maxLv) return std::string();
  return base::Format("<color=#8BC83D>{0}%</color>", statInc * static_cast<float>(int64_t{lv} + 1) * 100.0f);
}

std::string RelicText::UpgradeLabel(bool canPay) {
  return base::Format(canPay ? "<color=white>{0}</color>" : "<color=red>{0}</color>",
                      LanguageManager::Text(LanguageID::COMMON_TRAINING_MASTERY));
}
