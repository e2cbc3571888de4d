#include "data/spec/LocalizedMetaData.h"

#include "data/Language.h"
#include "data/SpecDataManager.h"
#include "data/spec/LanguageMetaData.h"

namespace {
LocalizedMetaData::TextResolver textResolver = nullptr;
}

std::string LocalizedMetaData::GetName() const { return TextOf(name_key); }

std::string LocalizedMetaData::GetDesc() const { return TextOf(desc_key); }

void LocalizedMetaData::SetTextResolver(TextResolver resolver) { textResolver = resolver; }

LocalizedMetaData::TextResolver LocalizedMetaData::GetTextResolver() { return textResolver; }

std::string LocalizedMetaData::TextOf(int32_t textId) {
  if (textId <= 0) return {};
  if (textResolver) return textResolver(textId);
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return {};
  const LanguageMetaData* row = spec->GetLanguageData(textId);
  return row ? row->GetText(Language::EN) : std::string();
}
