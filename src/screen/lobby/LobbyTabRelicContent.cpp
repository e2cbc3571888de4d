/*
 * Builds and redraws the relic panel. Build lays out the sub-tabs and their pages, BuildRows fills
 * the lists, and InitData is the one redraw behind Show, Refresh and a sub-tab click. InitData
 * follows activeTab: it updates the selection, red dots and lock covers of all three sub-tabs, but
 * orders and updates rows only in the open one. The rows must exist before that, so Show calls
 * BuildRows first.
 */
#include "screen/lobby/LobbyTabRelicContent.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "data/spec/SetBonusMetaData.h"
#include "engine/Button.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyPanelKit.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/relic/BookContentItem.h"
#include "screen/relic/RuneContentItem.h"
#include "screen/relic/SynergyContentItem.h"

using engine::Node;
using engine::Ref;

namespace {

constexpr float kTabY = 285.0f;

// A page under the sub-tabs: a list of rows and its lock cover.
Node* Page(Node* panel, const char* name, Ref<Node>& rows, Ref<Node>& lock, Ref<engine::Text>& lockText) {
  Node* page = ScreenKit::Rect(panel, name, {0, -72}, {704, 604});
  rows = Ref<Node>(ScreenKit::ScrollList(page, "List", {}, {704, 604}, 10));
  engine::Text* text = LobbyPanelKit::Lock(page, "Lock");
  lockText = Ref<engine::Text>(text);
  // Lock returns the text inside the cover, so the node to show and hide is the text's parent.
  lock = Ref<Node>(text->GetNode()->GetParent());
  return page;
}

// Puts the rows whose key holds first, each group in creation order, and sets their sibling
// order to match.
template <class Row, class Key>
void OrderRows(const std::vector<Ref<Row>>& rows, Key key) {
  // The list passed in keeps its creation order, so each call sorts afresh: for rows A, B, C, D
  // with the key true for B and D the result is B, D, A, C, and a row that loses its key falls
  // back among the others by age.
  std::vector<Row*> order;
  for (const Ref<Row>& r : rows) {
    if (Row* row = r.Get()) order.push_back(row);
  }
  std::stable_partition(order.begin(), order.end(), key);
  for (size_t i = 0; i < order.size(); ++i) {
    // Going up from 0, a later move does not disturb the rows already placed.
    order[i]->GetNode()->SetSiblingIndex(static_cast<int>(i));
    order[i]->UpdateData();
  }
}

}  // namespace

LobbyTabRelicContent* LobbyTabRelicContent::Build(Node* panel) {
  auto* relic = panel->AddComponent<LobbyTabRelicContent>();
  // The label order has to match TAB_BOOK, TAB_RUNE and TAB_SYNERGY, since InitData compares each
  // tab's index with activeTab.
  std::vector<UETabButton*> tabs = LobbyPanelKit::SubTabs(
      panel, {LanguageID::COMMON_BOOK, LanguageID::COMMON_RUNE, LanguageID::COMMON_SYNERGY}, kTabY, 160);
  relic->tabBook = Ref<UETabButton>(tabs[0]);
  relic->tabRune = Ref<UETabButton>(tabs[1]);
  relic->tabSynergy = Ref<UETabButton>(tabs[2]);
  // The handlers hold a bare pointer, so the tabs and the summon button must not outlive this
  // component.
  for (UETabButton* tab : tabs) tab->onTab.Add([relic](int32_t index) { relic->OnClickTab(index); });
  relic->goNotiBook = Ref<Node>(ScreenKit::RedDot(tabs[0]->GetNode(), "Noti"));
  relic->goNotiRune = Ref<Node>(ScreenKit::RedDot(tabs[1]->GetNode(), "Noti"));
  relic->goNotiSynergy = Ref<Node>(ScreenKit::RedDot(tabs[2]->GetNode(), "Noti"));
  engine::Button* summon = ScreenKit::Button(panel, "GotoSummon", {305, kTabY}, {100, 56},
                                             engine::Color::FromRgba(0x2E6B3AFF), "", LanguageID::SHOP_SUMMON_TITLE);
  summon->onClick.Add([relic] { relic->OnClickGotoSummon(); });
  relic->goBookContent = Ref<Node>(Page(panel, "Book", relic->trBookParent, relic->goBookLock, relic->textBookLock));
  relic->goRuneContent = Ref<Node>(Page(panel, "Rune", relic->trRuneParent, relic->goRuneLock, relic->textRuneLock));
  relic->goSynergyContent =
      Ref<Node>(Page(panel, "Synergy", relic->trSynergyParent, relic->goSynergyLock, relic->textSynergyLock));
  return relic;
}

void LobbyTabRelicContent::Start() {
  BuildRows();
  LobbyTabContentBase::Start();
}

void LobbyTabRelicContent::BuildRows() {
  if (rowsBuilt) return;
  // Set before the lists are read, so the player's records must be loaded by the first call; a
  // null list gives its page no rows.
  rowsBuilt = true;
  if (const std::vector<BookData>* books = DataManager::Book(); books && trBookParent) {
    for (const BookData& book : *books) {
      BookContentItem* row = BookContentItem::Build(trBookParent.Get(), "Book" + std::to_string(book.id));
      row->Show(this, book);
      listBookItem.emplace_back(row);
    }
  }
  if (const std::vector<RuneData>* runes = DataManager::Rune(); runes && trRuneParent) {
    for (const RuneData& rune : *runes) {
      RuneContentItem* row = RuneContentItem::Build(trRuneParent.Get(), "Rune" + std::to_string(rune.id));
      row->SetData(this, rune);
      listRuneItem.emplace_back(row);
    }
  }
  if (const std::vector<SetBonusData>* bonuses = DataManager::SetBonus(); bonuses && trSynergyParent) {
    for (const SetBonusData& bonus : *bonuses) {
      // The card count is fixed when the row is made; a bonus without meta data gets 0.
      const size_t cards = bonus.MetaData() ? SynergyContentItem::SetItems(*bonus.MetaData()).size() : 0;
      SynergyContentItem* row =
          SynergyContentItem::Build(trSynergyParent.Get(), "Synergy" + std::to_string(bonus.id), cards);
      row->SetData(this, bonus);
      listSynergyItem.emplace_back(row);
    }
  }
}

void LobbyTabRelicContent::Show() {
  LobbyTabContentBase::Show();
  BuildRows();
  InitData();
}

void LobbyTabRelicContent::InitData() {
  for (UETabButton* tab : {tabBook.Get(), tabRune.Get(), tabSynergy.Get()}) {
    if (tab) tab->SetSelected(tab->Index() == activeTab);
  }
  ScreenKit::SetActive(goBookContent.Get(), activeTab == TAB_BOOK);
  ScreenKit::SetActive(goRuneContent.Get(), activeTab == TAB_RUNE);
  ScreenKit::SetActive(goSynergyContent.Get(), activeTab == TAB_SYNERGY);
  const DataManager* dm = DataManager::Instance();
  ScreenKit::SetActive(goNotiBook.Get(), dm && dm->CanBookUpgrade());
  ScreenKit::SetActive(goNotiRune.Get(), dm && dm->CanRuneUpgrade());
  ScreenKit::SetActive(goNotiSynergy.Get(), dm && dm->CanSetBonusUpgrade());
  UpdateLock(goBookLock.Get(), textBookLock.Get(), ConfigType::book_open_stage);
  UpdateLock(goRuneLock.Get(), textRuneLock.Get(), ConfigType::rune_open_stage);
  UpdateLock(goSynergyLock.Get(), textSynergyLock.Get(), ConfigType::synergy_open_stage);
  switch (activeTab) {
    case TAB_BOOK:
      OrderRows(listBookItem, [](BookContentItem* row) {
        const BookData* data = row->Data();
        // A row without a record counts as unable to upgrade and goes to the second group.
        return data && data->CanUpgrade();
      });
      break;
    case TAB_RUNE:
      OrderRows(listRuneItem, [](RuneContentItem* row) {
        const RuneData* data = row->Data();
        return data && data->CanUpgrade();
      });
      break;
    // Synergy rows are grouped by IsRelease, not by CanUpgrade as the other two lists are.
    case TAB_SYNERGY: OrderRows(listSynergyItem, [](SynergyContentItem* row) { return row->IsRelease(); }); break;
    default: break;
  }
}

void LobbyTabRelicContent::UpdateLock(Node* lock, engine::Text* text, ConfigType openStage) {
  const DataManager* dm = DataManager::Instance();
  const UserData* user = DataManager::User();
  const int32_t open = dm ? dm->GetIntConfig(openStage) : 0;
  // The opening stage itself must be passed: with open at 10, stage 10 is still covered and stage
  // 11 is not. Without a user the cover stays on.
  ScreenKit::SetActive(lock, user == nullptr || user->stage <= open);
  ScreenKit::SetText(text, base::Format(LanguageManager::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), open));
}

void LobbyTabRelicContent::OnClickTab(int32_t tab) {
  // Set before InitData, which reads it. A value other than the three TAB constants would hide all
  // the pages.
  activeTab = tab;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyTabRelicContent::OnClickGotoSummon() {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->GotoSummonForBook();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyTabRelicContent::SaveNow() {
  // Marks first, so that the save does not depend on an earlier change having marked the panel.
  SetNeedSave();
  SaveIfMarked();
}
