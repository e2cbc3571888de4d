/*
 * Runs the engine in an SDL window. Open must succeed before Run, which loads a scene and then
 * loops: Pump turns SDL events into UI input and app events, the engine steps one frame, Present
 * copies the picture to the window, and the loop sleeps until the next deadline. The picture keeps
 * a 9:16 portrait shape, and viewport_ holds its place in the window for both drawing and pointer
 * mapping. Pump's hidden_, paused_ and exposed_ flags decide whether and how often Run draws.
 */
#include "engine/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "base/Log.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"

namespace engine {

WindowHost::WindowHost() : ui_(std::make_unique<UiSystem>(engine_)) {}

WindowHost::~WindowHost() {
  // The engine shuts down while the UI system and the window still exist; members are destroyed
  // only after this body.
  engine_.Shutdown();
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// The largest 9:16 area centred in the window, rounded down to whole pixels. A 1920 x 1080 window
// gives a width of 607.5 and a left margin of 656.25, so the result is x 656, y 0, 607 x 1080.
Rect WindowHost::Viewport(int w, int h) {
  float ww = static_cast<float>(std::max(1, w)), wh = static_cast<float>(std::max(1, h));
  float vw = std::min(ww, wh * 9.0f / 16.0f);
  float vh = std::min(wh, vw * 16.0f / 9.0f);
  return {std::floor((ww - vw) * 0.5f), std::floor((wh - vh) * 0.5f), std::floor(vw), std::floor(vh)};
}

// Picks the nearest of 30, 45 and 60, with the cuts at the midpoints 37.5 and 52.5: a target of 50
// gives 45. Zero and negative targets give 30.
int WindowHost::LimitFor(int fps) {
  if (fps <= 37) return 30;
  if (fps <= 52) return 45;
  return 60;
}

bool WindowHost::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    base::Log::Error(std::string("WindowHost: no video: ") + SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    base::Log::Error(std::string("WindowHost: no window: ") + SDL_GetError());
    // The destructor closes video only when there is a window, so this path has to do it itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The frame is composed in software, so the window's own surface shows it. On X11 that goes
  // straight to the server, never through a 3D driver (which, without a GPU, is a costly software
  // rasteriser of its own); systems with no plain window surface (Wayland) keep SDL's way.
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_)) {
    base::Log::Error(std::string("WindowHost: no window surface: ") + SDL_GetError());
    return false;
  }
  SDL_StartTextInput();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  viewport_ = Viewport(w, h);
  ui_->GetScreen().SetSize(static_cast<int>(viewport_.width), static_cast<int>(viewport_.height));
  return true;
}

// Moves the origin from the window's corner to the picture's. With a left margin of 656, window x
// 700 becomes 44; points on the bars come out negative or past the screen's size.
Vector2 WindowHost::ToScreen(int x, int y) const {
  return {static_cast<float>(x) - viewport_.x, static_cast<float>(y) - viewport_.y};
}

void WindowHost::SetPaused(bool paused) {
  // Losing focus and being minimized can both ask for a pause; only a real change posts an app
  // event.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) ui_->Events().Cancel();
  engine_.PostAppEvent(paused ? AppEvent::Pause : AppEvent::Resume);
}

void WindowHost::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine_.Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.PostAppEvent(AppEvent::FocusLost);
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.PostAppEvent(AppEvent::FocusGained);
            SetPaused(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            hidden_ = false;
            // Asks Run for a full redraw, since the window's old contents may be gone.
            exposed_ = true;
            SetPaused(false);
            break;
          case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            exposed_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            exposed_ = true;
            // The screen takes the picture's size, not the window's, so layout never sees the
            // bars.
            viewport_ = Viewport(e.window.data1, e.window.data2);
            ui_->GetScreen().SetSize(static_cast<int>(viewport_.width),
                                     static_cast<int>(viewport_.height));
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          ui_->PointerDown(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_) ui_->PointerMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, just as moves are passed on only while
        // the button is down.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          ui_->PointerUp(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        // A focused input field gets Backspace first. With no field to take it, the same key falls
        // through to the back key test below.
        if (k == SDLK_BACKSPACE && ui_->KeyBackspace()) break;
        if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && ui_->KeySubmit()) break;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
          ui_->BackKeyDown(e.key.repeat != 0);
        }
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK) {
          ui_->BackKeyUp();
        }
        break;
      case SDL_TEXTINPUT: ui_->TypeText(e.text.text); break;
      default: break;
    }
  }
}

void WindowHost::Present(bool force) {
  int w = static_cast<int>(viewport_.width), h = static_cast<int>(viewport_.height);
  // Only what changed is drawn, and only that is sent to the window.
  const std::vector<SurfaceBackend::Region>& changed =
      surface_.RenderChanges(ui_->BuildDrawList(), w, h, ui_->clearColor);
  SDL_Surface* s = surface_.Surface();
  SDL_Surface* window = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!s || !window) return;
  // A replaced or resized window surface does not hold the earlier picture, so sending only the
  // changed regions would leave gaps.
  const bool fresh = window != shown_ || window->w != shownW_ || window->h != shownH_;
  if (changed.empty() && !force && !fresh) return;  // the window shows it already
  const int ox = static_cast<int>(viewport_.x), oy = static_cast<int>(viewport_.y);
  rects_.clear();
  // Pixels are copied outright; blending would mix the picture's alpha with what the window showed
  // before.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  if (fresh || force) {
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));  // the letterbox bars
    SDL_Rect to{ox, oy, s->w, s->h};
    SDL_BlitSurface(s, nullptr, window, &to);
    rects_.push_back({0, 0, window->w, window->h});
  } else {
    for (const SurfaceBackend::Region& r : changed) {
      // Regions are relative to the picture, so the target is shifted by the viewport's origin: x
      // 10 with a margin of 656 goes to 666. SDL writes the clipped rectangle back into `to`, and
      // that is what gets sent.
      SDL_Rect from{r.x, r.y, r.w, r.h}, to{ox + r.x, oy + r.y, r.w, r.h};
      SDL_BlitSurface(s, &from, window, &to);
      rects_.push_back(to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  shown_ = window, shownW_ = window->w, shownH_ = window->h;
}

int WindowHost::Run(int sceneIndex) {
  if (!window_) return 0;
  engine_.LoadSceneNow(sceneIndex);
  engine_.PostAppEvent(AppEvent::Resume);
  int frames = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto clock = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  // Frames start on a fixed cadence: each deadline is the last one plus a frame's time, so the
  // rate is the limit itself (sleeping, never spinning); after a stall the cadence starts again.
  double deadline = clock();
  while (!engine_.IsQuitting()) {
    // Input is pumped before the step, so the frame that follows already sees it.
    Pump();
    engine_.Frame();
    ++frames;
    // A quit during the step ends the loop without drawing or sleeping.
    if (engine_.IsQuitting()) break;
    const double now = clock();
    // Hidden: nothing to draw. Unfocused: a low rate. The system's redraw requests are honoured.
    if (!hidden_ && (!paused_ || exposed_ || now - lastDraw_ >= 0.5)) {
      Present(exposed_);
      exposed_ = false;
      lastDraw_ = now;
    }
    double budget = 1.0 / LimitFor(engine_.TargetFrameRate());
    // Raises the frame time to at least 0.1 s, so a paused engine still steps, about ten times a
    // second.
    if (paused_) budget = std::max(budget, 0.1);  // idle while in the background
    deadline += budget;
    const double after = clock();
    // Being late by up to one budget keeps the cadence, and the next frames catch up. At 60 frames
    // the budget is about 16.7 ms: 10 ms late only skips the sleep, while 50 ms late restarts from
    // now, which avoids a burst of hurried frames.
    if (deadline < after - budget) deadline = after;
    if (deadline > after) std::this_thread::sleep_for(std::chrono::duration<double>(deadline - after));
  }
  return frames;
}

}  // namespace engine
