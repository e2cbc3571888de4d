#include "tools/devserver/StoredText.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace devserver {
namespace {

constexpr size_t kHeader = 4;
// A save's category is far below this; a longer length in a header is a damaged blob.
constexpr uint32_t kLongestText = 64u << 20;

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::string StoredText::Pack(std::string_view text) {
  if (text.size() < kPackFrom || text.size() > kLongestText) return {};
  // One compressor per thread (they are not shared); the fastest level: most of the gain is the
  // repeated keys, which every level finds.
  thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) return {};
  // Deflated into a buffer of the thread's own, kept for its next text, and copied out at its
  // size: a fresh buffer of the text's size would be cleared and faulted in on every call. At
  // most as long as the text with the header, or it is not worth it.
  thread_local std::string scratch;
  const size_t room = text.size() - kHeader - 1;
  if (scratch.size() < room) scratch.resize(room);
  const size_t packed = libdeflate_zlib_compress(compressor.get(), text.data(), text.size(), scratch.data(), room);
  if (packed == 0) return {};  // would not shrink
  std::string blob;
  blob.reserve(kHeader + packed);
  const auto size = static_cast<uint32_t>(text.size());
  for (size_t i = 0; i < kHeader; ++i) blob.push_back(static_cast<char>((size >> (8 * i)) & 0xff));
  blob.append(scratch, 0, packed);
  return blob;
}

std::string StoredText::Unpack(std::string_view blob) {
  if (blob.size() <= kHeader) throw std::runtime_error("stored category: blob too short");
  uint32_t size = 0;
  for (size_t i = 0; i < kHeader; ++i) size |= uint32_t{static_cast<unsigned char>(blob[i])} << (8 * i);
  if (size > kLongestText) throw std::runtime_error("stored category: blob says an impossible length");
  thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::runtime_error("stored category: out of memory");
  std::string text(size, '\0');
  // Without an out-length, it succeeds only when the stream fills the text exactly; its checksum
  // is tested.
  if (libdeflate_zlib_decompress(decompressor.get(), blob.data() + kHeader, blob.size() - kHeader, text.data(), size,
                                 nullptr) != LIBDEFLATE_SUCCESS) {
    throw std::runtime_error("stored category: blob is damaged");
  }
  return text;
}

}  // namespace devserver
