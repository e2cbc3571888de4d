/*
 * Lays out the package popup and fills it from one shop row and the player's attainment packs.
 * SetData keeps a copy of the row, sorts the matching packs into one direct step and a list of
 * stage steps, and binds them to rows that Build made in advance. While the popup is enabled, a
 * stage clear leads to UpdateAttainmentData, which redraws the rows in use and the purchase state
 * without picking the packs again.
 */
#include "popups/PopupPackageStage.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/ProductID.h"
#include "data/records/TimeData.h"
#include "data/spec/PackAttainmentMetaData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/PopupAttainmentItem.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "server/PurchaseManager.h"

PopupBase* PopupPackageStage::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "PackageStage", {660, 1160});
  auto* popup = panel->AddComponent<PopupPackageStage>();
  popup->InitPopup(ePopupType::PackageStage, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_PACKAGE);
  popup->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Title", {0, 468}, {600, 50}, 34.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter));
  popup->textDesc = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Desc", {0, 404}, {600, 72}, 24.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleCenter));
  engine::Node* directSlot = PopupStyle::CreateInset(panel, "DirectSlot", {0, 310}, {616, 104});
  PopupAttainmentItem* direct = PopupAttainmentItem::Build(directSlot, "Direct", {600, 96}, false);
  // Equal anchors pin the item to the middle of its slot, so it keeps its own size and does not
  // stretch with the slot.
  engine::RectTransform::Of(direct->GetNode())->anchorMin = {0.5f, 0.5f};
  engine::RectTransform::Of(direct->GetNode())->anchorMax = {0.5f, 0.5f};
  popup->directItem = engine::Ref<PopupAttainmentItem>(direct);
  engine::Node* steps = PopupWidgets::CreateList(panel, "Steps", {0, -80}, {620, 640}, 6);
  for (int i = 0; i < STEP_ROWS; ++i) {
    PopupAttainmentItem* step = PopupAttainmentItem::Build(steps, "Step" + std::to_string(i), {600, 86}, true);
    popup->listAttainmentItem.emplace_back(step);
    // Rows start hidden; SetData turns on as many as the package has steps.
    step->GetNode()->SetActive(false);
  }
  // The button handlers hold this ref and not the raw pointer, so a press after the popup is gone
  // finds null and does nothing.
  engine::Ref<PopupPackageStage> self(popup);
  engine::Button* buy =
      PopupStyle::CreateButton(panel, "Purchase", {-140, -480}, {260, 90}, PopupStyle::ButtonKind::Confirm);
  popup->textCost = engine::Ref<engine::Text>(PopupStyle::ButtonLabel(buy));
  popup->goPurchase = engine::Ref<engine::Node>(buy->GetNode());
  buy->onClick.Add([self] {
    if (PopupPackageStage* p = self.Get(); p && p->TakesInput()) p->OnClickBuy();
  });
  // Has the same place and size as the buy button, so the two must not be on together;
  // UpdatePurchaseState switches between them.
  engine::Node* complete = PopupStyle::CreateInset(panel, "Complete", {-140, -480}, {260, 90});
  PopupStyle::SetText(PopupStyle::CreateLabel(complete, "Label", {0, 0}, {250, 80}, 28.0f, PopupStyle::kTitleText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::COMMON_PURCHASE_COMPLETE);
  popup->goComplete = engine::Ref<engine::Node>(complete);
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {140, -480}, {260, 90}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupPackageStage* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

// Points the refs at the nodes of a cloned popup. A ref added to the class needs its own line
// here, or the clone would go on using the node of its source.
void PopupPackageStage::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto* ref : {&textTitle, &textDesc, &textCost}) map.Remap(*ref);
  map.Remap(goPurchase);
  map.Remap(goComplete);
  map.Remap(directItem);
  for (auto& item : listAttainmentItem) map.Remap(item);
}

// The subscription lasts from enable to disable, so a hidden popup is not redrawn by stage clears.
// The handler goes through a ref and checks it before use.
void PopupPackageStage::OnEnable() {
  if (DataManager* data = DataManager::Instance()) {
    engine::Ref<PopupPackageStage> self(this);
    stageClearListener = data->StageClearEvent.Subscribe([self] {
      if (PopupPackageStage* p = self.Get()) p->UpdateAttainmentData();
    });
  }
}

void PopupPackageStage::OnDisable() {
  stageClearListener.Reset();
  PopupBase::OnDisable();
}

// False until SetData has stored a row, because there is no product id to look up before that.
bool PopupPackageStage::IsBought() const {
  return shopData && DataManager::HasPurchaseRecord(static_cast<ProductID>(shopData->id));
}

void PopupPackageStage::SetData(const ShopMetaData& data) {
  // The copy outlives the caller's row. It has to be set before UpdatePurchaseState runs at the
  // end, since IsBought takes the product id from it.
  shopData = data;
  const TimeData* time = DataManager::Time();
  std::optional<AttainmentPackage> direct;
  std::vector<AttainmentPackage> steps;
  if (time) {
    // Each pack is taken by value, so UpdateData is called on the copy that goes to the row and
    // not on the entry in the list.
    for (AttainmentPackage pack : time->listAttainmentPack) {
      pack.UpdateData();
      const PackAttainmentMetaData* row = pack.MetaData();
      // Packs belong to a package through the shop row's reward_key, not its id. Packs without a
      // spec row are passed over.
      if (!row || row->package_id != data.reward_key) continue;
      // Attainment 0 marks the step paid at once, and the first such pack wins. Positive values
      // become stage steps in list order; negative ones are left out.
      if (row->attainment == 0) {
        if (!direct) direct = pack;
      } else if (row->attainment > 0) {
        steps.push_back(pack);
      }
    }
  }
  if (PopupAttainmentItem* item = directItem.Get()) {
    item->GetNode()->SetActive(direct.has_value());
    if (direct) item->SetData(*direct, this);
  }
  // With four steps, rows 0 to 3 are filled and rows 4 to 9 are hidden, which also clears away
  // rows left from a longer package shown earlier.
  for (size_t i = 0; i < listAttainmentItem.size(); ++i) {
    PopupAttainmentItem* item = listAttainmentItem[i].Get();
    if (!item) continue;
    item->GetNode()->SetActive(i < steps.size());
    if (i < steps.size()) item->SetData(steps[i], this);
  }
  PopupStyle::SetText(textTitle.Get(), data.GetName());
  // The description is a format text that takes the direct step's reward amount, or 0 when the
  // package has no direct step.
  PopupStyle::SetText(textDesc.Get(), base::Format(data.GetDesc(), direct && direct->MetaData()
                                                                       ? direct->MetaData()->reward_amount
                                                                       : 0));
  const PurchaseManager* store = PurchaseManager::Instance();
  PopupStyle::SetText(textCost.Get(), store ? store->GetProductPrice(static_cast<ProductID>(data.id))
                                            : std::string(PurchaseManager::NO_PRICE));
  UpdatePurchaseState();
}

// Only active rows are redrawn: SetData hides the ones it does not fill, so a hidden row has no
// step of the current package.
void PopupPackageStage::UpdateAttainmentData() {
  if (PopupAttainmentItem* item = directItem.Get(); item && item->GetNode()->activeSelf()) item->UpdateData();
  for (auto& ref : listAttainmentItem) {
    if (PopupAttainmentItem* item = ref.Get(); item && item->GetNode()->activeSelf()) item->UpdateData();
  }
  UpdatePurchaseState();
}

void PopupPackageStage::UpdatePurchaseState() {
  const bool bought = IsBought();
  if (goPurchase) goPurchase->SetActive(!bought);
  if (goComplete) goComplete->SetActive(bought);
}

void PopupPackageStage::OnClickBuy() { PopupManager::Show(ePopupType::End, false); }
