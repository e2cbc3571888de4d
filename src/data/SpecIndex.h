#pragma once
// Finds the first row of a table with a given key, as a scan in file order would.
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Row, class Key = int32_t>
class SpecIndex {
 public:
  template <class KeyOf>
  void Build(const std::vector<Row>& rows, KeyOf keyOf) {
    first_.clear();
    first_.reserve(rows.size());
    for (const Row& row : rows) first_.try_emplace(static_cast<Key>(keyOf(row)), &row);
  }
  const Row* Find(Key key) const {
    auto it = first_.find(key);
    return it == first_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<Key, const Row*> first_;
};
