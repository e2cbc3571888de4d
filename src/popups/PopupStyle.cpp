/*
 * Assembles the popups' widgets from plain rectangles, images and texts, so that builders only
 * give names, places and sizes. Panels, ribbons, buttons and insets are layered: an outer image
 * gives the edge and Fill puts smaller images over it. Child names matter, because ButtonLabel
 * finds its text by the name "Label". The text helpers ignore a null label and write through
 * LanguageManager.
 */
#include "popups/PopupStyle.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SpriteLibrary.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "popups/PopupBase.h"
#include "server/NetworkManager.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::UiBuilder;
using engine::Vector2;

namespace {

// Stretches over the parent and ends up smaller by `inset` in total, not per side: an inset of 8
// in a parent 680 wide gives 672. Presses pass through unless `raycast` is set.
Image* Fill(Node* parent, const std::string& name, Vector2 inset, Color color, bool raycast = false) {
  Node* n = UiBuilder::CreateRect(parent, name, {0, 0}, {1, 1}, {}, {-inset.x, -inset.y});
  auto* image = n->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

struct ButtonColours {
  Color edge;
  Color face;
  Color shine;
};

ButtonColours ColoursOf(PopupStyle::ButtonKind kind) {
  switch (kind) {
    case PopupStyle::ButtonKind::Confirm:
      return {Color::FromRgba(0x1F4A1CFF), Color::FromRgba(0x4C9A3FFF), Color::FromRgba(0x67B457FF)};
    case PopupStyle::ButtonKind::Disabled:
      return {Color::FromRgba(0x2A2C33FF), Color::FromRgba(0x5A5D66FF), Color::FromRgba(0x676A73FF)};
    case PopupStyle::ButtonKind::Cancel:
      return {Color::FromRgba(0x4A1E1AFF), Color::FromRgba(0x9A4438FF), Color::FromRgba(0xB0584BFF)};
    // Neutral takes these colours, and so would a kind added without a case.
    default:
      return {Color::FromRgba(0x4A3220FF), Color::FromRgba(0xB48A45FF), Color::FromRgba(0xC9A05AFF)};
  }
}

}  // namespace

Node* PopupStyle::CreatePanel(Node* parent, const std::string& name, Vector2 size) {
  Node* panel = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  // The frame takes presses on the panel, so they never reach the backdrop below.
  panel->AddComponent<Image>()->color = kFrameGold;
  // Border and Body are siblings over the frame, so their order matters: the larger Border, added
  // last, would cover Body. A 680 by 700 panel gets a 672 by 692 border and a 664 by 684 body.
  Fill(panel, "Border", {8, 8}, kFrameDark);
  Fill(panel, "Body", {16, 16}, kBody);
  return panel;
}

engine::Text* PopupStyle::CreateTitleBar(Node* panel, LanguageID title) {
  // sizeDelta is the real width only because CreatePanel anchors the panel to a point; on a
  // stretched panel it would be a difference from the parent. A width of 680 gives a bar of 620.
  const float width = engine::RectTransform::Of(panel)->sizeDelta.x;
  // The centre pivot sits 10 below the panel's top edge, so the bar, 84 high, stands 32 above the
  // edge and 52 below it.
  Node* bar = UiBuilder::CreateRect(panel, "TitleBar", {0.5f, 1}, {0.5f, 1}, {0, -10}, {width - 60, 84}, {0.5f, 0.5f});
  auto* edge = bar->AddComponent<Image>();
  edge->color = kFrameGold;
  edge->raycastTarget = false;
  Fill(bar, "Ribbon", {8, 8}, kRibbon);
  engine::Text* text = UiBuilder::CreateText(bar, "Title", "", 38.0f, kTitleText, engine::TextAnchor::MiddleCenter);
  engine::RectTransform::Of(text->GetNode())->sizeDelta = {-40, 0};
  text->raycastTarget = false;
  SetText(text, title);
  return text;
}

engine::Text* PopupStyle::CreateLabel(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                                      float fontSize, Color color, engine::TextAnchor alignment) {
  Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* text = n->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = alignment;
  text->raycastTarget = false;
  return text;
}

engine::Button* PopupStyle::CreateButton(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                                         ButtonKind kind) {
  const ButtonColours colours = ColoursOf(kind);
  Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  n->AddComponent<Image>()->color = colours.edge;
  Image* face = Fill(n, "Face", {8, 8}, colours.face);
  // Anchored from half height to the top with no extra size, it covers the upper half of the face
  // at any button size.
  Node* shine = UiBuilder::CreateRect(face->GetNode(), "Shine", {0, 0.5f}, {1, 1}, {}, {0, 0});
  auto* shineImage = shine->AddComponent<Image>();
  shineImage->color = colours.shine;
  shineImage->raycastTarget = false;
  auto* button = n->AddComponent<engine::Button>();
  // The button's target graphic is the face, while the edge image on the button's own node takes
  // the presses.
  button->targetGraphic = engine::Ref<engine::Graphic>(face);
  // The font grows with the button: a height of 90 gives 36.
  engine::Text* label = UiBuilder::CreateText(n, "Label", "", size.y * 0.4f, Color::White(),
                                              engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return button;
}

Image* PopupStyle::CreateIcon(Node* parent, const std::string& name, const std::string& sprite, Vector2 position,
                              Vector2 size) {
  Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* image = n->AddComponent<Image>();
  image->sprite = engine::SpriteLibrary::Instance().Get("popup", sprite);
  image->raycastTarget = false;
  return image;
}

Node* PopupStyle::CreateInset(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* edge = n->AddComponent<Image>();
  edge->color = kFrameDark;
  edge->raycastTarget = false;
  Fill(n, "Fill", {6, 6}, kBodyInset);
  return n;
}

void PopupStyle::SetText(engine::Text* label, LanguageID id) {
  if (!label) return;
  LanguageManager::SetLabel(label, id);
}

void PopupStyle::SetText(engine::Text* label, const std::string& text) {
  if (!label) return;
  LanguageManager::SetLabel(label, text);
}

// Returns null for a null button or a missing label, which SetText accepts, so callers can nest
// the two without a check.
engine::Text* PopupStyle::ButtonLabel(engine::Button* button) {
  if (!button) return nullptr;
  Node* label = button->GetNode()->FindChild("Label");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

engine::Button* PopupStyle::CreateCloseButton(Node* panel, PopupBase* popup) {
  // Anchor and pivot are both the top-right corner, so the button's own corner lies 6 in from each
  // edge and the button stays inside the panel.
  Node* n = UiBuilder::CreateRect(panel, "Close", {1, 1}, {1, 1}, {-6, -6}, {76, 76}, {1, 1});
  n->AddComponent<Image>()->color = kFrameGold;
  Image* face = Fill(n, "Face", {8, 8}, Color::FromRgba(0x9A4438FF));
  auto* button = n->AddComponent<engine::Button>();
  button->targetGraphic = engine::Ref<engine::Graphic>(face);
  engine::Text* label = UiBuilder::CreateText(n, "Label", "X", 40.0f, Color::White(), engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  engine::Ref<PopupBase> self(popup);
  button->onClick.Add([self] {
    if (PopupBase* p = self.Get()) p->OnClickClose();
  });
  return button;
}

void PopupStyle::SetLeftTime(engine::Text* label, const base::DateTime& until) {
  if (!label) return;
  // The cast drops the fraction and the clamp below turns a passed time into 0: 90.7 s left counts
  // as 90, and 3 s too late as 0.
  const auto seconds = static_cast<int64_t>((until - NetworkManager::UtcNow()).TotalSeconds());
  const LanguageManager* language = LanguageManager::Instance();
  const std::string text = language ? language->GetLeftTimeString(std::max<int64_t>(0, seconds))
                                    : LanguageManager::GetLeftTimeString(std::max<int64_t>(0, seconds), Language::EN);
  // The label's current text serves as the memory of the last write, so a popup can call this on
  // each update without keeping state of its own.
  if (label->text != text) SetText(label, text);
}
