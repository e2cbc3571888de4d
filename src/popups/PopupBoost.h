#pragma once
// The boost popup ("Popup/Boost"): the gold, experience and ore boosts in three columns
// ("Gold", "Exp", "Ore"), each with its button ("Take"), the mark that the first boost is free
// ("First"), today's uses ("Daily", once the first is taken), the guide arrow of the boost guide
// mission ("Guide") and a flash ("Effect"). The first boost of a kind is free; later ones cost a
// rewarded advertisement (nothing for an ad-free player), three a day per kind. Every boost
// taken saves the user, time and quest records at once.
#include <array>
#include <cstdint>

#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupBoost : public PopupBase {
  ENGINE_COMPONENT(PopupBoost)

 public:
  // Index of the three kinds.
  static constexpr int32_t GOLD = 0, EXP = 1, ORE = 2;

  engine::Ref<engine::Text> textDailyGoldInfo, textDailyExpInfo, textDailyOreInfo;
  engine::Ref<engine::Node> goFirstGoldText, goFirstExpText, goFirstOreText;
  engine::Ref<engine::Node> goGuideGold, goGuideExp, goGuideOre;
  engine::Ref<engine::Node> psGoldEffect, psExpEffect, psOreEffect;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  // The three buttons' handler (0 gold, 1 experience, 2 ore).
  void OnClickBoost(int32_t _idx);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
  void CheckAds(int32_t _idx);
  void GetAddBoost(int32_t _idx);
  std::array<engine::Node*, 3> Effects() const { return {psGoldEffect.Get(), psExpEffect.Get(), psOreEffect.Get()}; }
};
