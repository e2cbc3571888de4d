/*
 * Load starts two independent requests for one stored link, one for the title and one for the
 * thumbnail, and both first reduce the link to a bare video id through TryNormalizeVideoUrl. The
 * title path fetches the watch page, finds the player-response JSON in it and puts its title on
 * the label; a page that demands a login sends it to a second address for the same JSON. The
 * thumbnail path decodes an image into a sprite. Replies arrive in callbacks that hold a reference
 * to the component and check it before touching any field.
 */
#include "server/VideoThumbnailDownloader.h"

#include <cctype>

#include "base/Log.h"
#include "data/LanguageManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "platform/DeploymentSettings.h"
#include "platform/UrlEncoding.h"
#include "platform/WebClient.h"
#include "server/QuilImageCache.h"

namespace {

std::string Setting(const char* key) { return platform::DeploymentSettings::Get(key); }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // An empty pattern matches at every position, so without this return the loop would never end.
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Accepts 1 to 64 characters. Ids are appended to request addresses without encoding, so a
// character such as "&" or "/" would change the request.
bool IsVideoId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

// The JSON object that starts at `open` (a '{'), by brace matching outside strings; empty when it
// does not close.
std::string MatchObject(const std::string& text, size_t open) {
  // Braces inside strings don't count: {"a":"}"}; gives {"a":"}"}, because the first closing brace
  // is read while inString is set.
  int depth = 0;
  bool inString = false;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) return text.substr(open, i - open + 1);
    }
  }
  return {};
}

}  // namespace

std::string VideoThumbnailDownloader::CanonicalWatchPrefix() { return "https://" + Setting("video_main_host") + "/watch?v="; }

std::map<std::string, std::string> VideoThumbnailDownloader::ParseQueryString(const std::string& s) {
  std::string query = s;
  // Only text that starts with "http" is cut at its first "?"; anything else is taken as a bare
  // query, such as a reply body. Values are returned still percent-encoded.
  if (query.starts_with("http")) {
    size_t mark = query.find('?');
    if (mark != std::string::npos) query = query.substr(mark + 1);
  }
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string piece = query.substr(start, end - start);
    size_t eq = piece.find('=');
    // Without "=" eq is npos and substr takes the whole piece, so "a=1&b" gives a = "1" and b =
    // "".
    std::string key = piece.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
    if (!key.empty()) out.emplace(key, value);  // a key given twice keeps its first value
    start = end + 1;
  }
  return out;
}

bool VideoThumbnailDownloader::TryNormalizeVideoUrl(const std::string& url, std::optional<std::string>& normalizedUrl) {
  normalizedUrl.reset();
  const std::string main = Setting("video_main_host");
  const std::string shortHost = Setting("video_short_host");
  if (main.empty()) return false;
  std::string link = Trim(url);
  if (!shortHost.empty()) ReplaceAll(link, shortHost + "/", main + "/watch?v=");
  ReplaceAll(link, "www." + main, main);
  ReplaceAll(link, main + "/embed/", main + "/watch?v=");
  if (link.find("/v/") != std::string::npos) {
    size_t scheme = link.find("://");
    if (scheme == std::string::npos) return false;
    // The +3 steps over "://", so the slash found is the one that ends the host.
    size_t pathStart = link.find('/', scheme + 3);
    if (pathStart == std::string::npos) return false;
    std::string path = link.substr(pathStart);
    // The path's own query must go first: "/v/abc?x=1" would otherwise become "/watch?v=abc?x=1",
    // whose v value "abc?x=1" fails IsVideoId.
    path = path.substr(0, path.find_first_of("?#"));
    ReplaceAll(path, "/v/", "/watch?v=");
    link = "https://" + main + path;
  }
  // Parameters written behind "#" become a real query, which ParseQueryString can then find at the
  // "?".
  ReplaceAll(link, "/watch#", "/watch?");
  auto query = ParseQueryString(link);
  auto it = query.find("v");
  if (it == query.end() || !IsVideoId(it->second)) return false;
  // Rebuilt from the id alone, so every other parameter of the link is dropped.
  normalizedUrl = CanonicalWatchPrefix() + it->second;
  return true;
}

std::string VideoThumbnailDownloader::CheckVideoUrlAndExtractThevideoId(const std::string& url) {
  std::string link = url;
  // Cuts a start time hung on a short link: "abc?t=30" would be taken whole as the id and refused
  // for its "?". A time given as "&t=" needs no cut, since it parses as its own key.
  size_t mark = link.rfind("?t=");
  if (mark != std::string::npos) link = link.substr(0, mark);
  std::optional<std::string> normalized;
  if (TryNormalizeVideoUrl(link, normalized)) return *normalized;
  base::Log::Error("Not a Video Url");
  return "none";
}

// Each level is checked before it is read, so a missing or non-string title gives an empty string.
std::string VideoThumbnailDownloader::GetVideoTitle(const base::Json& json) {
  if (!json.is_object() || !json.contains("videoDetails")) return {};
  const base::Json& details = json["videoDetails"];
  if (!details.is_object() || !details.contains("title") || !details["title"].is_string()) return {};
  return details["title"].get<std::string>();
}

bool VideoThumbnailDownloader::IsVideoUnavailable(const std::string& pageSource) {
  return pageSource.find("id=\"watch-player-unavailable\"") != std::string::npos ||
         pageSource.find("id='watch-player-unavailable'") != std::string::npos;
}

bool VideoThumbnailDownloader::IsLoginRequired(const std::string& page) {
  for (const char* key : {"\"status\"", "'status'"}) {
    // A page can hold several status keys, so a mismatch moves on to the next one instead of
    // ending the search.
    for (size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
      // Both spellings of the key are 8 characters long, quotes included.
      size_t i = at + 8;
      while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
      if (i >= page.size() || page[i] != ':') continue;
      ++i;
      while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
      if (i >= page.size() || (page[i] != '"' && page[i] != '\'')) continue;
      const char quote = page[i];
      // The word fills positions i + 1 to i + 14, so i + 15 must be the same quote that opened it;
      // a longer value that only begins with the word does not count.
      if (page.compare(i + 1, 14, "LOGIN_REQUIRED") == 0 && i + 15 < page.size() && page[i + 15] == quote) return true;
    }
  }
  return false;
}

std::string VideoThumbnailDownloader::FindPlayerResponse(const std::string& page) {
  const std::string name = PLAYER_RESPONSE_VARIABLE;
  // The name may also occur where nothing is assigned to it. Only an occurrence followed by "="
  // and "{" is used, and an object that never closes sends the search on to the next.
  for (size_t at = page.find(name); at != std::string::npos; at = page.find(name, at + 1)) {
    size_t i = at + name.size();
    while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
    if (i >= page.size() || page[i] != '=') continue;
    ++i;
    while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
    if (i >= page.size() || page[i] != '{') continue;
    std::string json = MatchObject(page, i);
    if (!json.empty()) return json;
  }
  return {};
}

// ---- loading --------------------------------------------------------------------------------------

void VideoThumbnailDownloader::Load(const std::string& url) {
  // Stored first, because both loaders read the link from _url.
  _url = url;
  LoadTitle();
  LoadThumbnail();
}

void VideoThumbnailDownloader::LoadTitle() {
  std::optional<std::string> normalized;
  if (TryNormalizeVideoUrl(_url, normalized)) DownloadVideoUrl(*normalized);
}

void VideoThumbnailDownloader::LoadThumbnail() {
  if (_url.empty()) return;
  std::string id = CheckVideoUrlAndExtractThevideoId(_url);
  const std::string prefix = CanonicalWatchPrefix();
  // Leaves the bare id, which is what DownloadThumbnail builds the image address from.
  if (id.starts_with(prefix)) id = id.substr(prefix.size());
  DownloadThumbnail(id);
}

void VideoThumbnailDownloader::DownloadVideoUrl(const std::string& canonicalUrl) {
  // Clears the previous result, so an earlier isValid or body is not mistaken for this request's.
  downloadVideoUrlResponse = DownloadUrlResponse{};
  // The argument must start with the canonical prefix, as TryNormalizeVideoUrl returns it.
  const std::string id = canonicalUrl.substr(CanonicalWatchPrefix().size());
  const std::string page = Setting("video_page_url") + id + "&gl=US&hl=en&has_verified=1&bpctr=9999999999";
  engine::Ref<VideoThumbnailDownloader> self(this);
  platform::WebClient::Current().Get(page, {{"User-Agent", USER_AGENT}}, [self](const platform::WebResponse& r) {
    if (!self) return;
    self->downloadVideoUrlResponse.httpCode = r.status;
    // A body of exactly MAX_PAGE_BYTES (2097152) is still accepted. The status is recorded for
    // other replies too, but isValid stays false for them.
    if (r.status == 200 && r.body.size() <= MAX_PAGE_BYTES) {
      self->downloadVideoUrlResponse.isValid = true;
      self->downloadVideoUrlResponse.data = r.body;
      self->jsonForHtmlVersion = r.body;
    } else if (r.body.size() > MAX_PAGE_BYTES) {
      base::Log::Warning("VideoThumbnailDownloader: the watch page is too large; ignored");
    }
    self->VideoURLDownloadFinished();
  });
}

void VideoThumbnailDownloader::VideoURLDownloadFinished() {
  if (IsLoginRequired(jsonForHtmlVersion)) {
    std::optional<std::string> normalized;
    if (!TryNormalizeVideoUrl(_url, normalized)) return;
    const std::string id = normalized->substr(CanonicalWatchPrefix().size());
    // The embed address is itself a value in this query, so it is encoded to keep its own reserved
    // characters from being read as part of the outer address.
    const std::string info = Setting("video_info_url") + "?video_id=" + id + "&eurl=" + platform::UrlEncoding::Encode(Setting("video_embed_url") + id);
    engine::Ref<VideoThumbnailDownloader> self(this);
    platform::WebClient::Current().Get(info, {{"User-Agent", USER_AGENT}}, [self](const platform::WebResponse& r) {
      if (!self || !r.Succeeded() || r.body.size() > MAX_PAGE_BYTES) return;
      // Split first, decode after: decoding the whole body would turn an encoded "&" inside the
      // JSON into a separator and cut the value short.
      auto query = ParseQueryString(r.body);
      auto it = query.find("player_response");
      if (it != query.end()) self->ShowTitleOf(platform::UrlEncoding::Decode(it->second));
    });
    return;
  }
  ShowTitleOf(FindPlayerResponse(jsonForHtmlVersion));
}

// Empty text, unreadable JSON or a missing "videoDetails" leaves the label as it was. When
// "videoDetails" is there but has no usable title, the empty string from GetVideoTitle is passed
// on.
void VideoThumbnailDownloader::ShowTitleOf(const std::string& jsonText) {
  if (jsonText.empty()) return;
  auto json = base::ParseJson(jsonText);
  if (!json || !json->is_object() || !json->contains("videoDetails")) return;
  if (!_title) return;
  // The title is the service's text: shown exactly as written, never read as markup.
  const std::string title = engine::RichText::Escape(GetVideoTitle(*json));
  if (const LanguageManager* lan = LanguageManager::Instance()) {
    lan->SetText(_title.Get(), title);
  } else {
    _title->text = title;
  }
}

void VideoThumbnailDownloader::DownloadThumbnail(const std::string& videoId) {
  // Shown before the request goes out and hidden only once a sprite is in place, so a failed
  // download or an undecodable image leaves it on.
  EnableLoadingObject();
  if (!IsVideoId(videoId)) return;  // "none": nothing to ask for; the indicator stays
  const std::string url = Setting("video_image_url") + videoId + "/mqdefault.jpg";
  engine::Ref<VideoThumbnailDownloader> self(this);
  platform::WebClient::Current().Get(url, {}, [self, videoId](const platform::WebResponse& r) {
    if (!self || !r.Succeeded()) return;
    engine::SpritePtr sprite = QuilImageCache::Decode(r.body, videoId);
    // The image component is checked here, when the reply arrives, because it may have changed
    // since the request was made.
    if (!sprite || !self->_thumbnailObject) return;
    self->_thumbnailObject->sprite = sprite;
    engine::Node* node = self->_thumbnailObject->GetNode();
    node->SetActive(false);
    // The node ends up active even if it was hidden before.
    node->SetActive(true);
    self->DisableLoadingObject();
    self->_loaded = true;
  });
}

void VideoThumbnailDownloader::EnableLoadingObject() {
  if (_loadingObject) _loadingObject->SetActive(true);
}

void VideoThumbnailDownloader::DisableLoadingObject() {
  if (_loadingObject) _loadingObject->SetActive(false);
}
