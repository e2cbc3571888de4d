/*
 * Turns a row's text ids into strings, through the localisation manager when there is one and
 * otherwise from the English column of the spec tables.
 */
#include "data/spec/LocalizedMetaData.h"

#include "data/Language.h"
#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/LanguageMetaData.h"

std::string LocalizedMetaData::GetName() const { return TextOf(name_key); }

std::string LocalizedMetaData::GetDesc() const { return TextOf(desc_key); }

std::string LocalizedMetaData::TextOf(int32_t textId) {
  if (textId <= 0) return {};
  // This branch returns whatever the manager gives, even an empty text, so the English lookup
  // below is not tried.
  if (const LanguageManager* language = LanguageManager::Instance()) return language->GetText(textId);
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return {};
  const LanguageMetaData* row = spec->GetLanguageData(textId);
  return row ? row->GetText(Language::EN) : std::string();
}
