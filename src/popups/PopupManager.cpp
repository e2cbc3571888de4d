/*
 * Keeps three lists that share one kind key: popups built so far, the stack of those on show, and
 * a queue of kinds waiting their turn. The static entry points look up the single instance and
 * hand over to its own steps, where OpenPopup finds or builds the popup, shows it and puts it on
 * the stack, and ClosePopup takes it off before hiding it. Popups stay in the built list after
 * closing, so the next show reuses them. The child order of the root canvas decides what lies on
 * top, so each opening also reorders the children and refits the backdrop.
 */
#include "popups/PopupManager.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "data/DontDestroyObject.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "engine/UiSystem.h"
#include "popups/PopupTemplates.h"
#include "popups/ToastPop.h"

base::Event<ePopupType> PopupManager::ShowPopupHelpEvent;
base::Event<ePopupType> PopupManager::HidePopupHelpEvent;
base::Event<ePopupType> PopupManager::HidePopupEvent;
base::Event<> PopupManager::CompleteLayer;

namespace {
std::string KindText(ePopupType type) { return std::to_string(static_cast<int>(type)); }
}  // namespace

// ---- building ------------------------------------------------------------------------------

PopupManager* PopupManager::Create(engine::Engine& engine) {
  // A repeated call hands back the live manager, so the canvas, backdrop and toast are built once
  // per manager.
  if (PopupManager* live = Instance()) return live;
  engine::Node* root = engine::UiBuilder::CreateCanvas(engine, ROOT_NAME, SORTING_ORDER);
  engine::RectTransform::Of(root)->Stretch();
  // The backdrop: dark, full screen, and it takes every press that misses the popup above it.
  engine::Node* dimNode = engine::UiBuilder::CreateRect(root, "Dim", {0, 0}, {1, 1}, {}, {0, 0});
  // Alpha starts at 0 because RefreshDim sets it from the popup on top; only the tint chosen here
  // lasts.
  dimNode->AddComponent<engine::Image>()->color = engine::Color(0.02f, 0.02f, 0.05f, 0.0f);
  dimNode->SetActive(false);
  PopupManager* manager = root->AddComponent<PopupManager>();
  manager->dim = engine::Ref<engine::Node>(dimNode);
  ToastPop::Build(root);
  engine.DontDestroyOnLoad(root);
  return manager;
}

void PopupManager::Awake() {
  SceneSingleton::Awake();
  // A second instance stops here: it takes no back key listener and gets no templates, so one
  // press is not handled twice.
  if (Instance() != this) return;
  trAnchor = engine::Ref<engine::Node>(GetNode());
  // Create assigns dim only after AddComponent returns, so when the field is still empty here the
  // node is looked up by its name. Renaming "Dim" in Create means renaming it here too.
  if (!dim) dim = engine::Ref<engine::Node>(GetNode()->FindChild("Dim"));
  if (DontDestroyObject* root = DontDestroyObject::Instance()) {
    keepAliveRoot = engine::Ref<DontDestroyObject>(root);
    // An empty keepAliveRoot can mean "never had one" or "destroyed since". This flag tells the
    // two apart, so a manager made without a root does not destroy itself in Update.
    followsKeepAliveRoot = true;
  }
  if (engine::UiSystem* ui = engine::UiSystem::Of(GetEngine())) {
    // The listener holds a Ref and checks it on each press, so a press that comes after the
    // manager is gone does nothing.
    engine::Ref<PopupManager> self(this);
    backKeyListener = ui->onBackKey.Subscribe([self] {
      if (PopupManager* m = self.Get()) m->OnBackKey();
    });
  }
  PopupTemplates::RegisterAll(*this);
}

void PopupManager::OnDestroy() {
  backKeyListener.Reset();
  SceneSingleton::OnDestroy();
}

void PopupManager::Update() {
  // The game restarts by destroying the keep-alive root: the popups of the old game go with it.
  if (followsKeepAliveRoot && !keepAliveRoot) {
    // Cleared first, so that the destruction is requested once even if Update runs again before
    // the node is gone.
    followsKeepAliveRoot = false;
    engine::Destroy(GetNode());
  }
}

// Runs every frame because a popup's alpha changes while it fades and popups can disappear without
// a call to the manager. The backdrop follows both from here.
void PopupManager::LateUpdate() { RefreshDim(); }

void PopupManager::RegisterTemplate(ePopupType type, PopupBuilder builder) {
  listPopupData[type] = std::move(builder);
}

// ---- static entry points -------------------------------------------------------------------

void PopupManager::Show(ePopupType type, bool isAddLayer) {
  if (type == ePopupType::None) return;
  PopupManager* manager = Instance();
  if (!manager) return;
  manager->ShowPopup(type, isAddLayer);
  // Raised for a queued popup too, not just for one that opened. Listeners run after the lists are
  // updated.
  ShowPopupHelpEvent.Invoke(type);
}

void PopupManager::Hide(ePopupType type) {
  if (type == ePopupType::None) return;
  if (PopupManager* manager = Instance()) manager->HidePopup(type);
}

int PopupManager::StackCount() {
  const PopupManager* manager = Instance();
  return manager ? manager->GetStackCount() : 0;
}

int PopupManager::LayerCount() {
  const PopupManager* manager = Instance();
  return manager ? static_cast<int>(manager->listPopupLayer.size()) : 0;
}

void PopupManager::AddLayer(ePopupType type) {
  if (PopupManager* manager = Instance()) manager->AddLayerPopup(type);
}

void PopupManager::InsertLayer(ePopupType type) {
  if (PopupManager* manager = Instance()) {
    // Touches the queue alone: nothing is opened or built until ShowLayer reaches this entry.
    manager->listPopupLayer.insert(manager->listPopupLayer.begin(), type);
  }
}

void PopupManager::RemoveLayer(ePopupType type) {
  PopupManager* manager = Instance();
  if (!manager) return;
  auto& layer = manager->listPopupLayer;
  // A kind may be queued more than once; one call takes out its earliest entry and leaves the
  // others.
  if (auto it = std::find(layer.begin(), layer.end(), type); it != layer.end()) layer.erase(it);
}

void PopupManager::RemoveAllLayer() {
  if (PopupManager* manager = Instance()) manager->listPopupLayer.clear();
}

bool PopupManager::HasLayer(ePopupType type) {
  const PopupManager* manager = Instance();
  if (!manager) return false;
  const auto& layer = manager->listPopupLayer;
  return std::find(layer.begin(), layer.end(), type) != layer.end();
}

void PopupManager::InitLayer() {
  PopupManager* manager = Instance();
  if (!manager) return;
  // Works on a copy because Hide raises events, and a listener that edits the queue would
  // invalidate the iterators of a loop over the list itself.
  const std::vector<ePopupType> layer = manager->listPopupLayer;
  for (ePopupType type : layer) Hide(type);
  manager->listPopupLayer.clear();
}

bool PopupManager::ShowLayer() {
  PopupManager* manager = Instance();
  if (!manager) return false;
  if (manager->listPopupLayer.empty()) {
    CompleteLayer.Invoke();
    return false;
  }
  // Copied by value: the queue may be changed during Show, and a reference to its front could
  // dangle.
  const ePopupType front = manager->listPopupLayer.front();
  Show(front, false);
  // Show may have changed the queue; drop the entry just shown (its first occurrence).
  auto& layer = manager->listPopupLayer;
  if (auto it = std::find(layer.begin(), layer.end(), front); it != layer.end()) layer.erase(it);
  return true;
}

// Drops the stack entry but keeps the popup in listActivePopup, so it can be shown again without a
// rebuild.
void PopupManager::RemoveStack(ePopupType type) {
  if (type == ePopupType::None) return;
  PopupManager* manager = Instance();
  if (!manager) return;
  auto& stack = manager->listStackPopup;
  auto it = std::find_if(stack.begin(), stack.end(), [type](const PopupData& d) { return d.Type == type; });
  if (it != stack.end()) stack.erase(it);
  manager->RefreshDim();
}

void PopupManager::RemoveStack(ePopupType type, const PopupBase* popup) {
  if (type == ePopupType::None) return;
  PopupManager* manager = Instance();
  if (!manager) return;
  auto& stack = manager->listStackPopup;
  auto it = std::find_if(stack.begin(), stack.end(), [type](const PopupData& d) { return d.Type == type; });
  // An entry whose popup is already gone is removed as well; one that belongs to another live
  // popup of the same kind stays.
  if (it != stack.end() && (!it->Popup || it->Popup.Get() == popup)) stack.erase(it);
  manager->RefreshDim();
}

void PopupManager::DestroyPopup(PopupBase* _popup) {
  PopupManager* manager = Instance();
  if (!manager || !_popup) return;
  auto& active = manager->listActivePopup;
  auto it = std::find_if(active.begin(), active.end(),
                         [_popup](const PopupData& d) { return d.Popup.Get() == _popup; });
  if (it == active.end()) return;
  // Has to come before the erase, since *it is read here and is no longer valid afterwards. Both
  // lists let go of the popup before its node is destroyed.
  manager->RemoveStackData(*it);
  active.erase(it);
  engine::Destroy(_popup->GetNode());
}

bool PopupManager::HandleBackKey() {
  PopupManager* manager = Instance();
  if (!manager || manager->listStackPopup.empty()) return false;
  manager->OnBackKey();
  return true;
}

ePopupType PopupManager::TopType() {
  const PopupManager* manager = Instance();
  if (!manager || manager->listStackPopup.empty()) return ePopupType::None;
  return manager->listStackPopup.back().Type;
}

engine::Node* PopupManager::Parent() {
  const PopupManager* manager = Instance();
  return manager ? manager->trAnchor.Get() : nullptr;
}

// ---- the manager's steps -------------------------------------------------------------------

void PopupManager::ShowPopup(ePopupType type, bool isAddLayer) {
  if (isAddLayer) {
    AddFirstLayer(type);
  } else {
    OpenPopup(type);
  }
}

void PopupManager::HidePopup(ePopupType type) {
  if (!ClosePopup(type)) return;
  HidePopupEvent.Invoke(type);
  HidePopupHelpEvent.Invoke(type);
}

int PopupManager::GetStackCount() const { return static_cast<int>(listStackPopup.size()); }

void PopupManager::AddLayerPopup(ePopupType type) { listPopupLayer.push_back(type); }

// Being const, it skips entries whose popup is gone and leaves the dropping of them to FindActive.
std::vector<engine::Node*> PopupManager::ActivePopups() const {
  std::vector<engine::Node*> nodes;
  for (const PopupData& d : listActivePopup) {
    if (PopupBase* popup = d.Popup.Get()) nodes.push_back(popup->GetNode());
  }
  return nodes;
}

// The pointer leads into listActivePopup and holds only until that vector changes. Callers
// therefore copy the record before they run Show or Hide, which may open or destroy other popups.
PopupData* PopupManager::FindActive(ePopupType type) {
  // Entries whose popup is gone (destroyed by someone else) are dropped on the way.
  std::erase_if(listActivePopup, [](const PopupData& d) { return !d.Popup; });
  for (PopupData& d : listActivePopup) {
    if (d.Type == type) return &d;
  }
  return nullptr;
}

// Builds one popup of the kind and records it. On failure it logs and returns a record with an
// empty Popup, which callers must test before use.
PopupData PopupManager::CreatePopup(ePopupType type, bool isShow) {
  auto it = listPopupData.find(type);
  engine::Node* anchor = trAnchor ? trAnchor.Get() : GetNode();
  if (it == listPopupData.end() || !it->second) {
    base::Log::Error("PopupManager: no template for popup kind " + KindText(type));
    return {};
  }
  PopupBase* popup = it->second(anchor);
  if (!popup) {
    base::Log::Error("PopupManager: the template of popup kind " + KindText(type) + " built nothing");
    return {};
  }
  engine::Node* node = popup->GetNode();
  // Sets a neutral transform, whatever the builder left behind.
  node->localPosition = engine::Vector3::Zero();
  node->localEulerAngles = engine::Vector3::Zero();
  node->localScale = engine::Vector3::One();
  popup->popupType = type;
  PopupData data{type, engine::Ref<PopupBase>(popup)};
  // Recorded before Show, so code that runs during Show already finds this popup and does not
  // build a second one of the kind.
  listActivePopup.push_back(data);
  KeepToastOnTop();
  if (isShow) {
    popup->Show();
  } else {
    node->SetActive(false);
  }
  return data;
}

void PopupManager::OpenPopup(ePopupType type) {
  PopupData record;
  if (PopupData* found = FindActive(type)) {
    record = *found;
    engine::Node* node = record.Popup->GetNode();
    // Later siblings draw over earlier ones, so a reused popup moves to the end to cover those
    // opened since. The toast is then put back above it.
    node->SetAsLastSibling();
    KeepToastOnTop();
    record.Popup->Show();
  } else {
    record = CreatePopup(type, true);
    // With no popup built, the stack stays as it was, and the back key never meets an entry for a
    // failed build.
    if (!record.Popup) return;
  }
  AddStackData(record);
  RefreshDim();
}

bool PopupManager::ClosePopup(ePopupType type) {
  PopupData* found = FindActive(type);
  // Hiding what is not on show (hidden, or already fading out) changes nothing: no second
  // fade-out, no second queue step.
  if (!found || !found->Popup->IsShown()) return false;
  PopupData record = *found;
  // Off the stack before the fade-out starts, so a back key pressed during the fade goes to the
  // popup below.
  RemoveStackData(record);
  record.Popup->Hide();
  return true;
}

void PopupManager::AddStackData(const PopupData& data) {
  // Keeps one entry per kind and moves a reopened kind to the top: with A, B on the stack, opening
  // A again gives B, A.
  RemoveStackData(data);
  listStackPopup.push_back(data);
}

void PopupManager::RemoveStackData(const PopupData& data) {
  auto it = std::find_if(listStackPopup.begin(), listStackPopup.end(),
                         [&data](const PopupData& d) { return d.Type == data.Type; });
  if (it != listStackPopup.end()) listStackPopup.erase(it);
}

// With an empty queue the popup opens at once and is never queued. Otherwise the kind goes to the
// front and waits for ShowLayer, with its instance built hidden in advance.
void PopupManager::AddFirstLayer(ePopupType type) {
  if (listPopupLayer.empty()) {
    OpenPopup(type);
    return;
  }
  listPopupLayer.insert(listPopupLayer.begin(), type);
  // One instance per kind: a hidden one is made only when the kind has none yet.
  if (!FindActive(type)) CreatePopup(type, false);
}

void PopupManager::OnBackKey() {
  if (listStackPopup.empty()) return;
  PopupBase* top = listStackPopup.back().Popup.Get();
  if (top) top->OnBackKey();
}

void PopupManager::KeepToastOnTop() {
  if (ToastPop* toast = ToastPop::Instance()) {
    engine::Node* node = toast->GetNode();
    // A toast that sits under another parent is left where it is, as its order there has no
    // bearing on the popups.
    if (node->GetParent() == GetNode()) node->SetAsLastSibling();
  }
}

void PopupManager::RefreshDim() {
  engine::Node* dimNode = dim.Get();
  engine::Node* root = GetNode();
  if (!dimNode || !root) return;
  PopupBase* top = nullptr;
  // Walks from the last child, the one drawn on top, and stops at the first active child with a
  // PopupBase. The test i-- > 0 lets the unsigned index end cleanly, also with no children.
  for (size_t i = root->ChildCount(); i-- > 0;) {
    engine::Node* child = root->GetChild(i);
    if (!child->activeSelf()) continue;
    if (PopupBase* popup = child->GetComponent<PopupBase>()) {
      top = popup;
      break;
    }
  }
  if (!top) {
    if (dimNode->activeSelf()) dimNode->SetActive(false);
    return;
  }
  if (!dimNode->activeSelf()) dimNode->SetActive(true);
  const int topIndex = top->GetNode()->GetSiblingIndex();
  const int dimIndex = dimNode->GetSiblingIndex();
  // Taking the backdrop out from below the popup moves the popup down by one, hence two targets.
  // Backdrop 0, popup 3: target 2, and the popup ends at 3. Backdrop 4, popup 2: target 2, and the
  // popup is pushed to 3.
  if (dimIndex != topIndex - 1) dimNode->SetSiblingIndex(dimIndex < topIndex ? topIndex - 1 : topIndex);
  const float groupAlpha = top->canvasGroup ? top->canvasGroup->alpha : 1.0f;
  if (auto* image = dimNode->GetComponent<engine::Image>()) {
    // Multiplying by the group alpha makes the backdrop fade with its popup: a dimAlpha of 0.6 at
    // half fade gives 0.3. Without a canvas group the full dimAlpha applies.
    image->color.a = top->dimAlpha * groupAlpha;
  }
}
