#pragma once
// The cross-promotion's picture cache: one file per picture address under the data folder, in a
// folder per picture kind ("icon", "banner", "popup"). The file is named by the SHA-256 of the
// whole address, so no part of an address can name a path and two addresses never share a file;
// it is written to a temporary file and renamed, so a half-written picture is never read. Files
// and downloads above `MAX_BYTES` are refused, and pictures are PNG or JPEG, decoded by the shared image decoder only.
// A cached file is used for ever.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class Component;
}
enum class ZorvAdType : int32_t;

class QuilImageCache {
 public:
  static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;
  using LoadComplete = std::function<void(engine::SpritePtr sprite, const std::string& imageURL)>;

  // Calls back with the sprite (absent when there is none) once, and only while `parent` lives.
  static void LoadSprite(engine::Component* parent, ZorvAdType type, const std::string& imageURL,
                         LoadComplete onLoadComplete);

  static std::string GetFileNameFromURL(const std::string& imageURL);
  static std::string GetFolder(ZorvAdType type);
  static std::string GetFileFullPath(ZorvAdType type, const std::string& imageURL);
  // The picture in `bytes`, or absent when it is not a PNG or JPEG the decoder accepts.
  static engine::SpritePtr Decode(const std::string& bytes, const std::string& name);

 private:
  static engine::SpritePtr LoadTexture2DFromFile(ZorvAdType type, const std::string& imageURL);
  static void LoadTexture2DFromWEB(engine::Component* parent, ZorvAdType type, const std::string& imageURL,
                                   LoadComplete onLoadComplete);
  static bool SaveTexture(const std::string& bytes, ZorvAdType type, const std::string& imageURL);
};
