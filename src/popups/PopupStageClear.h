#pragma once
// The stage-clear banner ("Popup/StageClear"): a message that opens with a vertical stretch
// (0.3 s, real time) and closes itself 2 s of game time later, taking the clear-reward popup
// with it. Shown again while its close is pending, it restarts the 2 s.
#include <string>

#include "engine/DelayedCalls.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupStageClear : public PopupBase {
  ENGINE_COMPONENT(PopupStageClear)

 public:
  static constexpr double kStayTime = 2.0;

  engine::Ref<engine::Text> textMsg;
  engine::DelayedCall runHide;

  static PopupBase* Build(engine::Node* parent);

  virtual void SetData(const std::string& _msg);
  void Show() override;
  void OnBackKey() override {}

  void RemapRefs(const engine::CloneMap& map) override {
    PopupBase::RemapRefs(map);
    map.Remap(textMsg);
  }
};
