/*
 * Connects one engine to its screen, pointer events, layout and drawing. The constructor registers
 * the object for lookup by engine and adds four frame hooks; the destructor undoes both. Pointer
 * and text input act at once, while a back key press is held until the next PreUpdate. Path-driven
 * clicks and drags first pass through Reach, then send the same pointer events a host would.
 */
#include "engine/UiSystem.h"

#include <map>

#include "engine/Animator.h"
#include "engine/Graphic.h"
#include "engine/EventHandlers.h"
#include "engine/InputField.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/SceneRenderer.h"
#include "engine/SurfaceBackend.h"

namespace engine {
namespace {

std::map<const Engine*, UiSystem*>& Registry() {
  static std::map<const Engine*, UiSystem*> registry;
  return registry;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(engine) {
  Registry()[&engine] = this;
  hooks_[0] = engine.AddFrameHook(FramePhase::PreUpdate, [this] {
    screen_.Poll();
    // A press that arrived between frames becomes visible for exactly one frame. The pending flag
    // is cleared before the event runs, so a new press made by a handler is kept for the next
    // frame.
    backThisFrame_ = backPending_;
    backPending_ = false;
    if (backThisFrame_) onBackKey.Invoke();
  });
  hooks_[1] = engine.AddFrameHook(FramePhase::Animators, [this] { Animator::StepAll(engine_); });
  hooks_[2] = engine.AddFrameHook(FramePhase::Layout, [this] { layout_.RebuildChanged(engine_); });
  hooks_[3] = engine.AddFrameHook(FramePhase::Render, [this] {
    if (backend_) backend_->Render(BuildDrawList(), screen_.width(), screen_.height(), clearColor);
  });
}

UiSystem::~UiSystem() {
  // The hooks capture `this`, so they must be gone before the object is.
  for (auto& h : hooks_) engine_.RemoveFrameHook(h);
  auto& reg = Registry();
  // A later UiSystem for the same engine replaces the entry, and its registration must survive
  // this destructor.
  if (auto it = reg.find(&engine_); it != reg.end() && it->second == this) reg.erase(it);
}

UiSystem* UiSystem::Of(const Engine* engine) {
  if (!engine) return nullptr;
  auto& reg = Registry();
  auto it = reg.find(engine);
  return it == reg.end() ? nullptr : it->second;
}

std::vector<DrawCommand> UiSystem::BuildDrawList() const {
  return SceneRenderer::Build(engine_, screen_.width(), screen_.height());
}

bool UiSystem::Screenshot(const std::string& path) {
  // The offscreen surface is made on the first screenshot and kept, separate from the backend that
  // the render hook draws into.
  if (!shot_) shot_ = std::make_unique<SurfaceBackend>();
  shot_->Render(BuildDrawList(), screen_.width(), screen_.height(), clearColor);
  return shot_->SavePng(path);
}

void UiSystem::BackKeyDown(bool repeat) {
  // Both a reported repeat and a second press without a release are dropped, so one hold gives one
  // back event.
  if (repeat || backHeld_) return;
  backHeld_ = true;
  backPending_ = true;
}

bool UiSystem::TypeText(std::string_view text) {
  Node* sel = events_.Selected();
  InputField* f = sel ? sel->GetComponent<InputField>() : nullptr;
  if (!f || !f->isActiveAndEnabled()) return false;
  f->Insert(text);
  return true;
}

bool UiSystem::KeyBackspace() {
  Node* sel = events_.Selected();
  InputField* f = sel ? sel->GetComponent<InputField>() : nullptr;
  if (!f || !f->isActiveAndEnabled()) return false;
  f->Backspace();
  return true;
}

bool UiSystem::KeySubmit() {
  Node* sel = events_.Selected();
  InputField* f = sel ? sel->GetComponent<InputField>() : nullptr;
  if (!f || !f->isActiveAndEnabled()) return false;
  // Submitting means taking the selection away from the field; no text is passed on here.
  events_.SetSelected(nullptr);
  return true;
}

// Checks that a player could touch the node and gives its centre in screen pixels. The checks run
// from missing to covered, so the error names the first obstacle. The front hit may be a graphic
// below the node in the tree, which still counts as reaching it.
UiResult UiSystem::Reach(std::string_view path, Vector2& centre) const {
  std::string p(path);
  Node* node = engine_.FindByPath(path);
  if (!node) return UiResult::Fail("no node at '" + p + "'");
  if (!node->activeInHierarchy()) return UiResult::Fail("'" + p + "' is inactive");
  UiFrame f = RectTransform::FrameOf(node);
  if (!f.valid) return UiResult::Fail("'" + p + "' is not under a canvas");
  if (f.rect.width <= 0.0f || f.rect.height <= 0.0f) {
    return UiResult::Fail("'" + p + "' has no area");
  }
  centre = f.toScreen.Apply(f.rect.center());
  auto hits = events_.RaycastAll(centre);
  if (hits.empty()) return UiResult::Fail("nothing takes pointers at the centre of '" + p + "'");
  Node* top = hits.front().node;
  if (!top->IsChildOf(node)) {
    return UiResult::Fail("'" + p + "' is covered by '" + top->GetPath() + "'");
  }
  return {};
}

UiResult UiSystem::ClickPath(std::string_view path) {
  Vector2 centre;
  if (UiResult r = Reach(path, centre); !r) return r;
  Node* top = events_.Raycast(centre);
  // The handler search starts at the front hit, not at the named node, because that is where the
  // press will land.
  if (!EventSystem::FindHandler<IPointerClickHandler>(top) &&
      !EventSystem::FindHandler<IPointerDownHandler>(top)) {
    return UiResult::Fail("nothing at '" + std::string(path) + "' takes a press");
  }
  events_.PointerDown(centre);
  events_.PointerUp(centre);
  return {};
}

UiResult UiSystem::DragPath(std::string_view path, Vector2 delta, int steps) {
  Vector2 centre;
  if (UiResult r = Reach(path, centre); !r) return r;
  // At least one move is sent. With a delta of 80 pixels and 8 steps the moves land at 10, 20 and
  // so on to 80, which is also the release point.
  steps = std::max(1, steps);
  events_.PointerDown(centre);
  for (int i = 1; i <= steps; ++i) events_.PointerMove(centre + delta * (static_cast<float>(i) / steps));
  events_.PointerUp(centre + delta);
  return {};
}

void UiSystem::Vibrate() { ++vibrations_; }

}  // namespace engine
