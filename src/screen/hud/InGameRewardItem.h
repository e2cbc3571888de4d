#pragma once
// One line of the HUD's reward feed: the icon of the reward (or the equipment card) and the
// amount. It slides up into place 0 and lives about 1.6 s of game time (fade in, stay, fade out)
// before it gives itself back to the feed; older lines step up and shrink.
#include <optional>

#include "data/records/RewardData.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class EquipCard;
class InGameReward;

class InGameRewardItem : public engine::Component {
  ENGINE_COMPONENT(InGameRewardItem)

 public:
  static constexpr float MOVE_SPEED = 0.3f;
  static constexpr int32_t LAST_PLACE = 8;

  engine::Ref<engine::Text> textAmount;
  engine::Ref<engine::Node> goCoin, goExp, goStone, goOre, goMedal;
  engine::Ref<EquipCard> equipCard;
  engine::Ref<engine::RectTransform> rtItem;
  engine::Ref<engine::CanvasGroup> cgItem;
  engine::Ref<InGameReward> parent;

  // The line template (inactive) under `parent`, for the feed's pool.
  static engine::Node* BuildTemplate(engine::Node* parent);
  // The place's height and scale.
  static float PlaceY(int32_t idx);
  static float PlaceScale(int32_t idx);

  void Show(const RewardData& _data, InGameReward* _parent);
  void Move(int32_t _idx);
  void ForceRemove() {}
  const RewardData* Data() const { return data ? &*data : nullptr; }

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  // The line's life on the feed: in, held, out, then back to its pool. Engine delayed calls owned
  // by the line's node, so the line leaves whether or not the HUD above it is active.
  void Live();
  void FadeTo(float to);
  std::optional<RewardData> data;
  engine::DelayedCall life;
};
