/*
 * Draws the currencies, level, experience and badges of the lobby's top bar and opens popups from
 * its buttons. Refresh is the single drawing path: it reads the user record, the level table, the
 * currency totals and the stored mail flag, then writes the widgets. HasNewVideo is static and
 * works from the tables and the watch history alone, so it needs no bar. The click handlers share
 * one helper.
 */
#include "screen/lobby/LobbyTop.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "data/spec/LevelExpMetaData.h"
#include "data/spec/VideoUrlMetaData.h"
#include "popups/PopupManager.h"
#include "screen/ScreenKit.h"

// Without a user record nothing is touched, so the widgets keep what they last showed.
void LobbyTop::Refresh() {
  const UserData* user = DataManager::User();
  if (user == nullptr) return;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const LevelExpMetaData* row = spec ? spec->GetLevelExpMetaData(user->level) : nullptr;
  if (engine::Slider* slider = sliderExp.Get()) {
    // A level without a row hides the bar instead of showing a made-up fill.
    ScreenKit::SetActive(slider->GetNode(), row != nullptr);
    if (row == nullptr) {
      base::Log::Warning("LobbyTop: level " + std::to_string(user->level) + " has no LevelExp row");
    } else {
      // The row's span is its `exp` minus its `last`: with 300 and 100 the span is 200, and a user
      // exp of 50 fills 0.25. A span of zero or less counts as full, which also avoids the
      // division.
      const float span = static_cast<float>((row->exp - row->last).ToDouble());
      const float fill = span > 0.0f ? static_cast<float>(user->exp.ToDouble()) / span : 1.0f;
      // An exp of 260 over a span of 200 gives 1.3 and is held at 1. Setting without notify keeps
      // the redraw from looking like user input.
      slider->SetValueWithoutNotify(std::clamp(fill, 0.0f, 1.0f));
    }
  }
  ScreenKit::SetText(textJewel.Get(), Util::GetConvertUnit(DataManager::Jewel()));
  ScreenKit::SetText(textCoin.Get(), Util::GetConvertUnit(DataManager::Coin()));
  ScreenKit::SetText(textLevel.Get(), std::to_string(user->level));
  ScreenKit::SetText(textStone.Get(), Util::GetConvertUnit(DataManager::Stone()));
  if (textUserName) textUserName->text = user->nickName;
  ScreenKit::SetActive(goMailNoti.Get(), Preference::LoadPreference(Pref::EXIST_POST, 0) > 0);
  ScreenKit::SetActive(goVideoNoti.Get(), HasNewVideo());
}

// Stops at the first linked row whose id is not in the history. Without a time record every linked
// row counts as unwatched; without a language manager the `url_eng` link is tested.
bool LobbyTop::HasNewVideo() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const TimeData* time = DataManager::Time();
  if (spec == nullptr) return false;
  const LanguageManager* language = LanguageManager::Instance();
  const bool korean = language != nullptr && language->GetLanguage() == Language::KR;
  for (const VideoUrlMetaData& row : spec->VideoUrl()) {
    const std::string& url = korean ? row.url : row.url_eng;
    if (url.empty()) continue;
    const bool watched = time != nullptr && std::find(time->videoHistory.begin(), time->videoHistory.end(),
                                                      row.id) != time->videoHistory.end();
    if (!watched) return true;
  }
  return false;
}

namespace {

void OpenAndClick(ePopupType type) {
  PopupManager::Show(type);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

}  // namespace

void LobbyTop::OnClickSetting() { OpenAndClick(ePopupType::Setting); }
void LobbyTop::OnClickMailBox() { OpenAndClick(ePopupType::MailBox); }
void LobbyTop::OnClickVideo() { OpenAndClick(ePopupType::Video); }

// Every Ref member of the bar has to be listed here, so a new one needs its own line.
void LobbyTop::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textUserName);
  map.Remap(textJewel);
  map.Remap(textCoin);
  map.Remap(textStone);
  map.Remap(textExpRate);
  map.Remap(textLevel);
  map.Remap(sliderExp);
  map.Remap(goMailNoti);
  map.Remap(goVideoNoti);
}
