/*
 * Switches the lobby's tabs and keeps panels, buttons, locks and red dots in step with the
 * player's data. Clicks, SelectTab, HideAllTab and the Goto methods all end in ChangeTab, which
 * alone writes `activeTab`, builds a missing panel and shows or hides the built ones. The static
 * accessors go through the registered instance, and the redraws look panels up without building
 * them. Battle mode decides whether the dungeon tab may open and whether the chat line shows.
 */
#include "screen/lobby/LobbyUI.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "battle/InGameManager.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/TweenLibrary.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/chat/LobbyChatContent.h"
#include "screen/chat/LobbyChatContentItem.h"
#include "screen/knights/LobbyKnightInfo.h"
#include "screen/lobby/LobbyTab.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyTabEquipContent.h"
#include "screen/lobby/LobbyTabKnightsContent.h"
#include "screen/lobby/LobbyTabMainContent.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/lobby/LobbyTabTrainingContent.h"
#include "screen/lobby/LobbyTop.h"
#include "server/AttributionManager.h"

// Returns a copy of raw pointers with empty refs left out. Callers can therefore loop over it
// while a panel's own code changes `listTabContent`, but should not keep it for later.
std::vector<LobbyTabContentBase*> LobbyUI::ContentList() {
  std::vector<LobbyTabContentBase*> list;
  if (const LobbyUI* lobby = Instance()) {
    for (const auto& content : lobby->listTabContent) {
      if (LobbyTabContentBase* c = content.Get()) list.push_back(c);
    }
  }
  return list;
}

LobbyTop* LobbyUI::Top() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->top.Get() : nullptr;
}

LobbyTabMainContent* LobbyUI::MainTabContent() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->tabMainContent.Get() : nullptr;
}

void LobbyUI::RefreshMainTabContent(bool isRefresh) {
  if (LobbyTabMainContent* main = MainTabContent()) main->Refresh(isRefresh);
}

eLobbyTabType LobbyUI::ActiveTab() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->activeTab : eLobbyTabType::None;
}

LobbyTabContentBase* LobbyUI::FindContent(eLobbyTabType type) {
  for (LobbyTabContentBase* content : ContentList()) {
    if (content->Type() == type) return content;
  }
  return nullptr;
}

// Returns the existing panel when there is one, so a tab never gets a second. None and a builder
// that returns nullptr leave the list unchanged.
LobbyTabContentBase* LobbyUI::BuildContent(eLobbyTabType type) {
  if (LobbyTabContentBase* built = FindContent(type)) return built;
  LobbyUI* lobby = Instance();
  if (lobby == nullptr || !lobby->buildTabContent || type == eLobbyTabType::None) return nullptr;
  LobbyTabContentBase* content = lobby->buildTabContent(type);
  if (content == nullptr) return nullptr;
  // In tab order, as the lobby screen lays the panels out.
  auto& list = lobby->listTabContent;
  // Finds the first panel whose type value is greater and inserts before it: with values 2 and 5
  // built, a new 3 lands between them, and a new 7 goes to the end. The search runs after the
  // builder has returned, so the iterator is still valid for the insertion.
  auto at = std::find_if(list.begin(), list.end(), [type](const engine::Ref<LobbyTabContentBase>& c) {
    return c.Get() != nullptr && static_cast<int>(c->Type()) > static_cast<int>(type);
  });
  list.emplace(at, content);
  return content;
}

void LobbyUI::Init() {
  if (LobbyTop* t = top.Get()) t->Refresh();
  if (LobbyTabMainContent* main = tabMainContent.Get()) main->Refresh(true);
  if (LobbyChatContent* chat = chatContent.Get()) {
    chat->Init();
    // The chat callback holds a Ref and tests it on each message instead of capturing `this`, as
    // the callback is stored in another component.
    engine::Ref<LobbyUI> self(this);
    chat->GetMessage = [self](const ChatData& data) {
      if (LobbyUI* lobby = self.Get()) lobby->OnGetLastChatMessage(data);
    };
  }
  Refresh();
  UpdateRedDot();
}

// Of the tab panels, only an open equip or training panel is redrawn here. A caller that changed
// another tab's data uses the overload with a tab type.
void LobbyUI::Refresh() {
  if (LobbyTop* t = top.Get()) t->Refresh();
  CheckLockTab();
  if (activeTab == eLobbyTabType::EQUIP) {
    if (auto* equip = BuiltContent<LobbyTabEquipContent>(eLobbyTabType::EQUIP)) equip->InitData();
  } else if (activeTab == eLobbyTabType::TRAINING) {
    if (auto* training = BuiltContent<LobbyTabTrainingContent>(eLobbyTabType::TRAINING)) {
      training->UpdateTrainingData();
      training->UpdateNoti();
    }
  }
  UpdateRedDot();
  ScreenKit::SetActive(goChatInfo.Get(), InGameManager::BattleMode() != eBattleMode::Intro);
}

// Redraws the named panel whether or not its tab is open, as long as it is built. The top bar,
// locks and red dots are not touched, so a change that affects them also needs Refresh() or the
// matching update. Types without a case do nothing beyond the optional main panel redraw.
void LobbyUI::Refresh(eLobbyTabType lobbyType, bool isMain) {
  if (isMain) {
    if (LobbyTabMainContent* main = tabMainContent.Get()) main->Refresh(true);
  }
  switch (lobbyType) {
    case eLobbyTabType::SHOP:
    case eLobbyTabType::SUMMON:
      if (LobbyTabContentBase* content = FindContent(lobbyType)) content->UpdateData();
      break;
    case eLobbyTabType::KNIGHTS:
      if (auto* knights = BuiltContent<LobbyTabKnightsContent>(lobbyType)) knights->InitData();
      break;
    case eLobbyTabType::TRAINING:
      if (auto* training = BuiltContent<LobbyTabTrainingContent>(lobbyType)) {
        training->UpdateTrainingData();
        training->UpdateNoti();
      }
      break;
    case eLobbyTabType::EQUIP:
      if (auto* equip = BuiltContent<LobbyTabEquipContent>(lobbyType)) equip->InitData();
      break;
    case eLobbyTabType::RELIC:
      if (auto* relic = BuiltContent<LobbyTabRelicContent>(lobbyType)) relic->InitData();
      break;
    default:
      break;
  }
}

// Red dots that depend on player data fall back to hidden when their record or manager is absent.
void LobbyUI::UpdateRedDot() {
  // From the player's data, whether the training panel is built or not.
  ScreenKit::SetActive(goRedDotTraining.Get(), DataManager::User() != nullptr && LobbyTabTrainingContent::CanUpdateTraining());
  const UserData* user = DataManager::User();
  ScreenKit::SetActive(goRedDotMission.Get(), user != nullptr && user->scroll > 0);
  ScreenKit::SetActive(goRedDotKnights.Get(), KnightsRedDot());
  const DataManager* dm = DataManager::Instance();
  ScreenKit::SetActive(goRedDotRelic.Get(),
                       dm != nullptr && (dm->CanBookUpgrade() || dm->CanRuneUpgrade() || dm->CanSetBonusUpgrade()));
}

// One matching hero is enough, so the scan ends at the first. Heroes with zero stars are skipped
// even if flagged new.
bool LobbyUI::KnightsRedDot() const {
  const std::vector<HeroData>* heroes = DataManager::HeroList();
  if (heroes == nullptr) return false;
  for (const HeroData& hero : *heroes) {
    // As the knights tab's cells: an owned hero that is new or can be promoted now.
    if (hero.star > 0 && (hero.isNew || LobbyKnightInfo::CanPromote(hero))) return true;
  }
  return false;
}

// Covers are shown while the current guide mission id is below a tab's threshold. At id 10010
// training, knights and equip are open, while summon, shop and dungeon stay covered. No user or no
// guide mission reads as id 0, which covers all of these.
void LobbyUI::CheckLockTab() {
  const UserData* user = DataManager::User();
  const int32_t guide = user != nullptr && user->guideMission ? user->guideMission->id : 0;
  const int32_t stage = user != nullptr ? user->stage : 0;
  const DataManager* dm = DataManager::Instance();
  const int32_t bookOpen = dm ? dm->GetIntConfig(ConfigType::book_open_stage) : 0;
  ScreenKit::SetActive(goLockShop.Get(), guide < 10017);
  ScreenKit::SetActive(goLockKnights.Get(), guide < 10004);
  ScreenKit::SetActive(goLockTraining.Get(), guide < 10001);
  ScreenKit::SetActive(goLockDungeon.Get(), guide < 10017);
  // The relic tab goes by stage instead, and the comparison is inclusive: with an opening stage of
  // 50, stage 50 is still covered and 51 uncovers it.
  ScreenKit::SetActive(goLockRelic.Get(), stage <= bookOpen);
  ScreenKit::SetActive(goLockEquip.Get(), guide < 10010);
  ScreenKit::SetActive(goLockSummon.Get(), guide < 10015);
}

// Acts as a toggle: the open tab's own id closes it, another id switches to that tab, and None
// closes whatever is open. Locks are not tested here, so callers reach a covered tab too.
void LobbyUI::ChangeTab(eLobbyTabType tabID) {
  if (tabID == eLobbyTabType::None && activeTab == eLobbyTabType::None) return;
  // Refused before any state changes, so the tab that was open stays open. HideAllTab passes None
  // and is not held up by this test.
  if (tabID == eLobbyTabType::DUNGEON && InGameManager::BattleMode() != eBattleMode::Stage) {
    ToastPop::Show(LanguageID::MSG_NOT_ENTER_DUNGEON);
    return;
  }
  if (tabID == activeTab) {
    for (const auto& tab : listLobbyTab) {
      if (LobbyTab* t = tab.Get(); t && t->Type() == tabID) {
        t->DeActive();
        break;
      }
    }
    if (LobbyTabContentBase* content = FindContent(tabID)) content->Hide();
    // Only this tab's button and panel need closing, since the others were already closed when it
    // opened.
    activeTab = eLobbyTabType::None;
  } else {
    // A tab's panel is built when it is first opened.
    if (tabID != eLobbyTabType::None) BuildContent(tabID);
    // Set before the loops because both compare against it. With None no panel is built, and the
    // loops deactivate the buttons and hide the panels. If the builder gave no panel, the tab
    // still counts as open and its button is lit.
    activeTab = tabID;
    for (const auto& tab : listLobbyTab) {
      if (LobbyTab* t = tab.Get()) t->Type() == activeTab ? t->Active() : t->DeActive();
    }
    for (LobbyTabContentBase* content : ContentList()) {
      content->Type() == activeTab ? content->Show() : content->Hide();
    }
    // Passing false clears the guide arrows this method controls, whatever the tab, so opening or
    // switching ends the hint.
    ShowTabBtnGuide(activeTab, false);
    if (activeTab == eLobbyTabType::SHOP) AttributionManager::ReportShopVisit();
  }
  // Runs after both branches, so the dimmer follows the final `activeTab`.
  ScreenKit::SetActive(goTabDimmed.Get(), activeTab != eLobbyTabType::None);
}

// Shares the click's toggle: selecting the tab that is already open closes it. GotoSubTab tests
// for that first.
void LobbyUI::SelectTab(eLobbyTabType type) { ChangeTab(type); }

void LobbyUI::OnClickTab(eLobbyTabType type) {
  ChangeTab(type);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// The relic message names the same configured stage that CheckLockTab compares with; the other
// tabs point to the guide mission.
void LobbyUI::OnClickLock(eLobbyTabType type) {
  if (type == eLobbyTabType::RELIC) {
    const DataManager* dm = DataManager::Instance();
    ToastPop::Show(base::Format(ScreenKit::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION),
                                dm ? dm->GetIntConfig(ConfigType::book_open_stage) : 0));
  } else {
    ToastPop::Show(LanguageID::MSG_GUIDE_MISSION_FIRST);
  }
}

void LobbyUI::OnClickSkipIntro() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  InGameManager::SkipIntro();
}

void LobbyUI::OnClickShowChat() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  if (LobbyChatContent* chat = chatContent.Get()) chat->Show();
}

void LobbyUI::OnGetLastChatMessage(const ChatData& data) {
  ScreenKit::SetText(textLastChatMsg.Get(), LobbyChatContentItem::LineText(data, false));
}

// Switches the panels' nodes only. `activeTab` and the buttons stay as they are, so this is not a
// way to open or close a tab.
void LobbyUI::ShowHideTabContent(bool isShow) {
  for (LobbyTabContentBase* content : ContentList()) content->GetNode()->SetActive(isShow);
}

// Meant to be polled: one unfinished panel gives false and hides nothing. With no panels built it
// is true at once. Each true result hides the panels again, so calling it while a tab is open
// would hide that panel without closing the tab.
bool LobbyUI::CheckContentLoaded() {
  for (LobbyTabContentBase* content : ContentList()) {
    if (!content->IsLoaded()) return false;
  }
  ShowHideTabContent(false);
  return true;
}

// The intro dimmer and the main panel are opposites: showing one hides the other.
void LobbyUI::SetIntroMode(bool isShow) {
  ScreenKit::SetActive(goIntroDimmed.Get(), isShow);
  if (LobbyTabMainContent* main = tabMainContent.Get()) ScreenKit::SetActive(main->GetNode(), !isShow);
}

void LobbyUI::ShowHideIntroDimmed(bool isShow, std::function<void()> callback) {
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  auto slide = [&tweens](engine::RectTransform* rt, float y, float seconds) {
    // Any running slide on this dimmer is stopped first, otherwise two tweens would write the same
    // y. The new slide then starts from the current position, so reversing halfway does not jump.
    tweens.Kill(rt);
    // The getter and setter capture `rt` by value because they run on later frames, after this
    // function has returned.
    return tweens.To<float>(
        rt, [rt] { return rt->anchoredPosition.y; }, [rt](const float& v) { rt->anchoredPosition.y = v; }, y,
        seconds);
  };
  // Showing takes 3 seconds and hiding 2. On show the upper dimmer moves to y 60 and the lower to
  // 117; on hide they go to 493 and -227.
  const float seconds = isShow ? 3.0f : 2.0f;
  engine::Tween up;
  if (engine::RectTransform* rt = trIntroUpDimmed.Get()) {
    up = slide(rt, isShow ? INTRO_UP_DIMMED_SHOW_POS_Y : INTRO_UP_DIMMED_HIDE_POS_Y, seconds);
  }
  if (engine::RectTransform* rt = trIntroDownDimmed.Get()) {
    slide(rt, isShow ? INTRO_DOWN_DIMMED_SHOW_POS_Y : INTRO_DOWN_DIMMED_HIDE_POS_Y, seconds);
  }
  // The callback waits on the upper slide alone. With no live slide, for example when the upper
  // dimmer is missing, it runs at once, so a sequence waiting for it still continues.
  if (callback) {
    if (up.IsAlive()) {
      up.OnComplete(std::move(callback));
    } else {
      callback();
    }
  }
}

// Each call sets all five arrows, so showing one tab's hint clears the others. The equip tab
// lights two, weapon and equip.
void LobbyUI::ShowTabBtnGuide(eLobbyTabType type, bool isShow) {
  ScreenKit::SetActive(goGuideKnights.Get(), isShow && type == eLobbyTabType::KNIGHTS);
  ScreenKit::SetActive(goGuideTraining.Get(), isShow && type == eLobbyTabType::TRAINING);
  ScreenKit::SetActive(goGuideDungeon.Get(), isShow && type == eLobbyTabType::DUNGEON);
  ScreenKit::SetActive(goGuideWeapon.Get(), isShow && type == eLobbyTabType::EQUIP);
  ScreenKit::SetActive(goGuideEquip.Get(), isShow && type == eLobbyTabType::EQUIP);
}

void LobbyUI::GotoSubTab(eLobbyTabType tab, int32_t subTab) {
  // ChangeTab would close a tab that is already open, so it is called only for a different one.
  // The second test catches a refused switch, such as the dungeon outside stage mode, and a
  // negative `subTab` stops after opening the tab.
  if (activeTab != tab) ChangeTab(tab);
  if (activeTab != tab || subTab < 0) return;
  if (LobbyTabContentBase* content = FindContent(tab)) content->OnClickTab(subTab);
}

void LobbyUI::GotoBook() { GotoSubTab(eLobbyTabType::RELIC, 0); }
void LobbyUI::GotoRune() { GotoSubTab(eLobbyTabType::RELIC, 1); }
void LobbyUI::GotoSynergy() { GotoSubTab(eLobbyTabType::RELIC, 2); }
void LobbyUI::GotoSummonForBook() { GotoSubTab(eLobbyTabType::SUMMON, 2); }

// Called on pause and on quit. It asks every built panel, open or not, and SaveIfMarked decides
// whether there is something to save.
void LobbyUI::SaveMarkedPanels() {
  for (LobbyTabContentBase* content : ContentList()) content->SaveIfMarked();
}

void LobbyUI::OnApplicationPause(bool isPause) {
  if (isPause) SaveMarkedPanels();
}

void LobbyUI::OnApplicationQuit() { SaveMarkedPanels(); }

void LobbyUI::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textLastChatMsg);
  for (auto& tab : listLobbyTab) map.Remap(tab);
  map.Remap(top);
  map.Remap(tabMainContent);
  map.Remap(goChatInfo);
  map.Remap(chatContent);
  for (auto& content : listTabContent) map.Remap(content);
  // The list holds pointers to the members because Remap has to change the refs in place; a list
  // of Ref values would only remap copies. A new node ref in the class must be added here.
  for (engine::Ref<engine::Node>* r :
       {&goRedDotShop, &goRedDotTraining, &goRedDotEquipment, &goRedDotKnights, &goRedDotRelic, &goRedDotMission,
        &goGuideShop, &goGuideKnights, &goGuideTraining, &goGuideWeapon, &goGuideDungeon, &goGuideEquip, &goLockShop,
        &goLockKnights, &goLockTraining, &goLockDungeon, &goLockEquip, &goLockRelic, &goLockSummon, &goTabDimmed,
        &goIntroDimmed}) {
    map.Remap(*r);
  }
  map.Remap(trIntroUpDimmed);
  map.Remap(trIntroDownDimmed);
}
