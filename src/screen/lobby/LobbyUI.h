#pragma once
// The lobby overlay of the game scene: seven tab buttons at the bottom whose panels slide up over
// the running battle one at a time, the always-visible main panel, the top bar, the chat line,
// red dots and guide arrows on the tab buttons, lock covers over the tabs not yet unlocked, the
// dimmer behind an open tab and the two intro dimmers. It exists only in the game scene: callers
// that can run elsewhere test `Instance()` (the static accessors answer empty or None without
// one). It keeps no player state beyond which tab is open.
//
// A tab's panel is built the first time it is opened (or asked for by `Content<T>`), through the
// builder the lobby screen sets; until then the tab has no panel: the lobby's redraws of that tab
// do nothing (its first Show draws it whole), the red dots are read from the player's data, and
// `ContentList` lists the panels built so far, in tab order.
#include <functional>
#include <vector>

#include "data/SceneSingleton.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/eLobbyTabType.h"

struct ChatData;
class LobbyChatContent;
class LobbyTab;
class LobbyTabContentBase;
class LobbyTabMainContent;
class LobbyTop;

class LobbyUI : public SceneSingleton<LobbyUI> {
  ENGINE_COMPONENT(LobbyUI)

 public:
  static constexpr float INTRO_UP_DIMMED_SHOW_POS_Y = 60;
  static constexpr float INTRO_DOWN_DIMMED_SHOW_POS_Y = 117;
  static constexpr float INTRO_UP_DIMMED_HIDE_POS_Y = 493;
  static constexpr float INTRO_DOWN_DIMMED_HIDE_POS_Y = -227;

  engine::Ref<engine::Text> textLastChatMsg;
  std::vector<engine::Ref<LobbyTab>> listLobbyTab;
  engine::Ref<LobbyTop> top;
  engine::Ref<LobbyTabMainContent> tabMainContent;
  engine::Ref<engine::Node> goChatInfo;
  engine::Ref<LobbyChatContent> chatContent;
  std::vector<engine::Ref<LobbyTabContentBase>> listTabContent;
  // Builds the panel of a tab on first use (set by the lobby screen); nullptr for no panel.
  std::function<LobbyTabContentBase*(eLobbyTabType)> buildTabContent;
  engine::Ref<engine::Node> goRedDotShop, goRedDotTraining, goRedDotEquipment, goRedDotKnights, goRedDotRelic,
      goRedDotMission;
  engine::Ref<engine::Node> goGuideShop, goGuideKnights, goGuideTraining, goGuideWeapon, goGuideDungeon,
      goGuideEquip;
  engine::Ref<engine::Node> goLockShop, goLockKnights, goLockTraining, goLockDungeon, goLockEquip, goLockRelic,
      goLockSummon;
  engine::Ref<engine::Node> goTabDimmed;
  engine::Ref<engine::Node> goIntroDimmed;
  engine::Ref<engine::RectTransform> trIntroUpDimmed, trIntroDownDimmed;

  // The panels, the top bar, the main panel and the open tab of the registered lobby.
  static std::vector<LobbyTabContentBase*> ContentList();
  static LobbyTop* Top();
  static LobbyTabMainContent* MainTabContent();
  static eLobbyTabType ActiveTab();
  // The built panel of a tab (first match), or nullptr (also for a tab not built yet).
  static LobbyTabContentBase* FindContent(eLobbyTabType type);
  // The panel of a tab, built now when it was not yet; nullptr without a lobby or a builder.
  static LobbyTabContentBase* BuildContent(eLobbyTabType type);
  // The panel of a tab as its class, for callers that work the panel: built when it was not yet.
  template <class T>
  static T* Content(eLobbyTabType type) {
    return dynamic_cast<T*>(BuildContent(type));
  }
  // The same without building: nullptr while the tab has not been built.
  template <class T>
  static T* BuiltContent(eLobbyTabType type) {
    return dynamic_cast<T*>(FindContent(type));
  }
  // Redraws the main panel of the registered lobby (nothing without one).
  static void RefreshMainTabContent(bool isRefresh);

  // First drawing after a battle mode is entered.
  virtual void Init();
  // Redraws the lobby for changed state; changes no game state.
  virtual void Refresh();
  // Refreshes the main panel when `isMain`, then the panel of `lobbyType`.
  virtual void Refresh(eLobbyTabType lobbyType, bool isMain);
  virtual void UpdateRedDot();
  virtual void CheckLockTab();
  // Opens a tab as a click would (without the click sound); None closes the open tab.
  virtual void SelectTab(eLobbyTabType type);
  void OnClickTab(eLobbyTabType type);
  void HideAllTab() { ChangeTab(eLobbyTabType::None); }
  void OnClickLock(eLobbyTabType type);
  void OnClickSkipIntro();
  void OnClickShowChat();
  // The chat panel's newest message, as the one-line preview.
  void OnGetLastChatMessage(const ChatData& data);
  virtual void ShowHideTabContent(bool isShow);
  // True once every tab panel has finished its start-up (and then hides them all).
  virtual bool CheckContentLoaded();
  virtual void SetIntroMode(bool isShow);
  // Slides the intro dimmers; `callback` runs when the upper one arrives.
  virtual void ShowHideIntroDimmed(bool isShow, std::function<void()> callback);
  virtual void ShowTabBtnGuide(eLobbyTabType type, bool isShow);
  // Open the tab (when it is not the open one) and then its sub-tab; they never close it.
  virtual void GotoBook();
  virtual void GotoRune();
  virtual void GotoSynergy();
  virtual void GotoSummonForBook();
  // The same for any tab and sub-tab (-1: the tab only).
  virtual void GotoSubTab(eLobbyTabType tab, int32_t subTab);

  // A marked open panel saves when the application pauses or quits.
  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void ChangeTab(eLobbyTabType tabID);
  bool KnightsRedDot() const;
  void SaveMarkedPanels();

  eLobbyTabType activeTab = eLobbyTabType::None;
};
