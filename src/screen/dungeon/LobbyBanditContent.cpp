/*
 * Builds the bandit raid page, fills its list with one row per floor and runs the sweep. Build
 * creates the widgets and wires the buttons but leaves the counters blank and the list empty; Init
 * has to add the rows before UpdateData can refresh them and place the scroll. UpdateData reads
 * its values anew from the user record and the config, so it can be called after a change, as the
 * sweep does at its end. Entering a floor is left to the rows, which make their own checks.
 */
#include "screen/dungeon/LobbyBanditContent.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/eDataType.h"
#include "data/records/RewardData.h"
#include "data/records/UserData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyPanelKit.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

namespace {

// Places an icon and its number as a pair around `x`: for -240 the icon goes to -300 and the label
// to -218. Only the label is returned, since the icon does not change later.
Ref<engine::Text> Counter(Node* page, const char* name, const char* icon, float x) {
  ScreenKit::Icon(page, std::string(name) + "Icon", "ui", icon, {x - 60, 272}, {34, 34});
  return Ref<engine::Text>(
      ScreenKit::Label(page, name, {x + 22, 272}, {120, 36}, 26, ScreenKit::kText, TextAnchor::MiddleLeft));
}

}  // namespace

LobbyBanditContent* LobbyBanditContent::Build(Node* page) {
  auto* c = page->AddComponent<LobbyBanditContent>();
  c->textUserTorch = Counter(page, "Torch", "icon_torch", -240);
  c->textUserScroll = Counter(page, "Scroll", "icon_scroll", -40);
  c->textBestMedal = Counter(page, "BestMedal", "icon_medal", 160);
  engine::Button* sweep = ScreenKit::Button(page, "Sweep", {200, 214}, {180, 64}, engine::Color::FromRgba(0x7A3A22FF),
                                            "", LanguageID::COMMON_BANDIT_SWEEP);
  // The handlers hold `c` as a raw pointer because the buttons sit under the page node that
  // carries the component. A callback that can outlive the page needs a Ref instead.
  sweep->onClick.Add([c] { c->OnClickSweep(); });
  engine::Button* info =
      ScreenKit::Button(page, "Info", {-280, 214}, {120, 64}, ScreenKit::kButton, "", LanguageID::COMMON_INFO);
  info->onClick.Add([c] { c->OnClickShowInfo(); });
  Node* floors = ScreenKit::ScrollList(page, "Floors", {0, -64}, {704, 470}, 8);
  c->trItemParent = Ref<Node>(floors);
  // The list's content sits in its viewport, under the scroll view.
  c->scrollView = Ref<engine::ScrollRect>(floors->GetParent()->GetParent()->GetComponent<engine::ScrollRect>());
  c->contentFitterRefresh = Ref<ContentFitterRefresh>(page->AddComponent<ContentFitterRefresh>());

  Node* panel = ScreenKit::Cover(page, "InfoPanel", engine::Color::FromRgba(0x0B0D14F2));
  engine::Text* rule = ScreenKit::Label(panel, "Rule", {0, 60}, {640, 360}, 24);
  rule->wrap = true;
  ScreenKit::SetText(rule, LanguageID::COMMON_BANDIT_RULE);
  engine::Button* close =
      ScreenKit::Button(panel, "Close", {0, -220}, {200, 70}, ScreenKit::kButton, "", LanguageID::COMMON_CLOSE);
  close->onClick.Add([c] { c->OnClickHideInfo(); });
  panel->SetActive(false);
  c->goInfo = Ref<Node>(panel);

  engine::Text* lock = LobbyPanelKit::Lock(page, "Lock");
  c->textLock = Ref<engine::Text>(lock);
  // Lock returns the label, but the node to switch on and off is its parent, so that the whole
  // cover goes and not just the text.
  c->goLock = Ref<Node>(lock->GetNode()->GetParent());
  return c;
}

// Sorts pointers to the config rows, not the rows themselves. The pointers are used only during
// this call, since each item copies its row in SetData. Without a list node nothing is built, and
// listItem stays empty so that a later Init tries again.
void LobbyBanditContent::InitList() {
  Node* parent = trItemParent.Get();
  if (parent == nullptr) return;
  std::vector<const BanditMetaData*> floors;
  for (const BanditMetaData& row : SpecDataManager::Current().Bandit()) floors.push_back(&row);
  std::stable_sort(floors.begin(), floors.end(),
                   [](const BanditMetaData* a, const BanditMetaData* b) { return a->stage > b->stage; });
  for (const BanditMetaData* row : floors) {
    LobbyBanditItem* item = LobbyBanditItem::Build(parent, "Floor" + std::to_string(row->stage));
    item->SetData(*row);
    listItem.emplace_back(item);
  }
}

// Without a user record the torches and medals show 0 and the lock stays up, so the page can be
// refreshed before the data is there.
void LobbyBanditContent::UpdateData() {
  const UserData* user = DataManager::User();
  const DataManager* dm = DataManager::Instance();
  ScreenKit::SetText(textUserTorch.Get(), Util::GetConvertUnit(user ? user->torch : 0));
  ScreenKit::SetText(textUserScroll.Get(), Util::GetConvertUnit(DataManager::Scroll()));
  ScreenKit::SetText(textBestMedal.Get(), "x" + Util::GetConvertUnit(user ? user->bestGetMedal : 0));
  // The highest stage among the rows serves as the scale for the scroll position below; it stays 0
  // when Init has not run.
  int32_t top = 0;
  for (const auto& r : listItem) {
    if (LobbyBanditItem* item = r.Get()) {
      item->UpdateData();
      top = std::max(top, item->data.stage);
    }
  }
  const int32_t open = dm ? dm->GetIntConfig(ConfigType::bandit_open_stage) : 0;
  ScreenKit::SetText(textLock.Get(), base::Format(LanguageManager::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), open));
  // The opening stage itself must be cleared: with `open` at 50, a player on stage 50 is still
  // locked out and one on 51 gets in. LobbyBanditItem::CanEnter uses the same comparison, and the
  // two must stay alike.
  ScreenKit::SetActive(goLock.Get(), user == nullptr || user->stage <= open);
  if (ContentFitterRefresh* fitter = contentFitterRefresh.Get()) fitter->RefreshContentFitters();
  // `top > 0` keeps the division from running on an empty list. The clamp covers a `bandit` of 0,
  // which would give a negative position, and one beyond the last floor.
  if (engine::ScrollRect* scroll = scrollView.Get(); scroll && top > 0 && user) {
    scroll->SetVerticalNormalizedPosition(
        std::clamp(static_cast<float>(user->bandit - 1) / static_cast<float>(top), 0.0f, 1.0f));
  }
}

// Pays out the best medal result again for one torch: with a best of 12, one torch goes and 12
// medals come. The managers are checked before anything is spent, so a missing one cannot cost the
// player a torch.
void LobbyBanditContent::OnClickSweep() {
  UserData* user = DataManager::User();
  DataManager* dm = DataManager::Instance();
  RewardManager* rewards = RewardManager::Instance();
  if (user == nullptr || dm == nullptr || rewards == nullptr) return;
  // Tested before UseTorch, as a sweep without a result would take the torch and give nothing.
  if (user->bestGetMedal == 0) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_BEST_GET_MEDAL);
    return;
  }
  if (!dm->UseTorch(1)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_TORCH);
    return;
  }
  std::vector<RewardData> list{RewardData(eRewardType::MEDAL, 0, user->bestGetMedal)};
  rewards->SaveRewards(list);
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  // The torch and the medals are in the user record: saved now, not left to a later save.
  dm->SaveData(eDataType::User);
  UpdateData();
}

void LobbyBanditContent::OnClickShowInfo() {
  ScreenKit::SetActive(goInfo.Get(), true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyBanditContent::OnClickHideInfo() {
  ScreenKit::SetActive(goInfo.Get(), false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
