#pragma once
// The hero-info popup ("Popup/HeroInfo"): one hero's name, health and attack, its grade mark and
// card, and for a hero of 1 to 4 stars the promotion hint. Confirm ("Confirm") closes it. The
// grade button of the layout, which would add a star for nothing, stays hidden and unbound: heroes
// are promoted in the knights tab's hero panel, for stones and experience.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class HeroData;
class LobbyCard;

class PopupHeroInfo : public PopupBase {
  ENGINE_COMPONENT(PopupHeroInfo)

 public:
  // The hint's own wording, shown in every language.
  static constexpr const char* INFO_TEXT = "장비가 모두 {0}성이면 진급이 가능합니다.";

  engine::Ref<engine::Text> textName, textHp, textAtk, textInfo;
  engine::Ref<LobbyCard> card;
  engine::Ref<engine::Node> goCommon, goEpic, goLegend, goGradeButton, goInfo;
  // The hero shown (-1 for none); its record is taken from the player's data on every draw.
  int32_t heroID = -1;

  static PopupBase* Build(engine::Node* parent);

  void SetData(const HeroData* _data);
  void Refresh();
  void OnClickConfirm();

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
};
