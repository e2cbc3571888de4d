#pragma once
// How the store keeps a saved category's text: short texts as they are (SQL text), longer ones
// deflated (a blob: the text's length in 4 bytes, little-endian, then a zlib stream, whose
// checksum is tested on reading). A save's JSON repeats its keys on every row, so the deflated
// form is a fraction of the size, and fewer bytes reach the log and the disk on every commit.
// Rows of files written before are text, and read as such.
#include <string>
#include <string_view>

namespace devserver {

class StoredText {
 public:
  // Texts shorter than this are stored as they are.
  static constexpr size_t kPackFrom = 256;

  // The blob for `text`; empty when the text is short or would not shrink (then it is stored as
  // text).
  static std::string Pack(std::string_view text);
  // The text of a blob made by Pack. Throws std::runtime_error when the blob is not one (cut,
  // altered, or of another length than it says).
  static std::string Unpack(std::string_view blob);
};

}  // namespace devserver
