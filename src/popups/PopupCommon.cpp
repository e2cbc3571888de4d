#include "popups/PopupCommon.h"

void PopupCommon::SetData(const std::string& _title, const std::string& _message,
                          const std::string& _confirm, const std::string& _cancel,
                          std::function<void()> _callbackConfirm,
                          std::function<void()> _callbackCancel, bool _canClose) {
  (void)_title;
  (void)_message;
  (void)_confirm;
  (void)_cancel;
  (void)_callbackConfirm;
  (void)_callbackCancel;
  (void)_canClose;
}
