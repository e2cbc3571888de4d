/*
 * Packs a three-part version text into one integer and computes a draw price, both in 64 bits and
 * cut to the low 32 at the end; rounding is passed on to Util.
 */
#include "data/NumberUtil.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/NumberText.h"
#include "data/Util.h"
#include "platform/DeviceInfo.h"

int32_t NumberUtil::GetVersionAsNumber() {
  return GetVersionAsNumber(platform::DeviceInfo::AppVersion());
}

int32_t NumberUtil::GetVersionAsNumber(std::string_view version) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    // Without a further dot the length is npos, which takes the rest of the text.
    parts.push_back(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // Two or four parts give 0 without a log line, unlike a part that fails to parse.
  if (parts.size() != 3) return 0;
  const auto major = base::ParseInt32(parts[0]);
  const auto minor = base::ParseInt32(parts[1]);
  const auto patch = base::ParseInt32(parts[2].substr(0, 2));
  if (!major || !minor || !patch) {
    base::Log::Error("NumberUtil: version text is not numeric: " + std::string(version));
    return 0;
  }
  // Wide arithmetic, narrowed on purpose (wraps like the 32-bit original, without overflow).
  const int64_t value = int64_t{*major} * 1000 + int64_t{*minor} * 100 + *patch;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

float NumberUtil::RoundFloat(float v, int c) { return Util::RoundFloat(v, c); }

// Linear with a base of 10: 0 draws give 10, 1 gives 20 and 10 give 110.
int32_t NumberUtil::GetDrawPrice(int32_t drawCount) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(int64_t{drawCount} * 10 + 10)));
}
