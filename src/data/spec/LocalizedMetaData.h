#pragma once
// Base of the spec rows that carry a name and a description: ids of texts in the Language table.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class LocalizedMetaData : public GameMetaData {
 public:
  int32_t name_key{};
  int32_t desc_key{};

  LocalizedMetaData() = default;
  LocalizedMetaData(const LocalizedMetaData&) = default;
  LocalizedMetaData(LocalizedMetaData&&) = default;
  LocalizedMetaData& operator=(const LocalizedMetaData&) = default;
  LocalizedMetaData& operator=(LocalizedMetaData&&) = default;
  virtual ~LocalizedMetaData() = default;

  // The Language-table text of `name_key` / `desc_key` in the player's language (the
  // localisation manager's; English while there is none); empty for a key of 0 or less.
  virtual std::string GetName() const;
  virtual std::string GetDesc() const;

  template <class T>
  static void AddFields(base::FieldTable<T>& table) {
    GameMetaData::AddFields(table);
    table.template Add<int32_t>("name_key", &T::name_key);
    table.template Add<int32_t>("desc_key", &T::desc_key);
  }

 private:
  static std::string TextOf(int32_t textId);
};
