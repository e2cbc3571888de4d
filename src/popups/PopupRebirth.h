#pragma once
// The rebirth overview ("Popup/Rebirth"): the player's books ("UserBook"), the bonuses the
// knights level gives ("HpRate", "AtkRate", "CriticalRate", shown from level 2), the books a
// rebirth would give ("AddBookAmount") and the cost of the next knights level ("LevelUpBookCost").
// Its two action buttons ("Rebirth", "KnightsLevelUp") do nothing yet; "Close".
#include <cstdint>

#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupRebirth : public PopupBase {
  ENGINE_COMPONENT(PopupRebirth)

 public:
  engine::Ref<engine::Text> textUserBook, textHpRate, textAtkRate, textCriticalRate, textKnightsLevel,
      textAddBookAmount, textLevelUpBookCost;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  // 1 + 2 + ... + (stage - 1): the books of every stage passed.
  static int32_t GetBookCount();
  void OnClickRebirth() {}
  void OnClickKnightsLevelUp() {}

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
};
