/*
 * Builds and fills one row of the limited pack list. SetData copies the pack, then InitData uses
 * its id to find the name, description and item set in the spec tables and the price in the store.
 * Update rewrites the remaining time from the copied end time, and does nothing until SetData has
 * run.
 */
#include "popups/PopupLimitPackItem.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "data/ProductID.h"
#include "data/RewardManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/spec/PackageMetaData.h"
#include "engine/Button.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "screen/cards/RewardUI.h"
#include "server/NetworkManager.h"
#include "server/PurchaseManager.h"

PopupLimitPackItem* PopupLimitPackItem::Build(engine::Node* parent, const std::string& name) {
  engine::Node* row = PopupWidgets::CreateRow(parent, name, {600, 300});
  auto* item = row->AddComponent<PopupLimitPackItem>();
  item->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Title", {-60, 112}, {440, 46}, 32.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  item->textTime = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Time", {210, 112}, {150, 46}, 26.0f, PopupStyle::kHintText, engine::TextAnchor::MiddleRight));
  item->textDesc = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Desc", {0, 62}, {560, 52}, 22.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft));
  // Spaces the five cells 116 apart around the middle of the row: x is -232, -116, 0, 116 and 232.
  for (size_t i = 0; i < REWARD_COUNT; ++i) {
    const float x = -232.0f + 116.0f * static_cast<float>(i);
    item->listRewardUI.emplace_back(RewardUI::Build(row, "Reward" + std::to_string(i), {x, -36}, 96));
  }
  engine::Button* buy = PopupStyle::CreateButton(row, "Buy", {0, -116}, {260, 60}, PopupStyle::ButtonKind::Confirm);
  item->textPrice = engine::Ref<engine::Text>(PopupStyle::ButtonLabel(buy));
  engine::Ref<PopupLimitPackItem> self(item);
  buy->onClick.Add([self] {
    if (PopupLimitPackItem* p = self.Get()) p->OnClickBuyItem();
  });
  return item;
}

void PopupLimitPackItem::RemapRefs(const engine::CloneMap& map) {
  for (auto* ref : {&textTitle, &textDesc, &textTime, &textPrice}) map.Remap(*ref);
  for (auto& cell : listRewardUI) map.Remap(cell);
}

void PopupLimitPackItem::SetData(const TimePackage& _data) {
  data = _data;
  // Has to be set before InitData, which ends by calling Update, and Update returns early while
  // this is false.
  hasData = true;
  InitData();
}

void PopupLimitPackItem::InitData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const PackageMetaData* row = spec ? spec->GetPackageMetaData(data.id) : nullptr;
  PopupStyle::SetText(textTitle.Get(), row ? row->GetName() : std::string());
  PopupStyle::SetText(textDesc.Get(), row ? row->GetDesc() : std::string());
  const PurchaseManager* store = PurchaseManager::Instance();
  PopupStyle::SetText(textPrice.Get(), store ? store->GetProductPrice(static_cast<ProductID>(data.id))
                                             : std::string(PurchaseManager::NO_PRICE));
  RewardManager* rewards = RewardManager::Instance();
  const std::vector<RewardData> contents =
      rewards && row ? rewards->GetSetEquipment(row->set_id) : std::vector<RewardData>{};
  // The loop further down indexes both lists up to REWARD_COUNT, so both sizes are checked first.
  // A hidden row still exists, and the popup's Clear destroys it with the others.
  if (contents.size() != REWARD_COUNT || listRewardUI.size() != REWARD_COUNT) {
    base::Log::Warning("Limited pack " + std::to_string(data.id) + ": its set gives " +
                       std::to_string(contents.size()) + " items, not 5; not shown");
    GetNode()->SetActive(false);
    return;
  }
  for (size_t i = 0; i < REWARD_COUNT; ++i) {
    if (RewardUI* cell = listRewardUI[i].Get()) cell->SetData(&contents[i]);
  }
  // Fills the time at once instead of leaving the label blank until the next frame.
  Update();
}

void PopupLimitPackItem::Update() {
  if (!hasData || !textTime) return;
  // Drops the fraction, so 60.7 seconds left counts as 60. The clamp shows an ended pack as 0 and
  // keeps the value within what int64_t can hold, since converting a double outside that range is
  // undefined.
  const double left = std::trunc(data.endTime - NetworkManager::NowSeconds());
  textTime->text = Util::GetLeftTimeString(static_cast<int64_t>(std::clamp(left, 0.0, 1.0e15)));
}

void PopupLimitPackItem::BuyItem() { PopupManager::Show(ePopupType::End, false); }
