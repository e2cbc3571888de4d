/*
 * Connects popup kinds to their builders in one fixed table and passes each pair to the manager.
 * Only function pointers are handed over, so registering builds no popup by itself; a builder
 * needs a parent node and runs when it is called with one. A kind without a row gets no builder
 * from this table, and the compiler does not report the gap.
 */
#include "popups/PopupTemplates.h"

#include "popups/PopupAttendance.h"
#include "popups/PopupBanditPass.h"
#include "popups/PopupBoost.h"
#include "popups/PopupClearReward.h"
#include "popups/PopupCommon.h"
#include "popups/PopupDungeon.h"
#include "popups/PopupEnd.h"
#include "popups/PopupEquipInfo.h"
#include "popups/PopupHelp.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupLanguageSelect.h"
#include "popups/PopupLimitPack.h"
#include "popups/PopupLoading.h"
#include "popups/PopupMailBox.h"
#include "popups/PopupManager.h"
#include "popups/PopupMission.h"
#include "popups/PopupNickName.h"
#include "popups/PopupOfflineReward.h"
#include "popups/PopupPromotion.h"
#include "popups/PopupPackageStage.h"
#include "popups/PopupQuest.h"
#include "popups/PopupRanking.h"
#include "popups/PopupRebirth.h"
#include "popups/PopupReview.h"
#include "popups/PopupReward.h"
#include "popups/PopupSetting.h"
#include "popups/PopupSevenDayEvent.h"
#include "popups/PopupSlotUnlock.h"
#include "popups/PopupStageClear.h"
#include "popups/PopupTimeEvent.h"
#include "popups/PopupVideo.h"

void PopupTemplates::RegisterAll(PopupManager& manager) {
  // Static, so the rows are set up once and outlive the call. They hold nothing of a particular
  // manager.
  static const struct {
    // Must be the kind the builder itself passes to InitPopup, as with SlotUnlock; otherwise the
    // popup would be registered under one kind and set up as another.
    ePopupType type;
    // A builder takes the parent node and returns the popup as PopupBase; a static method fits,
    // and another signature does not compile. Its name is free, which lets PopupLoading supply two
    // builders, one for each of its kinds.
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
      {ePopupType::EquipInfo, &PopupEquipInfo::Build},
      {ePopupType::SlotUnlock, &PopupSlotUnlock::Build},
      {ePopupType::Help, &PopupHelp::Build},
      {ePopupType::Setting, &PopupSetting::Build},
      {ePopupType::LanguageSelect, &PopupLanguageSelect::Build},
      {ePopupType::MailBox, &PopupMailBox::Build},
      {ePopupType::Ranking, &PopupRanking::Build},
      {ePopupType::Video, &PopupVideo::Build},
      {ePopupType::LimitPack, &PopupLimitPack::Build},
      {ePopupType::PackageStage, &PopupPackageStage::Build},
      {ePopupType::BanditPass, &PopupBanditPass::Build},
      {ePopupType::Review, &PopupReview::Build},
      {ePopupType::Rebirth, &PopupRebirth::Build},
      {ePopupType::Boost, &PopupBoost::Build},
      {ePopupType::Quest, &PopupQuest::Build},
      {ePopupType::Attendance, &PopupAttendance::Build},
      {ePopupType::SevenDayEvent, &PopupSevenDayEvent::Build},
      {ePopupType::TimeEvent, &PopupTimeEvent::Build},
      {ePopupType::HeroInfo, &PopupHeroInfo::Build},
      {ePopupType::Dungeon, &PopupDungeon::Build},
      {ePopupType::Mission, &PopupMission::Build},
      {ePopupType::Promotion, &PopupPromotion::Build},
  };
  // Each kind has one row, so no registration here repeats an earlier one.
  for (const auto& row : table) manager.RegisterTemplate(row.type, row.build);
}
