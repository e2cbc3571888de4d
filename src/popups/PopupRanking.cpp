/*
 * Builds the ranking window, asks the server for the ranking and fills the window from the reply.
 * The `generation` counter ties the two halves together: each request takes a new number, closing
 * the popup moves the counter on, and OnReply accepts only an answer that carries the current
 * number. Accepted entries are kept in `listItem`, from which the recycling list draws its rows
 * through OnUpdateItem.
 */
#include "popups/PopupRanking.h"

#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupRankingItem.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "server/NetworkManager.h"
#include "ui_toolkit/UEListContainer.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 1100};
constexpr Vector2 kListSize{620, 660};
constexpr Vector2 kRowSize{600, 84};
constexpr float kBottomMargin = 8.0f;

}  // namespace

PopupBase* PopupRanking::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Ranking", kPanelSize);
  auto* popup = panel->AddComponent<PopupRanking>();
  popup->InitPopup(ePopupType::Ranking, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_RANKING);
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, 428}, {600, 64}, 24.0f, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_RANKING_INFO);
  // The Stage and Score headings use the same x and width as the labels in
  // PopupRankingItem::Build, so move both together. Taken about their centres, Stage covers 105 to
  // 195 and Score 195 to 295, so widening either makes them overlap.
  const struct {
    const char* name;
    float x, width;
    LanguageID label;
  } headings[] = {
      {"NameHeading", -30, 250, LanguageID::COMMON_NICK_NAME},
      {"StageHeading", 150, 90, LanguageID::COMMON_STAGE},
      {"ScoreHeading", 245, 100, LanguageID::COMMON_SCORE},
  };
  for (const auto& h : headings) {
    engine::Text* text = PopupStyle::CreateLabel(panel, h.name, {h.x, 372}, {h.width, 40}, 22.0f,
                                                 PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter);
    // Lets a long translation shrink from size 22 down to 14 to fit its narrow column.
    text->bestFit = true;
    text->minFontSize = 14.0f;
    PopupStyle::SetText(text, h.label);
  }
  // The rows: a recycling list of row copies, made only for the entries in view.
  engine::Node* templates = engine::UiBuilder::CreateRect(panel, "Templates", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kRowSize);
  // The inactive holder keeps the template row out of sight, while copies placed under the list's
  // content can show.
  templates->SetActive(false);
  popup->itemPrefab = engine::Ref<engine::Node>(PopupRankingItem::Build(templates, "Row")->GetNode());
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(panel, "List", kListSize, true, {0, 20});
  scroll->GetNode()->GetComponent<engine::Image>()->color = PopupStyle::kBodyInset;
  scroll->content->sizeDelta = {kRowSize.x, scroll->content->sizeDelta.y};
  popup->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
  popup->trItemParent = engine::Ref<engine::Node>(scroll->content->GetNode());
  popup->listContainer =
      engine::Ref<UEListContainer>(scroll->content->GetNode()->AddComponent<UEListContainer>());
  // The list covers 350 down to -310 (20 ± 330) and this slot -320 down to -404 (-362 ± 42), which
  // leaves 10 units between them.
  engine::Node* mine = engine::UiBuilder::CreateRect(panel, "MineSlot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -362},
                                                     {600, 84});
  PopupRankingItem* user = PopupRankingItem::Build(mine, "Mine");
  // The player's row comes from the same builder as the list rows, so it is anchored to the centre
  // of its slot here.
  engine::RectTransform::Of(user->GetNode())->anchorMin = {0.5f, 0.5f};
  engine::RectTransform::Of(user->GetNode())->anchorMax = {0.5f, 0.5f};
  popup->userItem = engine::Ref<PopupRankingItem>(user);
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -480}, {280, 86}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  engine::Ref<PopupRanking> self(popup);
  close->onClick.Add([self] {
    if (PopupRanking* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupRanking::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(userItem);
  map.Remap(itemPrefab);
  map.Remap(trItemParent);
  map.Remap(scrollRect);
  map.Remap(listContainer);
}

// The player's own row stays hidden until OnReply fills it, so data from an earlier opening is not
// seen while waiting.
void PopupRanking::Show() {
  PopupBase::Show();
  if (userItem) userItem->GetNode()->SetActive(false);
}

void PopupRanking::ShowComplete() {
  PopupBase::ShowComplete();
  UpdateRankingList();
}

// The popup object can outlive its closing, so the Ref held by a pending request may still
// resolve. Moving the counter on is what makes that answer stale.
void PopupRanking::OnDisable() {
  ++generation;
  Clear();
  PopupBase::OnDisable();
}

// The rows go before the entries, because OnUpdateItem reads `listItem` to fill them.
void PopupRanking::Clear() {
  if (UEListContainer* list = listContainer.Get()) list->ClearList();
  listItem.clear();
}

void PopupRanking::UpdateRankingList() {
  NetworkManager* network = NetworkManager::Instance();
  const UserData* user = DataManager::User();
  // Without a network manager or a user nothing is sent, so the list stays empty and the player's
  // row hidden.
  if (!network || !user) return;
  RankInfo info;
  info.lv = user->level;
  // Starting from 0, a first request carries 1, closing makes the counter 2 and the next opening
  // asks with 3; a late answer to request 1 then fails the test in OnReply.
  const uint32_t asked = ++generation;
  engine::Ref<PopupRanking> self(this);
  // The score is sent as hundredths, and PopupRankingItem::InitData scales it back: a best score
  // of 12.5 goes out as 1250.
  network->UpdateWeeklyRanking(RANKING_KEY, user->bestScore * 100.0f, info,
                               [self, asked](NetworkState state, std::optional<WeeklyRankingInfo> reply) {
                                 // RANKING_EXCEPTION counts as an answer too, provided it brings a
                                 // reply; in any other state the window stays without rows.
                                 const bool accepted = state == NetworkState::NORMAL ||
                                                       state == NetworkState::RANKING_EXCEPTION;
                                 PopupRanking* popup = self.Get();
                                 if (popup && accepted && reply) popup->OnReply(asked, std::move(*reply));
                               });
}

void PopupRanking::OnUpdateItem(int32_t index, UEListComponent* comp) {
  auto* row = dynamic_cast<PopupRankingItem*>(comp);
  // The negative test must precede the cast to size_t, which would turn -1 into a huge index.
  if (row == nullptr || index < 0 || static_cast<size_t>(index) >= listItem.size()) return;
  row->GetNode()->name = "Row" + std::to_string(index);
  row->SetData(listItem[static_cast<size_t>(index)]);
}

void PopupRanking::OnReply(uint32_t asked, WeeklyRankingInfo info) {
  if (asked != generation || !IsShown()) {
    base::Log::Info("Ranking: an answer for a closed opening is dropped");
    return;
  }
  // Rows of an earlier answer in the same opening are removed first, since UpdateRankingList can
  // be called again through InitData.
  Clear();
  // Only the rankings are moved out, so `info.myInfo` is still usable below. The entries must be
  // in place before InitListData, whose callback reads them.
  listItem = std::move(info.rankings);
  if (UEListContainer* list = listContainer.Get()) {
    engine::Ref<PopupRanking> self(this);
    list->InitListData(itemPrefab.Get(), static_cast<int32_t>(listItem.size()), 1, kBottomMargin, scrollRect.Get(),
                       [self](int32_t index, UEListComponent* comp) {
                         if (PopupRanking* p = self.Get()) p->OnUpdateItem(index, comp);
                       });
  }
  // The local uid replaces the one in the reply, so the player's own row passes the uid comparison
  // in PopupRankingItem::InitData and gets its highlight.
  if (const UserData* user = DataManager::User()) info.myInfo.uid = user->uid;
  if (PopupRankingItem* mine = userItem.Get()) {
    mine->GetNode()->SetActive(true);
    mine->SetData(info.myInfo);
  }
}
