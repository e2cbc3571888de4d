#pragma once
// A tweened value: a start and an end bound to one clock, read through the clock's last eased
// fraction (from the end to the start while the clock swaps them). A small value type, copied
// into its owner. Value is defined in SimpleTweener.h, which every user includes.
class SimpleTweener;

template <class T>
class TweenLerp {
 public:
  using Lerp = T (*)(T start, T end, float t);

  TweenLerp() = default;
  TweenLerp(T s, T e, Lerp l, const SimpleTweener* t) : start(s), end(e), lerp(l), tweener(t) {}

  T start{};
  T end{};

  const T& Start() const { return start; }
  const T& End() const { return end; }
  const SimpleTweener* Tweener() const { return tweener; }
  // The current value; the start value while unbound.
  T Value() const;

 private:
  Lerp lerp = nullptr;
  const SimpleTweener* tweener = nullptr;
};
