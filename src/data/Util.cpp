/*
 * Formats numbers and remaining times for display, trims text, rounds floats and rolls a number on
 * a label. The time functions without a language argument look up the current language and forward
 * to the overload that takes one, which splits the seconds with Split and picks its patterns with
 * WordsFor. Amounts share GroupThousands for their commas. The engine and the language manager are
 * looked up at each use, and no changing state is kept between calls.
 */
#include "data/Util.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "data/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/Text.h"

namespace {

// Digits of `magnitude` with ',' between thousands.
std::string GroupThousands(uint64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t lead = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    // `lead` is the size of the short first group. For 1234567 it is 1, so commas go before
    // indexes 1 and 4, giving 1,234,567. For 123456 it is 0, and the i != 0 test prevents a comma
    // in front.
    if (i != 0 && (i % 3) == lead % 3) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

uint64_t Magnitude(int64_t value) {
  // Well-defined for INT64_MIN too.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

struct TimeParts {
  int64_t days;
  int64_t hours;
  int64_t minutes;
  int64_t seconds;
};

// Days are the only part that does not wrap: 90061 s becomes 1 day, 1 hour, 1 minute and 1 second.
// Negative input counts as 0.
TimeParts Split(int64_t sec) {
  sec = std::max<int64_t>(sec, 0);
  return {sec / 86400, (sec / 3600) % 24, (sec / 60) % 60, sec % 60};
}

// Patterns for one language. The two-unit and one-unit texts share `second`, and wholeMinutes
// serves GetMinute alone.
struct TimeWords {
  const char* dayHour;
  const char* hourMinute;
  const char* minuteSecond;
  const char* second;
  const char* day;
  const char* hour;
  const char* minute;
  const char* wholeMinutes;
};

const TimeWords& WordsFor(Language lan) {
  static const TimeWords en{"{0:00}D {1:00}H", "{0:00}H {1:00}M", "{0:00}M {1:00}S", "{0:00}S",
                            "{0:00}D",         "{0:00}H",         "{0:00}M",         "{0}M"};
  static const TimeWords kr{"{0:00}일 {1:00}시간", "{0:00}시간 {1:00}분", "{0:00}분 {1:00}초",
                            "{0:00}초",            "{0:00}일",            "{0:00}시간",
                            "{0:00}분",            "{0}분"};
  // Any language other than KR gets the English patterns.
  return lan == Language::KR ? kr : en;
}

bool IsWhiteSpace(uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

// The code point at `i` and its length in bytes; a malformed sequence reads as one byte that is
// no white space.
std::pair<uint32_t, size_t> DecodeAt(const std::string& text, size_t i) {
  const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  // The lead byte gives the sequence length. Values 0x80 to 0xC1 are continuation bytes or
  // overlong forms and values from 0xF8 up are no UTF-8 lead, so both get 0 and count as
  // malformed.
  const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || i + length > text.size()) return {0xFFFFFFFFu, 1};
  // The mask keeps the lead byte's payload bits, for three bytes 0x7F >> 3 = 0x0F. The bytes E3 80
  // 80 thus give 3, then 0xC0, then 0x3000, the ideographic space.
  uint32_t cp = lead & (0x7Fu >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return {0xFFFFFFFFu, 1};
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  return {cp, length};
}

}  // namespace

std::string Util::TrimWhiteSpace(const std::string& text) {
  size_t first = std::string::npos;
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    const auto [cp, length] = DecodeAt(text, i);
    if (!IsWhiteSpace(cp)) {
      if (first == std::string::npos) first = i;
      // Moves past the whole character, so a multi-byte one at the end is not cut. White space
      // between two visible characters is kept.
      end = i + length;
    }
    i += length;
  }
  return first == std::string::npos ? std::string() : text.substr(first, end - first);
}

std::string Util::GetThousandCommaText(int64_t value) {
  if (value == 0) return "0";
  std::string text = GroupThousands(Magnitude(value));
  return value < 0 ? "-" + text : text;
}

std::string Util::GetConvertUnit(int64_t price) {
  // Negative amounts of any size also leave here and are written out in full.
  if (price < 1'000'000) return GetThousandCommaText(price);
  // Hundredths of a million, rounded half away from zero (the amount is positive here).
  const uint64_t amount = static_cast<uint64_t>(price);
  uint64_t hundredths = amount / 10'000;
  // 1,234,567 leaves 4,567 and stays at 123, shown as 1.23M; 1,235,000 leaves 5,000 and becomes
  // 124, shown as 1.24M. Rounding before the split lets a carry reach the millions: 1,999,999
  // gives 200, shown as 2.00M.
  if (amount % 10'000 >= 5'000) ++hundredths;
  const uint64_t fraction = hundredths % 100;
  std::string text = GroupThousands(hundredths / 100);
  text.push_back('.');
  text.push_back(static_cast<char>('0' + fraction / 10));
  text.push_back(static_cast<char>('0' + fraction % 10));
  text.push_back('M');
  return text;
}

Language Util::CurrentLanguage() {
  const LanguageManager* manager = LanguageManager::Instance();
  return manager ? manager->GetLanguage() : Language::EN;
}

std::string Util::GetLeftTimeString(int64_t sec, bool usingPostFix) {
  (void)usingPostFix;
  return GetLeftTimeString(sec, CurrentLanguage());
}

std::string Util::GetLeftTimeStringForOneType(int64_t sec) {
  return GetLeftTimeStringForOneType(sec, CurrentLanguage());
}

std::string Util::GetMinute(int64_t sec) { return GetMinute(sec, CurrentLanguage()); }

std::string Util::GetLeftTimeString(int64_t sec, Language lan) {
  const TimeWords& w = WordsFor(lan);
  const TimeParts t = Split(sec);
  // The largest unit that is not zero picks the pattern, and anything below the second unit is
  // dropped: 3661 s shows 1 hour and 1 minute. A zero second unit is still shown.
  if (t.days > 0) return base::Format(w.dayHour, t.days, t.hours);
  if (t.hours > 0) return base::Format(w.hourMinute, t.hours, t.minutes);
  if (t.minutes != 0) return base::Format(w.minuteSecond, t.minutes, t.seconds);
  return base::Format(w.second, t.seconds);
}

std::string Util::GetLeftTimeStringForOneType(int64_t sec, Language lan) {
  const TimeWords& w = WordsFor(lan);
  const TimeParts t = Split(sec);
  // The remainder is cut off, not rounded, so 7199 s still shows 1 hour.
  if (t.days > 0) return base::Format(w.day, t.days);
  if (t.hours > 0) return base::Format(w.hour, t.hours);
  if (t.minutes != 0) return base::Format(w.minute, t.minutes);
  return base::Format(w.second, t.seconds);
}

std::string Util::GetMinute(int64_t sec, Language lan) {
  // Whole minutes in 64-bit integers (exact for every amount of seconds).
  return base::Format(WordsFor(lan).wholeMinutes, std::max<int64_t>(sec, 0) / 60);
}

// `label` and `header` are taken by value because the coroutine outlives the caller's statement
// and needs its own copies across frames.
engine::Task Util::ProcessNumberCount(float target, float current, engine::Ref<engine::Text> label,
                                      std::string header) {
  float value = current;
  auto show = [&label, &header](float amount) {
    // Fetched again for each write, since the label may be destroyed between frames; the false
    // result then ends the roll.
    engine::Text* text = label.Get();
    if (text) text->text = header + GetThousandCommaText(TruncateToLong(amount));
    return text != nullptr;
  };
  // The step is the whole distance, applied per second, so a roll takes about one second whatever
  // its size: from 100 to 300, a frame of 0.1 s adds 20.
  const float step = target > current ? target - current : current - target;
  // The way down stops at 0 as well (a roll to a negative target would never reach it).
  const float floor = std::max(target, 0.0f);
  while (target > current ? value < target : (target < current && value > floor)) {
    const engine::Engine* engine = engine::Engine::Current();
    const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
    value = target > current ? value + step * dt : std::max(0.0f, value - step * dt);
    if (!show(value)) co_return;
    co_await engine::NextFrame{};
  }
  // Writes the exact target, because the last step may have passed it. Equal start and target skip
  // the loop and come straight here.
  show(target);
}

float Util::RoundFloat(float v, int c) {
  const float scale = std::pow(10.0f, static_cast<float>(c));
  // In the default rounding mode ties go to the even neighbour, so 2.5 with `c` 0 gives 2.
  return std::nearbyint(v * scale) / scale;
}

double Util::RoundDouble(float v, int c) {
  const double scale = std::pow(10.0, static_cast<double>(c));
  return std::nearbyint(static_cast<double>(v) * scale) / scale;
}

base::Decimal Util::ToDecimal(float value) { return base::Decimal::FromFloat(value); }

int64_t Util::TruncateToLong(float value) {
  // Casting NaN or an out-of-range float to an integer is undefined, so those cases are settled
  // first. The limit is 2^63, one more than the largest int64_t, which is why equality must
  // saturate as well.
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Three decimals of the rate leave one decimal of the percentage: 0.1234 becomes 0.123 and then
// about 12.3.
std::string Util::GetPercentText(float rate) { return base::FormatValue(RoundFloat(rate, 3) * 100.0f) + "%"; }

void Util::ClearRun(engine::DelayedCall& run) {
  if (run) {
    if (engine::Engine* current = engine::Engine::Current()) current->CancelInvoke(run);
  }
  // The handle is emptied even when there is no engine to cancel it, so the caller never keeps a
  // stale one.
  run = {};
}
