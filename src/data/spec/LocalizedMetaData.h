#pragma once
// Base of the spec rows that carry a name and a description: ids of texts in the Language table.
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class LocalizedMetaData : public GameMetaData {
 public:
  // Turns a text id into the text in the player's language. The localisation manager installs
  // its lookup here; until one is installed, the English text of the loaded spec is used.
  using TextResolver = std::string (*)(int32_t textId);

  int32_t name_key{};
  int32_t desc_key{};

  LocalizedMetaData() = default;
  LocalizedMetaData(const LocalizedMetaData&) = default;
  LocalizedMetaData(LocalizedMetaData&&) = default;
  LocalizedMetaData& operator=(const LocalizedMetaData&) = default;
  LocalizedMetaData& operator=(LocalizedMetaData&&) = default;
  virtual ~LocalizedMetaData() = default;

  // The text of `name_key` / `desc_key`; empty for a key of 0 or less (without any lookup).
  virtual std::string GetName() const;
  virtual std::string GetDesc() const;

  static void SetTextResolver(TextResolver resolver);
  static TextResolver GetTextResolver();

  template <class T>
  static void AddFields(base::FieldTable<T>& table) {
    GameMetaData::AddFields(table);
    table.template Add<int32_t>("name_key", &T::name_key);
    table.template Add<int32_t>("desc_key", &T::desc_key);
  }

 private:
  static std::string TextOf(int32_t textId);
};
