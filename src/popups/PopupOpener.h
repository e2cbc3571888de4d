#pragma once
// Typed openers of the common popups, for code outside popups/ (the data, server and battle
// code): each shows its popup through the popup manager and fills it in one call, so no caller
// assembles a popup itself. Without a manager, or when the popup cannot be made, nothing shows
// and the opener logs it.
#include <functional>
#include <string>
#include <vector>

#include "popups/eRewardLocation.h"

class RewardData;
class ShopMetaData;

class PopupOpener {
 public:
  // The common popup with an empty title, `message`, one button labelled `confirm` that runs
  // `onConfirm` (may be empty) and no cancel button.
  static void ShowNotice(const std::string& message, const std::string& confirm, std::function<void()> onConfirm);
  // The same with the built-in confirm label (LanguageManager::ConfirmText).
  static void ShowNotice(const std::string& message, std::function<void()> onConfirm);
  // The common popup with an empty title, the built-in confirm label and a second button
  // labelled `cancel`.
  static void ShowQuestion(const std::string& message, const std::string& cancel, std::function<void()> onConfirm,
                           std::function<void()> onCancel);
  // The reward popup listing `list`.
  static void ShowRewards(const std::vector<RewardData>& list, eRewardLocation location);
  // The clear-reward popup of a won boss fight listing `list`.
  static void ShowClearReward(const std::vector<RewardData>& list);
  // The stage-clear popup with its text.
  static void ShowStageClear(const std::string& message);
  // The stage-package popup of the shop row `shop`.
  static void ShowPackageStage(const ShopMetaData& shop);
  // The nickname popup; `onSaved` runs once the chosen name is saved. False when it cannot show.
  static bool ShowNickName(std::function<void()> onSaved);
};
