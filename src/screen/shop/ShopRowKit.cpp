/*
 * Assembles the node trees that shop and summon rows are made of, on top of ScreenKit and
 * UiBuilder. The functions keep no state: each adds nodes under the given parent and hands back
 * the part that its caller fills or switches later. Texts such as prices and amounts are therefore
 * set by the caller after the build.
 */
#include "screen/shop/ShopRowKit.h"

#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "screen/ScreenKit.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Node;
using engine::Vector2;

Node* ShopRowKit::Row(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  Node* row = ScreenKit::Rect(parent, name, position, size);
  // The row's own image is the rim and the smaller Bg on top is the face: a 340 by 84 row gets a
  // 336 by 80 face. Neither image is a raycast target, so the plate does not catch taps.
  auto* edge = row->AddComponent<engine::Image>();
  edge->color = Color::FromRgba(0x5A4A2EFF);
  edge->raycastTarget = false;
  Node* face = engine::UiBuilder::CreateRect(row, "Bg", {0, 0}, {1, 1}, {}, {-4, -4});
  auto* faceImage = face->AddComponent<engine::Image>();
  faceImage->color = Color::FromRgba(0x262D3EFF);
  faceImage->raycastTarget = false;
  return row;
}

engine::Button* ShopRowKit::BuyButton(Node* row, Vector2 position, Vector2 size, engine::Text*& price) {
  engine::Button* button =
      ScreenKit::Button(row, "Buy", position, size, Color::FromRgba(0x2E6B3AFF), "", LanguageID{});
  // The price argument is only written, so the caller's earlier pointer is replaced. The label is
  // kept smaller than the button: 200 by 60 leaves 188 by 52 for the text.
  price = ScreenKit::Label(button->GetNode(), "Price", {}, {size.x - 12, size.y - 8}, 24, ScreenKit::kText);
  return button;
}

engine::Text* ShopRowKit::IconAmount(Node* parent, const std::string& name, const std::string& icon,
                                     Vector2 position, float width) {
  Node* n = ScreenKit::Rect(parent, name, position, {width, 34});
  // Offsets count from the centre. With a width of 110 the icon spans -54 to -24 and the label -19
  // to 55, which is the right edge.
  ScreenKit::Icon(n, "Icon", "ui", icon, {-width * 0.5f + 16, 0}, {30, 30});
  return ScreenKit::Label(n, "Value", {18, 0}, {width - 36, 32}, 22, ScreenKit::kText,
                          engine::TextAnchor::MiddleLeft);
}

Node* ShopRowKit::RowCover(Node* row, const std::string& name, LanguageID label) {
  Node* cover = ScreenKit::Cover(row, name, Color::FromRgba(0x0A0C12C8));
  // A default LanguageID means a cover without words. The cover starts hidden, so the caller has
  // to activate it.
  if (label != LanguageID{}) {
    engine::Text* text = ScreenKit::Label(cover, "Label", {}, {320, 40}, 28, ScreenKit::kGold);
    ScreenKit::SetText(text, label);
  }
  cover->SetActive(false);
  return cover;
}

std::vector<UETabButton*> ShopRowKit::TabStrip(Node* parent, const std::vector<std::string>& names,
                                               const std::vector<LanguageID>& labels, float y, float width) {
  Node* strip = ScreenKit::Anchored(parent, "Tabs", {0.5f, 1}, {0, y}, {width, 56});
  std::vector<UETabButton*> tabs;
  const float step = width / static_cast<float>(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    // Centres each tab in its share of the width: 600 units and three tabs give a step of 200 and
    // centres at -200, 0 and 200, with 8 units between buttons.
    const float x = -width * 0.5f + step * (static_cast<float>(i) + 0.5f);
    Node* n = ScreenKit::Rect(strip, names[i], {x, 0}, {step - 8, 52});
    n->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
    Node* off = engine::UiBuilder::CreateRect(n, "Off", {0, 0}, {1, 1}, {}, {-4, -4});
    auto* offImage = off->AddComponent<engine::Image>();
    offImage->color = ScreenKit::kButton;
    offImage->raycastTarget = false;
    Node* on = engine::UiBuilder::CreateRect(n, "On", {0, 0}, {1, 1}, {}, {-4, -4});
    auto* onImage = on->AddComponent<engine::Image>();
    onImage->color = Color::FromRgba(0x8A6A2AFF);
    onImage->raycastTarget = false;
    engine::Text* label = ScreenKit::Label(n, "Label", {}, {step - 16, 40}, 24, ScreenKit::kText);
    // There may be fewer labels than names; the remaining tabs keep an empty label.
    if (i < labels.size()) ScreenKit::SetText(label, labels[i]);
    ScreenKit::FitWidth(label, 12.0f);
    auto* tab = n->AddComponent<UETabButton>();
    // The index equals the tab's place in the returned vector. Both faces are still active here
    // and are handed to the tab as its enabled and disabled objects.
    tab->index = static_cast<int32_t>(i);
    tab->enabledObj = engine::Ref<Node>(on);
    tab->disabledObj = engine::Ref<Node>(off);
    tabs.push_back(tab);
  }
  return tabs;
}

Node* ShopRowKit::ScrollList(Node* parent, const std::string& name, Vector2 position, Vector2 size, float spacing) {
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(parent, name, size, true, position);
  Node* content = scroll->content->GetNode();
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = spacing;
  column->padding.top = spacing;
  column->padding.bottom = spacing;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The fitter makes the content as tall as its stacked rows, which gives the view something to
  // scroll. Rows belong under the returned content node, not under the scroll view itself.
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}
