#pragma once
// The special offer of a 30-day boost: the boost's multiple and, while one runs, the time left
// (largest unit), redrawn every frame.
#include "screen/shop/LobbyShopSpecialItem.h"

class LobbyShopBoostItem : public LobbyShopSpecialItem {
  ENGINE_COMPONENT(LobbyShopBoostItem)

 public:
  engine::Ref<engine::Text> textBuff, textRemainTime;

  void InitData() override;
  void UpdateBoostRemainTime();

  void Update() override { UpdateBoostRemainTime(); }
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void BuildFace(LanguageID title, const std::string& icon) override;
  bool UsesDimmer() const override { return false; }
  void Grant() override;
  std::string SuccessText() const override;
};
