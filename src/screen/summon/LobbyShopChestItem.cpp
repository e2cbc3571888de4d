/*
 * Runs a summon row from its layout to the saved draw. Build makes the nodes, SetData stores the
 * Shop row, and InitData looks up its chest and fills the labels. A press goes to CheckReward,
 * which takes the jewels or asks for an ad, and both ways end in GetReward. KindOf steers the
 * counters, labels and amounts; the methods call it afresh on chestData, so the kind cannot drift
 * from the chest. SetData has to come before a purchase, because a new row has neither shop nor
 * chest data.
 */
#include "screen/summon/LobbyShopChestItem.h"

#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/Button.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTabSummonContent.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/ShopRowKit.h"
#include "server/AdMediationManager.h"
#include "server/NetworkManager.h"

using engine::Ref;
using engine::Text;

namespace {

// What a summon kind counts with: its ad counters, their rules and its summon counter.
struct Kind {
  // Pointers to members and functions let the same methods serve heroes, equipment and books. The
  // member pointers are applied to the TimeData, DataManager or UserData object fetched at the
  // time of use.
  eRewardLocation location;
  int32_t TimeData::*adsToday;
  double TimeData::*adsWaitUntil;
  bool (*isWait)();
  bool (*canGet)();
  void (DataManager::*addAdsTime)();
  int64_t UserData::*summonCounter;  // none for books
};

const Kind kHero{eRewardLocation::HERO_SUMMON, &TimeData::showHeroAdsCount, &TimeData::timeHeroAds,
                 &DataManager::IsWaitHeroAds, &DataManager::CanGetHeroAds, &DataManager::AddShopHeroTime,
                 &UserData::accHeroSummon};
// The order is a rule: KindOf indexes this table with the equipment type minus one, so entries
// must follow the numeric values 1 to 5 of the chest's equip_type.
const Kind kEquip[] = {
    {eRewardLocation::WEAPON_SUMMON, &TimeData::showWeaponAdsCount, &TimeData::timeWeaponAds,
     &DataManager::IsWaitWeaponAds, &DataManager::CanGetWeaponAds, &DataManager::AddShopWeaponTime,
     &UserData::accWeaponSummon},
    {eRewardLocation::RING_SUMMON, &TimeData::showRingAdsCount, &TimeData::timeRingAds, &DataManager::IsWaitRingAds,
     &DataManager::CanGetRingAds, &DataManager::AddShopRingTime, &UserData::accRingSummon},
    {eRewardLocation::GLOVE_SUMMON, &TimeData::showGloveAdsCount, &TimeData::timeGloveAds,
     &DataManager::IsWaitGloveAds, &DataManager::CanGetGloveAds, &DataManager::AddShopGloveTime,
     &UserData::accGloveSummon},
    {eRewardLocation::SHOE_SUMMON, &TimeData::showShoeAdsCount, &TimeData::timeShoeAds, &DataManager::IsWaitShoeAds,
     &DataManager::CanGetShoeAds, &DataManager::AddShopShoeTime, &UserData::accShoeSummon},
    {eRewardLocation::BELT_SUMMON, &TimeData::showBeltAdsCount, &TimeData::timeBeltAds, &DataManager::IsWaitBeltAds,
     &DataManager::CanGetBeltAds, &DataManager::AddShopBeltTime, &UserData::accBeltSummon},
};
const Kind kBook{eRewardLocation::BOOK_SUMMON, &TimeData::showBookAdsCount, &TimeData::timeBookAds,
                 &DataManager::IsWaitBookAds, &DataManager::CanGetBookAds, &DataManager::AddShopBookTime, nullptr};

// The kind of a chest: heroes first, then equipment of its type, then books; nullptr for none.
const Kind* KindOf(const std::optional<ChestMetaData>& chest) {
  if (!chest) return nullptr;
  // The first positive count decides, so a chest with both heroes and equipment counts as a hero
  // chest.
  if (chest->hero_count > 0) return &kHero;
  if (chest->equip_count > 0) {
    const int32_t type = static_cast<int32_t>(chest->equip_type);
    // Type 3 picks entry 2, the gloves. A type outside 1 to 5 has no entry and gives nullptr,
    // which keeps the index inside the table.
    return type >= 1 && type <= 5 ? &kEquip[type - 1] : nullptr;
  }
  if (chest->book > 0) return &kBook;
  return nullptr;
}

}  // namespace

LobbyShopChestItem* LobbyShopChestItem::Build(engine::Node* parentNode, const std::string& name,
                                              engine::Vector2 position, eCurrencyType costType) {
  engine::Node* n = ShopRowKit::Row(parentNode, name, position, {222, 240});
  auto* item = n->AddComponent<LobbyShopChestItem>();
  // The cost type is fixed at build time, since it picks the icons here and later decides between
  // the jewel and the ad path.
  item->costType = costType;
  item->textTitle = Ref<Text>(ScreenKit::Label(n, "Title", {0, 98}, {210, 32}, 22, ScreenKit::kGold));
  ScreenKit::Icon(n, "Icon", "ui", costType == eCurrencyType::AD ? "icon_chest_ad" : "icon_chest", {0, 44},
                  {80, 72});
  item->textAmount = Ref<Text>(ScreenKit::Label(n, "Amount", {58, 16}, {80, 30}, 24, ScreenKit::kText));
  engine::Node* info = ScreenKit::Rect(n, "Info", {0, -22}, {212, 40});
  item->goInfo = Ref<engine::Node>(info);
  item->textInfo = Ref<Text>(ScreenKit::Label(info, "Text", {}, {208, 40}, 16));
  item->textInfo->wrap = true;
  item->textMileage = Ref<Text>(ShopRowKit::IconAmount(n, "Mileage", "icon_mileage", {0, -56}, 110));
  engine::Button* buy =
      ScreenKit::Button(n, "Buy", {0, -94}, {196, 52}, engine::Color::FromRgba(0x2E6B3AFF), "", LanguageID{});
  // Icon and cost share one filling node, so InitData can switch the whole price display through
  // goDefaltPrice.
  engine::Node* price = ScreenKit::Fill(buy->GetNode(), "Price");
  ScreenKit::Icon(price, "Icon", "ui", costType == eCurrencyType::AD ? "icon_ad" : "icon_jewel", {-58, 0}, {32, 32});
  item->textCost = Ref<Text>(ScreenKit::Label(price, "Cost", {18, 0}, {130, 40}, 24));
  item->goDefaltPrice = Ref<engine::Node>(price);
  engine::Text* firstFree = ScreenKit::Label(buy->GetNode(), "FirstAdFree", {}, {190, 40}, 20, ScreenKit::kGold);
  ScreenKit::SetText(firstFree, LanguageID::COMMON_FIRST_AD_FREE);
  item->goFirstAdFree = Ref<engine::Node>(firstFree->GetNode());
  item->goFirstAdFree->SetActive(false);
  // The cover is created after the button because it has to lie over the whole row, button
  // included.
  item->goDimmed = Ref<engine::Node>(ShopRowKit::RowCover(n, "Dimmed", LanguageID{}));
  Ref<LobbyShopChestItem> self(item);
  // The handler holds a Ref and tests it at each press, instead of trusting a raw pointer to the
  // row.
  buy->onClick.Add([self] {
    if (LobbyShopChestItem* i = self.Get()) i->OnClickBuy();
  });
  return item;
}

void LobbyShopChestItem::SetData(const ShopMetaData& data, LobbyTabSummonContent* _parent) {
  shopData = data;
  parent = Ref<LobbyTabSummonContent>(_parent);
  InitData();
}

// Can be called again at any time to redraw the row; GetReward does so after a draw. Without shop
// data it leaves everything as it is.
void LobbyShopChestItem::InitData() {
  if (!shopData) return;
  // The lookup can find nothing. chestData is then emptied rather than left with the previous
  // chest, and the row has no kind.
  const ChestMetaData* chest = SpecDataManager::Current().GetChestMetaData(shopData->reward_key);
  chestData = chest ? std::optional<ChestMetaData>(*chest) : std::nullopt;
  ScreenKit::SetText(textTitle.Get(), shopData->GetName());
  ScreenKit::FitWidth(textTitle.Get(), 14.0f);
  ScreenKit::SetText(textInfo.Get(), shopData->GetDesc());
  ScreenKit::SetText(textMileage.Get(), base::Format("+{0}", shopData->m_point));
  ScreenKit::SetActive(goFirstAdFree.Get(), false);
  ScreenKit::SetActive(goDefaltPrice.Get(), true);
  if (costType == eCurrencyType::JEWEL || costType == eCurrencyType::AD) ScreenKit::SetActive(goDimmed.Get(), false);
  const Kind* kind = KindOf(chestData);
  // Without a kind there are no counters to show, so the info node, cost and amount keep their
  // present state.
  if (!kind) return;
  const bool adRow = costType == eCurrencyType::AD;
  // A jewel row shows its description at all times. An ad row shows the info node only during a
  // wait, because Update writes the countdown into that same text.
  ScreenKit::SetActive(goInfo.Get(), !adRow || kind->isWait());
  if (adRow) {
    const TimeData* time = DataManager::Time();
    // An ad row puts its ad counter over the daily limit where a jewel row shows the price. With
    // no TimeData the counter reads 0.
    ScreenKit::SetText(textCost.Get(), base::Format("{0}/{1}", time ? time->*kind->adsToday : 0,
                                                    DataManager::SHOP_DAILY_ADS_CHEST_COUNT));
  } else {
    ScreenKit::SetText(textCost.Get(), base::Format("{0:n0}", shopData->price));
  }
  ScreenKit::SetText(textAmount.Get(), base::Format("x{0}", ItemsPerSummon()));
}

// Only ad rows have a countdown. The early return keeps Update from overwriting the description of
// a jewel row.
void LobbyShopChestItem::Update() {
  if (costType != eCurrencyType::AD || !textInfo) return;
  const Kind* kind = KindOf(chestData);
  const TimeData* time = DataManager::Time();
  if (!kind || !time) return;
  // The wait is stored as an end time in seconds, so the remainder is worked out anew on each
  // update: an end at 1000 with the clock at 940 leaves 60.
  textInfo->text = Util::GetLeftTimeString(
      static_cast<int64_t>(time->*kind->adsWaitUntil - NetworkManager::NowSeconds()));
}

int32_t LobbyShopChestItem::ItemsPerSummon() const {
  const Kind* kind = KindOf(chestData);
  if (!kind) return 0;
  // Comparing addresses is enough here, since KindOf returns pointers into the constants above and
  // not copies.
  if (kind == &kHero) return chestData->hero_count;
  if (kind == &kBook) return chestData->book;
  return chestData->equip_count;
}

eRewardLocation LobbyShopChestItem::GetRewardLocation() const {
  const Kind* kind = KindOf(chestData);
  return kind ? kind->location : eRewardLocation::NONE;
}

bool LobbyShopChestItem::IsWaitAds() const {
  const Kind* kind = KindOf(chestData);
  return kind && kind->isWait();
}

bool LobbyShopChestItem::CanShowAds() const {
  const Kind* kind = KindOf(chestData);
  return kind && kind->canGet();
}

void LobbyShopChestItem::AddAdsTime() {
  const Kind* kind = KindOf(chestData);
  if (DataManager* dm = DataManager::Instance(); dm && kind) (dm->*kind->addAdsTime)();
}

void LobbyShopChestItem::AddMileage() {
  if (DataManager* dm = DataManager::Instance(); dm && shopData) dm->AddMileage(shopData->m_point);
}

void LobbyShopChestItem::AddSummonCount() {
  const Kind* kind = KindOf(chestData);
  UserData* user = DataManager::User();
  // Books have a null counter and stop here; applying a null member pointer would be undefined
  // behaviour.
  if (!kind || !kind->summonCounter || !user) return;
  // Counts drawn items, not presses: a chest of 10 heroes moves a counter of 25 to 35.
  user->*kind->summonCounter += ItemsPerSummon();
}

void LobbyShopChestItem::CheckReward() {
  DataManager* dm = DataManager::Instance();
  if (!shopData || !dm) return;
  if (costType == eCurrencyType::JEWEL) {
    // UseJewel both tests and takes the price. When it fails, the toast is shown and no draw takes
    // place.
    if (!dm->UseJewel(Util::TruncateToLong(shopData->price))) {
      ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_JEWEL);
      return;
    }
    GetReward();
    return;
  }
  if (costType != eCurrencyType::AD) return;
  // The daily limit is tested before the wait, so a player who has used up the day's ads is not
  // told merely to wait.
  if (!CanShowAds()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY);
    return;
  }
  if (IsWaitAds()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_TIME);
    return;
  }
  // Ad-free: granted at once with its toast; no ad ready: the toast; else granted once watched.
  Ref<LobbyShopChestItem> self(this);
  AdMediationManager::PlayRewardFor(
      [self] {
        // The callback may run after an ad has been watched, so the row is looked up again through
        // the Ref and the grant is dropped if it is gone.
        LobbyShopChestItem* item = self.Get();
        if (!item) return;
        if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::WATCH_AD, 1, false, true);
        // The ad must be counted before GetReward, which saves the data and redraws the row. In
        // the other order the save and the label would both miss this ad.
        item->AddAdsTime();
        item->GetReward();
      },
      true);
}

// Performs the draw without any payment test of its own, so callers must have taken the jewels or
// counted the ad first.
void LobbyShopChestItem::GetReward() {
  RewardManager* rewards = RewardManager::Instance();
  DataManager* dm = DataManager::Instance();
  if (!chestData || !rewards || !dm) return;
  // The chest is opened once, and the same list goes to the popup and to SaveRewards, so the
  // player receives exactly what is shown.
  std::vector<RewardData> list = rewards->OpenChest(chestData->id);
  PopupOpener::ShowRewards(list, GetRewardLocation());
  AddMileage();
  AddSummonCount();
  rewards->SaveRewards(list);
  // The draw is kept the moment it is made: a restart must not draw again.
  LobbyTabSummonContent* tab = parent.Get();
  // This has to follow the mileage, the summon count and the rewards so that one save holds them
  // all. Without a tab to supply its mask, all data types are saved.
  dm->SaveData(tab ? tab->SaveMask() : static_cast<int32_t>(eDataType::All));
  // The redraws come last, when the counters and balances they show are final.
  InitData();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
  if (tab) tab->UpdateSummonContent();
}

// Lists the Ref fields, including the parent tab. The cost type, shop data and chest data are
// plain values and need no remapping; a new Ref field has to be added here.
void LobbyShopChestItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textInfo);
  map.Remap(textAmount);
  map.Remap(textTitle);
  map.Remap(textCost);
  map.Remap(textMileage);
  map.Remap(goInfo);
  map.Remap(goFirstAdFree);
  map.Remap(goDefaltPrice);
  map.Remap(goDimmed);
  map.Remap(parent);
}
