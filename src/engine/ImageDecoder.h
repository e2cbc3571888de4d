#pragma once
// Decodes a PNG or JPEG held in memory (a downloaded thumbnail, an image cache entry) into a
// sprite with SDL_image. Input from outside is checked before it is decoded: at most `maxBytes`
// bytes, a PNG or JPEG signature, and at most kMaxSide pixels a side as its header says. Any
// fault gives nullptr and a one-line reason in `error` (never a placeholder: the caller decides).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Sprite.h"

namespace engine {

class ImageDecoder {
 public:
  static constexpr size_t kDefaultMaxBytes = 8u * 1024u * 1024u;
  static constexpr int kMaxSide = 4096;

  static SpritePtr Decode(std::string_view bytes, std::string_view name, std::string* error,
                          size_t maxBytes = kDefaultMaxBytes);
  // "png", "jpeg" or "" from the first bytes.
  static std::string_view Format(std::string_view bytes);
  // The size a PNG or JPEG header states; false when it cannot be read.
  static bool HeaderSize(std::string_view bytes, int& width, int& height);
};

}  // namespace engine
