#pragma once
// The promotion entry ("Popup/Promotion"): what the next class promotion multiplies the party's
// attack and health by, its background and the marker of the current class; Start enters the
// promotion battle. At the top class there is no next promotion and the popup closes itself.
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupPromotion : public PopupBase {
  ENGINE_COMPONENT(PopupPromotion)

 public:
  static constexpr int CLASS_COUNT = 10;

  engine::Ref<engine::Text> textAttack, textHp;
  engine::Ref<engine::Image> imageBg;
  std::vector<engine::Ref<engine::Node>> listGoPromotion;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void InitData();
  void OnClickPromotion();
};
