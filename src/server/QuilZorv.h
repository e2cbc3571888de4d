#pragma once
// The in-house cross-promotion picture: placed on a UI image, it asks the cross-promotion service
// (deployment setting "zorv_service_url") what to show, loads the picture through the cache and,
// when tapped, opens the promoted app's link with this app's key and the picture kind appended.
// Only an https: link is opened. Nothing in the game places one.
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

enum class ZorvAdType : int32_t { icon = 0, banner = 1, popup = 2 };
enum class ZorvOSType : int32_t { aos = 0, ios = 1, amazon = 2, onestore = 3 };

struct ZorvRequest {
  std::string app_key;
  std::string device;
  static const base::FieldTable<ZorvRequest>& JsonFields();
};

struct ZorvVersionInfo {
  std::string table_name;
  int32_t table_version = 0;
  static const base::FieldTable<ZorvVersionInfo>& JsonFields();
};

struct ZorvImageInfo {
  int32_t app_id = 0;
  std::string url;
  std::string icon_name;
  std::string front_popup_name;
  std::string banner_name;
  std::string banner_web_name;
  std::string banner_web_rolling_name;
  std::string video_url;
  static const base::FieldTable<ZorvImageInfo>& JsonFields();
};

struct ZorvResponse {
  int32_t show_on = 0;
  std::optional<ZorvVersionInfo> data_version;
  std::string zorv_url;
  std::optional<ZorvImageInfo> zorv_image_info;
  static const base::FieldTable<ZorvResponse>& JsonFields();
};

class QuilZorv : public engine::Component {
  ENGINE_COMPONENT(QuilZorv)

 public:
  std::string appKey;
  ZorvAdType adType = ZorvAdType::icon;
  bool useSetNativeSize = true;
  engine::Ref<engine::Image> image;
  std::optional<ZorvResponse> zorvData;

  static std::string BASE_URL();
  static std::string getURL() { return BASE_URL() + "/get_zorv_info"; }
  static const char* TypeName(ZorvAdType type);

  void LoadInfomation(const std::string& app_key, const std::string& device);
  void LoadImage();
  std::string GetImageURL() const;
  std::string GetClickURL() const;
  void OnClick();
  ZorvOSType GetOSType() const { return ZorvOSType::aos; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnInformation(std::optional<ZorvResponse> reply);
};
