/*
 * Picks the column for a language from a text row and lists the row's JSON keys, its own id among
 * them as it has no base row.
 */
#include "data/spec/LanguageMetaData.h"

const std::string& LanguageMetaData::GetText(Language lan) const {
  // Static because the function returns a reference, which would dangle if it named an ordinary
  // local string.
  static const std::string empty;
  switch (lan) {
    case Language::EN: return en;
    case Language::KR: return kr;
    case Language::TC: return tc;
    case Language::SC: return sc;
    case Language::JP: return jp;
    case Language::DE: return de;
    case Language::RU: return ru;
    case Language::NONE: break;
  }
  return empty;
}

const base::FieldTable<LanguageMetaData>& LanguageMetaData::JsonFields() {
  static const base::FieldTable<LanguageMetaData> table = [] {
    base::FieldTable<LanguageMetaData> t;
    t.Add("id", &LanguageMetaData::id);
    t.Add("en", &LanguageMetaData::en);
    t.Add("kr", &LanguageMetaData::kr);
    t.Add("jp", &LanguageMetaData::jp);
    t.Add("tc", &LanguageMetaData::tc);
    t.Add("sc", &LanguageMetaData::sc);
    t.Add("de", &LanguageMetaData::de);
    t.Add("ru", &LanguageMetaData::ru);
    return t;
  }();
  return table;
}
