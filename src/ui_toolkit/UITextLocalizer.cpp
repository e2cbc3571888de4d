/*
 * Waits in a coroutine for the design tables, then looks up the text by languageID, optionally
 * upper-cases it and hands it to LanguageManager to put on the label. Without a label or manager
 * it ends quietly.
 */
#include "ui_toolkit/UITextLocalizer.h"

#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "engine/Node.h"
#include "engine/Text.h"

void UITextLocalizer::Start() { StartCoroutine(Localize()); }

engine::Task UITextLocalizer::Localize() {
  engine::WaitUntil loaded{[] {
    // Fetched anew at each check, so a manager created after Start is still found.
    SpecDataManager* spec = SpecDataManager::Instance();
    return spec && spec->IsDataLoaded();
  }};
  co_await loaded;
  text = GetComponent<engine::Text>();
  LanguageManager* language = LanguageManager::Instance();
  if (!text || !language) co_return;
  std::string value = language->GetText(languageID);
  if (upper) value = ToUpper(value);
  language->SetText(text, value);
}

// Example: D1 8F decodes to 0x44F, maps to 0x42F and is written as D0 AF. The lead byte may
// change, but the length stays the same.
std::string UITextLocalizer::ToUpper(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
      continue;
    }
    // A lead byte without its continuation byte is copied as it is; the next byte is read alone.
    if (i + 1 >= text.size() || (c != 0xC3 && c != 0xD0 && c != 0xD1) ||
        (static_cast<unsigned char>(text[i + 1]) & 0xC0u) != 0x80u) {
      out += static_cast<char>(c);
      continue;
    }
    // Two-byte letters: decode, map, encode.
    unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    // 0xF7 is the division sign, not a letter, so it is kept out of the shift.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) {
      cp -= 0x20;  // Latin-1 lower to upper
    } else if (cp >= 0x430 && cp <= 0x44F) {
      cp -= 0x20;  // Cyrillic a..ya
    } else if (cp >= 0x450 && cp <= 0x45F) {
      cp -= 0x50;  // Cyrillic io, je, ...
    }
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
    ++i;
  }
  return out;
}
