#pragma once
// Finds every row of a table with a given key, in file order.
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Row, class Key = int32_t>
class SpecMultiIndex {
 public:
  template <class KeyOf>
  void Build(const std::vector<Row>& rows, KeyOf keyOf) {
    all_.clear();
    for (const Row& row : rows) all_[static_cast<Key>(keyOf(row))].push_back(&row);
  }
  // The rows with `key`, in file order; empty when there is none.
  const std::vector<const Row*>& Find(Key key) const {
    static const std::vector<const Row*> none;
    auto it = all_.find(key);
    return it == all_.end() ? none : it->second;
  }

 private:
  std::unordered_map<Key, std::vector<const Row*>> all_;
};
