/*
 * Draws one numbered step marker and switches between its three looks. Build stacks a number, a
 * highlight and a dark cover with a check mark on one square, and Show turns the highlight and the
 * cover on or off by comparing the step's index with the progress.
 */
#include "popups/PopupMissionItem.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"

PopupMissionItem* PopupMissionItem::Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                          int idx) {
  engine::Node* root = engine::UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {96, 96});
  auto* item = root->AddComponent<PopupMissionItem>();
  // Anchored to the whole square with 12 added to its size, so it measures 108 by 108 and reaches
  // 6 beyond each edge.
  engine::Node* active = engine::UiBuilder::CreateRect(root, "Active", {0, 0}, {1, 1}, {}, {12, 12});
  active->AddComponent<engine::Image>()->color = PopupStyle::kFrameGold;
  item->goActive = engine::Ref<engine::Node>(active);
  root->AddComponent<engine::Image>()->color = PopupStyle::kBodyInset;
  // Indexes count from 0 and the player sees them from 1: index 0 reads "1".
  PopupStyle::CreateLabel(root, "Step", {}, {90, 50}, 34, PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter)
      ->text = std::to_string(idx + 1);
  // Created after the number so that it lies over it. The check mark is its child and so appears
  // and vanishes with it.
  engine::Node* dim = engine::UiBuilder::CreateRect(root, "Dimmed", {0, 0}, {1, 1}, {}, {0, 0});
  dim->AddComponent<engine::Image>()->color = engine::Color::FromRgba(0x000000B0);
  PopupStyle::CreateIcon(dim, "Check", "icon_check", {}, {48, 48});
  item->goDimmed = engine::Ref<engine::Node>(dim);
  return item;
}

void PopupMissionItem::Show(const MissionData& data, int idx) {
  // With progress 3, steps 0 to 2 are covered, step 3 is highlighted and later ones are plain.
  // Both nodes are set on each call, so nothing is left over from earlier data.
  if (engine::Node* dim = goDimmed.Get()) dim->SetActive(idx < data.progress);
  if (engine::Node* active = goActive.Get()) active->SetActive(idx == data.progress);
}
