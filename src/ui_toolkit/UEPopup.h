#pragma once
// The widget kit's own popup window: a body that scales and fades in when shown and out (in half
// the time) when hidden, an optional dark background that fades with it, closing by a close
// button, a tap on the background or the back key, and self-destruction once hidden. All
// animations run in real time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/TemplateLibrary.h"
#include "engine/Vector3.h"
#include "ui_toolkit/SimpleTweenerEx.h"
#include "ui_toolkit/UEPopupBackground.h"

class UEPopup : public engine::Component {
  ENGINE_COMPONENT(UEPopup)
 public:
  using DelOnCompleteHide = std::function<void()>;
  static constexpr float DEFAULT_TWEEN_DURATION = 0.2f;
  // Where GetInstantiateComponent<T>() looks for a template named after T.
  static constexpr std::string_view UI_POPUP_PATH = "UI/Popup/";

  UEPopup() = default;
  // A copy takes the settings; its animation state starts afresh.
  UEPopup(const UEPopup& other);

  virtual void Show(float tweenDuration, bool usingScaleAnim);
  // Only while showing.
  virtual void Hide(float tweenDuration, bool usingScaleAnim);
  virtual bool Closeable() const { return false; }
  virtual void OnClickClose();
  virtual void OnClickDarkBackground();
  virtual void OnCompleteShow(const SimpleTweenerEx::Params& params);
  virtual void OnCompleteHide(const SimpleTweenerEx::Params& params);

  void SetOnCompleteHide(DelOnCompleteHide callback) { onCompleteHide = std::move(callback); }
  bool Showing() const { return showing; }
  bool CompleteShow() const { return completeShow; }
  bool CompleteHide() const { return completeHide; }
  float GetCameraDepthMax() const;
  void SetCameraDepth(float startDepth);

  static bool HasPopup() { return popupCount > 0; }
  static int32_t PopupCount() { return popupCount; }
  static UEPopup* Instance() { return instance.Get(); }
  static void HideAll(engine::Engine& engine);
  // Destroys every popup at once, without animation.
  static void HideAllForReset(engine::Engine& engine);

  template <class T>
  static T* GetInstantiateComponent(engine::Engine& engine, engine::Node* parent = nullptr) {
    return GetInstantiateComponent<T>(engine, std::string(UI_POPUP_PATH) + T::StaticTypeName(),
                                      parent);
  }
  template <class T>
  static T* GetInstantiateComponent(engine::Engine& engine, std::string_view path,
                                    engine::Node* parent = nullptr) {
    return Adopt<T>(engine::TemplateLibrary::Instance().Instantiate(path, engine, parent));
  }
  template <class T>
  static T* GetInstantiateComponent(engine::Engine& engine, const engine::Node& templateNode,
                                    engine::Node* parent = nullptr) {
    return Adopt<T>(engine.Instantiate(templateNode, parent));
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<UEPopupBackground> darkBackground;
  engine::Ref<engine::RectTransform> popBody;
  std::vector<engine::Ref<engine::Camera>> cameras;
  bool canBackgroundClose = true;
  engine::Vector3 bodyScaleBeginValue{0, 0, 0};
  engine::Vector3 bodyScaleEndValue{1, 1, 1};

 private:
  template <class T>
  static T* Adopt(engine::Node* node) {
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (auto* popup = dynamic_cast<UEPopup*>(component)) instance = engine::Ref<UEPopup>(popup);
    return component;
  }
  void Initialized(bool usingScaleAnim);
  void PlayClick();

  static engine::Ref<UEPopup> instance;
  static int32_t popupCount;

  SimpleTweenerEx bodyScaleTweener;
  TweenLerp<engine::Vector3> bodyScaleTweenValue;
  SimpleTweenerEx alphaTweener;
  TweenLerp<float> alphaTweenValue;
  DelOnCompleteHide onCompleteHide;
  bool showing = false;
  bool completeShow = false;
  bool completeHide = false;
  bool initialized = false;
  engine::Ref<engine::CanvasGroup> bodyCanvasGroup;
};
