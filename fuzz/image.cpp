// A downloaded picture (a video thumbnail, an ad's image cache entry) as the client decodes it:
// the format sniffed from its first bytes, the header's size, the decoder with its caps, and the
// image cache's file name for the address it came from.
// Input: the first line is the address, the rest the picture's bytes.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ImageDecoder.h"
#include "fuzz/FuzzSupport.h"
#include "server/QuilImageCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view rest = fuzz::Text(data, size);
  const std::string address(fuzz::TakeLine(rest));
  const std::string bytes(rest);

  // The cache's name is the address's digest: 64 hex digits and ".img", whatever the address.
  const std::string name = QuilImageCache::GetFileNameFromURL(address);
  if (name.size() != 68 || name.find_first_not_of("0123456789abcdef") != 64 || !name.ends_with(".img")) __builtin_trap();

  engine::ImageDecoder::Format(bytes);
  int w = 0, h = 0;
  engine::ImageDecoder::HeaderSize(bytes, w, h);
  std::string error;
  // A small cap as well, so the refusal by size is reached too.
  for (size_t cap : {engine::ImageDecoder::kDefaultMaxBytes, size_t{512}}) {
    engine::SpritePtr sprite = engine::ImageDecoder::Decode(bytes, "fuzz", &error, cap);
    if (sprite) {
      if (!sprite->surface || sprite->surface->w <= 0 || sprite->surface->w > engine::ImageDecoder::kMaxSide ||
          sprite->surface->h <= 0 || sprite->surface->h > engine::ImageDecoder::kMaxSide) {
        __builtin_trap();
      }
    } else if (error.empty()) {
      __builtin_trap();  // every refusal says why
    }
  }
  QuilImageCache::Decode(bytes, "fuzz");
  return 0;
}
