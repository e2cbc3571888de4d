/*
 * Pays out what was earned while away and offers to pay it a second time for watching an ad. The
 * payment is made when the popup is shown, in InitData, not when a button is pressed; confirm
 * merely passes the list on to the reward popup. listReward carries the amounts from the payment
 * through the doubling to that popup, and isDoubled limits the doubling to once per show.
 */
#include "popups/PopupOfflineReward.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "popups/PopupManager.h"
#include "popups/PopupReward.h"
#include "popups/PopupStyle.h"
#include "popups/RewardItem.h"
#include "server/AdMediationManager.h"

using engine::Vector2;

PopupBase* PopupOfflineReward::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "OfflineReward", {640, 640});
  auto* popup = panel->AddComponent<PopupOfflineReward>();
  popup->InitPopup(ePopupType::OfflineReward, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_OFFLINE_REWARD);
  PopupStyle::CreateIcon(panel, "Clock", "offline_clock", {-200, 170}, {64, 64});
  popup->textTime = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Time", {40, 170}, {360, 60}, 36.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft));
  engine::Node* cells = PopupStyle::CreateInset(panel, "Rewards", {0, 10}, {560, 200});
  const char* names[] = {"Coin", "Exp", "Ore"};
  // Runs parallel to names, and InitData reads the cells in the same order: coin, exp, ore. A
  // change of order has to be made in all three places.
  engine::Ref<RewardItem>* slots[] = {&popup->coinReward, &popup->expReward, &popup->oreReward};
  for (int i = 0; i < 3; ++i) {
    RewardItem* item = RewardItem::Build(cells, names[i], 150);
    // Puts the three cells at x = -180, 0 and 180.
    engine::RectTransform::Of(item->GetNode())->anchoredPosition = {static_cast<float>(-180 + 180 * i), 0};
    *slots[i] = engine::Ref<RewardItem>(item);
  }
  engine::Ref<PopupOfflineReward> self(popup);
  engine::Button* doubleButton =
      PopupStyle::CreateButton(panel, "Double", {-140, -200}, {250, 100}, PopupStyle::ButtonKind::Neutral);
  PopupStyle::SetText(PopupStyle::ButtonLabel(doubleButton), "x2");
  doubleButton->onClick.Add([self] {
    if (PopupOfflineReward* p = self.Get()) p->OnClickDouble();
  });
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {140, -200}, {250, 100}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  confirm->onClick.Add([self] {
    if (PopupOfflineReward* p = self.Get()) p->OnClickConfirm();
  });
  return popup;
}

void PopupOfflineReward::Show() {
  // The base goes first because InitData may call Hide when nothing is owed, and that has to act
  // on a popup already shown.
  PopupBase::Show();
  InitData();
}

void PopupOfflineReward::InitData() {
  DataManager* data = DataManager::Instance();
  // The instance is reused between shows, so the list and the flag of the last show are cleared
  // before anything else.
  listReward.clear();
  isDoubled = false;
  getCoin = data ? data->OfflineCoin() : 0;
  getExp = data ? data->OfflineExp() : base::Decimal();
  getOre = data ? data->OfflineOre() : 0;
  // Nothing owed (a show that no new computation preceded): nothing to show or pay.
  if (!data || (getCoin <= 0 && getExp.IsZero() && getOre <= 0)) {
    base::Log::Info("Offline reward: nothing owed; the popup closes");
    Hide();
    return;
  }
  // Cuts off the fraction: 59.9 is shown as 59.
  const auto minutes = static_cast<int64_t>(std::trunc(data->GetOfflineTime()));
  PopupStyle::SetText(textTime.Get(), base::Format("{0} minute", minutes));
  listReward.emplace_back(eRewardType::COIN, 0, getCoin);
  RewardData exp(eRewardType::EXP, 0, 0);
  // Exp is a Decimal, so the entry is made with 0 and its count replaced, which keeps the value
  // from passing through an integer.
  exp.count = getExp;
  listReward.push_back(exp);
  listReward.emplace_back(eRewardType::ORE, 0, getOre);
  RewardItem* cells[] = {coinReward.Get(), expReward.Get(), oreReward.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!cells[i]) continue;
    cells[i]->SetData(listReward[i]);
    cells[i]->goBody->SetActive(true);
  }
  data->AddCoin(getCoin);
  data->AddExp(getExp);
  data->AddOre(getOre);
  // The two data types are flags joined with OR, so one call saves the credited amounts and the
  // time data together.
  data->SaveData(static_cast<int32_t>(eDataType::User) | static_cast<int32_t>(eDataType::Time));
  // Comes after the payment. The amounts live on in listReward, which the doubling reads instead
  // of asking DataManager again.
  data->InitOfflineData();
}

void PopupOfflineReward::OnClickConfirm() {
  if (!TakesInput()) return;
  // Shown before it is looked up, because the first Show is what builds the reward popup and
  // GetPopup finds only those already built.
  PopupManager::Show(ePopupType::Reward, false);
  if (PopupReward* reward = PopupManager::GetPopup<PopupReward>()) reward->SetData(listReward, eRewardLocation::NONE);
  Hide();
}

void PopupOfflineReward::OnClickDouble() {
  // A further press after the doubling starts no ad, though the click still sounds.
  if (!isDoubled && TakesInput()) CallAds();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupOfflineReward::CallAds() {
  engine::Ref<PopupOfflineReward> self(this);
  // The popup may be gone by the time the ad calls back; the Ref then comes up empty and nothing
  // is paid.
  AdMediationManager::PlayRewardFor([self] {
    if (PopupOfflineReward* popup = self.Get()) popup->GetDoubleReward();
  });
}

void PopupOfflineReward::GetDoubleReward() {
  DataManager* data = DataManager::Instance();
  // The flag is tested again here, since two ads could be requested before the first one calls
  // back. Only the first callback pays.
  if (!data || isDoubled) return;
  isDoubled = true;
  for (RewardData& reward : listReward) {
    if (reward.type == eRewardType::COIN) data->AddCoin(reward.count.ToInt64());
    if (reward.type == eRewardType::EXP) data->AddExp(reward.count);
    if (reward.type == eRewardType::ORE) data->AddOre(reward.count.ToInt64());
    // The first share was paid in InitData, so the single amount is added once more and only then
    // the count doubled for display. With 500 coins: 500 on show, 500 here, and the reward popup
    // lists 1000.
    reward.count = reward.count + reward.count;
  }
  data->SaveData(eDataType::User);
  OnClickConfirm();
}
