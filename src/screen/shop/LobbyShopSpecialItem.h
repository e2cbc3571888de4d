#pragma once
// The shape the three special offers of the shop share (removal of ads, automatic awakening, the
// 30-day boost): one Shop row with its description, store price and mileage, a dimmer while the
// player does not meet the row's requirement (the buy button then does nothing) and a sold-out
// cover once the product was bought. The store's success report grants the offer, saves every
// category at once and shows a toast.
#include <optional>
#include <string>

#include "data/LanguageID.h"
#include "data/ProductID.h"
#include "data/spec/ShopMetaData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class LobbyShopSpecialItem : public engine::Component {
  ENGINE_COMPONENT(LobbyShopSpecialItem)

 public:
  engine::Ref<engine::Text> textPrice, textInfo, textMileage;
  engine::Ref<engine::Node> goDimmed, goComplete;
  std::optional<ShopMetaData> data;

  // Lays the row out under `parent` with its title and icon.
  template <class T>
  static T* Build(engine::Node* parent, const std::string& name, engine::Vector2 position, LanguageID title,
                  const std::string& icon) {
    engine::Node* row = BuildRow(parent, name, position);
    T* item = row->AddComponent<T>();
    static_cast<LobbyShopSpecialItem*>(item)->BuildFace(title, icon);
    return item;
  }

  void SetData(const ShopMetaData& _data);
  virtual void InitData();
  void OnClickBuyItem();
  void BuyItem();

  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  static engine::Node* BuildRow(engine::Node* parent, const std::string& name, engine::Vector2 position);
  virtual void BuildFace(LanguageID title, const std::string& icon);
  // Whether the player meets the row's requirement (the dimmer's opposite).
  virtual bool CanBuy() const { return true; }
  // Whether the row draws its dimmer at all.
  virtual bool UsesDimmer() const { return true; }
  // The grant of a reported purchase before the shared steps, and its toast.
  virtual void Grant() {}
  virtual std::string SuccessText() const { return {}; }

 private:
  void OnPurchased();
};
