#include "popups/PopupOpener.h"

#include <utility>

#include "base/Log.h"
#include "data/LanguageManager.h"
#include "data/records/RewardData.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/PopupNickName.h"
#include "popups/PopupReward.h"

namespace {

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

bool PopupOpener::ShowNickName(std::function<void()> onSaved) {
  PopupManager::Show(ePopupType::NickName, false);
  PopupNickName* popup = PopupManager::GetPopup<PopupNickName>();
  if (!popup) {
    base::Log::Error("Popups: no nickname popup");
    return false;
  }
  popup->SaveComplete = std::move(onSaved);
  return true;
}
