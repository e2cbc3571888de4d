#pragma once
// A row of the Language table: one text in every language the game offers.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/Language.h"

class LanguageMetaData {
 public:
  int32_t id{};
  std::string en;
  std::string kr;
  std::string jp;
  std::string tc;
  std::string sc;
  std::string de;
  std::string ru;

  // The text in `lan`; empty for NONE and any value without a column.
  const std::string& GetText(Language lan) const;

  static const base::FieldTable<LanguageMetaData>& JsonFields();
};
