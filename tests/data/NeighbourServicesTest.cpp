// How tests of the data, server and battle code stand in for the HUD, the lobby and the popups: a
// recording subclass registered as the instance, and nothing at all outside the game scene.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/HeadlessHost.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"

namespace {

// Stands in for the real manager by overriding the protected virtuals that the static calls end up
// in. Registering it as the instance lets a test check what Show, Hide, StackCount and GetPopup
// pass on, without building real popups.
class RecordingPopupManager : public PopupManager {
  ENGINE_COMPONENT(RecordingPopupManager)

 public:
  std::vector<std::pair<ePopupType, bool>> shown;
  std::vector<ePopupType> hidden;
  std::vector<engine::Node*> popups;

 protected:
  void ShowPopup(ePopupType type, bool isAddLayer) override {
    // Recorded before the type check, so a type that gets no node here, such as OfflineReward,
    // still appears in the list.
    shown.emplace_back(type, isAddLayer);
    if (type == ePopupType::Common) {
      // The node needs a real PopupCommon component, because GetPopup<PopupCommon>() must find one
      // among the active popups.
      engine::Node* node = GetEngine()->CreateNode("PopupCommon", GetNode());
      node->AddComponent<PopupCommon>();
      popups.push_back(node);
    }
  }
  // Only notes the call and leaves the node in popups, so a hidden popup still counts in
  // StackCount.
  void HidePopup(ePopupType type) override { hidden.push_back(type); }
  int GetStackCount() const override { return static_cast<int>(popups.size()); }
  std::vector<engine::Node*> ActivePopups() const override { return popups; }
};

class RecordingToastPop : public ToastPop {
  ENGINE_COMPONENT(RecordingToastPop)

 public:
  std::vector<LanguageID> toasts;

 protected:
  void ShowToast(LanguageID id) override { toasts.push_back(id); }
};

TEST(NeighbourServices, AbsentOutsideTheGameSceneAndRecordedWhenRegistered) {
  // No manager, no lobby, no HUD: every entry point is harmless.
  PopupManager::Show(ePopupType::Common, false);
  PopupManager::Hide(ePopupType::Common);
  ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_STONE);
  EXPECT_EQ(PopupManager::StackCount(), 0);
  EXPECT_EQ(PopupManager::GetPopup<PopupCommon>(), nullptr);
  EXPECT_EQ(LobbyUI::Top(), nullptr);
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
  EXPECT_EQ(InGameUI::RewardList(), nullptr);
  EXPECT_FALSE(InGameUI::IsGuiding());

  engine::HeadlessHost host;
  RecordingPopupManager* popups = nullptr;
  RecordingToastPop* toast = nullptr;
  // Both pointers stay null until Start(0) runs this callback, so they may only be used after
  // that.
  host.GetEngine().RegisterScene(0, [&](engine::Scene&) {
    engine::Node* root = host.GetEngine().CreateNode("Services");
    popups = root->AddComponent<RecordingPopupManager>();
    toast = root->AddComponent<RecordingToastPop>();
  });
  host.Start(0);
  ASSERT_EQ(PopupManager::Instance(), popups);
  ASSERT_EQ(ToastPop::Instance(), toast);

  PopupManager::Show(ePopupType::None, false);  // nothing, not even for the manager
  PopupManager::Show(ePopupType::Common, false);
  PopupManager::Show(ePopupType::OfflineReward, true);
  PopupManager::Hide(ePopupType::Common);
  ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_STONE);
  EXPECT_EQ(popups->shown, (std::vector<std::pair<ePopupType, bool>>{
                               {ePopupType::Common, false}, {ePopupType::OfflineReward, true}}));
  EXPECT_EQ(popups->hidden, std::vector<ePopupType>{ePopupType::Common});
  EXPECT_EQ(toast->toasts, std::vector<LanguageID>{LanguageID::MSG_NOT_ENOUGH_STONE});
  // Two popups were shown and one hidden, yet the count is 1: only Common created a node, and
  // hiding did not remove it.
  EXPECT_EQ(PopupManager::StackCount(), 1);
  ASSERT_NE(PopupManager::GetPopup<PopupCommon>(), nullptr);
  EXPECT_EQ(PopupManager::GetPopup<PopupCommon>()->GetNode(), popups->popups[0]);

  // After this the popups pointer must not be used again. The checks below go through the static
  // functions, which have to cope with the instance being gone.
  host.GetEngine().Destroy(popups->GetNode());
  host.Step(0.02);
  EXPECT_EQ(PopupManager::Instance(), nullptr);
  EXPECT_EQ(PopupManager::StackCount(), 0);
}

}  // namespace
