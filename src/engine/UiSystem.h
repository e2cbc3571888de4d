#pragma once
// UiSystem: the canvas side of one engine. It owns the screen and the event system, plugs the
// animator, layout and render phases into the engine's frame, and offers what hosts, tests and
// scripts use: pointer and key input, the back key, typing into the focused input field,
// clicking a node by path through the real hit test, and screenshots.
//
//   UiSystem ui(engine);                      // hosts make one per engine
//   ui.SetBackend(&recording);                // the render phase draws into it every frame
//   auto r = ui.ClickPath("Title/GuestLogin");
//   ASSERT_TRUE(r.ok) << r.error;             // "... is covered by 'Title/Dimmer'"
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RenderBackend.h"
#include "engine/Screen.h"

namespace engine {

class SurfaceBackend;

struct UiResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static UiResult Fail(std::string e) { return {false, std::move(e)}; }
};

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI system of `engine` (nullptr when it has none).
  static UiSystem* Of(const Engine* engine);

  Engine& GetEngine() { return engine_; }
  Screen& GetScreen() { return screen_; }
  EventSystem& Events() { return events_; }
  const LayoutRebuilder& Layout() const { return layout_; }

  // ---- drawing ----
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  std::vector<DrawCommand> BuildDrawList() const;
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Draws the current state to an offscreen surface and writes a PNG (folders made).
  bool Screenshot(const std::string& path);
  // The offscreen surface of the last screenshot.
  SurfaceBackend* LastScreenshot() const { return shot_.get(); }

  // ---- input from hosts (target pixels) ----
  void PointerDown(Vector2 p) { events_.PointerDown(p); }
  void PointerMove(Vector2 p) { events_.PointerMove(p); }
  void PointerUp(Vector2 p) { events_.PointerUp(p); }
  // The device back key. A held key's repeats are ignored; onBackKey fires in the next frame's
  // early step, during which GetBackKeyDown() is true.
  void BackKeyDown(bool repeat = false);
  void BackKeyUp() { backHeld_ = false; }
  bool GetBackKeyDown() const { return backThisFrame_; }
  base::Event<> onBackKey;
  // Text typed on the keyboard: into the focused input field; false when none is focused.
  bool TypeText(std::string_view text);
  bool KeyBackspace();
  bool KeySubmit();

  // ---- tests and scripts ----
  // Presses and releases at the centre of the node at `path` through the hit test. Fails when
  // the node is missing, inactive, outside any canvas, covered by another node, or nothing
  // there takes a press.
  UiResult ClickPath(std::string_view path);
  // Presses at the node's centre, moves by `delta` pixels in `steps` moves, releases.
  UiResult DragPath(std::string_view path, Vector2 delta, int steps = 8);

  // Device vibration: recorded (tests read the count); there is no motor here.
  void Vibrate();
  int VibrationCount() const { return vibrations_; }

 private:
  UiResult Reach(std::string_view path, Vector2& centre) const;

  Engine& engine_;
  Screen screen_;
  EventSystem events_;
  LayoutRebuilder layout_;
  RenderBackend* backend_ = nullptr;
  std::unique_ptr<SurfaceBackend> shot_;
  FrameHook hooks_[4];
  bool backPending_ = false;
  bool backHeld_ = false;
  bool backThisFrame_ = false;
  int vibrations_ = 0;
};

}  // namespace engine
