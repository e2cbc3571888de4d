#pragma once
// One entry of the weekly ranking: rank ("Rank", "-" when unranked), nickname ("Name", plain
// text: it is another player's), stage ("Stage") and score ("Score"), with the marker ("Me") and
// the highlight ("MeBg") of the player's own entry. A cell of the ranking's recycling list.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "server/ServerResponse.h"
#include "ui_toolkit/UEListComponent.h"

class PopupRankingItem : public UEListComponent {
  ENGINE_COMPONENT(PopupRankingItem)

 public:
  // The longest nickname shown, in characters.
  static constexpr size_t MAX_NICKNAME = 24;

  engine::Ref<engine::Text> textRanking, textName, textStage, textScore;
  engine::Ref<engine::Node> goMe, goUserMeBg;
  UserRankingInfo data;

  static PopupRankingItem* Build(engine::Node* parent, const std::string& name);

  void SetData(const UserRankingInfo& _data);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
};
