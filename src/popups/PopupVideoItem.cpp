/*
 * Shows a video with its reward and pays that reward when the player comes back from watching.
 * Build creates the widgets and hands the thumbnail, title and loading label to the downloader;
 * SetData copies the table row, sets the reward state and starts the load. OnClickVideo opens the
 * link and stamps showed; a later resume reaches CheckVideoShow through OnApplicationPause, which
 * compares the stamp with the current time. A paid id goes into videoHistory, which IsRewarded
 * searches, so the paid state outlives the row itself.
 */
#include "popups/PopupVideoItem.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RewardManager.h"
#include "data/eDataType.h"
#include "data/records/TimeData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "platform/UrlOpener.h"
#include "popups/PopupOpener.h"
#include "popups/PopupStyle.h"
#include "popups/PopupVideo.h"
#include "popups/PopupWidgets.h"
#include "popups/ToastPop.h"
#include "screen/cards/RewardUI.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"
#include "server/VideoThumbnailDownloader.h"

PopupVideoItem* PopupVideoItem::Build(engine::Node* parent, const std::string& name) {
  engine::Node* row = PopupWidgets::CreateRow(parent, name, {600, 150});
  auto* item = row->AddComponent<PopupVideoItem>();
  auto* button = row->AddComponent<engine::Button>();
  button->targetGraphic = engine::Ref<engine::Graphic>(row->GetComponent<engine::Image>());
  engine::Image* thumbnail = PopupStyle::CreateIcon(row, "Thumbnail", "video_thumbnail", {-190, 0}, {200, 112});
  engine::Text* title = PopupStyle::CreateLabel(row, "Title", {50, 0}, {270, 120}, 24.0f, PopupStyle::kBodyText,
                                                engine::TextAnchor::MiddleLeft);
  // The text is a link or comes from the video service, so tags in it are shown as typed and not
  // interpreted.
  title->richText = false;
  title->ellipsis = true;
  engine::Text* loading = PopupStyle::CreateLabel(row, "Loading", {-190, 0}, {200, 40}, 22.0f,
                                                  PopupStyle::kHintText, engine::TextAnchor::MiddleCenter);
  PopupStyle::SetText(loading, "...");
  item->rewardUI = engine::Ref<RewardUI>(RewardUI::Build(row, "Reward", {236, 0}, 100));
  engine::Image* noti = PopupStyle::CreateIcon(row, "Noti", "red_dot", {280, 52}, {28, 28});
  noti->color = engine::Color::FromRgba(0xE0412FFF);
  item->goNoti = engine::Ref<engine::Node>(noti->GetNode());
  auto* loader = row->AddComponent<VideoThumbnailDownloader>();
  loader->_thumbnailObject = engine::Ref<engine::Image>(thumbnail);
  loader->_title = engine::Ref<engine::Text>(title);
  loader->_loadingObject = engine::Ref<engine::Node>(loading->GetNode());
  item->downloader = engine::Ref<VideoThumbnailDownloader>(loader);
  engine::Ref<PopupVideoItem> self(item);
  button->onClick.Add([self] {
    if (PopupVideoItem* p = self.Get()) p->OnClickVideo();
  });
  return item;
}

void PopupVideoItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(rewardUI);
  map.Remap(downloader);
  map.Remap(goNoti);
  map.Remap(parent);
}

// Without a time record the answer is false, so the badge shows, yet CheckVideoShow still pays
// nothing because it needs that record too.
bool PopupVideoItem::IsRewarded() const {
  const TimeData* time = DataManager::Time();
  return time && std::find(time->videoHistory.begin(), time->videoHistory.end(), data.id) != time->videoHistory.end();
}

// Returns a reference into data, so the result is good only until the next SetData. Without a
// LanguageManager it falls back to url_eng.
const std::string& PopupVideoItem::Url() const {
  const LanguageManager* language = LanguageManager::Instance();
  return language && language->GetLanguage() == Language::KR ? data.url : data.url_eng;
}

bool PopupVideoItem::IsVideoLink(const std::string& url) {
  std::string scheme = url.substr(0, std::min<size_t>(url.size(), 6));
  // tolower is undefined for negative values other than EOF, so each char goes through unsigned
  // char first.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme.starts_with("https:") || scheme.starts_with("http:");
}

void PopupVideoItem::SetData(const VideoUrlMetaData& _data, PopupVideo* _parent) {
  data = _data;
  parent = engine::Ref<PopupVideo>(_parent);
  const bool rewarded = IsRewarded();
  if (RewardUI* cell = rewardUI.Get()) {
    const RewardData reward(data.reward_type, data.reward_key, data.reward_count);
    cell->SetData(&reward);
    cell->GetNode()->SetActive(!rewarded);
  }
  if (goNoti) goNoti->SetActive(!rewarded);
  // The link stands in for the title until the video service sends it (a plain-text label).
  if (downloader && downloader->_title) downloader->_title->text = Url();
  // A row that is not active in the hierarchy starts no load here, and its title keeps the link
  // set above.
  if (GetNode()->activeInHierarchy() && downloader) {
    if (IsVideoLink(Url())) {
      downloader->Load(Url());
    } else {
      base::Log::Warning("Video " + std::to_string(data.id) + ": not a web link, not loaded");
    }
  }
}

void PopupVideoItem::OnClickVideo() {
  // The input check applies only while the popup exists; a row without one goes straight on.
  if (PopupVideo* popup = parent.Get(); popup && !popup->TakesInput()) return;
  const std::string& url = Url();
  if (!IsVideoLink(url)) {
    base::Log::Warning("Video " + std::to_string(data.id) + ": the link is not http or https; refused");
    ToastPop::Show(LanguageID::MSG_LINK_NOT_OPENED);
    return;
  }
  if (!platform::UrlOpener::Open(url)) {
    base::Log::Warning("Video " + std::to_string(data.id) + ": the link could not be opened");
    ToastPop::Show(LanguageID::MSG_LINK_NOT_OPENED);
    return;
  }
  // Reached only after the link has opened, so a refused or failed link never starts the watch
  // time.
  showed = NetworkManager::NowSeconds();
}

void PopupVideoItem::OnApplicationPause(bool paused) {
  if (!paused) CheckVideoShow();
}

void PopupVideoItem::CheckVideoShow() {
  // showed stays 0 until this row has opened its video, so a resume for another reason ends here;
  // once paid, IsRewarded ends it.
  if (showed == 0 || IsRewarded()) return;
  // The time runs from the press, and the early return keeps showed: opened at 100, a resume at
  // 104 brings the toast, while a later one at 112 counts 12 seconds and goes on to pay.
  if (NetworkManager::NowSeconds() - showed < MIN_WATCH_SECONDS) {
    ToastPop::Show(LanguageID::MSG_WATCH_MORE_THEN_10_SEC);
    return;
  }
  TimeData* time = DataManager::Time();
  RewardManager* rewards = RewardManager::Instance();
  DataManager* dataManager = DataManager::Instance();
  // Checked before anything changes, so when one is missing nothing is paid or recorded and a
  // later resume can try again.
  if (!time || !rewards || !dataManager) return;
  std::vector<RewardData> list{RewardData(data.reward_type, data.reward_key, data.reward_count)};
  // Worked out before SaveRewards can edit the list; Time is added because videoHistory belongs to
  // that record.
  const int32_t mask = RewardManager::SaveMaskOf(list) | eDataType::Time;
  const std::vector<RewardData> shown = list;  // the grant lowers an unlocked hero's count in place
  rewards->SaveRewards(list);
  PopupOpener::ShowRewards(shown, eRewardLocation::NONE);
  // Added before SaveData, so the history entry and the reward go into the same save call.
  time->videoHistory.push_back(data.id);
  dataManager->SaveData(mask);
  if (rewardUI) rewardUI->GetNode()->SetActive(false);
  if (goNoti) goNoti->SetActive(false);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}
