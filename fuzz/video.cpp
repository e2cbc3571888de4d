// A video link from the content and the watch page the video service answers with, read as the
// video list reads them: the link brought to its canonical form, the query string, the page's
// markers and its player-response object, the title in it, and a percent-encoded answer.
// Input: the first line is the link, the rest the page.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "platform/UrlEncoding.h"
#include "server/VideoThumbnailDownloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view rest = fuzz::Text(data, size);
  const std::string link(fuzz::TakeLine(rest));
  const std::string page(rest);

  std::optional<std::string> normalized;
  if (VideoThumbnailDownloader::TryNormalizeVideoUrl(link, normalized)) {
    // A canonical link is canonical again, and names the same video.
    std::optional<std::string> twice;
    if (!VideoThumbnailDownloader::TryNormalizeVideoUrl(*normalized, twice) || twice != normalized) __builtin_trap();
    if (!normalized->starts_with(VideoThumbnailDownloader::CanonicalWatchPrefix())) __builtin_trap();
  }
  VideoThumbnailDownloader::CheckVideoUrlAndExtractThevideoId(link);
  VideoThumbnailDownloader::ParseQueryString(link);

  VideoThumbnailDownloader::IsVideoUnavailable(page);
  VideoThumbnailDownloader::IsLoginRequired(page);
  const std::string player = VideoThumbnailDownloader::FindPlayerResponse(page);
  if (!player.empty()) {
    if (player.front() != '{' || player.back() != '}' || player.size() > page.size()) __builtin_trap();
    if (auto json = base::ParseJson(player)) VideoThumbnailDownloader::GetVideoTitle(*json);
  }
  auto query = VideoThumbnailDownloader::ParseQueryString(page);
  auto it = query.find("player_response");
  if (it != query.end()) {
    if (auto json = base::ParseJson(platform::UrlEncoding::Decode(it->second))) VideoThumbnailDownloader::GetVideoTitle(*json);
  }
  return 0;
}
