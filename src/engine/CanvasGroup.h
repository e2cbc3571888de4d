#pragma once
// CanvasGroup: alpha, interactable and blocksRaycasts for a node and everything below it; the
// groups along a node's ancestors multiply (alpha) and combine (any false wins).
//
// Every change that can alter a node's InteractableAt answer while the node is active moves the
// groups' revision on: a change of `interactable`, a group enabled, disabled or destroyed. Active
// controls cache their answer against it (and drop it when their parent chain changes).
#include <cstdint>

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
  ENGINE_KIND(CanvasGroup, CanvasGroup, None)
 public:
  // A flag that reads and assigns as a bool and counts its changes in the revision.
  class CountedFlag {
   public:
    CountedFlag(bool value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    CountedFlag(const CountedFlag&) = default;
    CountedFlag& operator=(const CountedFlag& other) { return *this = other.value_; }
    CountedFlag& operator=(bool value) {
      if (value != value_) {
        value_ = value;
        Touch();
      }
      return *this;
    }
    operator bool() const { return value_; }  // NOLINT(google-explicit-constructor)

   private:
    bool value_;
  };

  CanvasGroup(const CanvasGroup& other) = default;
  ~CanvasGroup() override { Touch(); }

  float alpha = 1.0f;
  CountedFlag interactable = true;
  bool blocksRaycasts = true;

  // Over `node` and its ancestors (enabled groups only).
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);

  // Moves on with every change described above; never 0.
  static uint64_t Revision() { return revision_; }
  static void Touch() { ++revision_; }

  void OnEnable() override { Touch(); }
  void OnDisable() override { Touch(); }

 private:
  static inline uint64_t revision_ = 1;
};

}  // namespace engine
