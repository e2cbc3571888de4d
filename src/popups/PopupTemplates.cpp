#include "popups/PopupTemplates.h"

#include "popups/PopupClearReward.h"
#include "popups/PopupCommon.h"
#include "popups/PopupEnd.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupLoading.h"
#include "popups/PopupManager.h"
#include "popups/PopupNickName.h"
#include "popups/PopupOfflineReward.h"
#include "popups/PopupReward.h"
#include "popups/PopupStageClear.h"

void PopupTemplates::RegisterAll(PopupManager& manager) {
  static const struct {
    ePopupType type;
    PopupBase* (*build)(engine::Node* parent);
  } table[] = {
      {ePopupType::Common, &PopupCommon::Build},
      {ePopupType::StartLoading, &PopupLoading::BuildStartLoading},
      {ePopupType::Loading, &PopupLoading::BuildLoading},
      {ePopupType::NickName, &PopupNickName::Build},
      {ePopupType::End, &PopupEnd::Build},
      {ePopupType::Reward, &PopupReward::Build},
      {ePopupType::StageClear, &PopupStageClear::Build},
      {ePopupType::ClearReward, &PopupClearReward::Build},
      {ePopupType::OfflineReward, &PopupOfflineReward::Build},
      {ePopupType::HeroInfo, &PopupHeroInfo::Build},
  };
  for (const auto& row : table) manager.RegisterTemplate(row.type, row.build);
}
