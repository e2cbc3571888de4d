#pragma once
// The nickname popup ("Popup/NickName"): the name entry ("Input") and the save button
// ("Confirm"). Saving trims the name, refuses an empty one (toast) and a forbidden one (toast),
// has the server store it and, on success, keeps it in the user record, saves that record,
// closes and runs SaveComplete. A name the server refuses (taken, or no network) gives the
// "already taken" toast and the popup stays for another try. It closes only on success.
#include <functional>
#include <string>

#include "engine/InputField.h"
#include "popups/PopupBase.h"

class PopupNickName : public PopupBase {
  ENGINE_COMPONENT(PopupNickName)

 public:
  // Sends a name to the server and answers whether it was accepted (server code 200).
  using NickNameSender = std::function<void(const std::string& nickname, std::function<void(bool accepted)>)>;

  engine::Ref<engine::InputField> inputNickName;
  // Run after a new nickname was accepted by the server and saved.
  std::function<void()> SaveComplete;

  static PopupBase* Build(engine::Node* parent);

  // The game-server client by default; tests put a stand-in here. Returns the previous one
  // (nullptr restores the default).
  static NickNameSender SetNickNameSender(NickNameSender sender);

  void Show() override;
  void SetCallBack(std::function<void()> onComplete) { SaveComplete = std::move(onComplete); }
  void OnClickSave();
  void SaveNickName();
  // The popup must be answered: back does nothing.
  void OnBackKey() override {}
  bool IsSending() const { return isSending; }

  void RemapRefs(const engine::CloneMap& map) override {
    PopupBase::RemapRefs(map);
    map.Remap(inputNickName);
  }

 private:
  static NickNameSender& Sender();
  void OnSaveResult(const std::string& name, bool accepted);

  // One request at a time: a second press while the server has not answered sends nothing.
  bool isSending = false;
};
