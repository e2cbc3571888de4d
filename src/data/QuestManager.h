#pragma once
// Counts the player's actions into the daily and weekly quests and the lifetime achievements,
// announces what became done, and clears the quests of one term at the day and week roll-overs.
// Progress lives in the records of the data manager; this manager holds no state.
#include <cstdint>

#include "data/QuestID.h"
#include "data/SceneSingleton.h"
#include "data/spec/SpecEnums.h"

class QuestManager : public SceneSingleton<QuestManager> {
  ENGINE_COMPONENT_NO_COPY(QuestManager)

 public:
  // The save mask used when progress must reach the server (time and quest).
  static constexpr int32_t QUEST_SAVE_MASK = 20;

  QuestManager() = default;

  // Advances every quest counting `qid` (capped at its target with `isAcc`, else raised to
  // `count`), recounts the done-quest quests of both terms, and advances the first achievement
  // counting `qid` (uncapped). Saves with QUEST_SAVE_MASK when that achievement completes, or
  // otherwise when `needSave`. Ignored during the intro battle.
  void ReportQuest(QuestID qid, int64_t count, bool needSave, bool isAcc);
  // Clears the progress and claim of every quest of `term`; achievements are never reset. The
  // caller saves.
  void ResetQuests(eQuestTerm term);
};
