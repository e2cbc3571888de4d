/*
 * Holds the player's language and turns it into texts, fonts and remaining times for labels. Awake
 * takes the language from the preference store, or from the device when nothing usable is stored;
 * the coroutine begun in Start replaces it with the account's once the data has loaded and stores
 * that choice. Texts come from design data rows found by id, or from tables in the code that Pick
 * reads without that data. The static helpers go through the live instance and fall back when
 * there is none. Nicknames are checked against a list loaded in Awake.
 */
#include "data/LanguageManager.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/records/UserData.h"
#include "data/SpecDataManager.h"
#include "engine/Text.h"
#include "platform/DeviceInfo.h"
#include "platform/LocaleCode.h"

namespace {

// Changes only A to Z and does not depend on the C locale. The bytes of multi-byte UTF-8
// characters pass through as they are, so accented or Cyrillic letters match only in the same
// case.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Equal lengths are settled first, which lets the loop index both views with one counter.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

void LanguageManager::Awake() {
  SceneSingleton::Awake();
  LoadBadNames();
  const int32_t stored =
      Preference::LoadPreference(Pref::LANGUAGE, static_cast<int32_t>(GetRecommand()));
  // The stored number is checked too: 0 or a number outside the enum gives way to the device's
  // recommendation. This language holds until the account's is applied.
  lan = ValidOrRecommended(stored);
}

void LanguageManager::Start() { StartCoroutine(ApplyAccountLanguageWhenLoaded()); }

engine::Task LanguageManager::ApplyAccountLanguageWhenLoaded() {
  // The user record is read only after loading has finished. A user that is still null then leaves
  // the language from Awake in place.
  co_await engine::WaitUntil{[] { return DataManager::IsDataLoaded(); }};
  if (const UserData* user = DataManager::User()) ApplyAccountLanguage(user->lan);
}

void LanguageManager::ApplyAccountLanguage(std::string_view lanName) {
  const auto parsed = base::EnumFromName<Language>(lanName);
  // An unknown name counts as 0, the same as "NONE", and so ends as the recommended language. "JP"
  // gives 5 and is kept.
  lan = ValidOrRecommended(parsed ? static_cast<int32_t>(*parsed) : 0);
  // Saves the checked value, not the name received, so the next Awake starts from the language in
  // use now.
  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(lan));
}

Language LanguageManager::ValidOrRecommended(int32_t value) {
  // Relies on EN to RU being numbered 1 to 7 without gaps. A language added after RU must move the
  // upper bound, or it would be replaced by the recommendation.
  if (value >= static_cast<int32_t>(Language::EN) && value <= static_cast<int32_t>(Language::RU)) {
    return static_cast<Language>(value);
  }
  return GetRecommand();
}

std::string LanguageManager::Text(LanguageID id) {
  const LanguageManager* manager = Instance();
  // Without a live manager the text is empty, so callers need no check of their own.
  return manager ? manager->GetText(id) : std::string();
}

void LanguageManager::SetLabel(engine::Text* label, LanguageID id) {
  if (const LanguageManager* manager = Instance()) {
    manager->SetText(label, id);
  } else if (label) {
    // With no manager there is no text for the id, so the label is emptied instead of keeping its
    // old words. A null label is ignored here, whereas SetText logs it.
    label->text.clear();
  }
}

void LanguageManager::SetLabel(engine::Text* label, const std::string& text) {
  if (const LanguageManager* manager = Instance()) {
    manager->SetText(label, text);
  } else if (label) {
    // The text is already known, so it is shown even without a manager, in whatever font the label
    // has.
    label->text = text;
  }
}

std::string LanguageManager::ConfirmText() {
  const LanguageManager* manager = Instance();
  // The fallback is the English entry of GetConfirmText's table; keep the two alike.
  return manager ? manager->GetConfirmText() : std::string("OKAY");
}

Language LanguageManager::PlayerLanguage() {
  const LanguageManager* manager = Instance();
  return manager ? manager->GetLanguage() : GetRecommand();
}

std::string LanguageManager::GetText(int32_t id) const {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return {};
  // The row is looked up at each call with the current language. Labels filled before a language
  // change keep their old text until they are set again.
  const LanguageMetaData* row = spec->GetLanguageData(id);
  return row ? row->GetText(lan) : std::string();
}

const std::string& LanguageManager::GetFont(Language language) const {
  // Languages share fonts: German uses the English one, Traditional Chinese the Japanese one. KR
  // has no case of its own and reaches the Korean font through the default, as NONE does.
  switch (language) {
    case Language::EN:
    case Language::DE:
      return fontEN;
    case Language::TC:
    case Language::JP:
      return fontJP;
    case Language::SC:
      return fontCN_SC;
    case Language::RU:
      return fontRU;
    default:
      return fontKR;
  }
}

void LanguageManager::SetFont(engine::Text* label) const {
  if (!label) return;
  // Fonts are compared by name: a label that has the wanted font keeps it.
  const std::string& wanted = GetFont();
  if (label->font != wanted) label->font = wanted;
}

void LanguageManager::SetText(engine::Text* label, LanguageID id) const {
  // Goes through the string overload, so the null check and the font choice stay in one place.
  SetText(label, GetText(id));
}

void LanguageManager::SetText(engine::Text* label, const std::string& text) const {
  if (!label) {
    base::Log::Error("WARNINIG!!!!!!! uiText is null");
    return;
  }
  SetFont(label);
  label->text = text;
}

// The first line is a header; the list runs to the first empty line or the end of the text.
std::vector<std::string> LanguageManager::ReadList(std::string_view asset) {
  std::vector<std::string> lines;
  size_t pos = 0;
  auto next = [&](std::string& line) {
    // A position equal to the size still yields one last empty line, and only the position after
    // it ends the text. Thus "h\na" and "h\na\n" both give the list "a" and an empty entry.
    if (pos > asset.size()) return false;
    size_t end = asset.find('\n', pos);
    if (end == std::string_view::npos) end = asset.size();
    line.assign(asset.substr(pos, end - pos));
    // Drops the carriage return of Windows line ends; otherwise a blank line would hold "\r" and
    // not end the list.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    return true;
  };
  std::string line;
  // An empty text or an empty header line gives a list with no entries, not even the closing empty
  // one.
  if (!next(line) || line.empty()) return lines;
  while (next(line)) {
    // The empty line that ends the list is stored as well, so readers of the list must expect an
    // empty last entry.
    lines.push_back(line);
    if (line.empty()) return lines;
  }
  lines.emplace_back();  // the end of the text counts as an empty entry
  return lines;
}

void LanguageManager::LoadBadNames() {
  // Loads once. The closing empty entry makes even a list with only a header count as loaded; an
  // asset without a header leaves the list empty, and the next call reads it again.
  if (!badNames.empty()) return;
  badNames = ReadList(badEnAsset);
}

void LanguageManager::LoadNames() {
  // Same one-time rule as for the bad names, but Awake does not load this list.
  if (!names.empty()) return;
  names = ReadList(nameEnAsset);
}

bool LanguageManager::CanUseNick(std::string_view nick) const {
  for (const std::string& bad : badNames) {
    // The whole nickname must match, not a part of it: an entry "abc" refuses "ABC" but accepts
    // "abcd". The list's closing empty entry is skipped, since it would otherwise refuse an empty
    // nickname.
    if (!bad.empty() && EqualsIgnoreCase(bad, nick)) return false;
  }
  return true;
}

std::string LanguageManager::GetLeftTimeString(int64_t sec) const {
  return GetLeftTimeString(sec, lan);
}

std::string LanguageManager::GetLeftTimeString(int64_t sec, Language language) {
  struct Words {
    const char* dayHour;
    const char* hourMinute;
    const char* minuteSecond;
    const char* second;
  };
  static const Words en{"{0:00}d {1:00}h", "{0:00}h {1:00}m", "{0:00}m {1:00}s", "{0:00}s"};
  static const Words kr{"{0:00}일 {1:00}시간", "{0:00}시간 {1:00}분", "{0:00}분 {1:00}초",
                        "{0:00}초"};
  static const Words tc{"{0:00}天 {1:00}小時", "{0:00}小時 {1:00}分", "{0:00}分 {1:00}秒",
                        "{0:00}秒"};
  static const Words sc{"{0:00}天 {1:00}小时", "{0:00}小时 {1:00}分", "{0:00}分 {1:00}秒",
                        "{0:00}秒"};
  static const Words jp{"{0:00}日 {1:00}時間", "{0:00}時間 {1:00}分", "{0:00}分 {1:00}秒",
                        "{0:00}秒"};
  // English is the starting choice and stays for DE and RU, which have no words of their own here.
  const Words* w = &en;
  switch (language) {
    case Language::KR: w = &kr; break;
    case Language::TC: w = &tc; break;
    case Language::SC: w = &sc; break;
    case Language::JP: w = &jp; break;
    default: break;
  }
  sec = std::max<int64_t>(sec, 0);  // a time already over reads as zero
  const int64_t days = sec / 86400;
  // The modulus removes what the larger unit already counts: 90061 seconds are 1 day and 25 hours
  // in total, so the hours shown are 25 % 24 = 1.
  const int64_t hours = (sec / 3600) % 24;
  const int64_t minutes = (sec / 60) % 60;
  const int64_t seconds = sec % 60;
  // The largest unit above zero picks the pattern, and whatever lies below its second unit is cut
  // off, not rounded. 86399 seconds read as 23 hours 59 minutes, 3600 as 1 hour 0 minutes, and 0
  // as zero seconds.
  if (days > 0) return base::Format(w->dayHour, days, hours);
  if (hours > 0) return base::Format(w->hourMinute, hours, minutes);
  if (minutes != 0) return base::Format(w->minuteSecond, minutes, seconds);
  return base::Format(w->second, seconds);
}

Language LanguageManager::GetRecommand() {
  return GetRecommand(platform::DeviceInfo::SystemLanguage());
}

Language LanguageManager::GetRecommand(const platform::LocaleCode& locale) {
  // Only Korean and Chinese devices get their own language; the others, Japanese, German and
  // Russian included, start in English.
  if (locale.Language() == "ko") return Language::KR;
  if (locale.Language() == "zh") {
    // The region decides the script. Chinese with a region not named here, or with none, falls
    // through to English.
    if (locale.Region() == "TW" || locale.Region() == "HK") return Language::TC;
    if (locale.Region() == "CN" || locale.Region() == "SG") return Language::SC;
  }
  return Language::EN;
}

std::string LanguageManager::Pick(const char* const (&texts)[7]) const {
  // The enum starts at 1 and the tables at 0, so KR (2) reads entry 1. NONE gives -1 and returns
  // an empty string.
  const int32_t index = static_cast<int32_t>(lan) - 1;
  if (index < 0 || index >= 7) return {};
  // Each table must fill all seven entries. A shorter initialiser still compiles and leaves null
  // pointers, and a std::string must not be built from one.
  return texts[index];
}

// Literals in the order EN, KR, TC, SC, JP, DE, RU.

std::string LanguageManager::GetSecText() const {
  // The order is that of the Language enum, so reordering the enum means reordering every table
  // below.
  static const char* const t[7] = {"sec", "초", "秒", "秒", "秒", "Sekunden", "секунда"};
  return Pick(t);
}

std::string LanguageManager::GetConfirmText() const {
  static const char* const t[7] = {"OKAY", "확인", "檢查一下", "检查一下", "確認", "Okay", "хорошо"};
  return Pick(t);
}

std::string LanguageManager::GetContactUSText() const {
  static const char* const t[7] = {"Contact us",   "문의 하기",   "聯繫我們",        "联系我们",
                                   "お問い合わせ", "Schreib uns", "Свяжитесь с нами"};
  return Pick(t);
}

std::string LanguageManager::GetNeedUpdateText() const {
  static const char* const t[7] = {
      "A new version has been released. Please update.",
      "새로운 버전이 출시되었습니다. 업데이트 해주세요.",
      "新版本已經發布。請更新。",
      "新版本已经发布。请更新。",
      "新しいバージョンがリリースされました。アップデートしてください。",
      "Eine neue Version ist erhältlich. Bitte aktualisiere dein Spiel.",
      "Вышла новая версия. Пожалуйста обновите."};
  return Pick(t);
}

std::string LanguageManager::GetNeedNewVersionText() const {
  static const char* const t[7] = {"Restart to apply the new data version.",
                                   "신규 데이터 패치를 위해 재시작 합니다.",
                                   "將重新開始以套用新版本的資料。",
                                   "为加载新版本的数据，即将重启游戏。",
                                   "新しいバージョンのデータを適用するため、再起動します",
                                   "Öffne das Spiel erneut um neue Daten  zu laden.",
                                   "Перезапустите, чтобы применить новую версию данных."};
  return Pick(t);
}

std::string LanguageManager::GetNeedLoginText() const {
  static const char* const t[7] = {"Reconnection is required.", "재접속이 필요합니다.",
                                   "需要重新連接。",            "需要重新连接。",
                                   "再接続が必要です。",        "Bitte verbinde dich neu.",
                                   "Требуется повторное подключение."};
  return Pick(t);
}

std::string LanguageManager::GetDuplicatedDeviceText() const {
  static const char* const t[7] = {"A connection was detected from another device.",
                                   "다른기기에서 접속이 감지 되었습니다.",
                                   "從另一台設備檢測到連接。",
                                   "从另一台设备检测到连接。",
                                   "他の機器からの接続が検出されました。",
                                   "Es wurde eine Verbindung zu einem anderen Gerät gefunden.",
                                   "Обнаружено соединение с другого устройства."};
  return Pick(t);
}

std::string LanguageManager::GetAccountLockedText() const {
  static const char* const t[7] = {"Your account has been suspended.", "계정이 정지되었습니다.",
                                   "您的帳戶已被暫停。",               "您的帐户已被暂停。",
                                   "アカウントが停止されました。",     "Dein Konto ist suspendiert.",
                                   "Ваш аккаунт был заморожен."};
  return Pick(t);
}

std::string LanguageManager::GetAccountLockedTextMsg() const {
  // Returned with its placeholders unfilled: the caller puts the reason in {0} and the remaining
  // time in {1}, so each translation must keep both. The first line repeats GetAccountLockedText;
  // change the wording in both.
  static const char* const t[7] = {
      "Your account has been suspended.\nReason : {0}\nRemain Time : {1}",
      "계정이 정지되었습니다.\n사유 : {0}\n남은시간 : {1}",
      "您的帳戶已被暫停。\n原因 : {0}\n剩餘時間 : {1}",
      "您的帐户已被暂停。\n原因 : {0}\n剩余时间 : {1}",
      "アカウントが停止されました。\n理由 : {0}\n残り時間 : {1}",
      "Dein Konto ist suspendiert.\nGrund : {0}\nVerbleibende Zeit : {1}",
      "Ваш аккаунт был заморожен.\nРассуждать : {0}\nОставшееся время : {1}"};
  return Pick(t);
}

std::string LanguageManager::GetLockPermanentText() const {
  static const char* const t[7] = {"Permanent", "영구 정지", "永恒的",    "永恆的",
                                   "永久",      "ewig",      "Постоянный"};
  return Pick(t);
}

std::string LanguageManager::GetServerCheckText() const {
  static const char* const t[7] = {"Sorry. The server is currently being checked.",
                                   "죄송합니다. 현재 서버 점검 중입니다.",
                                   "不好意思 當前正在檢查服務器。",
                                   "不好意思 当前正在检查服务器。",
                                   "申し訳ありません。現在のサーバーメンテナンス中です。",
                                   "Sorry, der Server wird gerade untersucht.",
                                   "Простите. Сервер в настоящее время проверяется."};
  return Pick(t);
}

std::string LanguageManager::GetCheckingDataText() const {
  static const char* const t[7] = {"Checking Data..",         "데이터 체크중..",
                                   "正在檢查數據..",          "正在检查数据..",
                                   "データをチェックしています..", "Daten überprüfen..",
                                   "Проверка данных.."};
  return Pick(t);
}

std::string LanguageManager::GetDownloadDataText() const {
  // The trailing dots belong to each literal, here and in the neighbouring progress texts, so
  // callers need not add them.
  static const char* const t[7] = {"Download Data...",         "데이터 다운로드 중...",
                                   "下載數據...",              "下载数据...",
                                   "データをダウンロード...",  "Daten herunterladen..",
                                   "Загрузить данные.."};
  return Pick(t);
}

std::string LanguageManager::GetLoginToServerText() const {
  static const char* const t[7] = {"Login to Server....",     "서버에 로그인 중....",
                                   "登錄到服務器....",        "登录到服务器....",
                                   "サーバーにログイン....",  "Server Login...",
                                   "Войдите на сервер..."};
  return Pick(t);
}

std::string LanguageManager::GetTryAgainText() const {
  static const char* const t[7] = {"Please try again.",          "다시 시도해 주세요.",
                                   "請再試一遍。",               "请再试一遍。",
                                   "もう一度やり直してください。", "Bitte versuchs noch mal.",
                                   "Пожалуйста, попробуйте еще раз."};
  return Pick(t);
}

std::string LanguageManager::GetSaveFailedText() const {
  // The wording promises a later save, so it suits only failures after which saving is tried
  // again.
  static const char* const t[7] = {"Saving failed. Your progress will be saved later.",
                                   "저장에 실패했습니다. 진행 상황은 나중에 저장됩니다.",
                                   "儲存失敗，進度將於稍後儲存。",
                                   "保存失败，进度将于稍后保存。",
                                   "保存に失敗しました。進行状況は後で保存されます。",
                                   "Speichern fehlgeschlagen. Dein Fortschritt wird später gespeichert.",
                                   "Не удалось сохранить. Прогресс будет сохранён позже."};
  return Pick(t);
}

std::string LanguageManager::GetGoogleLoginText() const {
  static const char* const t[7] = {"Sign in with Google Play",
                                   "구글 로그인",
                                   "在與谷歌播放",
                                   "在与谷歌播放",
                                   "Google Playのアカウントでサインイン",
                                   "Log dich mit Google Play ein",
                                   "Войти через Google Play"};
  return Pick(t);
}

std::string LanguageManager::GetAppleLoginText() const {
  static const char* const t[7] = {"Sign in with Apple",   "애플 로그인",
                                   "登錄與蘋果",           "登录与苹果",
                                   "アップルでサインイン", "Log dich mit Apple ein",
                                   "Войти через Apple"};
  return Pick(t);
}

std::string LanguageManager::GetGuestLoginText() const {
  static const char* const t[7] = {"Play as Guest",     "게스트 플레이",   "扮演客戶",
                                   "扮演客户",          "ゲストとして遊ぶ", "Spiele als Gast",
                                   "Играть в качестве гостя"};
  return Pick(t);
}

std::string LanguageManager::GetStartText() const {
  // Equal words are still written out per language, because Pick has no fallback from one entry to
  // another.
  static const char* const t[7] = {"START", "시작 하기", "開始", "开始", "開始", "START", "НАЧАЛО"};
  return Pick(t);
}

std::string LanguageManager::GetLanguageNameText() const {
  // Each language is named in its own words, so this gives the name of the current language, not a
  // list to choose from.
  static const char* const t[7] = {"ENGLISH", "한국어", "繁體中文", "简体中文",
                                   "日本語",  "Deutsch", "русский"};
  return Pick(t);
}
