#include "popups/ToastPop.h"

#include "base/Log.h"

void ToastPop::Show(LanguageID _langID) {
  if (ToastPop* toast = Instance()) toast->ShowToast(_langID);
}

void ToastPop::ShowToast(LanguageID _langID) {
  base::Log::Info("ToastPop: " + std::to_string(static_cast<int>(_langID)));
}
