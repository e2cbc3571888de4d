/*
 * Builds a panel with one centred line of reward items, fills it from a reward list and shows the
 * items one after another. SetData destroys the old items and builds new ones under trItemParent,
 * the node that Build creates. ShowComplete then starts the Reveal coroutine, which walks the same
 * listRewardItem that SetData rebuilds.
 */
#include "popups/PopupClearReward.h"

#include "data/SoundManager.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "popups/RewardItem.h"

namespace {
constexpr float kCell = 112.0f;
}

PopupBase* PopupClearReward::Build(engine::Node* parent) {
  engine::Node* panel = engine::UiBuilder::CreateRect(parent, "ClearReward", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0, -140}, {680, 150});
  auto* popup = panel->AddComponent<PopupClearReward>();
  popup->InitPopup(ePopupType::ClearReward, eAnimType::Fade);
  popup->dimAlpha = 0.0f;
  engine::Node* rows = engine::UiBuilder::CreateRect(panel, "Rows", {0, 0}, {1, 1}, {}, {});
  auto* layout = rows->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12.0f;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  popup->trItemParent = engine::Ref<engine::Node>(rows);
  return popup;
}

void PopupClearReward::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(trItemParent);
  for (auto& item : listRewardItem) map.Remap(item);
}

void PopupClearReward::SetData(const std::vector<RewardData>& _listRewardData) {
  listRewardData = _listRewardData;
  for (auto& item : listRewardItem) {
    if (RewardItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  // Rows are named after this list's size, so clearing it restarts the names: counts 5, 0, 3 give
  // Row0 and Row1.
  listRewardItem.clear();
  if (trItemParent) {
    for (const RewardData& reward : listRewardData) {
      if (reward.count.IsZero()) continue;
      RewardItem* item =
          RewardItem::Build(trItemParent.Get(), "Row" + std::to_string(listRewardItem.size()), kCell);
      item->SetData(reward);
      listRewardItem.emplace_back(item);
    }
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_add_camp);
}

void PopupClearReward::ShowComplete() { StartCoroutine(Reveal()); }

engine::Task PopupClearReward::Reveal() {
  // The size is read again on each pass and the index tested once more after the wait, because
  // SetData may replace the list in between. Three rows show after about 0.1, 0.2 and 0.3 s of
  // real time.
  for (size_t i = 0; i < listRewardItem.size(); ++i) {
    co_await engine::WaitForSecondsRealtime{0.1};
    if (RewardItem* row = i < listRewardItem.size() ? listRewardItem[i].Get() : nullptr) row->Show();
  }
}
