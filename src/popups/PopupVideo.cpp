/*
 * Builds a tabbed popup and fills the open tab with rows from the video table of the spec data.
 * Build wires the tabs and the close button; ShowComplete and OnClickTab both run UpdateTab and
 * then CreateVideoItem, so the page is switched before its rows are made. CreateVideoItem starts
 * with Clear, so listItem holds the rows of one tab at a time. activeTab ties this together: it is
 * the tab index, the page index and the video type wanted.
 */
#include "popups/PopupVideo.h"

#include "base/Log.h"
#include "data/SpecDataManager.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Engine.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "popups/PopupVideoItem.h"
#include "popups/PopupWidgets.h"
#include "ui_toolkit/UETabButton.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 1100};

}  // namespace

PopupBase* PopupVideo::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Video", kPanelSize);
  auto* popup = panel->AddComponent<PopupVideo>();
  popup->InitPopup(ePopupType::Video, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_VIDEO);
  engine::Ref<PopupVideo> self(popup);
  // Pointers to members let one loop fill the three sets of fields. The order of the entries fixes
  // the index each tab reports, so it must match the arrays in UpdateTab and CreateVideoItem and
  // the values of row.type.
  const struct {
    const char* name;
    LanguageID label;
    engine::Ref<UETabButton> PopupVideo::*tab;
    engine::Ref<engine::Node> PopupVideo::*content;
    engine::Ref<engine::Node> PopupVideo::*rows;
  } tabs[] = {
      {"Official", LanguageID::COMMON_VIDEO_OFFICIAL, &PopupVideo::tabOfficial, &PopupVideo::goOfficialContent,
       &PopupVideo::trOfficialParent},
      {"Partners", LanguageID::COMMON_VIDEO_ALLIANCE, &PopupVideo::tabPartners, &PopupVideo::goPartnersContent,
       &PopupVideo::trPartnersParent},
      {"Streamer", LanguageID::COMMON_VIDEO_STREAMER, &PopupVideo::tabStreamer, &PopupVideo::goStreamerContent,
       &PopupVideo::trStreamerParent},
  };
  for (int i = 0; i < 3; ++i) {
    // The tab centres fall at x = -200, 0 and 200 for i = 0, 1 and 2; at 190 wide they leave gaps
    // of 10.
    UETabButton* tab = PopupWidgets::CreateTab(panel, tabs[i].name, {-200.0f + 200.0f * static_cast<float>(i), 410},
                                               {190, 80}, tabs[i].label, i);
    popup->*tabs[i].tab = engine::Ref<UETabButton>(tab);
    tab->onTab.Add([self](int32_t index) {
      // TakesInput is asked at the moment of the press, so a tab pressed while the popup accepts
      // no input changes nothing.
      if (PopupVideo* p = self.Get(); p && p->TakesInput()) p->OnClickTab(index);
    });
    engine::Node* page = engine::UiBuilder::CreateRect(panel, std::string(tabs[i].name) + "Content", {0.5f, 0.5f},
                                                       {0.5f, 0.5f}, {0, -20}, {620, 760});
    popup->*tabs[i].content = engine::Ref<engine::Node>(page);
    popup->*tabs[i].rows = engine::Ref<engine::Node>(PopupWidgets::CreateList(page, "List", {0, 0}, {620, 760}));
  }
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -480}, {280, 86}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupVideo* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupVideo::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (auto* ref : {&tabOfficial, &tabPartners, &tabStreamer}) map.Remap(*ref);
  for (auto* ref : {&trOfficialParent, &trPartnersParent, &trStreamerParent, &goOfficialContent, &goPartnersContent,
                    &goStreamerContent}) {
    map.Remap(*ref);
  }
  // A copy must point at its own rows, or its Clear would destroy those of the popup it was cloned
  // from.
  for (auto& item : listItem) map.Remap(item);
}

void PopupVideo::ShowComplete() {
  UpdateTab();
  CreateVideoItem();
}

void PopupVideo::OnDisable() {
  Clear();
  PopupBase::OnDisable();
}

void PopupVideo::UpdateTab() {
  UETabButton* tabs[] = {tabOfficial.Get(), tabPartners.Get(), tabStreamer.Get()};
  engine::Node* pages[] = {goOfficialContent.Get(), goPartnersContent.Get(), goStreamerContent.Get()};
  for (int i = 0; i < 3; ++i) {
    if (tabs[i]) tabs[i]->SetSelected(i == activeTab);
    if (pages[i]) pages[i]->SetActive(i == activeTab);
  }
}

void PopupVideo::OnClickTab(int tab) {
  activeTab = tab;
  UpdateTab();
  CreateVideoItem();
}

void PopupVideo::Clear() {
  for (auto& item : listItem) {
    // A row may already be gone, so its Ref is checked first. The immediate destroy takes the old
    // rows out before CreateVideoItem adds new ones.
    if (PopupVideoItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  listItem.clear();
}

void PopupVideo::CreateVideoItem() {
  Clear();
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return;
  engine::Node* parents[] = {trOfficialParent.Get(), trPartnersParent.Get(), trStreamerParent.Get()};
  for (const VideoUrlMetaData& row : spec->VideoUrl()) {
    const int type = static_cast<int>(row.type);
    // parents has three slots, so a type outside 0 to 2 is skipped before it can serve as an
    // index; the other videos still get their rows.
    if (type < 0 || type > 2) {
      base::Log::Warning("Video " + std::to_string(row.id) + ": no tab of type " + std::to_string(type));
      continue;
    }
    if (type != activeTab || !parents[type]) continue;
    // listItem is empty after Clear, so the names count up from Video0 within the open tab,
    // whatever the ids are.
    PopupVideoItem* item = PopupVideoItem::Build(parents[type], "Video" + std::to_string(listItem.size()));
    item->SetData(row, this);
    listItem.emplace_back(item);
  }
}
