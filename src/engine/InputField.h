#pragma once
// InputField: text entry. A press focuses it (the event system's selected node); typed text
// (UiSystem::TypeText, the window's text input) goes into the focused field. The text is shown
// as typed (tags in it are escaped), the placeholder shows while it is empty. characterLimit
// counts code points (0: none); control characters and line breaks are dropped. The text shows
// on one line at its own size, clipped by the field: while editing, a text wider than its box
// scrolls to show its end; otherwise it is cut with an ellipsis.
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(InputField)
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  base::Event<const std::string&> onValueChanged;
  base::Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Insert(std::string_view typed);
  void Backspace();
  // The event system took the focus away.
  void OnDeselect();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override {
    Selectable::RemapRefs(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
  }

 private:
  void Show();
  static TextAnchor RightAligned(TextAnchor a);
  std::string text_;
  bool focused_ = false;
  bool styled_ = false;
  TextAnchor alignment_ = TextAnchor::MiddleLeft;
};

}  // namespace engine
