#pragma once
// On an item of the video list: takes the item's video link, brings it into the video service's
// canonical watch-link form, downloads the thumbnail and reads the video's title from the
// service's watch page. Nothing is cached. The service's hosts and addresses are deployment
// settings ("video_main_host", "video_short_host", "video_page_url", "video_info_url",
// "video_embed_url", "video_image_url").
//
// Outside input is handled plainly: the page (capped at MAX_PAGE_BYTES) is searched with plain
// text search and brace matching, never a regular expression; the title is shown as plain text;
// a video id is the normalised link's "v" value and only letters, digits, "-" and "_"; a query
// key given twice keeps its first value.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

struct DownloadUrlResponse {
  std::optional<std::string> data;
  bool isValid = false;
  int64_t httpCode = 0;
};

class VideoThumbnailDownloader : public engine::Component {
  ENGINE_COMPONENT(VideoThumbnailDownloader)

 public:
  static constexpr size_t MAX_PAGE_BYTES = 2 * 1024 * 1024;
  static constexpr const char* USER_AGENT = "Mozilla/5.0 (X11; Linux x86_64; rv:10.0) Gecko/20100101 Firefox/10.0 (Chrome)";
  // The page's script variable that holds the player response.
  static constexpr const char* PLAYER_RESPONSE_VARIABLE = "initialPlayerResponse";

  std::string _url;
  engine::Ref<engine::Image> _thumbnailObject;
  engine::Ref<engine::Node> _loadingObject;
  engine::Ref<engine::Text> _title;
  DownloadUrlResponse downloadVideoUrlResponse;
  std::string jsonForHtmlVersion;
  bool _loaded = false;

  void Load(const std::string& url);
  void LoadTitle();
  void LoadThumbnail();

  static bool TryNormalizeVideoUrl(const std::string& url, std::optional<std::string>& normalizedUrl);
  static bool TryNormalizeVideoUrlLocal(const std::string& url, std::optional<std::string>& normalizedUrl) {
    return TryNormalizeVideoUrl(url, normalizedUrl);
  }
  static std::string CheckVideoUrlAndExtractThevideoId(const std::string& url);
  static std::map<std::string, std::string> ParseQueryString(const std::string& s);
  // The canonical watch link's prefix ("https://<main host>/watch?v=").
  static std::string CanonicalWatchPrefix();
  static std::string GetVideoTitle(const base::Json& json);
  static bool IsVideoUnavailable(const std::string& pageSource);
  // The player-response JSON text of a watch page (empty when it has none).
  static std::string FindPlayerResponse(const std::string& page);
  static bool IsLoginRequired(const std::string& page);

  void EnableLoadingObject();
  void DisableLoadingObject();

 private:
  void DownloadVideoUrl(const std::string& canonicalUrl);
  void VideoURLDownloadFinished();
  void ShowTitleOf(const std::string& json);
  void DownloadThumbnail(const std::string& videoId);
};
