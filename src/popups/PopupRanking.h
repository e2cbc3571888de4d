#pragma once
// The weekly ranking ("Popup/Ranking"): once the show animation ends it sends the player's best
// score and draws the server's answer, one row per ranked player under
// "Popup/Ranking/List/Viewport/Content" and the player's own row apart ("Mine"); "Close". An
// answer for an earlier opening (the popup was closed meanwhile) is dropped, so rows are drawn
// once per opening.
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "popups/PopupBase.h"
#include "server/ServerResponse.h"

class PopupRankingItem;

class PopupRanking : public PopupBase {
  ENGINE_COMPONENT(PopupRanking)

 public:
  static constexpr const char* RANKING_KEY = "SCORE_RANKING";

  engine::Ref<PopupRankingItem> userItem;
  engine::Ref<engine::Node> trItemParent;
  std::vector<engine::Ref<PopupRankingItem>> listItem;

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

  uint32_t generation = 0;
};
