#include "screen/lobby/LobbyPanelKit.h"

#include "engine/Color.h"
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

std::vector<UETabButton*> LobbyPanelKit::SubTabs(Node* panel, const std::vector<LanguageID>& labels, float y,
                                                 float width) {
  std::vector<UETabButton*> tabs;
  const float step = width + 10.0f;
  const float left = -step * static_cast<float>(labels.size() - 1) * 0.5f;
  for (size_t i = 0; i < labels.size(); ++i) {
    Node* n = ScreenKit::Rect(panel, "Tab" + std::to_string(i), {left + step * static_cast<float>(i), y}, {width, 56});
    n->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
    Node* off = ScreenKit::Plate(n, "Off", {}, {width - 6, 50}, ScreenKit::kButton)->GetNode();
    Node* on = ScreenKit::Plate(n, "On", {}, {width - 6, 50}, Color::FromRgba(0x7A3A22FF))->GetNode();
    engine::Text* label = ScreenKit::Label(n, "Label", {}, {width - 12, 40}, 24);
    ScreenKit::SetText(label, labels[i]);
    ScreenKit::FitWidth(label, width - 12, 12.0f);
    auto* tab = n->AddComponent<UETabButton>();
    tab->index = static_cast<int32_t>(i);
    tab->enabledObj = engine::Ref<Node>(on);
    tab->disabledObj = engine::Ref<Node>(off);
    tabs.push_back(tab);
  }
  return tabs;
}

engine::ScrollRect* LobbyPanelKit::List(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                                        float spacing) {
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(parent, name, size, true, position);
  scroll->GetNode()->GetComponent<engine::Image>()->color = Color::Clear();
  Node* content = scroll->content->GetNode();
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {0, 0, 4, 4};
  layout->spacing = spacing;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return scroll;
}

engine::Text* LobbyPanelKit::Lock(Node* page, const std::string& name) {
  Node* cover = ScreenKit::Cover(page, name, Color::FromRgba(0x05070BE0));
  ScreenKit::Icon(cover, "Icon", "ui", "icon_lock", {0, 40}, {64, 64});
  return ScreenKit::Label(cover, "Text", {0, -30}, {600, 44}, 28, ScreenKit::kGold);
}
