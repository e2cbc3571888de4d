#pragma once
// A rune card: name and icon.
#include <optional>

#include "data/records/RuneData.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class RuneCard : public engine::Component {
  ENGINE_COMPONENT(RuneCard)

 public:
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Image> imageIcon;

  static RuneCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size);
  void SetData(const RuneData& _data);
  const RuneData* Data() const { return data ? &*data : nullptr; }
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(textName);
    map.Remap(imageIcon);
  }

 private:
  std::optional<RuneData> data;
};
