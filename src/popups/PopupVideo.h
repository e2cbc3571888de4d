#pragma once
// The video popup ("Popup/Video"): three tabs ("Official", "Partners", "Streamer") with a page
// each ("OfficialContent", ... whose rows sit under ".../List/Viewport/Content") and "Close". The
// rows of the open tab are made once the show animation ends and on every tab press; closing
// destroys them. The open tab is kept between openings.
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "popups/PopupBase.h"

class PopupVideoItem;
class UETabButton;

class PopupVideo : public PopupBase {
  ENGINE_COMPONENT(PopupVideo)

 public:
  engine::Ref<UETabButton> tabOfficial, tabPartners, tabStreamer;
  engine::Ref<engine::Node> trOfficialParent, trPartnersParent, trStreamerParent;
  engine::Ref<engine::Node> goOfficialContent, goPartnersContent, goStreamerContent;
  int32_t activeTab = 0;
  std::vector<engine::Ref<PopupVideoItem>> listItem;

  static PopupBase* Build(engine::Node* parent);

  void UpdateTab();
  void OnClickTab(int tab);
  void CreateVideoItem();
  void Clear();

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void ShowComplete() override;
};
