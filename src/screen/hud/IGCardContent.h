#pragma once
// A card container without behaviour of its own; the main panel makes its cards itself.
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "screen/hud/IGCard.h"

class IGCardContent : public engine::Component {
  ENGINE_COMPONENT(IGCardContent)

 public:
  engine::Ref<engine::Node> cardPrefab;
  engine::Ref<engine::Node> trCardParent;
  std::vector<engine::Ref<IGCard>> listCard;
  void UpdateCardList(bool isRefresh) { (void)isRefresh; }
};
