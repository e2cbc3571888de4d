/*
 * Shows a cross-promotion picture on the node's Image and opens the promoted link on a click.
 * Awake hides the image, Start asks the service for the promotion, OnInformation keeps the reply
 * in zorvData, and LoadImage fetches the picture and shows it on success. The replies arrive
 * later, so their handlers hold a reference to the component and stop if it is gone.
 */
#include "server/QuilZorv.h"

#include "base/Log.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "platform/DeploymentSettings.h"
#include "platform/UrlOpener.h"
#include "server/QuilImageCache.h"
#include "server/QuilNetwork.h"

// The table is built once, on the first call, and shared afterwards. The quoted text is the JSON
// key, so a member can be renamed freely while its key must stay as the service expects; the
// tables below work alike.
const base::FieldTable<ZorvRequest>& ZorvRequest::JsonFields() {
  static const auto table =
      base::FieldTable<ZorvRequest>().Add("app_key", &ZorvRequest::app_key).Add("device", &ZorvRequest::device);
  return table;
}

const base::FieldTable<ZorvVersionInfo>& ZorvVersionInfo::JsonFields() {
  static const auto table = base::FieldTable<ZorvVersionInfo>()
                                .Add("table_name", &ZorvVersionInfo::table_name)
                                .Add("table_version", &ZorvVersionInfo::table_version);
  return table;
}

const base::FieldTable<ZorvImageInfo>& ZorvImageInfo::JsonFields() {
  static const auto table = base::FieldTable<ZorvImageInfo>()
                                .Add("app_id", &ZorvImageInfo::app_id)
                                .Add("url", &ZorvImageInfo::url)
                                .Add("icon_name", &ZorvImageInfo::icon_name)
                                .Add("front_popup_name", &ZorvImageInfo::front_popup_name)
                                .Add("banner_name", &ZorvImageInfo::banner_name)
                                .Add("banner_web_name", &ZorvImageInfo::banner_web_name)
                                .Add("banner_web_rolling_name", &ZorvImageInfo::banner_web_rolling_name)
                                .Add("video_url", &ZorvImageInfo::video_url);
  return table;
}

const base::FieldTable<ZorvResponse>& ZorvResponse::JsonFields() {
  static const auto table = base::FieldTable<ZorvResponse>()
                                .Add("show_on", &ZorvResponse::show_on)
                                .Add("data_version", &ZorvResponse::data_version)
                                .Add("zorv_url", &ZorvResponse::zorv_url)
                                .Add("zorv_image_info", &ZorvResponse::zorv_image_info);
  return table;
}

std::string QuilZorv::BASE_URL() { return platform::DeploymentSettings::Get("zorv_service_url"); }

// The name is both the cache folder and the creative value in the click link, so changing it
// affects both. Any value not listed falls through to "icon".
const char* QuilZorv::TypeName(ZorvAdType type) {
  switch (type) {
    case ZorvAdType::banner: return "banner";
    case ZorvAdType::popup: return "popup";
    case ZorvAdType::icon: break;
  }
  return "icon";
}

void QuilZorv::Awake() {
  image = engine::Ref<engine::Image>(GetNode()->GetComponent<engine::Image>());
  if (image) image->SetEnabled(false);
}

void QuilZorv::Start() {
  // Without an Image on the node there is nothing to show, so no request is sent.
  if (image) LoadInfomation(appKey, "aos");
}

void QuilZorv::LoadInfomation(const std::string& app_key, const std::string& device) {
  ZorvRequest request{app_key, device};
  engine::Ref<QuilZorv> self(this);
  QuilNetwork::Post(getURL(), base::ToJsonText(request), [self](bool success, const std::string& text) {
    if (!self) return;
    std::optional<ZorvResponse> reply;
    if (success) {
      // Parsing fills a local object, so a reply that fails halfway never reaches zorvData.
      ZorvResponse parsed;
      std::string error;
      if (base::FromJsonText(text, parsed, &error)) {
        reply = std::move(parsed);
      } else {
        base::Log::Warning("QuilZorv: the cross-promotion reply does not parse: " + error);
      }
    }
    self->OnInformation(std::move(reply));
  });
}

void QuilZorv::OnInformation(std::optional<ZorvResponse> reply) {
  // A failed request or unreadable reply leaves zorvData as it was and the image hidden.
  if (!reply) return;
  zorvData = std::move(reply);
  // The data is kept even when show_on is 0 or less; just the picture is skipped, and the click
  // link can still be built.
  if (zorvData->show_on > 0) LoadImage();
}

std::string QuilZorv::GetImageURL() const {
  if (!zorvData || !zorvData->zorv_image_info) return {};
  const ZorvImageInfo& info = *zorvData->zorv_image_info;
  switch (adType) {
    // The parts are joined as they stand, so the base must end in its own separator: "a/" and
    // "b.png" give "a/b.png", but "a" gives "ab.png".
    case ZorvAdType::banner: return info.url + info.banner_name;
    case ZorvAdType::popup: return info.url + info.front_popup_name;
    case ZorvAdType::icon: break;
  }
  return info.url + info.icon_name;
}

void QuilZorv::LoadImage() {
  const std::string url = GetImageURL();
  if (url.empty()) return;
  engine::Ref<QuilZorv> self(this);
  QuilImageCache::LoadSprite(this, adType, url, [self](engine::SpritePtr sprite, const std::string&) {
    // The Image can disappear separately from this component during the download, so both are
    // tested.
    if (!self || !self->image) return;
    if (!sprite) {
      self->image->SetEnabled(false);
      return;
    }
    self->image->sprite = sprite;
    if (self->useSetNativeSize) self->image->SetNativeSize();
    self->image->SetEnabled(true);
  });
}

std::string QuilZorv::GetClickURL() const {
  if (!zorvData) return {};
  std::string url = zorvData->zorv_url;
  // The parameters below start with "&", so a query must already be open: "p" becomes
  // "p?&adgroup=...", while "p?x=1" becomes "p?x=1&adgroup=...".
  if (url.find('?') == std::string::npos) url += '?';
  return url + "&adgroup=" + appKey + "&creative=" + TypeName(adType);
}

void QuilZorv::OnClick() {
  const std::string url = GetClickURL();
  // Only a secure link to the promoted app's page is opened.
  if (!url.starts_with("https:")) {
    base::Log::Warning("QuilZorv: the promotion link is not https; not opened");
    return;
  }
  platform::UrlOpener::Open(url);
}
