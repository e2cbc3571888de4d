#pragma once
// One gold or mastery training line of the training tab: its name, level and top level, this and
// the next level's bonus, the gold price (gold lines) and the upgrade button. A gold line costs
// lv x lv x 10 gold a level, a mastery line one mastery point.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui_toolkit/UEListComponent.h"

class LobbyTabTrainingContent;
class TrainingData;

class LobbyTabTrainingItem : public UEListComponent {
  ENGINE_COMPONENT(LobbyTabTrainingItem)

 public:
  int32_t id = 0;
  engine::Ref<engine::Node> goldItem, masteryItem;
  engine::Ref<engine::Text> textStatName, textCurrentLv, textMaxLv, textUpStat, textNextUpStat, textCostGold;
  engine::Ref<engine::Node> goGoldFxBtn, goMasteryFxBtn, goSuperCritInfo;
  engine::Ref<engine::Node> psUpEffect;
  engine::Ref<LobbyTabTrainingContent> parent;

  // Builds a row for the Training line `id` under `list`.
  static LobbyTabTrainingItem* Build(engine::Node* list, int32_t id);

  void SetData(LobbyTabTrainingContent* _parent);
  void UpdateData();
  bool CanUpdate() const { return CanUpdate(Data()); }
  // Whether the line's next level can be bought now (false without a record or at the top).
  static bool CanUpdate(const TrainingData* d);
  void OnClickGoldUpgrade();
  void OnClickMasteryUpgrade();
  int32_t ID() const { return id; }
  bool IsGoldItem() const;
  // The player's record of the line (nullptr before a load or without one).
  TrainingData* Data() const { return DataOf(id); }
  static TrainingData* DataOf(int32_t id);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  // The shared end of a successful upgrade: sound, effect, level, redraws.
  void ApplyLevelUp(TrainingData& data);
  void MarkParent();
};
