/*
 * Builds the two loading popups as node trees, each with its PopupLoading component on the root
 * node. InitPopup gives each its own popup type, and both use the fade animation.
 */
#include "popups/PopupLoading.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"

PopupBase* PopupLoading::BuildStartLoading(engine::Node* parent) {
  engine::Node* node = engine::UiBuilder::CreateRect(parent, "StartLoading", {0, 0}, {1, 1}, {}, {0, 0});
  node->AddComponent<engine::Image>()->color = engine::Color::FromRgba(0x10131BFF);
  PopupStyle::CreateIcon(node, "Emblem", "start_loading_emblem", {0, 120}, {260, 260});
  engine::Node* bar = PopupStyle::CreateInset(node, "Bar", {0, -160}, {420, 36});
  // Anchored to the whole bar and 16 smaller each way, so the glow is 404 by 20 inside the 420 by
  // 36 bar.
  engine::Node* fill = engine::UiBuilder::CreateRect(bar, "Glow", {0, 0}, {1, 1}, {}, {-16, -16});
  auto* glow = fill->AddComponent<engine::Image>();
  glow->color = PopupStyle::kFrameGold;
  glow->raycastTarget = false;
  auto* popup = node->AddComponent<PopupLoading>();
  popup->InitPopup(ePopupType::StartLoading, eAnimType::Fade);
  // The root image is opaque and covers the screen, so no dimming is needed behind it.
  popup->dimAlpha = 0.0f;
  return popup;
}

PopupBase* PopupLoading::BuildLoading(engine::Node* parent) {
  engine::Node* node = engine::UiBuilder::CreateRect(parent, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180, 180});
  auto* edge = node->AddComponent<engine::Image>();
  edge->color = PopupStyle::kFrameGold;
  // Being 12 smaller than the 180 square leaves a gold rim 6 wide around the body.
  engine::Node* body = engine::UiBuilder::CreateRect(node, "Body", {0, 0}, {1, 1}, {}, {-12, -12});
  auto* fill = body->AddComponent<engine::Image>();
  fill->color = PopupStyle::kBody;
  fill->raycastTarget = false;
  PopupStyle::CreateIcon(node, "Spinner", "loading_spinner", {}, {110, 110});
  auto* popup = node->AddComponent<PopupLoading>();
  popup->InitPopup(ePopupType::Loading, eAnimType::Fade);
  popup->dimAlpha = 0.45f;
  return popup;
}
