#pragma once
// Number and time texts, rounding and small helpers used all over the game.
//
// Number texts use the invariant culture: ',' between thousands and '.' before decimals.
// Time texts use the unit words of the current language: Korean for KR, the English letters for
// every other language (the localisation manager's own time text has words for more languages).
#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Log.h"
#include "base/Random.h"
#include "data/Language.h"
#include "engine/Coroutine.h"
#include "engine/DelayedCalls.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class Util {
 public:
  // "0" for zero, else the value with thousands separators ("1,234,567", "-1,000").
  static std::string GetThousandCommaText(int64_t value);
  // Below 1,000,000 (and every negative value) the separated form; from 1,000,000 on the amount in
  // millions with two decimals and the suffix M ("1.00M", "1.23M", "2,500.00M").
  // The millions are computed exactly in integers: the amount is rounded to hundredths of a
  // million with halves away from zero (1,234,999 gives "1.23M", 1,235,000 gives "1.24M",
  // 999,995,000 gives "1,000.00M"), so every 64-bit amount reads with its true digits.
  static std::string GetConvertUnit(int64_t price);
  // A timed sequence (start it on a component) that rolls the number on `label` from `current`
  // to `target` in about one second of game time, as `header` followed by the separated whole
  // amount; a roll down never shows less than 0 (it ends there on its way to a negative target).
  // A label destroyed meanwhile ends it.
  static engine::Task ProcessNumberCount(float target, float current, engine::Ref<engine::Text> label,
                                         std::string header);

  // The two largest units of a remaining time, each at least two digits: "01D 05H", "03H 07M",
  // "02M 09S", "05S" (KR "01일 05시간", ...). `usingPostFix` does not change the text. A time
  // already over (negative) reads as zero in all three forms.
  static std::string GetLeftTimeString(int64_t sec, bool usingPostFix = false);
  // The largest unit alone: "01D", "03H", "02M", "05S".
  static std::string GetLeftTimeStringForOneType(int64_t sec);
  // Whole minutes: "1M" for 119 seconds (KR "1분").
  static std::string GetMinute(int64_t sec);
  // The same texts for a given language (the forms above use the current language).
  static std::string GetLeftTimeString(int64_t sec, Language lan);
  static std::string GetLeftTimeStringForOneType(int64_t sec, Language lan);
  static std::string GetMinute(int64_t sec, Language lan);

  // v x 10^c rounded to the nearest integer with halves to the even neighbour, / 10^c; in float
  // (RoundFloat) or double (RoundDouble) arithmetic.
  static float RoundFloat(float v, int c);
  static double RoundDouble(float v, int c);
  // The decimal nearest to the float at 7 significant digits.
  static base::Decimal ToDecimal(float value);
  // The float with its fraction dropped, held to the 64-bit range (NaN gives 0).
  static int64_t TruncateToLong(float value);
  // A rate as a percentage: RoundFloat(rate, 3) x 100 written as a float, then "%" (0.123 gives
  // "12.3%").
  static std::string GetPercentText(float rate);

  // The UTF-8 text without the Unicode white space (spaces, tabs, line breaks, no-break and
  // ideographic spaces, ...) at either end; a text of nothing else gives the empty text.
  static std::string TrimWhiteSpace(const std::string& text);

  // Cancels the delayed call `run` holds, if it is still pending, and empties the variable.
  static void ClearRun(engine::DelayedCall& run);

  // An element drawn uniformly from the list with the gameplay random stream. An empty list is a
  // caller's fault: it is logged and gives a default-made element.
  template <class T>
  static T RandomPick(const std::vector<T>& list) {
    if (list.empty()) {
      base::Log::Error("Util::RandomPick: empty list");
      return T{};
    }
    const int count = list.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX
                                                                    : static_cast<int>(list.size());
    return list[static_cast<size_t>(base::Random::Gameplay().Range(0, count))];
  }

 private:
  // The current language of the localisation manager (EN when there is none).
  static Language CurrentLanguage();
};
