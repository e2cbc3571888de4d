/*
 * Provides the common frame of the special offers: layout, drawing, store purchase and the steps
 * after it. Subclasses fill in what differs through virtual methods, such as Grant for the reward
 * itself and SuccessText for the toast. SetData stores the offer and draws it; a press passes
 * CanBuy, goes to the store and comes back in OnPurchased. BuildFace must come before SetData,
 * since it creates the labels and covers that InitData writes to.
 */
#include "screen/shop/LobbyShopSpecialItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "engine/Button.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/ShopRowKit.h"
#include "server/PurchaseManager.h"

using engine::Ref;
using engine::Text;

engine::Node* LobbyShopSpecialItem::BuildRow(engine::Node* parent, const std::string& name, engine::Vector2 position) {
  return ShopRowKit::Row(parent, name, position, {680, 170});
}

// Works on the component's own node, so the component must already be attached to its row. It is
// virtual, which lets a subclass add labels of its own to the face.
void LobbyShopSpecialItem::BuildFace(LanguageID title, const std::string& icon) {
  engine::Node* n = GetNode();
  ScreenKit::Icon(n, "Icon", "ui", icon, {-280, 10}, {96, 96});
  engine::Text* titleText =
      ScreenKit::Label(n, "Title", {-60, 52}, {320, 36}, 28, ScreenKit::kGold, engine::TextAnchor::MiddleLeft);
  ScreenKit::SetText(titleText, title);
  textInfo = Ref<Text>(
      ScreenKit::Label(n, "Info", {-20, 12}, {400, 30}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  textMileage = Ref<Text>(ShopRowKit::IconAmount(n, "Mileage", "icon_mileage", {262, 26}, 120));
  Text* price = nullptr;
  engine::Button* buy = ShopRowKit::BuyButton(n, {262, -34}, {140, 64}, price);
  textPrice = Ref<Text>(price);
  Ref<LobbyShopSpecialItem> self(this);
  buy->onClick.Add([self] {
    if (LobbyShopSpecialItem* i = self.Get()) i->OnClickBuyItem();
  });
  // The dimmer lies over the row and takes its presses (they do nothing, silently).
  goDimmed = Ref<engine::Node>(ShopRowKit::RowCover(n, "Dimmed", LanguageID{}));
  goComplete = Ref<engine::Node>(ShopRowKit::RowCover(n, "Complete", LanguageID::COMMON_PURCHASE_COMPLETE));
}

void LobbyShopSpecialItem::SetData(const ShopMetaData& _data) {
  data = _data;
  InitData();
}

void LobbyShopSpecialItem::InitData() {
  if (!data) return;
  // A subclass that returns false from UsesDimmer keeps its dimmer out of this method altogether,
  // whatever CanBuy says.
  if (UsesDimmer()) ScreenKit::SetActive(goDimmed.Get(), !CanBuy());
  // The complete cover depends on the purchase record alone and is set whether or not the dimmer
  // is used.
  ScreenKit::SetActive(goComplete.Get(), DataManager::HasPurchaseRecord(static_cast<ProductID>(data->id)));
  ScreenKit::SetText(textInfo.Get(), data->GetDesc());
  ScreenKit::FitWidth(textInfo.Get(), 12.0f);
  const PurchaseManager* store = PurchaseManager::Instance();
  ScreenKit::SetText(textPrice.Get(), store ? store->GetProductPrice(static_cast<ProductID>(data->id))
                                            : std::string(PurchaseManager::NO_PRICE));
  ScreenKit::SetText(textMileage.Get(), base::Format("+{0}", data->m_point));
}

void LobbyShopSpecialItem::OnClickBuyItem() {
  // The click sounds only for a press that gets past this test, so a refused one stays silent.
  if (!data || !CanBuy()) return;
  BuyItem();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyShopSpecialItem::BuyItem() {
  PurchaseManager* store = PurchaseManager::Instance();
  if (!store || !data) return;
  Ref<LobbyShopSpecialItem> self(this);
  // The store reports back through a callback, so the row is found again through its Ref, and
  // nothing is granted after a failure.
  store->BuyItem(static_cast<ProductID>(data->id), [self](bool isSuccess, const std::string&) {
    if (LobbyShopSpecialItem* item = self.Get(); item && isSuccess) item->OnPurchased();
  });
}

void LobbyShopSpecialItem::OnPurchased() {
  DataManager* dm = DataManager::Instance();
  if (!data || !dm) return;
  // Grant and the mileage come before the save so that both are in it, and the toast and the
  // redraw follow once the data is settled.
  Grant();
  dm->AddMileage(data->m_point);
  dm->SaveData(eDataType::All);
  ToastPop::Show(SuccessText());
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->Refresh(eLobbyTabType::SHOP, false);
    lobby->Refresh();
  }
}

// Gives a cloned row refs to its own labels and covers. A subclass with further refs has to
// override this and remap those too.
void LobbyShopSpecialItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textPrice);
  map.Remap(textInfo);
  map.Remap(textMileage);
  map.Remap(goDimmed);
  map.Remap(goComplete);
}
