/*
 * Shows daily quests, weekly quests and achievements on three tabs, with lists filled from row
 * templates. Build makes the tabs, pages and templates once; Init then turns on the page of curTab
 * and binds its list, and Refresh repeats that together with the badges. Quest rows read
 * listQuest, a sorted copy shared by both quest tabs, while achievement rows read the data
 * manager's own list, which is sorted in place. Changes marked through SetNeedSave are collected
 * and saved together by Hide.
 */
#include "popups/PopupQuest.h"

#include <algorithm>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/eDataType.h"
#include "data/records/AchievementData.h"
#include "data/records/QuestData.h"
#include "data/spec/QuestMetaData.h"
#include "engine/Button.h"
#include "engine/UiBuilder.h"
#include "popups/PopupAchievementItem.h"
#include "popups/PopupQuestItem.h"
#include "popups/PopupQuestRewardedItem.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"

using engine::Node;
using engine::Ref;
using engine::Text;
using engine::Vector2;

namespace {

// Size of a list row, also used for the templates' parent and for the content width of the lists.
constexpr Vector2 kRowSize{620, 130};
// These are the tab indexes passed to OnClickTab and the order of the arrays in Init. TermList
// also compares the first two with the term of a quest's spec row, so they must keep matching
// eQuestTerm.
constexpr int32_t DAILY = 0, WEEKLY = 1, ACHIEVE = 2;

// Indexes 0, 1 and 2 land at x -210, 0 and 210; with tabs 200 wide that leaves a gap of 10. The
// "On" image is stretched over the tab but 8 smaller, so 4 of the dark frame stays visible on each
// side.
UETabButton* BuildTab(Node* tabs, const char* name, int32_t index, LanguageID label) {
  Node* n = engine::UiBuilder::CreateRect(tabs, name, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {-210.0f + 210.0f * static_cast<float>(index), 0}, {200, 76});
  n->AddComponent<engine::Image>()->color = PopupStyle::kFrameDark;
  Node* on = engine::UiBuilder::CreateRect(n, "On", {0, 0}, {1, 1}, {}, {-8, -8});
  auto* onImage = on->AddComponent<engine::Image>();
  onImage->color = PopupStyle::kRibbon;
  // The image lies over the tab's own one, so it must not catch presses meant for the tab.
  onImage->raycastTarget = false;
  Text* text =
      PopupStyle::CreateLabel(n, "Label", {0, 0}, {190, 60}, 28, PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter);
  PopupStyle::SetText(text, label);
  ScreenKit::FitWidth(text);
  auto* tab = n->AddComponent<UETabButton>();
  tab->index = index;
  tab->enabledObj = Ref<Node>(on);
  return tab;
}

// A tab page: a rect of the body's size that the tab shows and hides.
Node* BuildPage(Node* panel, const char* name) {
  return engine::UiBuilder::CreateRect(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {660, 940});
}

engine::ScrollRect* BuildList(Node* page, Vector2 position, Vector2 size) {
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(page, "List", size, true, position);
  // The list keeps the content's width: one row's.
  scroll->content->sizeDelta = {kRowSize.x, scroll->content->sizeDelta.y};
  // The container sits on the content node, and Build fetches it from there.
  scroll->content->GetNode()->AddComponent<UEListContainer>();
  return scroll;
}

// BindRow finds the parts by the names "Progress", "Gauge" and "Count", so these must not change
// on one side only. The text size follows the bar: a height of 28 gives 22.4.
Node* Progress(Node* parent, Vector2 position, float width, float height) {
  Node* progress = engine::UiBuilder::CreateRect(parent, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                                                 {width, height + 4});
  ScreenKit::Gauge(progress, "Gauge", {0, 0}, {width, height}, engine::Color::FromRgba(0x3F8A3AFF));
  PopupStyle::CreateLabel(progress, "Count", {0, 0}, {width, height}, height * 0.8f, PopupStyle::kBodyText,
                          engine::TextAnchor::MiddleCenter);
  return progress;
}

}  // namespace

// ---- layout ----------------------------------------------------------------------------------

Node* PopupQuest::BuildRow(Node* parent, const std::string& name, bool isQuest) {
  // The child names are the link to BindRow and the row's component, so a renamed part would no
  // longer be found. "Get", "Locked" and "Done" lie on the same spot, so only one of them should
  // be on at a time.
  Node* row = PopupStyle::CreateInset(parent, name, {}, kRowSize);
  RewardUI::Build(row, "Cell", {-240, 0}, 104);
  // Between the reward cell (to x -188) and the button (from x 147), with a gap to each.
  PopupStyle::CreateLabel(row, "Title", {-22, 32}, {304, 44}, 24, PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft);
  Progress(row, {-22, -28}, 304, 28);
  engine::Button* get = PopupStyle::CreateButton(row, "Get", {222, 0}, {150, 84}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(get), LanguageID::COMMON_CLAIM);
  ScreenKit::GuideArrow(get->GetNode(), "Guide");
  // Only quest rows get the locked button and the received mark; achievement rows have just the
  // claim button.
  if (isQuest) {
    engine::Button* locked = PopupStyle::CreateButton(row, "Locked", {222, 0}, {150, 84}, PopupStyle::ButtonKind::Disabled);
    locked->interactable = false;
    PopupStyle::SetText(PopupStyle::ButtonLabel(locked), LanguageID::COMMON_CLAIM);
    PopupStyle::SetText(PopupStyle::CreateLabel(row, "Done", {222, 0}, {150, 84}, 26, PopupStyle::kHintText,
                                                engine::TextAnchor::MiddleCenter),
                        LanguageID::COMMON_RECEIVED);
  }
  row->SetActive(false);
  return row;
}

Node* PopupQuest::BuildDoneWidget(Node* parent, const std::string& name, Vector2 position) {
  // A narrow version of the row with the same part names, so BindRow works on it as well. Here the
  // progress bar shares its place with the claim button and the received mark.
  Node* widget = PopupStyle::CreateInset(parent, name, position, {204, 180});
  RewardUI::Build(widget, "Cell", {0, 36}, 84);
  PopupStyle::CreateLabel(widget, "Title", {0, -24}, {196, 30}, 18, PopupStyle::kBodyText,
                          engine::TextAnchor::MiddleCenter);
  Progress(widget, {0, -62}, 176, 22);
  engine::Button* get = PopupStyle::CreateButton(widget, "Get", {0, -62}, {160, 48}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(get), LanguageID::COMMON_CLAIM);
  PopupStyle::SetText(PopupStyle::CreateLabel(widget, "Done", {0, -62}, {176, 40}, 22, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::COMMON_RECEIVED);
  // Enabled once its component has taken its parts.
  widget->SetActive(false);
  return widget;
}

void PopupQuest::BindRow(Node* row, Ref<RewardUI>& cell, Ref<Text>& title, Ref<Node>& progress, Ref<Text>& count,
                         Ref<engine::Image>& gauge, Ref<Node>& get) {
  // Looks parts up by name. A missing cell or title leaves the caller's ref as it was, while
  // progress and get are assigned either way and end up empty when the child is missing. Count and
  // gauge are searched under "Progress", so without it both stay unchanged.
  if (Node* n = row->FindChild("Cell")) cell = Ref<RewardUI>(n->GetComponent<RewardUI>());
  if (Node* n = row->FindChild("Title")) title = Ref<Text>(n->GetComponent<Text>());
  progress = Ref<Node>(row->FindChild("Progress"));
  if (Node* p = progress.Get()) {
    if (Node* n = p->FindChild("Count")) count = Ref<Text>(n->GetComponent<Text>());
    if (Node* g = p->FindChild("Gauge"); g && g->FindChild("Fill"))
      gauge = Ref<engine::Image>(g->FindChild("Fill")->GetComponent<engine::Image>());
  }
  get = Ref<Node>(row->FindChild("Get"));
}

void PopupQuest::OnClick(Node* button, std::function<void()> handler) {
  // A missing node, or one without a button, drops the handler quietly, so callers may pass the
  // result of a failed lookup.
  engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!b) return;
  // A row copied from its template carries the template's listeners; it keeps only its own.
  b->onClick.RemoveAll();
  b->onClick.Add(std::move(handler));
}

PopupBase* PopupQuest::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "Quest", {700, 1200});
  auto* popup = panel->AddComponent<PopupQuest>();
  popup->InitPopup(ePopupType::Quest, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_QUEST);
  Ref<PopupQuest> self(popup);

  Node* tabs = engine::UiBuilder::CreateRect(panel, "Tabs", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 452}, {640, 80});
  // Each row holds pointers to the popup's own fields, so one loop can build a tab and store it
  // with its badge. The position in the table becomes the tab index and must follow DAILY, WEEKLY,
  // ACHIEVE.
  const struct {
    const char* name;
    LanguageID label;
    Ref<UETabButton>* tab;
    Ref<Node>* dot;
  } tabRows[] = {{"Daily", LanguageID::COMMON_DAILY, &popup->dailyTabBtn, &popup->dailyRedDot},
                 {"Weekly", LanguageID::COMMON_WEEKLY, &popup->weeklyTabBtn, &popup->weeklyRedDot},
                 {"Achieve", LanguageID::COMMON_ACHIEVEMENT, &popup->achieveTabBtn, &popup->achieveRedDot}};
  for (int32_t i = 0; i < 3; ++i) {
    UETabButton* tab = BuildTab(tabs, tabRows[i].name, i, tabRows[i].label);
    tab->onTab.Add([self](int32_t index) {
      if (PopupQuest* p = self.Get()) p->OnClickTab(index);
    });
    *tabRows[i].tab = Ref<UETabButton>(tab);
    *tabRows[i].dot = Ref<Node>(ScreenKit::RedDot(tab->GetNode(), "RedDot"));
  }
  // Has to come after the loop, which is what sets achieveTabBtn.
  popup->goGuideAchieveTab = Ref<Node>(ScreenKit::GuideArrow(popup->achieveTabBtn->GetNode(), "Guide"));

  // Row templates, kept inactive outside the lists.
  Node* templates = engine::UiBuilder::CreateRect(panel, "Templates", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kRowSize);
  templates->SetActive(false);
  popup->dailyItemPrefab = Ref<Node>(PopupQuestItem::Build(templates, "QuestItem")->GetNode());
  // Daily and weekly rows look the same, so both lists copy one template.
  popup->weeklyItemPrefab = popup->dailyItemPrefab;
  popup->achieveItemPrefab = Ref<Node>(PopupAchievementItem::Build(templates, "AchieveItem")->GetNode());

  // An empty remain marks a page without countdown and claim widgets, which is the achievement
  // page; its firstDoneId is then not used.
  const struct {
    const char* name;
    Ref<Node>* page;
    Ref<engine::ScrollRect>* rect;
    Ref<UEListContainer>* list;
    Ref<Text>* remain;
    int32_t firstDoneId;
  } pages[] = {{"Daily", &popup->dailyContentObj, &popup->dailyRect, &popup->dailyListContainer,
                &popup->remainTimeText, 10001},
               {"Weekly", &popup->weeklyContentObj, &popup->weeklyRect, &popup->weeklyListContainer,
                &popup->weekRemainTimeText, 20001},
               {"Achieve", &popup->achieveContentObj, &popup->achieveRect, &popup->achieveListContainer, nullptr, 0}};
  for (const auto& p : pages) {
    Node* page = BuildPage(panel, p.name);
    *p.page = Ref<Node>(page);
    // The countdown and the three widgets take the top of a quest page, so its list is 700 high
    // and set lower, against 900 on the achievement page.
    engine::ScrollRect* scroll = p.remain ? BuildList(page, {0, -110}, {640, 700}) : BuildList(page, {0, 10}, {640, 900});
    *p.rect = Ref<engine::ScrollRect>(scroll);
    *p.list = Ref<UEListContainer>(scroll->content->GetNode()->GetComponent<UEListContainer>());
    if (!p.remain) continue;
    PopupStyle::CreateIcon(page, "Clock", "offline_clock", {-150, 440}, {36, 36});
    *p.remain = Ref<Text>(
        PopupStyle::CreateLabel(page, "Remain", {20, 440}, {300, 40}, 26, PopupStyle::kHintText, engine::TextAnchor::MiddleLeft));
    // Three widgets side by side at x -214, 0 and 214, bound to consecutive quest ids: 10001 to
    // 10003 on the daily page, 20001 to 20003 on the weekly one.
    for (int32_t i = 0; i < 3; ++i) {
      PopupQuestRewardedItem::Build(page, "Done" + std::to_string(i + 1), {-214.0f + 214.0f * static_cast<float>(i), 320},
                                    p.firstDoneId + i);
    }
  }
  PopupStyle::CreateCloseButton(panel, popup);
  return popup;
}

// Moves the refs over to a cloned popup. The weekly template is remapped separately although it
// names the same node as the daily one, because each ref is its own value.
void PopupQuest::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (Ref<UETabButton>* r : {&dailyTabBtn, &weeklyTabBtn, &achieveTabBtn}) map.Remap(*r);
  for (Ref<Node>* r : {&dailyContentObj, &weeklyContentObj, &achieveContentObj, &dailyItemPrefab, &weeklyItemPrefab,
                       &achieveItemPrefab, &dailyRedDot, &weeklyRedDot, &achieveRedDot, &goGuideAchieveTab}) {
    map.Remap(*r);
  }
  for (Ref<UEListContainer>* r : {&dailyListContainer, &weeklyListContainer, &achieveListContainer}) map.Remap(*r);
  for (Ref<engine::ScrollRect>* r : {&dailyRect, &weeklyRect, &achieveRect}) map.Remap(*r);
  map.Remap(remainTimeText);
  map.Remap(weekRemainTimeText);
}

// ---- lookups -----------------------------------------------------------------------------------

QuestData* PopupQuest::FindQuest(int32_t id) {
  // Id 0 stands for no quest. The result points into the data manager's vector, so it should be
  // used at once and not kept across changes to that list.
  std::vector<QuestData>* quests = DataManager::QuestList();
  if (!quests || id == 0) return nullptr;
  for (QuestData& quest : *quests) {
    if (quest.id == id) return &quest;
  }
  return nullptr;
}

// Works like FindQuest, with one more catch: UpdateAchieve sorts this vector in place, after which
// a kept pointer may name a different achievement.
AchievementData* PopupQuest::FindAchievement(int32_t id) {
  std::vector<AchievementData>* list = DataManager::AchievementList();
  if (!list || id == 0) return nullptr;
  for (AchievementData& achievement : *list) {
    if (achievement.id == id) return &achievement;
  }
  return nullptr;
}

void PopupQuest::ShowRewardToast(const RewardData& reward) {
  LanguageID text;
  switch (reward.type) {
    case eRewardType::JEWEL: text = LanguageID::MSG_GET_JEWEL_REWARD; break;
    case eRewardType::STONE: text = LanguageID::MSG_GET_STONE_REWARD; break;
    case eRewardType::SCROLL: text = LanguageID::MSG_GET_SCROLL_REWARD; break;
    // Other reward types show no toast. Returning here also keeps text from being read without a
    // value.
    default: return;
  }
  // The count is turned into a string first and then put into the translated message.
  ToastPop::Show(base::Format(LanguageManager::Text(text), base::Format("{0}", reward.count)));
}

base::DateTime PopupQuest::WeekEndDay(const base::DateTime& now) {
  // Finds the start of the next Monday, with the time of day cut off. The search begins tomorrow,
  // so on a Monday the result is seven days ahead and not today; on a Wednesday it is five days
  // ahead, on a Sunday one.
  base::DateTime day = now.Date().AddDays(1);
  while (day.DayOfWeek() != base::DayOfWeek::Monday) day = day.AddDays(1);
  return day;
}

// ---- show, hide, tabs --------------------------------------------------------------------------

void PopupQuest::Show() {
  PopupBase::Show();
  // Init draws curTab as it stands and does not go back to the daily tab.
  Init();
  UpdateRedDot();
}

// Saves only if something was marked and the popup is still active in the scene. The check and the
// save come before the base hide, which could end that active state. The flag and the mask are
// reset first, so a second Hide does not save the same changes again.
void PopupQuest::Hide() {
  if (GetNode()->activeInHierarchy() && isNeedSave) {
    isNeedSave = false;
    // User, hero, quest and achievement data are saved in any case; saveMask only adds further
    // categories.
    const int32_t mask =
        saveMask | eDataType::User | eDataType::Hero | eDataType::Quest | eDataType::Achievement;
    saveMask = 0;
    if (DataManager* data = DataManager::Instance()) data->SaveData(mask);
  }
  PopupBase::Hide();
}

// Categories add up over several calls until Hide takes them, so a later call does not drop what
// an earlier one asked for.
void PopupQuest::SetNeedSave(int32_t mask) {
  PopupBase::SetNeedSave();
  saveMask |= mask;
}

void PopupQuest::OnClickTab(int32_t tab) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // The click sound has already played by now, even for a press that is ignored. An index outside
  // the three tabs must not reach curTab, since Init would then turn every page off.
  if (tab == curTab || tab < DAILY || tab > ACHIEVE || !TakesInput()) return;
  curTab = tab;
  Init();
}

void PopupQuest::Refresh() {
  Init();
  UpdateRedDot();
}

// Turns on the page of curTab, turns the others off and fills only the visible list, so a hidden
// page is brought up to date when its tab is opened.
void PopupQuest::Init() {
  UETabButton* tabs[] = {dailyTabBtn.Get(), weeklyTabBtn.Get(), achieveTabBtn.Get()};
  Node* pages[] = {dailyContentObj.Get(), weeklyContentObj.Get(), achieveContentObj.Get()};
  for (int32_t i = 0; i < 3; ++i) {
    if (tabs[i]) tabs[i]->SetSelected(i == curTab);
    ScreenKit::SetActive(pages[i], i == curTab);
  }
  if (curTab == DAILY) UpdateDailyQuests();
  if (curTab == WEEKLY) UpdateWeeklyQuests();
  if (curTab == ACHIEVE) UpdateAchieve();
  ScreenKit::SetActive(goGuideAchieveTab.Get(), DataManager::IsGuideMission(GuideMissionType::GET_QUEST_REWARD, true));
  // Worked out once here because Update reads it on every run, which spares the day search there.
  weekEndDay = WeekEndDay(NetworkManager::UtcNow());
}

// ---- lists -------------------------------------------------------------------------------------

std::vector<QuestData> PopupQuest::TermList(int32_t term) const {
  std::vector<QuestData> list;
  if (const auto* quests = DataManager::QuestList()) {
    for (const QuestData& quest : *quests) {
      const QuestMetaData* row = quest.MetaData();
      // Keeps only rows of type QUEST with the wanted term; quests without a spec row are skipped.
      // The result holds copies, so sorting it leaves the data manager's order alone.
      if (row && static_cast<int32_t>(row->term) == term && row->type == QuestType::QUEST) list.push_back(quest);
    }
  }
  return list;
}

void PopupQuest::BindList(UEListContainer* list, Node* prefab, engine::ScrollRect* rect, int32_t count,
                          UEListContainer::OnUpdateItem onUpdate) {
  if (!list || !prefab) return;
  // The old rows are cleared before the new count and callback are set, so none stay behind from
  // the previous order. Without a list or template nothing is touched.
  list->ClearList();
  list->InitListData(prefab, count, 1, 20, rect, std::move(onUpdate));
}

void PopupQuest::UpdateDailyQuests() { UpdateQuests(DAILY, dailyListContainer.Get(), dailyItemPrefab.Get(), dailyRect.Get()); }

void PopupQuest::UpdateWeeklyQuests() {
  UpdateQuests(WEEKLY, weeklyListContainer.Get(), weeklyItemPrefab.Get(), weeklyRect.Get());
}

void PopupQuest::UpdateQuests(int32_t term, UEListContainer* list, Node* prefab, engine::ScrollRect* rect) {
  // The member has to be replaced and sorted before BindList, because the row callback reads it by
  // index. It holds one term at a time, that of the quest tab drawn last.
  listQuest = TermList(term);
  SortList(listQuest);
  Ref<PopupQuest> self(this);
  BindList(list, prefab, rect, static_cast<int32_t>(listQuest.size()), [self](int32_t index, UEListComponent* comp) {
    PopupQuest* p = self.Get();
    auto* row = dynamic_cast<PopupQuestItem*>(comp);
    // The index is checked against the list as it is now, not as it was when the callback was
    // made. A component of another type fails the cast and is left unfilled.
    if (p && row && index >= 0 && static_cast<size_t>(index) < p->listQuest.size())
      row->SetData(p, p->listQuest[static_cast<size_t>(index)]);
  });
}

void PopupQuest::UpdateAchieve() {
  std::vector<AchievementData>* list = DataManager::AchievementList();
  // Sorts the data manager's own vector, so the row index can be used on it directly in the
  // callback below.
  if (list) SortList(*list);
  Ref<PopupQuest> self(this);
  // Handed to each achievement row. Called with true, it binds the list again in its new order,
  // then brings the popup's badges, the HUD badge and the lobby top up to date; with false it does
  // nothing.
  auto onRefresh = [self](bool refresh) {
    PopupQuest* p = self.Get();
    if (!refresh || !p) return;
    p->UpdateAchieve();
    p->UpdateRedDot();
    if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
    if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  };
  BindList(achieveListContainer.Get(), achieveItemPrefab.Get(), achieveRect.Get(),
           list ? static_cast<int32_t>(list->size()) : 0,
           [self, onRefresh](int32_t index, UEListComponent* comp) {
             PopupQuest* p = self.Get();
             auto* row = dynamic_cast<PopupAchievementItem*>(comp);
             // Fetched again for each row and not captured, so the callback does not hold on to an
             // old pointer.
             std::vector<AchievementData>* achievements = DataManager::AchievementList();
             if (p && row && achievements && index >= 0 && static_cast<size_t>(index) < achievements->size())
               row->SetData(p, (*achievements)[static_cast<size_t>(index)], onRefresh);
           });
}

// Puts quests still to be claimed before rewarded ones, and higher rates first within each group.
// Open quests with rates 0.2 and 1 and a rewarded one with 1 come out as open 1, open 0.2,
// rewarded. Equal entries have no fixed order, as std::sort is not stable.
void PopupQuest::SortList(std::vector<QuestData>& list) {
  std::sort(list.begin(), list.end(), [](const QuestData& a, const QuestData& b) {
    if (a.rewarded != b.rewarded) return !a.rewarded;
    return a.Rate() > b.Rate();
  });
}

// Orders by rate alone, highest first. The comparison must stay strict, since std::sort does not
// allow one that is true for equal elements.
void PopupQuest::SortList(std::vector<AchievementData>& list) {
  std::sort(list.begin(), list.end(), [](const AchievementData& a, const AchievementData& b) {
    return a.Rate() > b.Rate();
  });
}

// ---- badges and countdowns ---------------------------------------------------------------------

void PopupQuest::UpdateRedDot() {
  bool daily = false, weekly = false, achieve = false;
  if (const auto* quests = DataManager::QuestList()) {
    for (const QuestData& quest : *quests) {
      const QuestMetaData* row = quest.MetaData();
      // A quest lights its tab's badge when it is done but not yet rewarded. Unlike TermList, this
      // does not filter by type, so quests that are not in the list count too.
      if (!row || !quest.IsDone() || quest.rewarded) continue;
      daily = daily || row->term == eQuestTerm::DAILY;
      weekly = weekly || row->term == eQuestTerm::WEEKLY;
    }
  }
  if (const auto* list = DataManager::AchievementList()) {
    // A top-level achievement has nothing to claim, so it lights no badge.
    achieve = std::any_of(list->begin(), list->end(),
                          [](const AchievementData& a) { return a.CanClaim(); });
  }
  // The badges are set both on and off, so a badge goes out once its last reward has been claimed.
  ScreenKit::SetActive(dailyRedDot.Get(), daily);
  ScreenKit::SetActive(weeklyRedDot.Get(), weekly);
  ScreenKit::SetActive(achieveRedDot.Get(), achieve);
}

// Both countdowns are refreshed whichever tab is open, so a page shows the right time as soon as
// it is turned on. The weekly one runs to the day stored by Init.
void PopupQuest::Update() {
  PopupStyle::SetLeftTime(remainTimeText.Get(), NetworkManager::Tommorrow());
  PopupStyle::SetLeftTime(weekRemainTimeText.Get(), weekEndDay);
}
