/*
 * Builds UI node trees in code. CreateRect is the common step: it makes a child node through the
 * parent's engine and gives it a RectTransform, and the image, text, button and scroll view
 * builders add their components on top of it. CreateCanvas makes a root instead, so it takes the
 * engine itself. The component builders return the component rather than the node, ready for the
 * caller to adjust.
 */
#include "engine/UiBuilder.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

namespace engine {

Node* UiBuilder::CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
  Node* n = engine.CreateNode(std::move(name));
  n->AddComponent<RectTransform>();
  n->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return n;
}

// The new node comes from the parent's own engine, so `parent` must not be null.
Node* UiBuilder::CreateRect(Node* parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 position, Vector2 size, Vector2 pivot) {
  Node* n = parent->GetEngine()->CreateNode(std::move(name), parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin, rt->anchorMax = anchorMax, rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return n;
}

Image* UiBuilder::CreateImage(Node* parent, std::string name, Color color, SpritePtr sprite) {
  // Anchors {0,0} to {1,1} with a zero size delta make the new rect match its parent. With an
  // empty name no node is made and the Image joins the components of `parent`.
  Node* n = name.empty() ? parent : CreateRect(parent, std::move(name), {0, 0}, {1, 1}, {}, {});
  auto* img = n->AddComponent<Image>();
  img->color = color;
  img->sprite = std::move(sprite);
  return img;
}

Text* UiBuilder::CreateText(Node* parent, std::string name, std::string text, float fontSize,
                            Color color, TextAnchor alignment) {
  Node* n = CreateRect(parent, std::move(name), {0, 0}, {1, 1}, {}, {});
  auto* t = n->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Text stays out of the hit test, so a press on a label lands on the graphic behind it, such as
  // a button's image.
  t->raycastTarget = false;
  return t;
}

Button* UiBuilder::CreateButton(Node* parent, std::string name, std::string label, Vector2 size,
                                Vector2 position) {
  Node* n = CreateRect(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* img = n->AddComponent<Image>();
  img->color = Color::FromRgba(0x3A6EA5FF);
  auto* b = n->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(img);
  // The label's font is 40% of the button's height: the default height of 90 gives 36.
  CreateText(n, "Label", std::move(label), size.y * 0.4f);
  return b;
}

ScrollRect* UiBuilder::CreateScrollView(Node* parent, std::string name, Vector2 size, bool vertical,
                                        Vector2 position) {
  Node* n = CreateRect(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* bg = n->AddComponent<Image>();
  bg->color = Color(0, 0, 0, 0.25f);
  Node* view = CreateRect(n, "Viewport", {0, 0}, {1, 1}, {}, {}, {0, 1});
  view->AddComponent<RectMask2D>();
  // A vertical list hangs from the viewport's top edge, with its pivot there, so added height
  // extends downward; a horizontal one starts at the left edge and extends right. The size delta
  // is zero on the stretched axis: a vertical view of 400 x 600 starts with content 400 wide and
  // 600 high.
  Node* content = vertical ? CreateRect(view, "Content", {0, 1}, {1, 1}, {}, {0, size.y}, {0.5f, 1})
                           : CreateRect(view, "Content", {0, 0}, {0, 1}, {}, {size.x, 0}, {0, 0.5f});
  auto* sr = n->AddComponent<ScrollRect>();
  sr->viewport = Ref<RectTransform>(RectTransform::Of(view));
  sr->content = Ref<RectTransform>(RectTransform::Of(content));
  sr->horizontal = !vertical;
  sr->vertical = vertical;
  return sr;
}

}  // namespace engine
