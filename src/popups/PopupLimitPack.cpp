/*
 * Lists the limited packs that can still be taken, one row each. The end of the show animation
 * calls UpdateData, which clears the old rows and builds new ones from the time record, and
 * OnDisable clears them again. listItem is the only record of which rows to destroy, so each row
 * built has to be added to it.
 */
#include "popups/PopupLimitPack.h"

#include "data/DataManager.h"
#include "data/records/TimeData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Engine.h"
#include "popups/PopupLimitPackItem.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "server/NetworkManager.h"

PopupBase* PopupLimitPack::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "LimitPack", {660, 1000});
  auto* popup = panel->AddComponent<PopupLimitPack>();
  popup->InitPopup(ePopupType::LimitPack, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_LIMIT_PRODUCT);
  popup->trItemParent = engine::Ref<engine::Node>(PopupWidgets::CreateList(panel, "List", {0, 20}, {620, 800}));
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -430}, {280, 86}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  engine::Ref<PopupLimitPack> self(popup);
  close->onClick.Add([self] {
    if (PopupLimitPack* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupLimitPack::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(trItemParent);
  for (auto& item : listItem) map.Remap(item);
}

void PopupLimitPack::UpdateData() {
  Clear();
  InitData();
}

void PopupLimitPack::OnDisable() {
  Clear();
  PopupBase::OnDisable();
}

void PopupLimitPack::Clear() {
  for (auto& item : listItem) {
    if (PopupLimitPackItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  listItem.clear();
}

void PopupLimitPack::InitData() {
  const TimeData* time = DataManager::Time();
  engine::Node* parentNode = trItemParent.Get();
  // Without the time record or the list node the popup stays open with no rows.
  if (!time || !parentNode) return;
  const double now = NetworkManager::NowSeconds();
  for (const TimePackage& pack : time->listEquipEventPack) {
    // A pack ending exactly now still gets a row: with endTime 1000 it is listed at 1000 but not
    // at 1001.
    if (pack.rewarded || pack.endTime < now) continue;
    // Names count the rows made, not the packs read, so a skipped pack leaves no gap: if the first
    // is already rewarded, the second becomes Pack0.
    PopupLimitPackItem* row = PopupLimitPackItem::Build(parentNode, "Pack" + std::to_string(listItem.size()));
    row->SetData(pack);
    listItem.emplace_back(row);
  }
}
