/*
 * Makes the screens' widgets out of plain nodes, images and texts, and returns the part a caller
 * goes on to change. Decorative images and labels switch raycastTarget off, so that taps reach the
 * button, tab or cover they belong to. Text is set through the LanguageManager when there is one,
 * with a plain fallback otherwise. Red dots, guide arrows and flashes are created inactive:
 * SetActive switches a node on or off, and PlayFlash runs the show, fade and hide of a flash.
 */
#include "screen/ScreenKit.h"

#include "data/LanguageManager.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteLibrary.h"
#include "engine/Text.h"
#include "engine/TweenLibrary.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::UiBuilder;
using engine::Vector2;

Node* ScreenKit::Rect(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  return UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// The one anchor serves as both anchor corners and as pivot: with {1, 0} and a zero position, the
// rect's own bottom-right corner sits on the parent's.
Node* ScreenKit::Anchored(Node* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  return UiBuilder::CreateRect(parent, name, anchor, anchor, position, size, anchor);
}

// With the anchors stretched to the parent's corners, `size` is added to the parent's size, so {0,
// 0} matches it exactly and a negative size makes an inset.
Node* ScreenKit::Fill(Node* parent, const std::string& name) {
  return UiBuilder::CreateRect(parent, name, {0, 0}, {1, 1}, {}, {0, 0});
}

Image* ScreenKit::Plate(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
  Node* n = Rect(parent, name, position, size);
  auto* image = n->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

engine::Text* ScreenKit::Label(Node* parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
                               Color color, engine::TextAnchor alignment) {
  Node* n = Rect(parent, name, position, size);
  auto* text = n->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = alignment;
  text->raycastTarget = false;
  text->wrap = false;
  return text;
}

// The root's image is the edge and catches the taps, while the button's target graphic is the
// face. With icon and label at height 100, the icon is 52 high and centred 14 up, so it spans -12
// to 40; the label is 28 high and centred 30 down, so it spans -44 to -16 and stays clear of it.
engine::Button* ScreenKit::Button(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color face,
                                  const std::string& icon, LanguageID label) {
  Node* n = Rect(parent, name, position, size);
  n->AddComponent<Image>()->color = kEdge;
  // A size of -6 leaves 3 units of the root's image visible on each side, which forms the edge.
  Node* faceNode = UiBuilder::CreateRect(n, "Face", {0, 0}, {1, 1}, {}, {-6, -6});
  auto* faceImage = faceNode->AddComponent<Image>();
  faceImage->color = face;
  faceImage->raycastTarget = false;
  auto* button = n->AddComponent<engine::Button>();
  button->targetGraphic = engine::Ref<engine::Graphic>(faceImage);
  // A default LanguageID means no label; the icon then grows from 0.52 to 0.7 of the height and
  // moves to the centre.
  const bool hasLabel = label != LanguageID{};
  if (!icon.empty()) {
    const float side = hasLabel ? size.y * 0.52f : size.y * 0.7f;
    Icon(n, "Icon", "ui", icon, {0, hasLabel ? size.y * 0.14f : 0.0f}, {side, side});
  }
  if (hasLabel) {
    const float fontSize = icon.empty() ? size.y * 0.36f : size.y * 0.2f;
    engine::Text* text = Label(n, "Label", {0, icon.empty() ? 0.0f : -size.y * 0.3f}, {size.x - 8, fontSize * 1.4f},
                               fontSize);
    SetText(text, label);
    FitWidth(text, 11.0f);
  }
  return button;
}

Image* ScreenKit::Icon(Node* parent, const std::string& name, const std::string& atlas, const std::string& sprite,
                       Vector2 position, Vector2 size) {
  Node* n = Rect(parent, name, position, size);
  auto* image = n->AddComponent<Image>();
  image->sprite = engine::SpriteLibrary::Instance().Get(atlas, sprite);
  image->raycastTarget = false;
  return image;
}

// The returned image is the bar, so that callers can set its fill amount directly; the dark back
// is its parent node. The Filled type draws part of the bar without resizing its rect.
Image* ScreenKit::Gauge(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color fill) {
  Image* back = Plate(parent, name, position, size, Color::FromRgba(0x0B0D14E0));
  Node* bar = UiBuilder::CreateRect(back->GetNode(), "Fill", {0, 0}, {1, 1}, {}, {-4, -4});
  auto* image = bar->AddComponent<Image>();
  image->color = fill;
  image->type = Image::Type::Filled;
  image->fillMethod = engine::FillMethod::Horizontal;
  image->raycastTarget = false;
  return image;
}

// The centre lies 8 in from the top and right edges, so a dot 22 wide sticks out 3 past the
// corner.
Node* ScreenKit::RedDot(Node* parent, const std::string& name) {
  Node* n = UiBuilder::CreateRect(parent, name, {1, 1}, {1, 1}, {-8, -8}, {22, 22});
  auto* image = n->AddComponent<Image>();
  image->color = Color::FromRgba(0xE53935FF);
  image->raycastTarget = false;
  n->SetActive(false);
  return n;
}

Node* ScreenKit::GuideArrow(Node* parent, const std::string& name) {
  Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 1}, {0.5f, 1}, {0, 26}, {40, 40});
  auto* image = n->AddComponent<Image>();
  image->sprite = engine::SpriteLibrary::Instance().Get("ui", "guide_arrow");
  image->raycastTarget = false;
  n->SetActive(false);
  return n;
}

// Unlike Flash and Plate, this leaves raycastTarget on: the image has to catch the taps meant for
// what lies behind it.
Node* ScreenKit::Cover(Node* parent, const std::string& name, Color color) {
  Node* n = Fill(parent, name);
  n->AddComponent<Image>()->color = color;
  return n;
}

// Both faces are made before the label, so the text draws over whichever one is showing. The gold
// mark is a child of "On" and appears and disappears with it. The tab component receives both
// faces as its enabled and disabled objects.
UETabButton* ScreenKit::TabButton(Node* parent, const std::string& name, int32_t index, Vector2 position,
                                  Vector2 size, LanguageID label) {
  Node* n = Rect(parent, name, position, size);
  n->AddComponent<Image>()->color = kEdge;
  Node* off = UiBuilder::CreateRect(n, "Off", {0, 0}, {1, 1}, {}, {-4, -4});
  off->AddComponent<Image>()->color = kButton;
  off->GetComponent<Image>()->raycastTarget = false;
  Node* on = UiBuilder::CreateRect(n, "On", {0, 0}, {1, 1}, {}, {-4, -4});
  on->AddComponent<Image>()->color = Color::FromRgba(0x6A4E24FF);
  on->GetComponent<Image>()->raycastTarget = false;
  Plate(on, "Mark", {0, -size.y * 0.5f + 5}, {size.x - 10, 5}, kGold);
  // The label stands above the selected tab's mark, so that a label of two lines never runs
  // into it.
  const float markTop = 10.0f;
  // At height 60 the label is 46 high and centred at 3, so it spans -20 to 26, while the mark
  // spans -27.5 to -22.5.
  engine::Text* text = Label(n, "Label", {0, markTop * 0.5f - 2.0f}, {size.x - 10, size.y - 4 - markTop},
                             size.y * 0.36f);
  SetText(text, label);
  FitWidth(text, 11.0f);
  auto* tab = n->AddComponent<UETabButton>();
  tab->index = index;
  tab->enabledObj = engine::Ref<Node>(on);
  tab->disabledObj = engine::Ref<Node>(off);
  return tab;
}

// Rows must be added to the returned content, not to the scroll view. The column leaves the rows'
// width and height alone, so each row needs a size of its own; the fitter then sets the content's
// height from the stacked rows and the spacing.
Node* ScreenKit::ScrollList(Node* parent, const std::string& name, Vector2 position, Vector2 size, float spacing) {
  engine::ScrollRect* scroll = UiBuilder::CreateScrollView(parent, name, size, true, position);
  Node* content = scroll->content->GetNode();
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = spacing;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->childControlWidth = false;
  column->childControlHeight = false;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}

Node* ScreenKit::Flash(Node* parent, const std::string& name, Color color) {
  Node* n = Fill(parent, name);
  auto* image = n->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  n->SetActive(false);
  return n;
}

// Without a language manager the id cannot be turned into text, so the label is emptied instead of
// keeping its old words.
void ScreenKit::SetText(engine::Text* label, LanguageID id) {
  if (label == nullptr) return;
  if (const LanguageManager* language = LanguageManager::Instance()) {
    language->SetText(label, id);
  } else {
    label->text.clear();
  }
}

void ScreenKit::SetText(engine::Text* label, const std::string& text) {
  if (label == nullptr) return;
  if (const LanguageManager* language = LanguageManager::Instance()) {
    language->SetText(label, text);
  } else {
    label->text = text;
  }
}

// Gives an empty string when there is no language manager, so a caller that uses the result as a
// format must cope with an empty one.
std::string ScreenKit::Text(LanguageID id) {
  const LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetText(id) : std::string();
}

// Label turns wrapping off, so call this after Label for text whose length varies by language.
void ScreenKit::FitWidth(engine::Text* label, float minSize) {
  if (label == nullptr) return;
  label->wrap = true;
  label->bestFit = true;
  label->ellipsis = true;
  label->minFontSize = minSize;
}

// Compares the node's own flag, not whether its parents are active, and skips the call when
// nothing would change.
void ScreenKit::SetActive(Node* node, bool active) {
  if (node != nullptr && node->activeSelf() != active) node->SetActive(active);
}

void ScreenKit::PlayFlash(Node* fx, float seconds) {
  if (fx == nullptr) return;
  auto* image = fx->GetComponent<Image>();
  engine::Engine* engine = fx->GetEngine();
  fx->SetActive(true);
  if (image == nullptr || engine == nullptr) return;
  engine::TweenLibrary& tweens = engine->Tweens();
  // A fade still running on this image is dropped first; otherwise it would write alpha alongside
  // the new one and hide the node at its own, earlier end.
  tweens.Kill(image);
  // Each play starts fully opaque, whatever alpha the image's colour was created with; red, green
  // and blue stay as they are.
  image->color.a = 1.0f;
  // The completion handler holds a Ref, so a node destroyed during the fade is not touched.
  engine::Ref<Node> node(fx);
  tweens
      .AlphaTo(
          image, [image] { return image->color.a; }, [image](const float& a) { image->color.a = a; }, 0.0f,
          seconds)
      .SetTimeMode(engine::TimeMode::Real)
      .OnComplete([node] {
        if (Node* n = node.Get()) n->SetActive(false);
      });
}
