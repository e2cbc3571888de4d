#pragma once
// One row of the reward popups: a body holding the reward cell (the icon or card of the reward's
// kind and its amount) hidden until the row is revealed, and a flash that plays with the reveal.
#include <optional>
#include <string>

#include "data/records/RewardData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "screen/cards/RewardUI.h"

class RewardItem : public engine::Component {
  ENGINE_COMPONENT(RewardItem)

 public:
  engine::Ref<engine::Node> goBody;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> psGet;
  std::optional<RewardData> data;

  // A row of `side` x `side` named `name` (placed by the parent's layout); its cell is
  // "<name>/Body/Cell".
  static RewardItem* Build(engine::Node* parent, const std::string& name, float side);

  // Stores the reward and gives it to the cell; the body and the flash are hidden.
  void SetData(const RewardData& _data);
  // Reveals the body with the flash and sfx_reward.
  void Show();
  bool IsShow() const { return goBody && goBody->activeSelf(); }

  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(goBody);
    map.Remap(rewardUI);
    map.Remap(psGet);
  }
};
