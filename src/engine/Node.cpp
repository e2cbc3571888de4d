/*
 * Keeps the node tree and derives world transforms from it. Ownership runs downwards through
 * unique_ptr lists: a parent's children_, or the scene's roots_ for a node without a parent, with
 * Siblings() choosing between them. World values are not cached; each query walks the parent chain
 * again. Changes to the tree's shape stamp the node or its parent and the ancestors above, then
 * tell the engine, whereas transform setters only write the local fields.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Column-major 3x3 with a translation: world = m * local + t.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // m[row][col]
  Vector3 t;

  Vector3 Apply(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
  }
};

// The result applies b first, then a. If a scales by 2 and shifts x by 10, and b shifts x by 3,
// the combined shift is 2 * 3 + 10 = 16.
Affine Multiply(const Affine& a, const Affine& b) {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
  }
  r.t = a.Apply(b.t);
  return r;
}

Affine Local(const Node& n) {
  // Most nodes are not turned: their map is the scale and the translation, with no trigonometry.
  if (n.localEulerAngles.x == 0.0f && n.localEulerAngles.y == 0.0f && n.localEulerAngles.z == 0.0f) {
    Affine r;
    r.m[0][0] = n.localScale.x, r.m[1][1] = n.localScale.y, r.m[2][2] = n.localScale.z;
    r.t = n.localPosition;
    return r;
  }
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  float cx = std::cos(n.localEulerAngles.x * kDeg), sx = std::sin(n.localEulerAngles.x * kDeg);
  float cy = std::cos(n.localEulerAngles.y * kDeg), sy = std::sin(n.localEulerAngles.y * kDeg);
  float cz = std::cos(n.localEulerAngles.z * kDeg), sz = std::sin(n.localEulerAngles.z * kDeg);
  Affine rz, rx, ry;
  rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
  rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
  ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
  // The rightmost factor acts first, which gives the order Z, X, Y.
  Affine r = Multiply(ry, Multiply(rx, rz));
  const float s[3] = {n.localScale.x, n.localScale.y, n.localScale.z};
  for (int i = 0; i < 3; ++i) {
    // Scaling column j by s[j] puts the scale before the rotation, so it acts along the node's own
    // axes.
    for (int j = 0; j < 3; ++j) r.m[i][j] *= s[j];
  }
  r.t = n.localPosition;
  return r;
}

// Recurses up to the root, so the cost grows with the node's depth.
Affine World(const Node& n) {
  Affine local = Local(n);
  return n.GetParent() ? Multiply(World(*n.GetParent()), local) : local;
}

// Inverse of the affine map; a degenerate (zero-scale) map inverts its translation only.
Vector3 InverseApply(const Affine& a, Vector3 w) {
  Vector3 p = w - a.t;
  const auto& m = a.m;
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // One zero axis is enough to get here: scale (2, 2, 0) has determinant 0, and dividing by it
  // would give infinities or NaN.
  if (std::fabs(det) < 1e-12f) return p;
  float inv[3][3];
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return {inv[0][0] * p.x + inv[0][1] * p.y + inv[0][2] * p.z,
          inv[1][0] * p.x + inv[1][1] * p.y + inv[1][2] * p.z,
          inv[2][0] * p.x + inv[2][1] * p.y + inv[2][2] * p.z};
}

// A zero divisor returns a unchanged, which keeps SetParent's local scale finite under a parent
// with a zero scale.
float SafeDivide(float a, float b) { return b == 0.0f ? a : a / b; }

}  // namespace

Node::Node(Engine* engine, Scene* scene, std::string nodeName)
    : name(std::move(nodeName)), engine_(engine), scene_(scene) {}

Node::~Node() {
  // Components first (they may look at their node while they go), then the children.
  components_.clear();
  children_.clear();
}

// Writes one new stamp to this node and all its ancestors, so a comparison at any level above
// notices the change. Descendants keep their stamps.
void Node::TouchShape() {
  const uint64_t stamp = engine_->NextShapeStamp();
  for (Node* n = this; n; n = n->parent_) n->subtreeStamp_ = stamp;
}

void Node::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  TouchShape();
  engine_->RefreshHierarchy(this);
}

// The answer depends on parent_ and scene_, so callers that relink a node must fetch the old list
// before changing either.
std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Moves ownership from one sibling list to another, then restores the world transform if asked.
// Passing the current parent changes nothing, not even the sibling order.
void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == parent_) return;
  // IsChildOf is also true for the node itself, so this rules out every cycle, which would leave a
  // subtree owning itself. A parent from another engine is refused as well.
  if (parent && (parent->IsChildOf(this) || parent->engine_ != engine_)) {
    base::Log::Error("SetParent: " + GetPath() + " cannot be moved under " + parent->GetPath());
    return;
  }
  Vector3 worldPosition, worldEuler, worldScale;
  // Read before relinking, because these values are computed through the current parent_.
  if (keepWorld) {
    worldPosition = GetPosition();
    worldEuler = GetEulerAngles();
    worldScale = GetLossyScale();
  }
  Node* oldParent = parent_;
  // The old chain is stamped here, since the TouchShape after the move reaches only the new one.
  if (oldParent) oldParent->TouchShape();
  auto& from = Siblings();
  // From the back: what moves most is a pooled copy, taken from or put back at the end of the
  // scene's roots, which hold every resting copy.
  auto rit = std::find_if(from.rbegin(), from.rend(), [this](const auto& p) { return p.get() == this; });
  // base() of a reverse iterator points one past its element: for index 2 it is index 3, so prev
  // steps back to 2.
  auto it = std::prev(rit.base());
  // Ownership is taken out before the erase; erasing first would destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    SetSceneRecursive(parent->scene_);
  } else {
    parent_ = nullptr;
    scene_->roots_.push_back(std::move(self));
  }
  TouchShape();
  // The setters convert through the new parent_, so they must follow the relinking. World scale 2
  // under a parent of scale 4 becomes local scale 0.5.
  if (keepWorld) {
    SetPosition(worldPosition);
    SetEulerAngles(worldEuler);
    Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
    localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                  SafeDivide(worldScale.z, ps.z)};
  }
  // The engine is told last, when links, scene and transform all have their final values.
  engine_->RefreshHierarchy(this);
  engine_->NotifyParentChanged(this);
  if (oldParent) engine_->NotifyChildrenChanged(oldParent);
  if (parent) engine_->NotifyChildrenChanged(parent);
}

Node* Node::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::GetSiblingIndex() const {
  const auto& sib = Siblings();
  for (size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The index is the final position, counted after removal: in A, B, C, D, moving B to 2 gives A, C,
// B, D.
void Node::SetSiblingIndex(int index) {
  auto& sib = Siblings();
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from < 0 || from == to) return;
  if (parent_) parent_->TouchShape();
  std::unique_ptr<Node> self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(self));
  if (parent_) engine_->NotifyChildrenChanged(parent_);
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

// Compares the two chains of ancestors, stored from node to root so that back() is the root. A
// node is not before itself, which keeps the order strict.
bool Node::IsBeforeInTree(const Node* other) const {
  if (this == other || !other) return false;
  std::vector<const Node*> a, b;
  for (const Node* n = this; n; n = n->parent_) a.push_back(n);
  for (const Node* n = other; n; n = n->parent_) b.push_back(n);
  if (a.back() != b.back()) {
    // Different roots: the active scene comes before the keep-alive area, then root order.
    const Node* ra = a.back();
    const Node* rb = b.back();
    if (ra->scene_ != rb->scene_) return !ra->scene_->IsKeepAlive();
    return ra->GetSiblingIndex() < rb->GetSiblingIndex();
  }
  // Down from the shared root to where the chains part.
  size_t i = a.size(), j = b.size();
  while (i > 0 && j > 0 && a[i - 1] == b[j - 1]) --i, --j;
  if (i == 0) return true;   // this is an ancestor of other
  if (j == 0) return false;  // other is an ancestor of this
  // These are the first ancestors that differ, and they share a parent. For Root/A/X against
  // Root/B, the answer comes from comparing A with B.
  return a[i - 1]->GetSiblingIndex() < b[j - 1]->GetSiblingIndex();
}

Node* Node::GetRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::CreateChild(std::string childName) {
  return engine_->CreateNode(std::move(childName), this);
}

Node* Node::FindChild(std::string_view childName) const {
  for (const auto& c : children_) {
    if (c->name == childName) return c.get();
  }
  return nullptr;
}

// Takes the first match at each segment and does not backtrack: if the first "Title" lacks the
// next name, a second "Title" is not tried. An empty path returns this node, and extra slashes are
// skipped.
Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    n = n->FindChild(segment);
  }
  return const_cast<Node*>(n);
}

std::string Node::GetPath() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name;
  }
  return path;
}

// Only the ancestors' maps apply; the node's own rotation and scale do not move its origin.
Vector3 Node::GetPosition() const {
  return parent_ ? World(*parent_).Apply(localPosition) : localPosition;
}

void Node::SetPosition(Vector3 world) {
  localPosition = parent_ ? InverseApply(World(*parent_), world) : world;
}

// The sum is not wrapped: 270 under 180 reads as 450.
Vector3 Node::GetEulerAngles() const {
  Vector3 sum;
  for (const Node* n = this; n; n = n->parent_) sum += n->localEulerAngles;
  return sum;
}

void Node::SetEulerAngles(Vector3 world) {
  localEulerAngles = parent_ ? world - parent_->GetEulerAngles() : world;
}

// Multiplies the scales axis by axis and ignores rotations along the chain.
Vector3 Node::GetLossyScale() const {
  Vector3 s = Vector3::One();
  for (const Node* n = this; n; n = n->parent_) s = Vector3::Scale(s, n->localScale);
  return s;
}

Vector3 Node::TransformPoint(Vector3 local) const { return World(*this).Apply(local); }

Vector3 Node::InverseTransformPoint(Vector3 world) const {
  return InverseApply(World(*this), world);
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  TouchShape();
  // Runs last, so the component already has its node and can be found through GetComponent.
  raw->RefreshState();
}

}  // namespace engine
