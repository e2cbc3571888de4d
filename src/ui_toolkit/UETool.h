#pragma once
// Builders of coloured rich text.
#include <string>
#include <string_view>

#include "engine/Color.h"

class UETool {
 public:
  // "#RRGGBB" from the colour's channels (each x 255, cut toward zero; alpha unused).
  static std::string ConvertToColorRichText(const engine::Color& color, std::string_view str);
  static std::string ConvertToColorRichText(std::string_view color, std::string_view str);
};
