#pragma once
// The player's language: turns text ids into texts of the current language, holds the texts the
// title scene needs before the spec is loaded, picks each language's font, keeps the forbidden
// nicknames and writes remaining times with the language's unit words.
//
// The language at wake is the one stored in the preference store, else the one recommended from
// the device; once the player's data is loaded the account's language is applied and stored.
// NONE and numbers that name no language count as the recommended language, so no text goes
// blank. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Language.h"
#include "data/LanguageID.h"
#include "data/SceneSingleton.h"
#include "engine/Coroutine.h"
#include "engine/FontLibrary.h"

namespace engine {
class Text;
}
namespace platform {
class LocaleCode;
}

class LanguageManager : public SceneSingleton<LanguageManager> {
  ENGINE_COMPONENT(LanguageManager)

 public:
  // Font names of the UI's font registry, set by the scene.
  std::string fontKR = engine::FontLibrary::kKorean;
  std::string fontEN = engine::FontLibrary::kLatin;
  std::string fontJP = engine::FontLibrary::kJapanese;
  std::string fontCN_SC = engine::FontLibrary::kSimplifiedChinese;
  std::string fontRU = engine::FontLibrary::kLatin;
  // Text assets, set by the scene: a list of names and the forbidden nicknames, one a line; the
  // first line of each is a header.
  std::string nameEnAsset;
  std::string badEnAsset;
  std::vector<std::string> names;
  std::vector<std::string> badNames;

  // Wake: registers the manager, reads the forbidden nicknames and the stored (or recommended)
  // language.
  void Awake() override;
  // Start: waits until the player's data is loaded, then applies the account's language.
  void Start() override;
  // Once the player's data is loaded: makes the account's language (a `Language` member name)
  // current and stores its number. NONE or a name that is no member gives the recommended
  // language.
  void ApplyAccountLanguage(std::string_view lanName);

  Language GetLanguage() const { return lan; }

  // The text of the Language-table row `id` in the current language; empty when there is no
  // such row or no spec.
  std::string GetText(int32_t id) const;
  std::string GetText(LanguageID id) const { return GetText(static_cast<int32_t>(id)); }
  // The same from the registered manager; empty without one.
  static std::string Text(LanguageID id);
  // The registered manager's confirm label; "OKAY" without one.
  static std::string ConfirmText();
  // The language the player sees: the registered manager's, else the device's recommendation.
  static Language PlayerLanguage();

  // Gives the label the current language's font, then the text. An absent label is logged
  // (the text form) and ignored.
  void SetText(engine::Text* label, LanguageID id) const;
  void SetText(engine::Text* label, const std::string& text) const;
  // The same through the registered manager; without one the label gets the text as it stands
  // (empty for an id).
  static void SetLabel(engine::Text* label, LanguageID id);
  static void SetLabel(engine::Text* label, const std::string& text);
  // Gives the label the current language's font; an absent label is ignored.
  void SetFont(engine::Text* label) const;

  // The font name for the current language (GetFont) or a given one.
  const std::string& GetFont() const { return GetFont(lan); }
  const std::string& GetFont(Language language) const;

  // False when a non-empty forbidden name equals `nick` ignoring case (ASCII letters).
  bool CanUseNick(std::string_view nick) const;
  void LoadNames();

  // A remaining time in the current language: "01d 05h", "03h 07m", "02m 09s", "05s" in English.
  std::string GetLeftTimeString(int64_t sec) const;
  static std::string GetLeftTimeString(int64_t sec, Language language);

  // The language recommended for the device's system language (LC_ALL, else LC_MESSAGES, else
  // LANG): ko gives KR; zh_TW and zh_HK give TC; zh_CN and zh_SG give SC; anything else EN.
  static Language GetRecommand();
  static Language GetRecommand(const platform::LocaleCode& locale);
  // A valid language for `value`: the value itself for EN to RU, else the recommended one.
  static Language ValidOrRecommended(int32_t value);

  // Built-in texts of the title scene, one literal per language; empty for NONE.
  std::string GetSecText() const;
  std::string GetConfirmText() const;
  std::string GetContactUSText() const;
  std::string GetNeedUpdateText() const;
  std::string GetNeedNewVersionText() const;
  std::string GetNeedLoginText() const;
  std::string GetDuplicatedDeviceText() const;
  std::string GetAccountLockedText() const;
  std::string GetAccountLockedTextMsg() const;
  std::string GetLockPermanentText() const;
  std::string GetServerCheckText() const;
  std::string GetCheckingDataText() const;
  std::string GetDownloadDataText() const;
  std::string GetLoginToServerText() const;
  std::string GetTryAgainText() const;
  std::string GetGoogleLoginText() const;
  std::string GetAppleLoginText() const;
  std::string GetGuestLoginText() const;
  std::string GetStartText() const;
  std::string GetLanguageNameText() const;
  // The toast of a save given up after its retries (its categories are saved later).
  std::string GetSaveFailedText() const;

 private:
  engine::Task ApplyAccountLanguageWhenLoaded();
  static std::vector<std::string> ReadList(std::string_view asset);
  void LoadBadNames();
  std::string Pick(const char* const (&texts)[7]) const;

  Language lan = Language::EN;
};
