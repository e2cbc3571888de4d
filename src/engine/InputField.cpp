/*
 * Edits a single line of text held as UTF-8 and mirrors it into a text component and a
 * placeholder. SetText, Insert and Backspace change the string, then call Show and raise
 * onValueChanged, in that order, so listeners find the display already updated. Focus runs through
 * the event system's selection and ends in OnDeselect, which raises onEndEdit.
 */
#include "engine/InputField.h"
#include "engine/Node.h"

#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/TextLayout.h"
#include "engine/UiSystem.h"

namespace engine {
namespace {

// Keeps whole, printable code points up to `limit` (0: no limit).
std::string Clean(std::string_view s, size_t limit, size_t already) {
  std::string out;
  size_t count = already;
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    char32_t cp = TextLayout::NextCodepoint(s, i);
    // Dropped characters are skipped before the limit is tested, so they use up none of it: with
    // limit 5 and 4 code points already there, a tab followed by "ab" adds just "a".
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;
    if (limit > 0 && count >= limit) break;
    out.append(s.substr(start, i - start));
    ++count;
  }
  return out;
}

size_t CountCodepoints(std::string_view s) {
  size_t n = 0, i = 0;
  while (i < s.size()) TextLayout::NextCodepoint(s, i), ++n;
  return n;
}

}  // namespace

void InputField::SetText(std::string_view value) {
  std::string clean = Clean(value, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0, 0);
  // Setting the text the field already holds raises no event, so a listener that writes the same
  // value back does not loop.
  if (clean == text_) return;
  text_ = std::move(clean);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
  size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
  std::string add = Clean(typed, limit, CountCodepoints(text_));
  if (add.empty()) return;
  text_ += add;
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over UTF-8 continuation bytes to the lead byte, so a whole code point goes: for C3
  // A9 it passes A9 and erases from C3.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  if (UiSystem* ui = UiSystem::Of(GetEngine())) ui->Events().SetSelected(GetNode());
  Show();
}

void InputField::DeactivateInputField() {
  if (UiSystem* ui = UiSystem::Of(GetEngine()); ui && ui->Events().Selected() == GetNode()) {
    ui->Events().SetSelected(nullptr);  // calls OnDeselect
    return;
  }
  OnDeselect();
}

void InputField::OnDeselect() {
  // The flag makes onEndEdit fire once per edit, though OnDisable leads here for unfocused fields
  // too.
  if (!focused_) return;
  focused_ = false;
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  ActivateInputField();
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) {
    if (!styled_) {
      // One line at its own size: while editing, a text longer than the box scrolls so that its
      // end (where typing goes on) shows and the field clips the rest; otherwise it is cut with
      // an ellipsis.
      styled_ = true;
      // Taken once, before Show starts overwriting the component's alignment; read later, it could
      // be the scrolling one.
      alignment_ = t->alignment;
      t->wrap = false;
      t->bestFit = false;
      if (!GetNode()->GetComponent<RectMask2D>()) GetNode()->AddComponent<RectMask2D>();
    }
    // Set before the width is measured, so that preferredWidth refers to the new string.
    t->text = RichText::Escape(text_);
    RectTransform* rt = t->GetComponent<RectTransform>();
    const bool scrolls = focused_ && rt && t->preferredWidth() > rt->rect().width;
    t->ellipsis = !focused_;
    t->alignment = scrolls ? RightAligned(alignment_) : alignment_;
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

TextAnchor InputField::RightAligned(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return TextAnchor::UpperRight;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return TextAnchor::LowerRight;
    default: return TextAnchor::MiddleRight;
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
