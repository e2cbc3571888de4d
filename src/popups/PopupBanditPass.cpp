/*
 * Shows a notice with a close button and works out whether the running pass was bought. The base
 * class calls ShowComplete when the opening fade ends, which runs InitData; the result stays in
 * IsPassPurchase, so until then PassPurchase returns the value from before.
 */
#include "popups/PopupBanditPass.h"

#include "base/Json.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/ProductID.h"
#include "data/spec/PassEventMetaData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/PopupStyle.h"

PopupBase* PopupBanditPass::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "BanditPass", {600, 520});
  auto* popup = panel->AddComponent<PopupBanditPass>();
  popup->InitPopup(ePopupType::BanditPass, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_BANDIT);
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, 40}, {520, 240}, 28.0f, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_END_INFO);
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -170}, {280, 90}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  engine::Ref<PopupBanditPass> self(popup);
  close->onClick.Add([self] {
    if (PopupBanditPass* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupBanditPass::InitData() {
  // Reset first, so that both early returns below leave false and not the answer of an earlier
  // opening.
  IsPassPurchase = false;
  const PassEventMetaData* row = DataManager::GetCurrentPassEventData();
  if (!row) return;
  // The table holds the product as text, which has to match a ProductID name; otherwise the result
  // is empty and the pass counts as not bought.
  const auto product = base::EnumFromName<ProductID>(row->vip_pid);
  if (!product) {
    base::Log::Warning("Bandit pass: \"" + row->vip_pid + "\" names no product");
    return;
  }
  IsPassPurchase = DataManager::HasPurchaseRecordInWeek(*product, row->set_id);
}
