#pragma once
// The player's language. Stored by number in the preference store and by member name in the
// user record.
#include <cstdint>
#include <utility>

#include "base/Json.h"

enum class Language : int32_t {
  NONE = 0,
  EN = 1,
  KR = 2,
  TC = 3,
  SC = 4,
  JP = 5,
  DE = 6,
  RU = 7,
};

template <>
struct base::JsonEnumNames<Language> {
  static constexpr std::pair<Language, const char*> names[] = {
      {Language::NONE, "NONE"},
      {Language::EN, "EN"},
      {Language::KR, "KR"},
      {Language::TC, "TC"},
      {Language::SC, "SC"},
      {Language::JP, "JP"},
      {Language::DE, "DE"},
      {Language::RU, "RU"},
  };
};
