#pragma once
// Helpers for building screens in code (one builder function per screen):
//
//   Node* canvas = UiBuilder::CreateCanvas(engine, "Title");
//   Node* panel = UiBuilder::CreateRect(canvas, "Panel", {0, 0}, {1, 1});     // stretched
//   UiBuilder::CreateImage(panel, "Bg", Color::FromRgba(0x202830FF));
//   Button* login = UiBuilder::CreateButton(panel, "GuestLogin", "Play as Guest", {400, 96});
//   login->onClick.Add([] { ... });       // tests: ui.ClickPath("Title/Panel/GuestLogin")
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

class Button;
class Engine;
class Image;
class Node;
class ScrollRect;
class Text;

class UiBuilder {
 public:
  // A root node with a RectTransform and a Canvas.
  static Node* CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0);
  // A child with a RectTransform. With anchorMin != anchorMax the rect stretches and `size` is
  // the size delta.
  static Node* CreateRect(Node* parent, std::string name, Vector2 anchorMin = {0.5f, 0.5f},
                          Vector2 anchorMax = {0.5f, 0.5f}, Vector2 position = {},
                          Vector2 size = {100.0f, 100.0f}, Vector2 pivot = {0.5f, 0.5f});
  // An Image filling `parent` (on the parent node itself when `name` is empty).
  static Image* CreateImage(Node* parent, std::string name, Color color, SpritePtr sprite = {});
  static Text* CreateText(Node* parent, std::string name, std::string text, float fontSize = 28.0f,
                          Color color = Color::White(),
                          TextAnchor alignment = TextAnchor::MiddleCenter);
  // Image + Button with a stretched "Label" text child.
  static Button* CreateButton(Node* parent, std::string name, std::string label,
                              Vector2 size = {300.0f, 90.0f}, Vector2 position = {});
  // "<name>" (ScrollRect, raycast background) / "Viewport" (mask) / "Content" (top-anchored).
  static ScrollRect* CreateScrollView(Node* parent, std::string name, Vector2 size,
                                      bool vertical = true, Vector2 position = {});
};

}  // namespace engine
