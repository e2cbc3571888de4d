/*
 * Builds the training panel and runs the party's level-up. Init draws everything, Refresh only the
 * head, the training rows and the red dots, and OnClickTab changes the page. UpdateTrainingData is
 * the centre: it applies the guide mission's gates and stores the current level row, experience
 * and need in members, which OnClickLevelUp then spends. UpdateNoti and CanUpdateTraining answer a
 * related question, whether something can be raised, the first for the dots on the panel and the
 * second as a single yes or no.
 */
#include "screen/lobby/LobbyTabTrainingContent.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/UserData.h"
#include "data/spec/LevelExpMetaData.h"
#include "data/spec/TrainingMetaData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/training/LobbyKnightsStat.h"
#include "screen/training/LobbyTabHonorItem.h"
#include "screen/training/LobbyTabPromotionItem.h"
#include "screen/training/LobbyTabTrainingItem.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Node;
using engine::Ref;

namespace {

// Numbers of rows built on the honor and promotion pages. Each row receives its zero-based index,
// so the indexes run from 0 to 5 and from 0 to 9.
constexpr int32_t kHonorTypes = 6;
constexpr int32_t kPromotionSteps = 10;

// Gives 0 without a user or a guide mission. As 0 lies below all the ids compared in this panel,
// that case counts as the earliest state: level-up locked, mastery and promotion tabs hidden.
int32_t GuideId() {
  const UserData* user = DataManager::User();
  return user != nullptr && user->guideMission ? user->guideMission->id : 0;
}

// The largest level of the LevelExp table (0 without one).
int32_t TopLevel() {
  // The whole table is scanned, so the result does not depend on the order of its rows.
  const SpecDataManager* spec = SpecDataManager::Instance();
  int32_t top = 0;
  if (spec != nullptr) {
    for (const LevelExpMetaData& row : spec->LevelExp()) top = std::max(top, row.lv);
  }
  return top;
}

// May be null, either without spec data or when the lookup finds no row for the level; callers
// have to test it.
const LevelExpMetaData* LevelRow(int32_t level) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  return spec ? spec->GetLevelExpMetaData(level) : nullptr;
}

}  // namespace

LobbyTabTrainingContent* LobbyTabTrainingContent::Build(Node* panel) {
  auto* content = panel->AddComponent<LobbyTabTrainingContent>();
  Ref<LobbyTabTrainingContent> self(content);
  // Turns a member function into a click handler. The handler resolves the Ref each time it runs,
  // so it does nothing once the panel is gone.
  const auto call = [self](void (LobbyTabTrainingContent::*fn)()) {
    return [self, fn] {
      if (LobbyTabTrainingContent* c = self.Get()) (c->*fn)();
    };
  };

  // The head: party level, experience, mastery points, level-up and the stat page's button.
  Node* head = ScreenKit::Rect(panel, "Head", {0, 250}, {700, 130});
  ScreenKit::Plate(head, "Bg", {}, {700, 130}, ScreenKit::kPlate);
  content->textCurrentLv = Ref<engine::Text>(
      ScreenKit::Label(head, "Level", {-275, 28}, {130, 44}, 32, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  ScreenKit::Icon(head, "MasteryIcon", "ui", "icon_mastery", {-322, -30}, {30, 30});
  content->textCurrentMasteryPoint = Ref<engine::Text>(ScreenKit::Label(
      head, "MasteryPoint", {-245, -30}, {120, 34}, 24, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  engine::Image* gauge = ScreenKit::Gauge(head, "Exp", {-20, 24}, {330, 32}, Color::FromRgba(0x4FC3F7FF));
  content->imageExp = Ref<engine::Image>(gauge);
  // The text is attached to the fill's parent, so it is a sibling of the fill that SetFillAmount
  // changes.
  content->textExpGage =
      Ref<engine::Text>(ScreenKit::Label(gauge->GetNode()->GetParent(), "Text", {}, {320, 30}, 18));
  content->textCurrentExpRate =
      // At the bar's right end: the middle is the Enhance tab's guide arrow's place.
      Ref<engine::Text>(ScreenKit::Label(head, "ExpRate", {-20, -24}, {330, 30}, 22, ScreenKit::kText,
                                         engine::TextAnchor::MiddleRight));
  engine::Button* levelUp = ScreenKit::Button(head, "LevelUp", {250, 22}, {180, 70}, Color::FromRgba(0x2E6B3AFF), "",
                                              LanguageID::COMMON_LEVEL_UP_CHAR);
  levelUp->onClick.Add(call(&LobbyTabTrainingContent::OnClickLevelUp));
  content->goLevelUpRedDot = Ref<Node>(ScreenKit::RedDot(levelUp->GetNode(), "RedDot"));
  content->goLevelUpGuide = Ref<Node>(ScreenKit::GuideArrow(levelUp->GetNode(), "Guide"));
  Node* lock = ScreenKit::Cover(levelUp->GetNode(), "Lock", Color::FromRgba(0x05070BD0));
  ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {}, {34, 34});
  // The cover has a button of its own, so a locked press leads to the toast and not to the
  // level-up. It starts hidden; UpdateTrainingData shows it according to the guide mission.
  lock->AddComponent<engine::Button>()->onClick.Add(call(&LobbyTabTrainingContent::OnClickLock));
  lock->SetActive(false);
  content->goLevelLock = Ref<Node>(lock);
  engine::Button* stats = ScreenKit::Button(head, "Stats", {250, -40}, {180, 40}, ScreenKit::kButton, "",
                                            LanguageID::COMMON_INFO);
  stats->onClick.Add(call(&LobbyTabTrainingContent::OnClickStatPage));
  content->psUpEffect = Ref<Node>(ScreenKit::Flash(head, "UpEffect", Color::FromRgba(0xFFD76A50)));

  // The sub-tabs.
  Node* tabs = ScreenKit::Rect(panel, "Tabs", {0, 155}, {700, 56});
  // Labels, names and button fields are parallel arrays. Their common index becomes the tab's
  // index and must agree with the arrays in UpdateTab.
  const LanguageID labels[] = {LanguageID::COMMON_TRAINING_GOLD, LanguageID::COMMON_TRAINING_MASTERY,
                               LanguageID::COMMON_PROMOTION, LanguageID::COMMON_HONOR};
  const char* names[] = {"Gold", "Mastery", "Promotion", "Honor"};
  Ref<UETabButton>* buttons[] = {&content->goldTabBtn, &content->masteryTabBtn, &content->promotionTabBtn,
                                 &content->honorTabBtn};
  for (int32_t i = 0; i < 4; ++i) {
    // Four tabs 175 apart, centred on the strip: x is -262.5, -87.5, 87.5 and 262.5.
    UETabButton* tab = ScreenKit::TabButton(tabs, names[i], i, {-262.5f + 175.0f * static_cast<float>(i), 0},
                                            {170, 56}, labels[i]);
    *buttons[i] = Ref<UETabButton>(tab);
    content->tabSubscriptions.push_back(tab->onTab.Subscribe([self](int32_t index) {
      if (LobbyTabTrainingContent* c = self.Get()) c->OnClickTab(index);
    }));
  }
  // These lines go straight through the tab Refs without a test, so they must stay after the loop
  // that fills them.
  content->goTabMastery = Ref<Node>(content->masteryTabBtn->GetNode());
  content->goTabMasteryGuide = Ref<Node>(ScreenKit::GuideArrow(content->masteryTabBtn->GetNode(), "Guide"));
  content->goGoldRedDot = Ref<Node>(ScreenKit::RedDot(content->goldTabBtn->GetNode(), "RedDot"));
  content->goMateryRedDot = Ref<Node>(ScreenKit::RedDot(content->masteryTabBtn->GetNode(), "RedDot"));
  content->goPromotionRedDot = Ref<Node>(ScreenKit::RedDot(content->promotionTabBtn->GetNode(), "RedDot"));
  Node* honorLock = ScreenKit::Cover(content->honorTabBtn->GetNode(), "Lock", Color::FromRgba(0x05070BE0));
  // Two lines over the tab button, at a size that reads; the label fits itself in each language.
  engine::Text* honorLockText = ScreenKit::Label(honorLock, "Text", {}, {164, 52}, 20);
  honorLockText->minFontSize = 12.0f;
  content->textHonorLock = Ref<engine::Text>(honorLockText);
  // The toast repeats whatever the label says. UpdatePromotionData writes the required stage into
  // that label, so the two cannot differ.
  honorLock->AddComponent<engine::Button>()->onClick.Add([self] {
    if (LobbyTabTrainingContent* c = self.Get(); c && c->textHonorLock) ToastPop::Show(c->textHonorLock->text);
  });
  content->goHonorLock = Ref<Node>(honorLock);

  // The pages.
  const auto page = [&](const char* name) { return ScreenKit::Rect(panel, name, {0, -120}, {700, 500}); };
  Node* goldPage = page("GoldPage");
  Node* masteryPage = page("MasteryPage");
  Node* promotionPage = page("PromotionPage");
  Node* honorPage = page("HonorPage");
  content->goldContentObj = Ref<Node>(goldPage);
  content->masteryContentObj = Ref<Node>(masteryPage);
  content->promotionContentObj = Ref<Node>(promotionPage);
  content->honorContentObj = Ref<Node>(honorPage);
  Node* goldList = ScreenKit::ScrollList(goldPage, "List", {}, {700, 500}, 8);
  Node* masteryList = ScreenKit::ScrollList(masteryPage, "List", {}, {700, 500}, 8);
  if (const SpecDataManager* spec = SpecDataManager::Instance()) {
    for (const TrainingMetaData& row : spec->Training()) {
      // Any category other than GOLD goes to the mastery list. Without spec data both lists stay
      // empty.
      Node* list = row.type == eTrainingCategory::GOLD ? goldList : masteryList;
      content->itemList.emplace_back(LobbyTabTrainingItem::Build(list, row.id));
    }
  }
  Node* promotionList = ScreenKit::ScrollList(promotionPage, "List", {}, {700, 500}, 8);
  for (int32_t t = 0; t < kPromotionSteps; ++t) {
    content->listPromotionItem.emplace_back(LobbyTabPromotionItem::Build(promotionList, t));
  }
  Node* medal = ScreenKit::Rect(honorPage, "Medal", {0, 228}, {700, 44});
  ScreenKit::Icon(medal, "Icon", "ui", "icon_medal", {200, 0}, {34, 34});
  // Only the widget is made here; the amount is written by Update while the honor tab is open.
  content->textUserMedal = Ref<engine::Text>(
      ScreenKit::Label(medal, "Value", {280, 0}, {120, 40}, 24, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  Node* honorList = ScreenKit::ScrollList(honorPage, "List", {0, -25}, {700, 450}, 8);
  for (int32_t t = 0; t < kHonorTypes; ++t) content->listHonorItem.emplace_back(LobbyTabHonorItem::Build(honorList, t));

  LobbyKnightsStat* stat = LobbyKnightsStat::Build(panel);
  content->knightsStat = Ref<LobbyKnightsStat>(stat);
  content->statPageObj = Ref<Node>(stat->GetNode());
  engine::Button* close = ScreenKit::Button(stat->GetNode(), "Close", {120, -330}, {200, 64},
                                            Color::FromRgba(0x7A3A22FF), "", LanguageID::COMMON_CLOSE);
  // Closing has its own handler that always hides the page, whereas the Stats button toggles it.
  close->onClick.Add(call(&LobbyTabTrainingContent::OnClickStatPageClose));
  return content;
}

void LobbyTabTrainingContent::Start() {
  // The start-up: a moment after the panel first wakes, the first drawing, then the loaded flag.
  Invoke(START_UP_SECONDS, [this] {
    Init();
    isLoaded = true;
  });
}

void LobbyTabTrainingContent::Show() {
  LobbyTabContentBase::Show();
  Init();
}

// The complete redraw, used at start-up and at each opening. The stat page is refreshed as well,
// even if it is closed at the time.
void LobbyTabTrainingContent::Init() {
  UpdateTab();
  UpdateTrainingData();
  UpdatePromotionData();
  UpdateHonorData();
  UpdateNoti();
  if (LobbyKnightsStat* stat = knightsStat.Get()) stat->Init();
}

// The lighter redraw: the open tab, the promotion and honor rows and the stat page are left as
// they are.
void LobbyTabTrainingContent::Refresh() {
  UpdateTrainingData();
  UpdateNoti();
}

void LobbyTabTrainingContent::UpdateTab() {
  // Both arrays follow the tab index, with gold first and honor last. Missing buttons are skipped.
  UETabButton* tabs[] = {goldTabBtn.Get(), masteryTabBtn.Get(), promotionTabBtn.Get(), honorTabBtn.Get()};
  Node* pages[] = {goldContentObj.Get(), masteryContentObj.Get(), promotionContentObj.Get(), honorContentObj.Get()};
  for (int32_t i = 0; i < 4; ++i) {
    if (tabs[i] != nullptr) tabs[i]->SetSelected(i == curTab);
    ScreenKit::SetActive(pages[i], i == curTab);
  }
  // OnClickTab does not refresh the honor rows itself, so this is what brings them up to date when
  // the player switches to them.
  if (curTab == TAB_HONOR) UpdateHonorData();
}

void LobbyTabTrainingContent::OnClickTab(int32_t tab) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // An index out of range or the tab already open gets the click sound and nothing more.
  if (tab < TAB_GOLD || tab > TAB_HONOR || tab == curTab) return;
  curTab = tab;
  UpdateTab();
  // Needed after a switch because the guide arrow on the mastery tab depends on curTab: it goes
  // out once that tab is open.
  UpdateTrainingData();
}

void LobbyTabTrainingContent::UpdateTrainingData() {
  // While one of these guide missions runs, its list is cut down to the single row the player is
  // meant to raise: ATTACK for gold, ATTACK_RATE for mastery. The other list is not affected.
  const bool goldGuide = DataManager::IsGuideMission(GuideMissionType::UP_TRAINING_GOLD, false);
  const bool masteryGuide = DataManager::IsGuideMission(GuideMissionType::UP_TRAINING_POINT, true);
  for (const auto& ref : itemList) {
    LobbyTabTrainingItem* item = ref.Get();
    if (item == nullptr) continue;
    // A row without data is hidden and skipped before SetData, so it is neither drawn nor shown
    // again by the guide test below.
    if (item->Data() == nullptr) {
      ScreenKit::SetActive(item->GetNode(), false);
      continue;
    }
    item->SetData(this);
    const bool shown = item->IsGoldItem() ? !goldGuide || item->ID() == static_cast<int32_t>(eTrainingType::ATTACK)
                                          : !masteryGuide || item->ID() == static_cast<int32_t>(eTrainingType::ATTACK_RATE);
    ScreenKit::SetActive(item->GetNode(), shown);
  }
  const int32_t guide = GuideId();
  const UserData* user = DataManager::User();
  // The gates open one after another. At guide id 10001 level-up is locked; at 10002 it is free
  // but the mastery tab is still hidden; from 10003 that tab appears, and from 10016 the promotion
  // tab.
  ScreenKit::SetActive(goTabMastery.Get(), guide > 10002);
  ScreenKit::SetActive(goLevelLock.Get(), guide < 10002);
  // The arrow also requires level 1, so it disappears after the first level-up even if the mission
  // is still current.
  ScreenKit::SetActive(goLevelUpGuide.Get(), DataManager::IsGuideMission(GuideMissionType::LEVEL_UP_KNIGHTS, true) &&
                                                 user != nullptr && user->level == 1);
  ScreenKit::SetActive(goTabMasteryGuide.Get(), masteryGuide && curTab != TAB_MASTERY);
  if (UETabButton* promotion = promotionTabBtn.Get()) ScreenKit::SetActive(promotion->GetNode(), guide > 10015);

  // The table holds running totals, while the user's exp counts from the start of the level. With
  // last 100 and exp 250 the need is 150, and a user with 75 is halfway. The three members set
  // here are what OnClickLevelUp works with.
  levelMetaData = user ? LevelRow(user->level) : nullptr;
  maxExp = levelMetaData ? levelMetaData->exp - levelMetaData->last : base::Decimal();
  curExp = user ? user->exp : base::Decimal();
  // Without a level row the need is zero, and the test avoids the division. The rate may pass 1,
  // since experience can pile up beyond the need.
  const float rate = maxExp.IsZero() ? 0.0f : curExp.ToFloat() / maxExp.ToFloat();
  ScreenKit::SetText(textCurrentMasteryPoint.Get(), Util::GetThousandCommaText(user ? user->mastery : 0));
  ScreenKit::SetText(textCurrentLv.Get(), "Lv. " + std::to_string(user ? user->level : 0));
  ScreenKit::SetText(textCurrentExpRate.Get(), base::Format("{0:0.00}%", Util::RoundDouble(rate, 3) * 100.0));
  ScreenKit::SetText(textExpGage.Get(), base::Format("{0:n0} / {1:n0}", curExp, maxExp));
  // Only the bar is clamped. With 225 of 150 it is full, while the texts still show the real
  // amounts.
  if (engine::Image* fill = imageExp.Get()) fill->SetFillAmount(std::clamp(rate, 0.0f, 1.0f));
}

// Also keeps the honor tab's lock, not just the promotion rows, so a change of stage reaches that
// lock only through here.
void LobbyTabTrainingContent::UpdatePromotionData() {
  const DataManager* dm = DataManager::Instance();
  const UserData* user = DataManager::User();
  const int32_t openStage = dm ? dm->GetIntConfig(ConfigType::bandit_open_stage) : 0;
  ScreenKit::SetText(textHonorLock.Get(), base::Format(ScreenKit::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), openStage));
  // Reaching the stage is not enough, it must be passed: with an opening stage of 30 the lock
  // stays at stage 30 and goes at 31. Without a user it stays on.
  ScreenKit::SetActive(goHonorLock.Get(), user == nullptr || openStage >= user->stage);
  for (const auto& item : listPromotionItem) {
    if (LobbyTabPromotionItem* row = item.Get()) row->InitData();
  }
}

// Hands the panel itself to each row. The medal balance above the list is not drawn here.
void LobbyTabTrainingContent::UpdateHonorData() {
  for (const auto& item : listHonorItem) {
    if (LobbyTabHonorItem* row = item.Get()) row->SetData(this);
  }
}

// Reads the records directly and not the members kept by UpdateTrainingData, so the answer does
// not depend on when the panel was last drawn. With a need of 150, an exp of 149 gives false and
// 150 gives true. The top level, a missing row and a need of zero all give false.
bool LobbyTabTrainingContent::LevelUpReady() {
  const UserData* user = DataManager::User();
  if (user == nullptr || user->level >= TopLevel()) return false;
  const LevelExpMetaData* row = LevelRow(user->level);
  if (row == nullptr) return false;
  const base::Decimal need = row->exp - row->last;
  return !need.IsZero() && user->exp >= need;
}

void LobbyTabTrainingContent::UpdateNoti() {
  ScreenKit::SetActive(goLevelUpRedDot.Get(), LevelUpReady());
  // Two flags gathered in one pass: each row that can be raised sets the flag of its own category.
  // One such row is enough to light the dot on that tab.
  bool gold = false;
  bool mastery = false;
  for (const auto& ref : itemList) {
    const LobbyTabTrainingItem* item = ref.Get();
    if (item == nullptr || !item->CanUpdate()) continue;
    (item->IsGoldItem() ? gold : mastery) = true;
  }
  ScreenKit::SetActive(goGoldRedDot.Get(), gold);
  ScreenKit::SetActive(goMateryRedDot.Get(), mastery);
  ScreenKit::SetActive(goPromotionRedDot.Get(), DataManager::CanPromotion());
}

// Covers the same grounds as the dots in UpdateNoti: level-up, a training row, promotion. It goes
// through the table and not itemList, so it needs no built rows. A new kind of dot should be added
// in both places.
bool LobbyTabTrainingContent::CanUpdateTraining() {
  if (LevelUpReady()) return true;
  // The panel's rows: one per line of the Training table.
  if (const SpecDataManager* spec = SpecDataManager::Instance()) {
    for (const TrainingMetaData& row : spec->Training()) {
      if (LobbyTabTrainingItem::CanUpdate(LobbyTabTrainingItem::DataOf(row.id))) return true;
    }
  }
  return DataManager::CanPromotion();
}

void LobbyTabTrainingContent::OnClickLevelUp() {
  UserData* user = DataManager::User();
  DataManager* dm = DataManager::Instance();
  if (user == nullptr || dm == nullptr) return;
  // The lock cover's test, made by the action too.
  if (GuideId() < 10002) {
    ToastPop::Show(LanguageID::MSG_LOCKED_CONTENT);
    return;
  }
  // The need is retaken from the live record: what the panel drew may be a frame old.
  UpdateTrainingData();
  // A missing level row is treated like the top level. This test must come before the experience
  // test, because without a row the need is zero and would count as met.
  if (user->level >= TopLevel() || levelMetaData == nullptr) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  if (curExp < maxExp) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_EXP);
    return;
  }
  ScreenKit::PlayFlash(psUpEffect.Get());
  // Keeps hold of the row being left, since the later UpdateTrainingData points levelMetaData at
  // the next one. The mastery reward and the knight count to compare with both come from this row.
  const LevelExpMetaData* left = levelMetaData;
  const int32_t knightsBefore = left->knights_cnt;
  // One level per click, and the surplus carries over: with 170 exp and a need of 150 the user
  // starts the next level with 20. maxExp still holds the old level's need here, so the
  // subtraction has to come before the redraw.
  user->level += 1;
  user->exp -= maxExp;
  dm->AddMastery(left->lvUp_point);
  const LevelExpMetaData* reached = LevelRow(user->level);
  // Shown only when the new level allows more knights than the old one, for example 4 after 3. If
  // the new level has no row, nothing is shown.
  if (reached != nullptr && reached->knights_cnt > knightsBefore) PopupManager::Show(ePopupType::SlotUnlock);
  // Redrawn after the record has changed, so that the new need, the lock, the arrow and the dots
  // all belong to the level just reached.
  UpdateTab();
  UpdateTrainingData();
  UpdateNoti();
  // The first report counts one level-up, the second passes the level reached, so it must run
  // after the increment. Each manager is optional, and a missing one does not stop the remaining
  // steps.
  if (MissionManager* mission = MissionManager::Instance()) {
    mission->ReportMission(GuideMissionType::LEVEL_UP_KNIGHTS, 1);
    mission->ReportReachMission(GuideMissionType::REACH_LEVEL_UPTO, user->level);
  }
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_knights_levelup, false);
  if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::LEVEL_UP_CHAR, 1, false, true);
  // Comes last, when the level, the experience and the mastery points have all been changed.
  SetNeedSave();
}

void LobbyTabTrainingContent::OnClickLock() { ToastPop::Show(LanguageID::MSG_LOCKED_CONTENT); }

// The same button opens and closes the page. The figures are refreshed only on opening, after the
// page has been made active.
void LobbyTabTrainingContent::OnClickStatPage() {
  Node* page = statPageObj.Get();
  if (page == nullptr) return;
  const bool open = !page->activeSelf();
  page->SetActive(open);
  if (open) {
    if (LobbyKnightsStat* stat = knightsStat.Get()) stat->Init();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyTabTrainingContent::OnClickStatPageClose() {
  ScreenKit::SetActive(statPageObj.Get(), false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Writes the medal balance at every update while the honor tab is open, so a medal spent or gained
// there shows without a call from the rows. On the other tabs it returns at once.
void LobbyTabTrainingContent::Update() {
  if (curTab != TAB_HONOR) return;
  const UserData* user = DataManager::User();
  ScreenKit::SetText(textUserMedal.Get(), Util::GetConvertUnit(user ? user->medal : 0));
}

// The Refs are grouped by type because each braced list must hold pointers of a single type.
// Pointers are used so that the members are remapped in place; a new Ref field belongs in the list
// of its type.
void LobbyTabTrainingContent::RemapRefs(const engine::CloneMap& map) {
  for (auto* r : {&goldTabBtn, &masteryTabBtn, &promotionTabBtn, &honorTabBtn}) map.Remap(*r);
  for (auto* r : {&goldContentObj, &masteryContentObj, &promotionContentObj, &honorContentObj, &statPageObj,
                  &goLevelUpGuide, &goLevelLock, &goTabMastery, &goTabMasteryGuide, &goHonorLock, &goLevelUpRedDot,
                  &goGoldRedDot, &goMateryRedDot, &goPromotionRedDot, &psUpEffect}) {
    map.Remap(*r);
  }
  for (auto* r : {&textCurrentLv, &textCurrentExpRate, &textCurrentMasteryPoint, &textExpGage, &textUserMedal,
                  &textHonorLock}) {
    map.Remap(*r);
  }
  map.Remap(imageExp);
  for (auto& r : itemList) map.Remap(r);
  map.Remap(knightsStat);
  for (auto& r : listPromotionItem) map.Remap(r);
  for (auto& r : listHonorItem) map.Remap(r);
}
