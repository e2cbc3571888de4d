/*
 * Serves promotion pictures from disk and downloads on a miss. LoadSprite tries the file first
 * and, on a hit, calls back before it returns; otherwise the reply handler decodes the bytes,
 * stores them as received and calls back later. Reading and saving both take their path from
 * GetFileFullPath, so a change to the naming leaves earlier files unused.
 */
#include "server/QuilImageCache.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/ImageDecoder.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "server/QuilZorv.h"

namespace {

// A missing file, one over the cap and a short read all give nothing, which the caller treats as a
// miss. A file of exactly 4194304 bytes is still read.
std::optional<std::string> ReadCapped(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  // The size is tested before the buffer below is allocated from it.
  if (ec || size > QuilImageCache::MAX_BYTES) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

}  // namespace

std::string QuilImageCache::GetFileNameFromURL(const std::string& imageURL) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(imageURL.data(), imageURL.size(), digest, &size, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned int i = 0; i < size; ++i) {
    // Each byte gives two digits, high half first: 0x3f becomes "3" and then "f". The 32 bytes of
    // the digest make 64 digits, so a name has 68 characters with its ending.
    name += kHex[digest[i] >> 4];
    name += kHex[digest[i] & 15];
  }
  return name + ".img";
}

std::string QuilImageCache::GetFolder(ZorvAdType type) {
  return platform::PreferenceStore::Current().DataDir() + "/" + QuilZorv::TypeName(type);
}

std::string QuilImageCache::GetFileFullPath(ZorvAdType type, const std::string& imageURL) {
  return GetFolder(type) + "/" + GetFileNameFromURL(imageURL);
}

engine::SpritePtr QuilImageCache::Decode(const std::string& bytes, const std::string& name) {
  // The shared decoder takes PNG and JPEG only, checks the header's size before decoding, and
  // never hands outside bytes to the image library's other loaders.
  std::string error;
  engine::SpritePtr decoded = engine::ImageDecoder::Decode(bytes, name, &error, MAX_BYTES);
  if (!decoded) return nullptr;
  // The atlas name is set on a separate Sprite object, leaving the decoder's own result unchanged.
  auto sprite = std::make_shared<engine::Sprite>(*decoded);  // shares the pixels
  sprite->atlas = "zorv";
  return sprite;
}

engine::SpritePtr QuilImageCache::LoadTexture2DFromFile(ZorvAdType type, const std::string& imageURL) {
  auto bytes = ReadCapped(GetFileFullPath(type, imageURL));
  // A cached file that no longer decodes also counts as a miss, so LoadSprite downloads the
  // picture again.
  return bytes ? Decode(*bytes, GetFileNameFromURL(imageURL)) : nullptr;
}

bool QuilImageCache::SaveTexture(const std::string& bytes, ZorvAdType type, const std::string& imageURL) {
  std::error_code ec;
  // An error here is not tested: without the folder the write below fails and reports it.
  std::filesystem::create_directories(GetFolder(type), ec);
  const std::filesystem::path path = GetFileFullPath(type, imageURL);
  // The temporary file sits beside the final one, so the rename stays within one file system.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

void QuilImageCache::LoadSprite(engine::Component* parent, ZorvAdType type, const std::string& imageURL,
                                LoadComplete onLoadComplete) {
  if (engine::SpritePtr cached = LoadTexture2DFromFile(type, imageURL)) {
    if (onLoadComplete) onLoadComplete(cached, imageURL);
    return;
  }
  LoadTexture2DFromWEB(parent, type, imageURL, std::move(onLoadComplete));
}

void QuilImageCache::LoadTexture2DFromWEB(engine::Component* parent, ZorvAdType type, const std::string& imageURL,
                                          LoadComplete onLoadComplete) {
  engine::Ref<engine::Component> owner(parent);
  platform::WebRequest request;
  request.url = imageURL;
  // The transfer itself stops at the cache's cap.
  request.maxReplyBytes = MAX_BYTES;
  platform::WebClient::Current().Send(std::move(request), [owner, type, imageURL, onLoadComplete](const platform::WebResponse& r) {
    // When the parent is gone the reply is dropped whole: it is neither decoded nor saved.
    if (!owner || !onLoadComplete) return;
    if (!r.Succeeded() || r.body.size() > MAX_BYTES) {
      onLoadComplete(nullptr, imageURL);
      return;
    }
    // Decoding comes before saving, so only bytes that decode enter the cache. A failed save costs
    // just the cached copy, as the sprite is still handed on.
    engine::SpritePtr sprite = Decode(r.body, GetFileNameFromURL(imageURL));
    if (!sprite) {
      base::Log::Warning("QuilImageCache: a promotion picture does not decode; not cached");
    } else if (!SaveTexture(r.body, type, imageURL)) {
      base::Log::Warning("QuilImageCache: cannot write the picture cache");
    }
    onLoadComplete(sprite, imageURL);
  });
}
