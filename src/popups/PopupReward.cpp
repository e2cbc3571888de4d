/*
 * Shows granted rewards as a grid of rows and can sell the same summon chest again. SetData builds
 * hidden-control state and rows, ShowComplete starts the Reveal coroutine, and Reveal shows the
 * rows in turn, then the confirm button and, where affordable, the summon buttons. While it runs,
 * isShowing makes Update scroll the grid; isRewardShow allows closing once it ends. Summon pays,
 * clears the rows and feeds the new rewards back through SetData. Whether listRewardItem is empty
 * decides if SetData starts afresh or appends, so ClearItem must come before a fresh list.
 */
#include "popups/PopupReward.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/RewardItem.h"
#include "screen/lobby/LobbyUI.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 980};
// Four cells with three gaps of 12 take 4 * 132 + 3 * 12 = 564 units, which fits the 600 wide
// scroll view. Check this sum when changing the cell size or the column count.
constexpr float kCell = 132.0f;
constexpr float kSmoothTime = 0.1f;

// The shop row that sells the chest of a summon location (0: none).
int32_t ShopIdOf(eRewardLocation location) {
  switch (location) {
    case eRewardLocation::HERO_SUMMON: return 90203;
    case eRewardLocation::WEAPON_SUMMON: return 90303;
    case eRewardLocation::RING_SUMMON: return 90403;
    case eRewardLocation::GLOVE_SUMMON: return 90603;
    case eRewardLocation::SHOE_SUMMON: return 90703;
    case eRewardLocation::BELT_SUMMON: return 90803;
    case eRewardLocation::BOOK_SUMMON: return 90503;
    // A location without a chest gives 0, which CheckShowSummonButton treats as a normal case: it
    // hides the summon buttons without logging a warning.
    default: return 0;
  }
}

// Picks the chest field that holds the number of items one summon gives; locations other than hero
// and book use the equipment count.
int32_t SummonCountOf(eRewardLocation location, const ChestMetaData& chest) {
  if (location == eRewardLocation::HERO_SUMMON) return chest.hero_count;
  if (location == eRewardLocation::BOOK_SUMMON) return chest.book;
  return chest.equip_count;
}

// Critically damped smoothing toward `target` (the usual game-engine formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // smoothTime must not be zero. With 0.1 and dt 0.02, omega is 20, x is 0.4 and exp about 0.670;
  // going from 1 to 0 at rest, temp is 0.4, so the result is 1.4 * 0.670, about 0.938, and
  // velocity becomes about -5.36. The caller must keep velocity between frames for the motion to
  // stay smooth.
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  return target + (change + temp) * exp;
}

// Builds one summon button and hands its parts back through the reference parameters. The texts
// stay empty until CheckShowSummonButton fills them, and the click handler is left to Build.
engine::Text* SummonButton(engine::Node* panel, const char* name, float x, engine::Ref<engine::Node>& button,
                           engine::Ref<engine::Text>& info, engine::Ref<engine::Text>& cost,
                           engine::Ref<engine::Text>& mileage) {
  engine::Button* b = PopupStyle::CreateButton(panel, name, {x, -290}, {280, 110}, PopupStyle::ButtonKind::Neutral);
  engine::Text* label = PopupStyle::ButtonLabel(b);
  engine::RectTransform::Of(label->GetNode())->anchoredPosition = {0, 18};
  label->fontSize = 26.0f;
  engine::Node* n = b->GetNode();
  PopupStyle::CreateIcon(n, "Jewel", "reward_jewel", {-40, -26}, {34, 34});
  cost = engine::Ref<engine::Text>(PopupStyle::CreateLabel(n, "Cost", {40, -26}, {100, 36}, 26.0f,
                                                           PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  // At -74 this line lies below the button, whose lower edge is at -55, but as a child of the
  // button it is hidden together with it.
  mileage = engine::Ref<engine::Text>(PopupStyle::CreateLabel(n, "Mileage", {0, -74}, {200, 30}, 22.0f,
                                                              PopupStyle::kHintText, engine::TextAnchor::MiddleCenter));
  info = engine::Ref<engine::Text>(label);
  button = engine::Ref<engine::Node>(n);
  return label;
}

}  // namespace

PopupBase* PopupReward::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Reward", kPanelSize);
  auto* popup = panel->AddComponent<PopupReward>();
  popup->InitPopup(ePopupType::Reward, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_REWARD);
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(panel, "Rows", {600, 620}, true, {0, 90});
  engine::Node* content = scroll->content->GetNode();
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {12, 12};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  popup->scrollView = engine::Ref<engine::ScrollRect>(scroll);
  popup->trItemParent = engine::Ref<engine::Node>(content);

  engine::Ref<PopupReward> self(popup);
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, -420}, {300, 100}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  confirm->onClick.Add([self] {
    if (PopupReward* p = self.Get()) p->OnClickRewardClose();
  });
  popup->goConfirmButton = engine::Ref<engine::Node>(confirm->GetNode());
  SummonButton(panel, "Summon1", -150, popup->goSummonButton1, popup->textSummonInfo1, popup->textSummonCost1,
               popup->textMileage1);
  SummonButton(panel, "Summon2", 150, popup->goSummonButton2, popup->textSummonInfo2, popup->textSummonCost2,
               popup->textMileage2);
  // These references are set by the SummonButton calls above, so the handlers can be added only
  // after them.
  popup->goSummonButton1->GetComponent<engine::Button>()->onClick.Add([self] {
    if (PopupReward* p = self.Get()) p->OnClickSummon1();
  });
  popup->goSummonButton2->GetComponent<engine::Button>()->onClick.Add([self] {
    if (PopupReward* p = self.Get()) p->OnClickSummon2();
  });
  // Both start hidden; Reveal decides at its end whether they appear.
  popup->goSummonButton1->SetActive(false);
  popup->goSummonButton2->SetActive(false);
  return popup;
}

void PopupReward::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(trItemParent);
  map.Remap(goConfirmButton);
  map.Remap(scrollView);
  map.Remap(textSummonInfo1);
  map.Remap(textSummonInfo2);
  map.Remap(textSummonCost1);
  map.Remap(textSummonCost2);
  map.Remap(textMileage1);
  map.Remap(textMileage2);
  map.Remap(goSummonButton1);
  map.Remap(goSummonButton2);
  // The rows are held in a list of references, which needs remapping just like the fixed parts.
  for (auto& item : listRewardItem) map.Remap(item);
}

// While rows exist, the new rewards are appended, and the location, stored list and sound of the
// first call stay as they were. Otherwise the popup starts over with the given location. No reveal
// starts in that case: ShowComplete does it later.
void PopupReward::SetData(const std::vector<RewardData>& _listRewardData, eRewardLocation _locType) {
  if (!listRewardItem.empty()) {
    AddRewardItem(_listRewardData);
    return;
  }
  locType = _locType;
  listRewardData = _listRewardData;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_add_camp);
}

// Reads listRewardData, so SetData must store the list first. The buttons are hidden until Reveal
// has gone through the rows.
void PopupReward::InitData() {
  isRewardShow = false;
  ClearItem();
  MakeRows(listRewardData);
  if (goConfirmButton) goConfirmButton->SetActive(false);
  if (goSummonButton1) goSummonButton1->SetActive(false);
  if (goSummonButton2) goSummonButton2->SetActive(false);
}

void PopupReward::AddRewardItem(const std::vector<RewardData>& _listAdd) {
  // Blocks closing again until a reveal has finished, as the added rows are not yet shown.
  isRewardShow = false;
  MakeRows(_listAdd);
  StartCoroutine(Reveal());
}

void PopupReward::MakeRows(const std::vector<RewardData>& list) {
  if (!trItemParent) return;
  for (const RewardData& reward : list) {
    if (reward.count.IsZero()) continue;
    // The row number comes from the list size, so appended rows continue the numbering: after
    // three rows the next is Row3. A skipped zero reward uses up no number.
    RewardItem* item = RewardItem::Build(trItemParent.Get(), "Row" + std::to_string(listRewardItem.size()), kCell);
    item->SetData(reward);
    listRewardItem.emplace_back(item);
  }
}

void PopupReward::ClearItem() {
  for (auto& item : listRewardItem) {
    // A reference may already be empty if its row is gone, hence the test. The list is cleared
    // afterwards, which also makes the next SetData start afresh.
    if (RewardItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  listRewardItem.clear();
}

void PopupReward::ShowComplete() { StartCoroutine(Reveal()); }

engine::Task PopupReward::Reveal() {
  targetPositionY = 0.0f;
  isShowing = true;
  for (size_t i = 0; i < listRewardItem.size(); ++i) {
    RewardItem* row = listRewardItem[i].Get();
    // Rows revealed by an earlier run are passed over without a wait, so after an append just the
    // new ones take time.
    if (!row || row->IsShow()) continue;
    co_await engine::WaitForSecondsRealtime{0.01};
    // The list may have been cleared or extended during the wait, so the row is looked up again by
    // index; the pointer from before the wait must not be used.
    if (RewardItem* still = listRewardItem.size() > i ? listRewardItem[i].Get() : nullptr) still->Show();
  }
  if (goConfirmButton) goConfirmButton->SetActive(true);
  CheckShowSummonButton();
  // isShowing stays true for this short wait, so Update goes on scrolling after the last row
  // before closing becomes possible.
  co_await engine::WaitForSecondsRealtime{0.05};
  isShowing = false;
  isRewardShow = true;
}

void PopupReward::Update() {
  // Scrolling is driven just during a reveal; afterwards the position is left to the player.
  if (!isShowing || !scrollView) return;
  const float dt = static_cast<float>(GetEngine()->GetClock().DeltaTime());
  if (dt <= 0.0f) return;
  scrollView->SetVerticalNormalizedPosition(
      SmoothDamp(scrollView->verticalNormalizedPosition(), targetPositionY, velocity, kSmoothTime, dt));
}

void PopupReward::OnClickRewardClose() {
  // A click before the reveal has ended leaves the popup open, though the click sound still plays.
  if (isRewardShow && TakesInput()) Hide();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupReward::CheckShowSummonButton() {
  const int32_t shopId = ShopIdOf(locType);
  const ShopMetaData* shop = nullptr;
  for (const ShopMetaData& row : SpecDataManager::Current().Shop()) {
    // The search has no early exit, so with duplicate ids the last row would win.
    if (row.id == shopId) shop = &row;
  }
  const ChestMetaData* chest = shop ? SpecDataManager::Current().GetChestMetaData(shop->reward_key) : nullptr;
  if (!shop || !chest) {
    // A warning is due just when the location names a shop row; id 0 means there is nothing to
    // sell.
    if (shopId != 0) base::Log::Warning(base::Format("Reward popup: no shop row {0} or its chest", shopId));
    shopData.reset();
    chestData.reset();
    if (goSummonButton1) goSummonButton1->SetActive(false);
    if (goSummonButton2) goSummonButton2->SetActive(false);
    return;
  }
  // Copies are kept for Summon and AddSummonCount, so a later click uses the row and chest that
  // were looked up here. The reset above makes Summon return early when there is no offer.
  shopData = *shop;
  chestData = *chest;
  const auto jewel = static_cast<float>(DataManager::Jewel());
  if (goSummonButton1) goSummonButton1->SetActive(jewel >= shop->price);
  // The triple summon has no discount: at a price of 300 it appears from 900 jewels, while the
  // single one appears from 300.
  if (goSummonButton2) goSummonButton2->SetActive(jewel >= 3 * shop->price);
  const auto price = static_cast<int64_t>(shop->price);
  PopupStyle::SetText(textSummonCost1.Get(), Util::GetConvertUnit(price));
  PopupStyle::SetText(textSummonCost2.Get(), Util::GetConvertUnit(price * 3));
  const std::string info = LanguageManager::Text(LanguageID::COMMON_SUMMON_INFO);
  const int32_t count = SummonCountOf(locType, *chest);
  // The same text template serves both buttons with a different count: a chest of 10 shows 10 and
  // 30.
  PopupStyle::SetText(textSummonInfo1.Get(), base::Format(info, count));
  PopupStyle::SetText(textSummonInfo2.Get(), base::Format(info, count * 3));
  PopupStyle::SetText(textMileage1.Get(), base::Format("+{0}", shop->m_point));
  PopupStyle::SetText(textMileage2.Get(), base::Format("+{0}", shop->m_point * 3));
}

void PopupReward::AddCheckRewardData(std::vector<RewardData>& list, const RewardData& reward) {
  for (RewardData& held : list) {
    if (held.type == reward.type && held.rewardID == reward.rewardID) {
      // Type and id must both match. Two rewards of 10 and 20 with equal keys become one entry of
      // 30, and thus one row in the popup.
      held.count = held.count + reward.count;
      return;
    }
  }
  list.push_back(reward);
}

void PopupReward::Summon(int times) {
  DataManager* data = DataManager::Instance();
  RewardManager* rewards = RewardManager::Instance();
  if (!data || !rewards || !shopData || !chestData || !TakesInput()) return;
  // Payment comes after the other checks, so a refused click costs nothing, and before any change
  // to the rows, so a failed payment leaves the popup as it was.
  if (!data->UseJewel(static_cast<int64_t>(shopData->price) * times)) return;
  // Without this, SetData would find the old rows and append to them.
  ClearItem();
  std::vector<RewardData> list;
  for (int i = 0; i < times; ++i) {
    // The chest is opened once per summon and the results are merged, so a triple summon does not
    // repeat rows for equal rewards.
    for (const RewardData& reward : rewards->OpenChest(chestData->id)) AddCheckRewardData(list, reward);
  }
  AddSummonCount(times);
  PopupManager::Show(ePopupType::Reward, false);
  // The same location is passed on, so the next reveal can offer the chest again.
  SetData(list, locType);
  rewards->SaveRewards(list);
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->Refresh();
    lobby->Refresh(eLobbyTabType::SHOP, false);
  }
}

void PopupReward::AddSummonCount(int times) {
  UserData* user = DataManager::User();
  DataManager* data = DataManager::Instance();
  if (!user || !data || !chestData || !shopData) return;
  if (chestData->hero_count > 0) {
    user->accHeroSummon += static_cast<int64_t>(chestData->hero_count) * times;
  } else if (chestData->equip_count > 0) {
    // The equipment type selects one counter and the addition is written once below: a chest of 10
    // opened three times adds 30. An unlisted type returns before anything is counted.
    int64_t* counter = nullptr;
    switch (chestData->equip_type) {
      case eEquipType::WEAPON: counter = &user->accWeaponSummon; break;
      case eEquipType::RING: counter = &user->accRingSummon; break;
      case eEquipType::GLOVE: counter = &user->accGloveSummon; break;
      case eEquipType::SHOE: counter = &user->accShoeSummon; break;
      case eEquipType::BELT: counter = &user->accBeltSummon; break;
      default: return;
    }
    *counter += static_cast<int64_t>(chestData->equip_count) * times;
  } else {
    return;
  }
  // Uses the same multiplier as the mileage labels, so an m_point of 5 adds 15 for three summons.
  data->AddMileage(static_cast<int64_t>(shopData->m_point) * times);
}
