/*
 * Turns one call from outside the popup code into a popup that is shown and filled. Each opener
 * first has PopupManager show a type, then fetches the instance by its class and hands the data
 * over, so the fetch relies on the show before it. The fetched pointer can be null, and then the
 * data is dropped; the common and nickname openers also log that.
 */
#include "popups/PopupOpener.h"

#include <utility>

#include "base/Log.h"
#include "data/LanguageManager.h"
#include "data/records/RewardData.h"
#include "popups/PopupCommon.h"
#include "popups/PopupClearReward.h"
#include "popups/PopupManager.h"
#include "popups/PopupStageClear.h"
#include "popups/PopupNickName.h"
#include "popups/PopupPackageStage.h"
#include "popups/PopupReward.h"

namespace {

// Logs the text of a message that could not be shown, so it can still be read in the log, and
// returns null; both callers fill the popup only on a non-null result.
PopupCommon* ShowCommon(const std::string& message) {
  PopupManager::Show(ePopupType::Common, false);
  PopupCommon* popup = PopupManager::GetPopup<PopupCommon>();
  if (!popup) base::Log::Error("Popups: no common popup to show \"" + message + "\"");
  return popup;
}

}  // namespace

void PopupOpener::ShowNotice(const std::string& message, const std::string& confirm,
                             std::function<void()> onConfirm) {
  if (PopupCommon* popup = ShowCommon(message)) {
    popup->SetData("", message, confirm, "", std::move(onConfirm), nullptr, false);
  }
}

void PopupOpener::ShowNotice(const std::string& message, std::function<void()> onConfirm) {
  ShowNotice(message, LanguageManager::ConfirmText(), std::move(onConfirm));
}

void PopupOpener::ShowQuestion(const std::string& message, const std::string& cancel, std::function<void()> onConfirm,
                               std::function<void()> onCancel) {
  if (PopupCommon* popup = ShowCommon(message)) {
    popup->SetData("", message, LanguageManager::ConfirmText(), cancel, std::move(onConfirm), std::move(onCancel), false);
  }
}

void PopupOpener::ShowRewards(const std::vector<RewardData>& list, eRewardLocation location) {
  PopupManager::Show(ePopupType::Reward, false);
  if (PopupReward* popup = PopupManager::GetPopup<PopupReward>()) popup->SetData(list, location);
}

void PopupOpener::ShowClearReward(const std::vector<RewardData>& list) {
  PopupManager::Show(ePopupType::ClearReward, false);
  if (PopupClearReward* popup = PopupManager::GetPopup<PopupClearReward>()) popup->SetData(list);
}

void PopupOpener::ShowStageClear(const std::string& message) {
  PopupManager::Show(ePopupType::StageClear, false);
  if (PopupStageClear* popup = PopupManager::GetPopup<PopupStageClear>()) popup->SetData(message);
}

void PopupOpener::ShowPackageStage(const ShopMetaData& shop) {
  PopupManager::Show(ePopupType::PackageStage, false);
  if (PopupPackageStage* popup = PopupManager::GetPopup<PopupPackageStage>()) popup->SetData(shop);
}

bool PopupOpener::ShowNickName(std::function<void()> onSaved) {
  PopupManager::Show(ePopupType::NickName, false);
  PopupNickName* popup = PopupManager::GetPopup<PopupNickName>();
  // On false, onSaved has not been stored and will not run, so a caller waiting for the name has
  // to go on by itself.
  if (!popup) {
    base::Log::Error("Popups: no nickname popup");
    return false;
  }
  // Replaces any callback left from an earlier opening of the same instance.
  popup->SaveComplete = std::move(onSaved);
  return true;
}
