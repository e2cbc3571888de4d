/*
 * Turns PNG or JPEG bytes into a sprite that owns an ARGB surface. Decode first checks the byte
 * count, the signature and the dimensions read by HeaderSize, so an oversized picture is refused
 * before SDL_image allocates its pixels. Failures return nullptr through Fail, which fills in the
 * caller's message if one was asked for.
 */
#include "engine/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Reads n bytes, at most 4, with the highest first: 01 02 gives 258. The caller must have checked
// that they lie inside b.
uint32_t Be(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

SpritePtr Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

}  // namespace

std::string_view ImageDecoder::Format(std::string_view b) {
  if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "png";
  if (b.size() >= 3 && b.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return "jpeg";
  return "";
}

bool ImageDecoder::HeaderSize(std::string_view b, int& width, int& height) {
  std::string_view format = Format(b);
  if (format == "png") {
    // The width sits at bytes 16 to 19 and the height at 20 to 23, hence the minimum of 24.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
    // The cap keeps large unsigned values from turning negative as int; Decode then rejects them
    // by size.
    width = static_cast<int>(std::min<uint32_t>(Be(b, 16, 4), 1u << 30));
    height = static_cast<int>(std::min<uint32_t>(Be(b, 20, 4), 1u << 30));
    return true;
  }
  if (format != "jpeg") return false;
  // Walk the segments up to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    unsigned marker = static_cast<unsigned char>(b[at + 1]);
    // Extra FF bytes may pad the space before a marker, so step one byte and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone with no length field to skip by.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    // The image ended or its scan data began before any frame header, so there is no size to find.
    if (marker == 0xD9 || marker == 0xDA) return false;
    uint32_t length = Be(b, at + 2, 2);
    if (length < 2) return false;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Marker, length and one precision byte take 5 bytes, then height and width take 2 each.
      if (at + 9 > b.size()) return false;
      height = static_cast<int>(Be(b, at + 5, 2));
      width = static_cast<int>(Be(b, at + 7, 2));
      return true;
    }
    // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
    at += 2 + length;
  }
  return false;
}

SpritePtr ImageDecoder::Decode(std::string_view bytes, std::string_view name, std::string* error,
                               size_t maxBytes) {
  if (bytes.empty()) return Fail(error, "empty image");
  if (bytes.size() > maxBytes || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return Fail(error, "image of " + std::to_string(bytes.size()) + " bytes is over the cap of " +
                           std::to_string(maxBytes));
  }
  std::string_view format = Format(bytes);
  if (format.empty()) return Fail(error, "not a PNG or JPEG image");
  int w = 0, h = 0;
  if (!HeaderSize(bytes, w, h)) return Fail(error, "corrupt " + std::string(format) + " header");
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    return Fail(error, std::string(format) + " of " + std::to_string(w) + "x" + std::to_string(h) +
                           " pixels is out of range");
  }
  // The stream reads straight from bytes without a copy, so they must stay valid until it is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(error, std::string("cannot read image: ") + SDL_GetError());
  SDL_Surface* loaded = format == "png" ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!loaded) return Fail(error, "corrupt " + std::string(format) + " image: " + IMG_GetError());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return Fail(error, std::string("cannot convert image: ") + SDL_GetError());
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->region = {0, 0, static_cast<float>(argb->w), static_cast<float>(argb->h)};
  sprite->surface = std::shared_ptr<SDL_Surface>(argb, [](SDL_Surface* s) { SDL_FreeSurface(s); });
  if (error) error->clear();
  return sprite;
}

}  // namespace engine
