/*
 * Answers the tracking-permission question with a yes, directly or by way of Action and
 * SendCallBack when a status record wants the prompt. Awake registers the component as the
 * instance the static methods reach, and derives the language GetIdfaLocalText later uses to pick
 * a text. ReqCheckGameServer fills resIdfa asynchronously, so ShowIDFA sees a status only after a
 * reply has been parsed. The popup texts come from a separate import; before it succeeds, a lookup
 * gives back the key itself.
 */
#include "server/ManagerIDFA.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlEncoding.h"
#include "platform/UrlOpener.h"
#include "platform/WebClient.h"
#include "server/PackedTexts.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The quoted names are the JSON keys and have to match the reply.
const base::FieldTable<ResIDFA>& ResIDFA::JsonFields() {
  static const auto table = base::FieldTable<ResIDFA>()
                                .Add("id", &ResIDFA::id)
                                .Add("app_name", &ResIDFA::app_name)
                                .Add("status", &ResIDFA::status);
  return table;
}

const base::FieldTable<Localized>& Localized::JsonFields() {
  static const auto table = base::FieldTable<Localized>()
                                .Add("IndexName", &Localized::IndexName)
                                .Add("US", &Localized::US)
                                .Add("KR", &Localized::KR)
                                .Add("CN_T", &Localized::CN_T)
                                .Add("CN_S", &Localized::CN_S)
                                .Add("JP", &Localized::JP)
                                .Add("DE", &Localized::DE);
  return table;
}

const base::FieldTable<LocalizedList>& LocalizedList::JsonFields() {
  static const auto table = base::FieldTable<LocalizedList>().Add("localizedTemp", &LocalizedList::localizedTemp);
  return table;
}

// Region matters for "zh" only: "zh" with "HK" is Traditional, while "zh" with any other or an
// empty region is Simplified. The comparison is exact, so an upper-case "DE" as language ends up
// as Other.
ManagerIDFA::SystemLanguage ManagerIDFA::LanguageOf(const std::string& language, const std::string& region) {
  if (language == "zh") {
    return region == "TW" || region == "HK" || region == "MO" ? SystemLanguage::ChineseTraditional
                                                              : SystemLanguage::ChineseSimplified;
  }
  if (language == "de") return SystemLanguage::German;
  if (language == "ja") return SystemLanguage::Japanese;
  if (language == "ko") return SystemLanguage::Korean;
  if (language == "en") return SystemLanguage::English;
  return SystemLanguage::Other;
}

void ManagerIDFA::Awake() {
  instance = engine::Ref<ManagerIDFA>(this);
  isIos14 = false;
  stuidoID = platform::DeploymentSettings::Get("idfa_studio_id");
  projectID = platform::DeploymentSettings::Get("idfa_project_id");
  platform::LocaleCode locale = platform::DeviceInfo::SystemLanguage();
  langType = LanguageOf(locale.Language(), locale.Region());
}

void ManagerIDFA::OnDestroy() {
  // A newer component may have taken the slot in its own Awake; destroying the older one must not
  // unregister it.
  if (instance.Get() == this) instance.Reset();
}

void ManagerIDFA::ShowIDFA(std::function<void(bool)> callBackResult) {
  ManagerIDFA* manager = Instance();
  // Without a parsed record, or with status 0, nothing is stored and the caller is answered before
  // this method returns.
  if (manager && manager->isIos14 && manager->resIdfa && manager->resIdfa->status != 0) {
    manager->OnCallBackResult = std::move(callBackResult);
    manager->Action();
    return;
  }
  if (callBackResult) callBackResult(true);
}

// There is no tracking permission to ask for here: it counts as granted.
void ManagerIDFA::Action() { SendCallBack(true); }

void ManagerIDFA::ShowPopup() {
  if (ManagerIDFA* manager = Instance(); manager && manager->popup) manager->popup->SetActive(true);
}

bool ManagerIDFA::IsIos14() { return Instance() && Instance()->isIos14; }

void ManagerIDFA::ClosePopup() {
  if (popup) popup->SetActive(false);
}

void ManagerIDFA::MoveSetting() { platform::UrlOpener::Open("app-settings:root=NOTIFICATIONS_ID"); }

void ManagerIDFA::SendCallBack(bool rst) {
  if (OnCallBackResult) OnCallBackResult(rst);
}

void ManagerIDFA::ReqCheckGameServer() {
  // Dropping the old record first means that a failed or unreadable reply leaves no status behind,
  // and ShowIDFA then answers directly.
  resIdfa.reset();
  const std::string body = "studio_id=" + platform::UrlEncoding::Encode(stuidoID) + "&app_key=" + platform::UrlEncoding::Encode(projectID);
  // The reply can arrive after this component is gone, so the callback holds a Ref it can test
  // instead of a bare pointer.
  engine::Ref<ManagerIDFA> self(this);
  platform::WebClient::Current().Post(platform::DeploymentSettings::Get("idfa_service_url"),
                                      {{"Content-Type", "application/x-www-form-urlencoded"}}, body,
                                      [self](const platform::WebResponse& r) {
                                        if (!self || r.body.empty()) return;
                                        // Parsing goes into a local record, so a reply that fails
                                        // halfway cannot leave resIdfa partly filled.
                                        ResIDFA parsed;
                                        if (base::FromJsonText(r.body, parsed)) self->resIdfa = parsed;
                                      });
}

bool ManagerIDFA::ImportLocalizedJson() { return ImportLocalizedJson(PackedTexts::IdfaLocalized()); }

bool ManagerIDFA::ImportLocalizedJson(const std::string& text) {
  // The new texts are read into a local list, so a parse failure leaves the earlier list and
  // dictionary in use.
  LocalizedList list;
  std::string error;
  if (!base::FromJsonText(text, list, &error)) {
    base::Log::Error("ManagerIDFA: the popup texts do not parse: " + error);
    return false;
  }
  localizedList = std::move(list.localizedTemp);
  localizedDic.clear();
  for (const Localized& entry : localizedList) localizedDic.emplace(entry.IndexName, entry);  // the first stays
  return true;
}

// An unknown key is shown as itself, but a known key whose text for this language is empty gives
// an empty string, with no fallback to US.
std::string ManagerIDFA::GetIdfaLocalText(const std::string& key) const {
  auto it = localizedDic.find(key);
  if (it == localizedDic.end()) return key;
  const Localized& l = it->second;
  switch (langType) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return l.CN_S;
    case SystemLanguage::ChineseTraditional: return l.CN_T;
    case SystemLanguage::German: return l.DE;
    case SystemLanguage::Japanese: return l.JP;
    case SystemLanguage::Korean: return l.KR;
    // English and Other both land here, so US serves every language that has no text of its own.
    default: return l.US;
  }
}
