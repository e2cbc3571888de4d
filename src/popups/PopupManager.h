#pragma once
// Owns every popup on screen. A popup of a kind is built from that kind's template (a code
// builder, one per popup) the first time the kind is shown, kept, and shown again on later
// requests; the manager keeps the stack of kinds on show and the queue (the layer) of kinds
// waiting for the popups on show to close. Every operation is static and works on the single
// manager; with no manager they do nothing, count 0 and find nothing.
//
// The manager sits on the root canvas "Popup" of the keep-alive scene, so the title scene and
// the game scene share it, and it goes when the keep-alive root goes (a restart makes a new one).
// Popups are children of that root and are reached by path: "Popup/Common/Confirm".
//
// Back key: only the top-most popup on the stack gets it, once per press.
#include <functional>
#include <map>
#include <vector>

#include "base/Event.h"
#include "data/SceneSingleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "popups/PopupBase.h"
#include "popups/ePopupType.h"

namespace engine {
class Engine;
}
class DontDestroyObject;

// A popup kind with its popup (the template's builder lives apart, in the template table).
struct PopupData {
  ePopupType Type = ePopupType::None;
  engine::Ref<PopupBase> Popup;
};

class PopupManager : public SceneSingleton<PopupManager> {
  ENGINE_COMPONENT(PopupManager)

 public:
  // Builds the popup under `parent`, named as its kind, and returns its popup component.
  using PopupBuilder = std::function<PopupBase*(engine::Node* parent)>;

  static constexpr const char* ROOT_NAME = "Popup";
  static constexpr int SORTING_ORDER = 100;

  // Raised with the kind after every Show, after a Hide that closed a popup (HidePopupEvent,
  // then HidePopupHelpEvent); CompleteLayer when a fade-out ends with the queue empty.
  static base::Event<ePopupType> ShowPopupHelpEvent;
  static base::Event<ePopupType> HidePopupHelpEvent;
  static base::Event<ePopupType> HidePopupEvent;
  static base::Event<> CompleteLayer;

  // Makes the "Popup" root canvas with the manager, the backdrop and the toast, in the
  // keep-alive scene, with the templates of every built popup; returns the live manager when
  // there is one already.
  static PopupManager* Create(engine::Engine& engine);

  // None does nothing. isAddLayer false: shows the popup at once (re-using the instance of the
  // kind) on top of the stack; true: puts it at the front of the pending queue, shown at once
  // only when the queue was empty.
  static void Show(ePopupType type, bool isAddLayer = false);
  // Closes the shown popup of that kind; None, or a kind not on show (never made, hidden, or
  // already fading out) does nothing and raises no event.
  static void Hide(ePopupType type);
  // Popups on the stack of shown popups.
  static int StackCount();
  static int LayerCount();
  // Appends the kind to the pending queue; it opens when the popups before it have closed.
  static void AddLayer(ePopupType type);
  static void InsertLayer(ePopupType type);
  static void RemoveLayer(ePopupType type);
  static void RemoveAllLayer();
  static bool HasLayer(ePopupType type);
  static void InitLayer();
  // Shows the front of the queue and removes it; false (and CompleteLayer) when it is empty.
  static bool ShowLayer();
  static void CheckLayer() { ShowLayer(); }
  // Called by popups: the popup of that kind left the screen / is destroyed.
  static void RemoveStack(ePopupType type);
  // The same for one popup: only its own entry goes (a dialog destroyed at the end of the frame
  // must not take the entry of the fresh dialog that replaced it).
  static void RemoveStack(ePopupType type, const PopupBase* popup);
  static void DestroyPopup(PopupBase* _popup);
  // The top-most popup of the stack takes the back key; false when there is none.
  static bool HandleBackKey();
  // The kind on top of the stack (None when it is empty).
  static ePopupType TopType();
  static engine::Node* Parent();

  // The component of kind T of the first popup made (in the order of making, hidden ones
  // included) that carries one, or nullptr.
  template <class T>
  static T* GetPopup() {
    PopupManager* manager = Instance();
    if (!manager) return nullptr;
    for (engine::Node* node : manager->ActivePopups()) {
      if (!node) continue;
      if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // The template of a kind; a second registration replaces the first.
  void RegisterTemplate(ePopupType type, PopupBuilder builder);
  bool HasTemplate(ePopupType type) const { return listPopupData.count(type) != 0; }

  engine::Ref<engine::Node> trAnchor;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  virtual void ShowPopup(ePopupType type, bool isAddLayer);
  virtual void HidePopup(ePopupType type);
  virtual int GetStackCount() const;
  virtual void AddLayerPopup(ePopupType type);
  // The nodes of the popups made so far, in the order of making.
  virtual std::vector<engine::Node*> ActivePopups() const;

 private:
  void OpenPopup(ePopupType type);
  bool ClosePopup(ePopupType type);
  PopupData* FindActive(ePopupType type);
  PopupData CreatePopup(ePopupType type, bool isShow);
  void AddStackData(const PopupData& data);
  void RemoveStackData(const PopupData& data);
  void AddFirstLayer(ePopupType type);
  void OnBackKey();
  // Puts the backdrop right below the top-most visible popup and sets its darkness.
  void RefreshDim();
  void KeepToastOnTop();

  std::map<ePopupType, PopupBuilder> listPopupData;
  std::vector<PopupData> listActivePopup;
  std::vector<PopupData> listStackPopup;
  std::vector<ePopupType> listPopupLayer;

  engine::Ref<engine::Node> dim;
  engine::Ref<DontDestroyObject> keepAliveRoot;
  bool followsKeepAliveRoot = false;
  base::Subscription backKeyListener;
};
