#pragma once
// The dungeon tab's bandit raid page: the player's torches, scrolls and best medal result, the
// sweep (the best result again for one torch, saved at once), the rules panel, the lock cover
// until the raid's opening stage, and the floors, highest on top, scrolled to the player's floor.
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "screen/dungeon/LobbyBanditItem.h"
#include "ui_toolkit/ContentFitterRefresh.h"

class LobbyBanditContent : public engine::Component {
  ENGINE_COMPONENT(LobbyBanditContent)

 public:
  engine::Ref<engine::Text> textUserTorch, textUserScroll, textBestMedal, textLock;
  engine::Ref<ContentFitterRefresh> contentFitterRefresh;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Node> trItemParent, goLock, goInfo;
  std::vector<engine::Ref<LobbyBanditItem>> listItem;

  static LobbyBanditContent* Build(engine::Node* page);

  // Builds the floor rows once (on the tab's first frame, or its first Show when that comes first).
  void Init() {
    if (listItem.empty()) InitList();
  }
  void UpdateData();
  void OnClickSweep();
  void OnClickShowInfo();
  void OnClickHideInfo();

 private:
  void InitList();
};
