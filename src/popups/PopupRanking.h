#pragma once
// The weekly ranking ("Popup/Ranking"): once the show animation ends it sends the player's best
// score and draws the server's answer in a recycling list under
// "Popup/Ranking/List/Viewport/Content" (rows only for the entries in view, each named
// "Row<entry>" while it shows that entry) and the player's own row apart ("Mine"); "Close". An
// answer for an earlier opening (the popup was closed meanwhile) is dropped, so rows are drawn
// once per opening.
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "popups/PopupBase.h"
#include "server/ServerResponse.h"

class PopupRankingItem;
class UEListComponent;
class UEListContainer;

class PopupRanking : public PopupBase {
  ENGINE_COMPONENT(PopupRanking)

 public:
  static constexpr const char* RANKING_KEY = "SCORE_RANKING";

  engine::Ref<PopupRankingItem> userItem;
  engine::Ref<engine::Node> itemPrefab;
  engine::Ref<engine::Node> trItemParent;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<UEListContainer> listContainer;
  // The entries of the last answer, in the server's order; the list's rows show them.
  std::vector<UserRankingInfo> listItem;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void InitData() { UpdateRankingList(); }
  void UpdateRankingList();
  void Clear();

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void ShowComplete() override;

 private:
  void OnReply(uint32_t asked, WeeklyRankingInfo info);
  void OnUpdateItem(int32_t index, UEListComponent* comp);

  uint32_t generation = 0;
};
