/*
 * Builds a fixed popup in one pass: panel, title bar, message, two tip rows and a confirm button.
 * Every text and icon is set while building, so there is no data to bind and nothing to redraw
 * later. The only behaviour is the confirm handler, which passes the click on to the base popup's
 * closing method.
 */
#include "popups/PopupHelp.h"

#include "engine/Button.h"
#include "engine/IconPainter.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupStyle.h"

namespace {

// One piece of advice: an icon and its text beside it, in an inset row.
void AddTip(engine::Node* panel, const char* name, const char* icon, const char* symbol, LanguageID text, float y) {
  // Rows are 150 high and Build places them at 55 and -110, 165 apart, which leaves a gap of 15. A
  // taller row or a third tip needs these positions reworked.
  engine::Node* row = PopupStyle::CreateInset(panel, name, {0, y}, {580, 150});
  engine::Image* image = PopupStyle::CreateIcon(row, "Icon", icon, {-230, 0}, {80, 80});
  // Without the art set the tip still shows what it is about: a symbol of our own.
  if (image->sprite && image->sprite->placeholder) {
    // If Draw yields no sprite, the placeholder stays in place.
    if (engine::SpritePtr drawn = engine::IconPainter::Draw(symbol)) image->sprite = drawn;
  }
  PopupStyle::SetText(PopupStyle::CreateLabel(row, "Text", {50, 0}, {440, 130}, 24, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleLeft),
                      text);
}

}  // namespace

PopupBase* PopupHelp::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Help", {640, 760});
  auto* popup = panel->AddComponent<PopupHelp>();
  popup->InitPopup(ePopupType::Help, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_GUIDE);
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Message", {0, 220}, {580, 140}, 28, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::COMMON_TAVRIN_HELP);
  AddTip(panel, "Training", "icon_attack", "sword", LanguageID::MSG_HELP_TRAINING, 55);
  AddTip(panel, "Knights", "icon_hp", "heart", LanguageID::MSG_HELP_KNIGHTS, -110);
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, -285}, {260, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  engine::Ref<PopupBase> self(popup);
  // The handler holds a Ref, not the raw pointer, and does nothing when Get() yields null or the
  // popup is not taking input.
  confirm->onClick.Add([self] {
    if (PopupBase* p = self.Get(); p && p->TakesInput()) p->OnClickClose();
  });
  return popup;
}
