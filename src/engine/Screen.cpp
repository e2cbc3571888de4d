/*
 * Several changes between two polls raise at most one event, carrying the latest area; a change
 * undone before Poll raises none, since only the last raised area is compared.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
  bool full = safeArea_ == Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
  width_ = std::max(1, width), height_ = std::max(1, height);
  if (full) safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(const Rect& area) { safeArea_ = area; }

void Screen::Poll() {
  if (safeArea_ == reported_) return;
  reported_ = safeArea_;
  onSafeAreaChanged.Invoke(reported_);
}

}  // namespace engine
