/*
 * Counts player actions into quests and achievements. A report first updates the matching quests,
 * then derives the reward quests of both terms from the number of done ones, and last advances the
 * first matching achievement. It saves when asked to or when that achievement becomes done. A
 * daily quest that becomes done sends a nested report down the same path. Progress sits in the
 * lists DataManager hands out and is edited in place.
 */
#include "data/QuestManager.h"

#include <algorithm>
#include <limits>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/spec/AchievementMetaData.h"
#include "data/spec/QuestMetaData.h"
#include "screen/hud/InGameUI.h"
#include "screen/hud/NotiUI.h"

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  // Overflow needs two operands of one sign, so b alone tells which limit was passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void UpdateRedDot() {
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
}

int64_t CountDoneQuests(const std::vector<QuestData>& quests, eQuestTerm term) {
  int64_t done = 0;
  for (const QuestData& quest : quests) {
    const QuestMetaData* row = quest.MetaData();
    if (row && row->term == term && row->type == QuestType::QUEST && quest.IsDone()) ++done;
  }
  return done;
}

// QUEST rows alone are counted, so a done REWARD row cannot raise its own counter. With three done
// daily quests, each daily REWARD row gets cur 3.
void RecountRewardQuests(std::vector<QuestData>& quests, eQuestTerm term) {
  const int64_t done = CountDoneQuests(quests, term);
  for (QuestData& quest : quests) {
    const QuestMetaData* row = quest.MetaData();
    if (row && row->term == term && row->type == QuestType::REWARD) quest.cur = done;
  }
}

}  // namespace

void QuestManager::ReportQuest(QuestID qid, int64_t count, bool needSave, bool isAcc) {
  if (InGameManager::IsIntroBattle()) return;
  std::vector<QuestData>* quests = DataManager::QuestList();
  if (!quests) return;

  // Indexed: the nested report below does not change the list, but keeps no iterator across it.
  for (size_t i = 0; i < quests->size(); ++i) {
    QuestData& quest = (*quests)[i];
    const QuestMetaData* row = quest.MetaData();
    if (!row || row->qid != qid) continue;
    const bool wasDone = quest.IsDone();
    // Accumulating stops at the goal: with value 10 and cur 8, a count of 5 gives 10. The other
    // mode keeps the best: cur 8 with count 5 stays 8.
    quest.cur = isAcc ? std::min(row->value, SaturatingAdd(quest.cur, count))
                      : std::max(quest.cur, count);
    if (wasDone || !quest.IsDone()) continue;
    if (NotiUI* noti = NotiUI::Instance()) noti->Show(quest);
    UpdateRedDot();
    if (row->term == eQuestTerm::DAILY && row->type == QuestType::QUEST) {
      ReportQuest(QuestID::DAILY_QUEST_DONE, 1, needSave, true);
    }
  }
  RecountRewardQuests(*quests, eQuestTerm::DAILY);
  RecountRewardQuests(*quests, eQuestTerm::WEEKLY);

  DataManager* data = DataManager::Instance();
  if (std::vector<AchievementData>* achievements = DataManager::AchievementList()) {
    for (AchievementData& achievement : *achievements) {
      const AchievementMetaData* row = achievement.MetaData();
      if (!row || row->qid != qid) continue;
      const bool wasDone = achievement.IsDone();
      achievement.cur = SaturatingAdd(achievement.cur, count);
      if (!wasDone && achievement.IsDone()) {
        if (NotiUI* noti = NotiUI::Instance()) noti->Show(achievement);
        UpdateRedDot();
        // A newly done achievement is saved even when needSave is false; returning here avoids a
        // second save below.
        if (data) data->SaveData(QUEST_SAVE_MASK);
        return;
      }
      break;
    }
  }
  if (needSave && data) data->SaveData(QUEST_SAVE_MASK);
}

// REWARD rows of the term are cleared with the rest, so no recount is needed; nothing is saved
// here.
void QuestManager::ResetQuests(eQuestTerm term) {
  std::vector<QuestData>* quests = DataManager::QuestList();
  if (!quests) return;
  for (QuestData& quest : *quests) {
    const QuestMetaData* row = quest.MetaData();
    if (!row || row->term != term) continue;
    quest.cur = 0;
    quest.rewarded = false;
  }
}
