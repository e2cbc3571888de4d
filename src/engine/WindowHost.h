#pragma once
// WindowHost: runs an engine in a resizable SDL window. The portrait canvas is letterboxed into
// the window (black bars keep 9:16); the mouse acts as one touch; Escape and Backspace are the
// back key (Backspace deletes while an input field has the focus); keyboard text goes to the
// focused input field; focus loss or minimising pauses, restoring resumes; closing the window
// quits. Frames are limited to the engine's target frame rate (30, 45 or 60).
//
// Drawing: only the parts of a frame whose draw commands changed are drawn and uploaded; a frame
// whose draw list is the last one's is neither drawn nor uploaded (the window keeps showing it,
// redrawn when the system asks); a hidden or minimised window draws nothing; an unfocused one
// runs 10 frames a second and draws 2 of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Rect.h"
#include "engine/SurfaceBackend.h"
#include "engine/UiSystem.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class WindowHost {
 public:
  WindowHost();
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window; false (logged) when there is no display.
  bool Open(const std::string& title, int width = 540, int height = 960);
  Engine& GetEngine() { return engine_; }
  UiSystem& GetUi() { return *ui_; }
  // Loads the scene, queues the start-up resume and runs until quit. Returns frames run.
  int Run(int sceneIndex);
  // The letterboxed 9:16 area of a window of that size.
  static Rect Viewport(int windowWidth, int windowHeight);
  // 30, 45 or 60 (others are taken to the nearest).
  static int LimitFor(int targetFrameRate);

 private:
  void Pump();
  void Present(bool force);
  void SetPaused(bool paused);
  Vector2 ToScreen(int x, int y) const;

  Engine engine_;
  std::unique_ptr<UiSystem> ui_;
  SurfaceBackend surface_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* shown_ = nullptr;  // the window surface last drawn to, and its size
  int shownW_ = 0, shownH_ = 0;
  Rect viewport_;
  bool paused_ = false;
  bool hidden_ = false;
  bool exposed_ = true;  // the system asks for a redraw
  double lastDraw_ = -1e9;
  std::vector<SDL_Rect> rects_;  // what the last frame sent to the window
  bool mouseDown_ = false;
};

}  // namespace engine
