#pragma once
// The quest popup ("Popup/Quest"), opened by the HUD's quest and achievement buttons: three tabs
// ("Tabs/Daily", "Tabs/Weekly", "Tabs/Achieve", each with its red dot "RedDot") over three pages
// ("Daily", "Weekly", "Achieve"). The quest pages hold their list ("List") of quest rows, the
// three done-count widgets of their term ("Done1".."Done3") and the time left until their reset
// ("Remain": the next UTC midnight, the next Monday); the achievement page its list of
// achievements. The popup reopens on the tab last chosen. Quest and achievement claims mark it;
// it saves once when it closes, with the categories the claims paid.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/DateTime.h"
#include "data/records/AchievementData.h"
#include "data/records/QuestData.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "screen/cards/RewardUI.h"
#include "ui_toolkit/UEListContainer.h"
#include "ui_toolkit/UETabButton.h"

class PopupQuest : public PopupBase {
  ENGINE_COMPONENT(PopupQuest)

 public:
  engine::Ref<UETabButton> dailyTabBtn, weeklyTabBtn, achieveTabBtn;
  engine::Ref<engine::Node> dailyContentObj, weeklyContentObj, achieveContentObj;
  engine::Ref<UEListContainer> dailyListContainer;
  engine::Ref<engine::Node> dailyItemPrefab;
  engine::Ref<engine::ScrollRect> dailyRect;
  engine::Ref<UEListContainer> weeklyListContainer;
  engine::Ref<engine::Node> weeklyItemPrefab;
  engine::Ref<engine::ScrollRect> weeklyRect;
  engine::Ref<UEListContainer> achieveListContainer;
  engine::Ref<engine::Node> achieveItemPrefab;
  engine::Ref<engine::ScrollRect> achieveRect;
  engine::Ref<engine::Node> dailyRedDot, weeklyRedDot, achieveRedDot;
  engine::Ref<engine::Text> remainTimeText, weekRemainTimeText;
  engine::Ref<engine::Node> goGuideAchieveTab;
  int32_t curTab = 0;
  base::DateTime weekEndDay;
  // The categories the claims since the last save paid, beyond the mask saved on closing.
  int32_t saveMask = 0;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void Hide() override;
  void OnClickTab(int32_t tab);
  void Init();
  void Refresh();
  void UpdateRedDot();
  void UpdateDailyQuests();
  void UpdateWeeklyQuests();
  void UpdateAchieve();
  static void SortList(std::vector<QuestData>& list);
  static void SortList(std::vector<AchievementData>& list);
  // Marks the popup for its save on closing, adding `mask`.
  void SetNeedSave(int32_t mask);
  void Update() override;

  // The next weekly reset after `now`: the next Monday 00:00 UTC (a week later on a Monday).
  static base::DateTime WeekEndDay(const base::DateTime& now);
  // The toast of a claimed jewel, stone or scroll reward with the amount paid (none for others).
  static void ShowRewardToast(const RewardData& reward);
  // The player's quest or achievement of that id (nullptr when there is none).
  static QuestData* FindQuest(int32_t id);
  static AchievementData* FindAchievement(int32_t id);

  // Layout shared by the rows and widgets: a row of the lists (with the greyed button and the
  // claimed mark for quests), a done-count widget, taking their parts back by name, and a
  // button's one listener.
  static engine::Node* BuildRow(engine::Node* parent, const std::string& name, bool isQuest);
  static engine::Node* BuildDoneWidget(engine::Node* parent, const std::string& name, engine::Vector2 position);
  static void BindRow(engine::Node* row, engine::Ref<RewardUI>& cell, engine::Ref<engine::Text>& title,
                      engine::Ref<engine::Node>& progress, engine::Ref<engine::Text>& count,
                      engine::Ref<engine::Image>& gauge, engine::Ref<engine::Node>& get);
  static void OnClick(engine::Node* button, std::function<void()> handler);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void BindList(UEListContainer* list, engine::Node* prefab, engine::ScrollRect* rect, int32_t count,
                UEListContainer::OnUpdateItem onUpdate);
  std::vector<QuestData> TermList(int32_t term) const;
  void UpdateQuests(int32_t term, UEListContainer* list, engine::Node* prefab, engine::ScrollRect* rect);
  // The quests of the list on show, by position (a copy, sorted).
  std::vector<QuestData> listQuest;
};
