#include "ui_toolkit/UETool.h"

#include <algorithm>

#include "base/Format.h"

namespace {
int Channel(float v) {
  // Cut toward zero; channels outside 0..1 are kept to the two digits a colour text has.
  return std::clamp(static_cast<int>(v * 255.0f), 0, 255);
}
}  // namespace

std::string UETool::ConvertToColorRichText(const engine::Color& color, std::string_view str) {
  std::string text = base::Format("#{0:X2}{1:X2}{2:X2}", Channel(color.r), Channel(color.g),
                                  Channel(color.b));
  return ConvertToColorRichText(std::string_view(text), str);
}

std::string UETool::ConvertToColorRichText(std::string_view color, std::string_view str) {
  return base::Format("<color={0}>{1}</color>", std::string(color), std::string(str));
}
