#pragma once
// One video of the video popup: the thumbnail and title that its loader fills in, the one-time
// reward ("Reward") with its badge ("Noti"); pressing the row opens the video in the browser
// (only http and https links). Back in the game 10 s or more after that, the reward is paid once
// for ever; sooner, a toast asks to watch longer.
#include "data/spec/VideoUrlMetaData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class PopupVideo;
class RewardUI;
class VideoThumbnailDownloader;

class PopupVideoItem : public engine::Component {
  ENGINE_COMPONENT(PopupVideoItem)

 public:
  static constexpr double MIN_WATCH_SECONDS = 10.0;

  engine::Ref<RewardUI> rewardUI;
  engine::Ref<VideoThumbnailDownloader> downloader;
  engine::Ref<engine::Node> goNoti;
  VideoUrlMetaData data;
  engine::Ref<PopupVideo> parent;
  double showed = 0;

  static PopupVideoItem* Build(engine::Node* parent, const std::string& name);

  void SetData(const VideoUrlMetaData& _data, PopupVideo* _parent);
  void OnClickVideo();
  void CheckVideoShow();
  // The link of the player's language (url for Korean, url_eng otherwise).
  const std::string& Url() const;
  // Only web links open: http: or https:, in any letter case.
  static bool IsVideoLink(const std::string& url);

  void OnApplicationPause(bool paused) override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool IsRewarded() const;
};
