#pragma once
// The toast banner: a text of the player's language, fading in. Show does nothing without one.
#include "data/LanguageID.h"
#include "data/SceneSingleton.h"

class ToastPop : public SceneSingleton<ToastPop> {
  ENGINE_COMPONENT(ToastPop)

 public:
  static void Show(LanguageID _langID);

 protected:
  virtual void ShowToast(LanguageID _langID);
};
