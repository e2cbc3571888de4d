/*
 * Lays out the mission rows in two overlapping groups and hands each row its stage's data. Build
 * fixes the number of rows and their places; InitData, which UpdateData simply calls, refreshes
 * the scrolls, picks the visible group and matches missions to rows by stage id.
 */
#include "screen/dungeon/LobbyMissionContent.h"

#include <string>

#include "base/Format.h"
#include "data/DataManager.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Ref;

LobbyMissionContent* LobbyMissionContent::Build(Node* page, size_t rows) {
  auto* content = page->AddComponent<LobbyMissionContent>();
  ScreenKit::Icon(page, "ScrollIcon", "ui", "icon_scroll", {200, 272}, {36, 36});
  content->textScroll = Ref<engine::Text>(
      ScreenKit::Label(page, "Scroll", {290, 272}, {140, 36}, 26, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  Node* groups[] = {ScreenKit::Fill(page, "Group1"), ScreenKit::Fill(page, "Group2")};
  content->goMission1 = Ref<Node>(groups[0]);
  content->goMission2 = Ref<Node>(groups[1]);
  // Two columns, five lines to a group. Index 13 falls in the second group as number 3 there:
  // right column, second line, at (172, 75).
  for (size_t i = 0; i < rows; ++i) {
    const size_t inGroup = i % GROUP_SIZE;
    Node* group = groups[i / GROUP_SIZE < 1 ? 0 : 1];
    const engine::Vector2 position{inGroup % 2 == 0 ? -172.0f : 172.0f,
                                   190.0f - 115.0f * static_cast<float>(inGroup / 2)};
    content->listItem.emplace_back(LobbyMissionItem::Build(group, "Mission" + std::to_string(i + 1), position));
  }
  return content;
}

void LobbyMissionContent::InitData() {
  ScreenKit::SetText(textScroll.Get(), base::Format("{0:n0}", DataManager::Scroll()));
  const int32_t current = DataManager::GetMissionStage();
  // Stage 10 still shows the first group, stage 11 the second; exactly one is visible.
  ScreenKit::SetActive(goMission1.Get(), current <= GROUP_SIZE);
  ScreenKit::SetActive(goMission2.Get(), current > GROUP_SIZE);
  const std::vector<MissionData>* missions = DataManager::Mission();
  if (missions == nullptr) return;
  for (size_t i = 0; i < missions->size() && i < listItem.size(); ++i) {
    LobbyMissionItem* row = listItem[i].Get();
    if (row == nullptr) continue;
    for (const MissionData& mission : *missions) {
      // Row 0 stands for stage 1. Matching by id keeps the rows in stage order whatever the order
      // of the list.
      if (mission.stageId == static_cast<int32_t>(i) + 1) {
        row->SetData(mission);
        break;
      }
    }
  }
}
