#pragma once
// Base of the seven lobby tab panels. A panel is parked below the screen when it wakes, slides up
// to y 0 on Show and back down on Hide (0.3 s, out-cubic, real time; a new slide stops the one
// running), and becomes inactive when the slide down ends. It tells the lobby when its start-up
// has ended (IsLoaded) and carries the save mark: a panel with a save mask that was marked saves
// once, with its mask, when it closes while visible, and also when the application pauses or
// quits (so a kill loses nothing). Show keeps a pending mark; only a save clears it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "screen/lobby/eLobbyTabType.h"

class LobbyTabContentBase : public engine::Component {
  ENGINE_COMPONENT(LobbyTabContentBase)

 public:
  static constexpr float SLIDE_SECONDS = 0.3f;

  bool isLoaded = false;
  bool isSaveNeed = false;
  eLobbyTabType type = eLobbyTabType::None;
  float contentHeight = 0.0f;
  engine::Ref<engine::RectTransform> rtContent;

  eLobbyTabType Type() const { return type; }
  bool IsLoaded() const { return isLoaded; }
  // The `eDataType` mask saved on closing; 0 for a panel that never saves.
  virtual int32_t SaveMask() const { return 0; }

  virtual void Show();
  virtual void Hide();
  virtual void UpdateData() {}
  // A sub-tab of the panel; panels with sub-tabs override it.
  virtual void OnClickTab(int32_t index);
  void SetNeedSave() { isSaveNeed = true; }
  void OnClickClose();
  // Saves now when the panel is visible and marked (closing, pausing, quitting).
  void SaveIfMarked();

  void Awake() override;
  void Start() override;

 protected:
  float ParkedY() const { return -(contentHeight + 100.0f); }
  void Slide(float y, bool deactivateAtEnd);
};
