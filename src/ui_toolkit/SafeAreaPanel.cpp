/*
 * Converts the safe area from screen units to anchor fractions, once on waking and again on
 * enabling, disabling and each change reported while subscribed.
 */
#include "ui_toolkit/SafeAreaPanel.h"

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiSystem.h"

engine::Screen* SafeAreaPanel::GetScreen() const {
  engine::UiSystem* ui = engine::UiSystem::Of(GetEngine());
  return ui ? &ui->GetScreen() : nullptr;
}

void SafeAreaPanel::RefreshPanel(const engine::Rect& safeArea) {
  engine::Screen* screen = GetScreen();
  // The size test also keeps the divisions below from dividing by zero.
  if (!rectTransform || !screen || screen->width() <= 0 || screen->height() <= 0) return;
  const float w = static_cast<float>(screen->width());
  const float h = static_cast<float>(screen->height());
  rectTransform->anchorMin = {safeArea.x / w, safeArea.y / h};
  // On a screen 2000 high, an area with y 100 and height 1800 gives anchors 0.05 and 0.95.
  rectTransform->anchorMax = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
}

void SafeAreaPanel::Awake() {
  rectTransform = engine::RectTransform::Of(GetNode());
  if (engine::Screen* screen = GetScreen()) RefreshPanel(screen->safeArea());
}

void SafeAreaPanel::OnEnable() {
  engine::Screen* screen = GetScreen();
  if (!screen) return;
  // Drops an earlier subscription first, so that one change refreshes the panel once.
  Unsubscribe();
  subscription = screen->onSafeAreaChanged.Subscribe([this](engine::Rect area) { RefreshPanel(area); });
  // Catches up with changes that came while the panel was not subscribed.
  RefreshPanel(screen->safeArea());
  isSafeArea = true;
}

void SafeAreaPanel::OnDisable() {
  Unsubscribe();
  if (engine::Screen* screen = GetScreen()) RefreshPanel(screen->safeArea());
  isSafeArea = false;
}

// The subscribed callback captures this component, so it must not outlive it.
void SafeAreaPanel::OnDestroy() { Unsubscribe(); }

void SafeAreaPanel::Unsubscribe() {
  subscription.Reset();
}
