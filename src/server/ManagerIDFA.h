#pragma once
// The in-house manager of the iOS tracking-permission prompt. On this platform it is inert: there
// is no iOS 14, so `ShowIDFA` answers "allowed" at once. It can still ask the in-house
// tracking-status service (deployment setting "idfa_service_url") whether the prompt is wanted,
// load its popup texts (content/text/IDFA_Localized.json) and send the player to the system
// settings. Nothing in the game calls it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

struct ResIDFA {
  int32_t id = 0;
  std::string app_name;
  int32_t status = 0;  // not 0: the prompt is wanted
  static const base::FieldTable<ResIDFA>& JsonFields();
};

struct Localized {
  std::string IndexName;
  std::string US, KR, CN_T, CN_S, JP, DE;
  static const base::FieldTable<Localized>& JsonFields();
};

struct LocalizedList {
  std::vector<Localized> localizedTemp;
  static const base::FieldTable<LocalizedList>& JsonFields();
};

class ManagerIDFA : public engine::Component {
  ENGINE_COMPONENT(ManagerIDFA)

 public:
  // The device language the popup texts are picked for.
  enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, German, Japanese, Korean, Other };

  bool useServerCheck = true;
  bool useAutoPopup = true;
  std::string stuidoID;   // deployment settings
  std::string projectID;
  engine::Ref<engine::Node> popup;
  engine::Ref<engine::Text> txtTitle, txtDesc, txtGoSetting, txtCancel;
  std::function<void(bool)> OnCallBackResult;
  std::vector<Localized> localizedList;
  std::map<std::string, Localized> localizedDic;
  bool isIos14 = false;
  bool firstShow = false;
  SystemLanguage langType = SystemLanguage::English;
  std::optional<ResIDFA> resIdfa;

  static ManagerIDFA* Instance() { return instance.Get(); }
  static void ShowIDFA(std::function<void(bool)> callBackResult);
  static void ShowPopup();
  static bool IsIos14();
  void Action();
  void ClosePopup();
  void MoveSetting();
  bool CheckVersionIOS14() const { return false; }
  void SendCallBack(bool rst);
  void ReqCheckGameServer();
  // From `text` (the asset's JSON); false when it does not parse.
  bool ImportLocalizedJson(const std::string& text);
  bool ImportLocalizedJson();
  std::string GetIdfaLocalText(const std::string& key) const;
  void RefreshTextUI() {}
  void RequestAuthorization() {}

  static SystemLanguage LanguageOf(const std::string& localeLanguage, const std::string& region);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ManagerIDFA> instance;
};
