#include "data/Util.h"

#include <cmath>

#include "base/Format.h"
#include "data/LanguageManager.h"
#include "engine/Engine.h"

namespace {

// Digits of `magnitude` with ',' between thousands.
std::string GroupThousands(uint64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t lead = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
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

TimeParts Split(int64_t sec) {
  return {sec / 86400, (sec / 3600) % 24, (sec / 60) % 60, sec % 60};
}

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
  return lan == Language::KR ? kr : en;
}

}  // namespace

std::string Util::GetThousandCommaText(int64_t value) {
  if (value == 0) return "0";
  std::string text = GroupThousands(Magnitude(value));
  return value < 0 ? "-" + text : text;
}

std::string Util::GetConvertUnit(int64_t price) {
  if (price < 1'000'000) return GetThousandCommaText(price);
  // Hundredths of a million, rounded half away from zero (the amount is positive here).
  const uint64_t amount = static_cast<uint64_t>(price);
  uint64_t hundredths = amount / 10'000;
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
  if (t.days > 0) return base::Format(w.dayHour, t.days, t.hours);
  if (t.hours > 0) return base::Format(w.hourMinute, t.hours, t.minutes);
  if (t.minutes != 0) return base::Format(w.minuteSecond, t.minutes, t.seconds);
  return base::Format(w.second, t.seconds);
}

std::string Util::GetLeftTimeStringForOneType(int64_t sec, Language lan) {
  const TimeWords& w = WordsFor(lan);
  const TimeParts t = Split(sec);
  if (t.days > 0) return base::Format(w.day, t.days);
  if (t.hours > 0) return base::Format(w.hour, t.hours);
  if (t.minutes != 0) return base::Format(w.minute, t.minutes);
  return base::Format(w.second, t.seconds);
}

std::string Util::GetMinute(int64_t sec, Language lan) {
  // Whole minutes in 64-bit integers (exact for every amount of seconds).
  return base::Format(WordsFor(lan).wholeMinutes, sec / 60);
}

float Util::RoundFloat(float v, int c) {
  const float scale = std::pow(10.0f, static_cast<float>(c));
  return std::nearbyint(v * scale) / scale;
}

double Util::RoundDouble(float v, int c) {
  const double scale = std::pow(10.0, static_cast<double>(c));
  return std::nearbyint(static_cast<double>(v) * scale) / scale;
}

base::Decimal Util::ToDecimal(float value) { return base::Decimal::FromFloat(value); }

void Util::ClearRun(engine::DelayedCall& run) {
  if (run) {
    if (engine::Engine* current = engine::Engine::Current()) current->CancelInvoke(run);
  }
  run = {};
}
