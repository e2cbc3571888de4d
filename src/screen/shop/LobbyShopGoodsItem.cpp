/*
 * Draws and runs a shop row that is either claimed for a rewarded ad or bought in the store; both
 * ways end in GetReward. SetData keeps a copy of the row's data and InitData redraws from it,
 * while Update rewrites just the countdown. The limit, wait and counter of a free row come from
 * virtual methods, so a subclass decides which counters are used. BuildFace has to run first,
 * because it fills the refs the other methods write to.
 */
#include "screen/shop/LobbyShopGoodsItem.h"

#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "server/AdMediationManager.h"
#include "server/NetworkManager.h"
#include "server/PurchaseManager.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/ShopRowKit.h"

void LobbyShopGoodsItem::BuildFace(LobbyShopGoodsItem* item, const std::string& icon) {
  engine::Node* row = item->GetNode();
  ScreenKit::Icon(row, "Icon", "ui", icon, {-128, 0}, {56, 56});
  item->textAmount = engine::Ref<engine::Text>(
      ScreenKit::Label(row, "Amount", {-40, 12}, {120, 34}, 26, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  item->textMileage = engine::Ref<engine::Text>(ShopRowKit::IconAmount(row, "Mileage", "icon_mileage", {-36, -20}, 110));
  engine::Image* badge = ScreenKit::Plate(row, "Bonus", {-128, 28}, {68, 24}, engine::Color::FromRgba(0xC0392BFF));
  item->goBonusRate = engine::Ref<engine::Node>(badge->GetNode());
  item->textBonusRate = engine::Ref<engine::Text>(ScreenKit::Label(badge->GetNode(), "Rate", {}, {66, 22}, 17));
  engine::Text* price = nullptr;
  engine::Button* buy = ShopRowKit::BuyButton(row, {92, 0}, {140, 62}, price);
  item->textPrice = engine::Ref<engine::Text>(price);
  // The handler holds a Ref instead of the raw pointer and checks it on each press, so a press
  // that outlives the row does nothing.
  engine::Ref<LobbyShopGoodsItem> self(item);
  buy->onClick.Add([self] {
    if (LobbyShopGoodsItem* i = self.Get()) i->OnClickBuy();
  });
  // The waiting cover lies over the buy button with the time left; a press still reaches the
  // button, which tells why it waits.
  engine::Node* wait = ScreenKit::Cover(buy->GetNode(), "Wait", engine::Color::FromRgba(0x0A0C12D8));
  item->textRemainTime = engine::Ref<engine::Text>(ScreenKit::Label(wait, "Time", {}, {132, 30}, 20, ScreenKit::kGold));
  wait->SetActive(false);
  item->goAds = engine::Ref<engine::Node>(wait);
}

void LobbyShopGoodsItem::SetData(const ShopMetaData& data) {
  shopData = data;
  InitData();
}

bool LobbyShopGoodsItem::IsFreeRow() const { return shopData && shopData->price_type == eCurrencyType::AD; }

void LobbyShopGoodsItem::InitData() {
  if (!shopData) return;
  ScreenKit::SetText(textAmount.Get(), base::Format("x{0}", shopData->total_amount));
  if (IsFreeRow()) {
    // A free row shows the day's uses in place of a price: 2 uses against a limit of 5 would read
    // "2/5".
    ScreenKit::SetText(textPrice.Get(), base::Format("{0}/{1}", FreeUsedToday(), DataManager::SHOP_FREE_ADS_COUNT));
  } else {
    const PurchaseManager* store = PurchaseManager::Instance();
    ScreenKit::SetText(textPrice.Get(),
                       store ? store->GetProductPrice(static_cast<ProductID>(shopData->id)) : PurchaseManager::NO_PRICE);
  }
  ScreenKit::SetActive(goAds.Get(), IsFreeRow() && IsWaitFree());
  // The rate is a fraction, so 0.5 reads "+50%"; a rate of exactly 0 hides the badge.
  ScreenKit::SetActive(goBonusRate.Get(), shopData->bonus_rate != 0.0f);
  ScreenKit::SetText(textBonusRate.Get(), base::Format("+{0}%", shopData->bonus_rate * 100.0f));
  ScreenKit::SetText(textMileage.Get(), base::Format("+{0}", shopData->m_point));
}

void LobbyShopGoodsItem::Update() {
  // This runs every frame, so it leaves at once unless a free row is waiting and has its time
  // label.
  if (!shopData || !IsFreeRow() || !IsWaitFree() || !textRemainTime) return;
  // The time left is the end of the wait minus the current time in seconds; the cast drops the
  // fraction, so 90.7 is passed on as 90.
  textRemainTime->text = Util::GetLeftTimeString(static_cast<int64_t>(FreeWaitUntil() - NetworkManager::NowSeconds()));
}

void LobbyShopGoodsItem::OnClickBuy() {
  BuyItem();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyShopGoodsItem::BuyItem() {
  if (!shopData) return;
  engine::Ref<LobbyShopGoodsItem> self(this);
  if (!IsFreeRow()) {
    if (PurchaseManager* store = PurchaseManager::Instance()) {
      // The result comes through a callback, so the row is looked up again through its Ref, and a
      // failed purchase grants nothing.
      store->BuyItem(static_cast<ProductID>(shopData->id), [self](bool isSuccess, const std::string&) {
        if (LobbyShopGoodsItem* item = self.Get(); item && isSuccess) item->GetReward();
      });
    }
    return;
  }
  // The daily limit is tested before the wait: once the day's ads are used up, the player is told
  // that and not to wait.
  if (!CanGetFree()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY);
    return;
  }
  if (IsWaitFree()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_TIME);
    return;
  }
  // Ad-free: granted at once with its toast; no ad ready: the toast; else granted once watched.
  AdMediationManager::PlayRewardFor(
      [self] {
        LobbyShopGoodsItem* item = self.Get();
        if (!item) return;
        if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::WATCH_AD, 1, false, true);
        // The use is counted before GetReward, which saves all data and redraws the row; the other
        // way round, the save and the new count would miss this use.
        item->AddFreeTime();
        item->GetReward();
      },
      true);
}

void LobbyShopGoodsItem::GetReward() {
  DataManager* dm = DataManager::Instance();
  if (!shopData || !dm) return;
  std::vector<RewardData> list{RewardData(shopData->reward_type, 0, shopData->total_amount)};
  dm->AddMileage(shopData->m_point);
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SaveRewards(list);
  // The save follows the mileage and the rewards so that it holds both.
  dm->SaveData(eDataType::All);
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  InitData();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}

// A cloned row starts with refs to the original's labels and nodes, and the map points them at the
// clone's own. A new Ref field must be added here; shopData is a plain value and needs no entry.
void LobbyShopGoodsItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textAmount);
  map.Remap(textPrice);
  map.Remap(textRemainTime);
  map.Remap(textBonusRate);
  map.Remap(textMileage);
  map.Remap(goAds);
  map.Remap(goBonusRate);
}
