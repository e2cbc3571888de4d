#pragma once
// One step of the party's class ladder in the training tab: its name, recommended stage and the
// attack and health multiple; the next step offers the promotion battle, won steps show as
// complete and later ones as locked.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class ClassUpMetaData;

class LobbyTabPromotionItem : public engine::Component {
  ENGINE_COMPONENT(LobbyTabPromotionItem)

 public:
  int32_t type = 0;  // ePromotionType: the row stands for class level type + 1
  engine::Ref<engine::Text> textName, textInfo, textAttack, textHp;
  engine::Ref<engine::Image> imageIcon;
  engine::Ref<engine::Node> goPromotionButton, goPromotionComplete, goLock;
  const ClassUpMetaData* data = nullptr;

  static LobbyTabPromotionItem* Build(engine::Node* list, int32_t type);

  void InitData();
  void SetData() { InitData(); }
  void OnClickPromotion();

  void RemapRefs(const engine::CloneMap& map) override;
};
