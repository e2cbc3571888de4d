#pragma once
// List helpers: an in-place shuffle on the gameplay random stream and an index check.
#include <cstddef>
#include <utility>
#include <vector>

#include "base/Random.h"

class ListUtil {
 public:
  // For i from 0 to count - 2, swaps element i with one drawn uniformly from i to count - 1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      const size_t j = static_cast<size_t>(
          base::Random::Gameplay().Range(static_cast<int>(i), static_cast<int>(list.size())));
      std::swap(list[i], list[j]);
    }
  }

  template <class List>
  static bool IsSafeIndex(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(list);
  }
};
