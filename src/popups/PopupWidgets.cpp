/*
 * Assembles shared popup widgets from plain rectangles, images and labels, and prepares outside
 * text for display. The builders stack coloured layers, mostly through Fill, and the inner layers
 * ignore raycasts so that presses land on the outer node. Each returns the part its caller works
 * with next, such as the content node of a list, and CreateTab and CreateToggle leave the click
 * handlers to that caller. PlainText stands apart and touches no nodes.
 */
#include "popups/PopupWidgets.h"

#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "popups/PopupStyle.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::UiBuilder;
using engine::Vector2;

namespace {

constexpr Color kTabOn = Color::FromRgba(0xB48A45FF);
constexpr Color kTabOff = Color::FromRgba(0x3A3F52FF);
constexpr Color kRowFill = Color::FromRgba(0x30364AFF);

// The anchors span the parent and the negative size shrinks the fill by inset in total, not per
// side: {6, 6} in a 190 x 80 tab gives 184 x 74.
Image* Fill(Node* parent, const std::string& name, Vector2 inset, Color color) {
  Node* n = UiBuilder::CreateRect(parent, name, {0, 0}, {1, 1}, {}, {-inset.x, -inset.y});
  auto* image = n->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

}  // namespace

Node* PopupWidgets::CreateList(Node* parent, const std::string& name, Vector2 position, Vector2 size, float spacing) {
  engine::ScrollRect* scroll = UiBuilder::CreateScrollView(parent, name, size, true, position);
  scroll->GetNode()->GetComponent<Image>()->color = PopupStyle::kBodyInset;
  Node* content = scroll->content->GetNode();
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {8, 8, 8, 8};
  layout->spacing = spacing;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The fitter gives the content the height its layout asks for, so the scroll range follows the
  // number of rows.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}

UETabButton* PopupWidgets::CreateTab(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                                     LanguageID label, int index) {
  Node* node = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  node->AddComponent<Image>()->color = PopupStyle::kFrameDark;
  Node* off = Fill(node, "Off", {6, 6}, kTabOff)->GetNode();
  Node* on = Fill(node, "On", {6, 6}, kTabOn)->GetNode();
  engine::Text* text = UiBuilder::CreateText(node, "Label", "", 28.0f, PopupStyle::kBodyText,
                                             engine::TextAnchor::MiddleCenter);
  text->raycastTarget = false;
  PopupStyle::SetText(text, label);
  auto* tab = node->AddComponent<UETabButton>();
  tab->enabledObj = engine::Ref<Node>(on);
  tab->disabledObj = engine::Ref<Node>(off);
  tab->index = index;
  // Both state nodes are created active, so the tab is put into its unselected state once the two
  // references are in place.
  tab->SetSelected(false);
  return tab;
}

engine::Button* PopupWidgets::CreateToggle(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                                           LanguageID label, Node*& check) {
  Node* node = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* back = node->AddComponent<Image>();
  back->color = PopupStyle::kBodyInset;
  auto* button = node->AddComponent<engine::Button>();
  button->targetGraphic = engine::Ref<engine::Graphic>(back);
  // For a size of 400 x 60 the box is 44 a side and the label gets 400 - 44 - 48 = 308, which
  // keeps it clear of the box at the right edge.
  const float box = size.y - 16;
  Node* frame = UiBuilder::CreateRect(node, "Box", {1, 0.5f}, {1, 0.5f}, {-box / 2 - 12, 0}, {box, box});
  auto* frameImage = frame->AddComponent<Image>();
  frameImage->color = PopupStyle::kFrameGold;
  frameImage->raycastTarget = false;
  Fill(frame, "Fill", {6, 6}, PopupStyle::kFrameDark);
  // The check mark starts out shown; the caller has to switch it to match the current setting.
  check = Fill(frame, "Check", {16, 16}, Color::FromRgba(0x67B457FF))->GetNode();
  engine::Text* text = PopupStyle::CreateLabel(node, "Label", {-box / 2 - 6, 0}, {size.x - box - 48, size.y}, 30.0f,
                                               PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft);
  text->bestFit = true;
  text->minFontSize = 18.0f;
  PopupStyle::SetText(text, label);
  return button;
}

Node* PopupWidgets::CreateRow(Node* parent, const std::string& name, Vector2 size) {
  Node* row = UiBuilder::CreateRect(parent, name, {0.5f, 1}, {0.5f, 1}, {}, size);
  auto* edge = row->AddComponent<Image>();
  edge->color = PopupStyle::kFrameDark;
  Fill(row, "Fill", {4, 4}, kRowFill);
  return row;
}

// Counts whole code points: with maxChars at 3, abcd becomes abc followed by three dots that go
// beyond the limit, while abc stays as it is.
std::string PopupWidgets::PlainText(std::string_view text, size_t maxChars) {
  size_t chars = 0;
  size_t end = 0;
  while (end < text.size() && chars < maxChars) {
    const auto lead = static_cast<unsigned char>(text[end]);
    // The lead byte tells the length of a UTF-8 sequence: 0x41 means one byte, 0xC3 two, 0xEA
    // three and 0xF0 four.
    size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence broken off by the end of the text is left out whole; end then stays short of the
    // size, so the dots are added.
    if (end + len > text.size()) break;
    end += len;
    ++chars;
  }
  std::string cut(text.substr(0, end));
  if (end < text.size()) cut += "...";
  // Escaping comes last, so the cut cannot split an escape and the characters it adds do not count
  // towards maxChars.
  return engine::RichText::Escape(cut);
}
