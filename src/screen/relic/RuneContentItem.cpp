/*
 * Builds one rune row, binds it to a record and runs its upgrade. SetData stores the rune's id and
 * draws; from then on Data finds the record afresh for each draw or tap. UpdateData fills the
 * texts and hands each material of the cost row to a need card, which decides by itself whether to
 * show. A tap that the data layer accepts flashes, asks for a save and has the lobby refresh the
 * relic tab, since the click handler does not redraw the row itself.
 */
#include "screen/relic/RuneContentItem.h"

#include <vector>

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/spec/RuneCostMetaData.h"
#include "data/spec/RuneMetaData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/relic/RelicText.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

RuneContentItem* RuneContentItem::Build(Node* parent, const std::string& name) {
  Node* root = ScreenKit::Rect(parent, name, {}, {680, HEIGHT});
  root->AddComponent<engine::Image>()->color = ScreenKit::kPlate;
  auto* item = root->AddComponent<RuneContentItem>();
  item->runeCard = Ref<RuneCard>(RuneCard::Build(root, "Card", {-278, 24}, {110, 120}));
  auto label = [root](const char* n, engine::Vector2 pos, float width, float size, engine::Color color) {
    return Ref<engine::Text>(ScreenKit::Label(root, n, pos, {width, 30}, size, color, TextAnchor::MiddleLeft));
  };
  item->textName = label("Name", {-85, 76}, 230, 24, ScreenKit::kGold);
  item->textLevel = label("Level", {90, 76}, 100, 22, ScreenKit::kText);
  item->textMaxLevel = label("MaxLevel", {112, 50}, 124, 18, ScreenKit::kText);  // clear of the stat line (to x 40)
  item->textCurrentStat = label("CurrentStat", {-80, 40}, 240, 20, ScreenKit::kText);
  item->goArrow = Ref<Node>(
      ScreenKit::Label(root, "Arrow", {-80, 12}, {240, 26}, 20, ScreenKit::kGold, TextAnchor::MiddleLeft)->GetNode());
  // The text is fixed here once; later draws only show or hide the node.
  ScreenKit::SetText(item->goArrow->GetComponent<engine::Text>(), std::string(2, '>'));
  item->textNextStat = label("NextStat", {-40, 12}, 200, 20, ScreenKit::kText);
  // The three cards stand 100 apart and are 92 wide, which leaves a gap of 8 between them.
  item->needCard1 = Ref<RuneNeedCard>(RuneNeedCard::Build(root, "Need1", {-150, -48}));
  item->needCard2 = Ref<RuneNeedCard>(RuneNeedCard::Build(root, "Need2", {-50, -48}));
  item->needCard3 = Ref<RuneNeedCard>(RuneNeedCard::Build(root, "Need3", {50, -48}));
  engine::Button* upgrade =
      ScreenKit::Button(root, "Upgrade", {250, 0}, {150, 84}, ScreenKit::kButton, "", LanguageID{});
  item->textUpgrade = Ref<engine::Text>(ScreenKit::Label(upgrade->GetNode(), "Label", {}, {140, 40}, 26));
  // The handler keeps a plain pointer to the component, which sits on the root node above this
  // button.
  upgrade->onClick.Add([item] { item->OnClickUpgrade(); });
  item->goUpgradeEffect = Ref<Node>(ScreenKit::Flash(root, "UpgradeEffect", engine::Color::FromRgba(0xFFD76A90)));
  return item;
}

void RuneContentItem::SetData(LobbyTabRelicContent* _parent, const RuneData& _data) {
  parent = Ref<LobbyTabRelicContent>(_parent);
  runeId = _data.id;
  UpdateData();
}

// Returns a pointer into the player's vector, or nullptr when the id is not in it. It holds only
// until that vector changes, so callers fetch it anew.
RuneData* RuneContentItem::Data() const {
  if (std::vector<RuneData>* runes = DataManager::Rune()) {
    for (RuneData& rune : *runes) {
      if (rune.id == runeId) return &rune;
    }
  }
  return nullptr;
}

void RuneContentItem::UpdateData() {
  const RuneData* data = Data();
  const RuneMetaData* row = data ? data->MetaData() : nullptr;
  // With no record or no spec row nothing is drawn and the row keeps what it showed before.
  if (row == nullptr) return;
  ScreenKit::SetText(textName.Get(), row->GetName());
  ScreenKit::FitWidth(textName.Get(), 14.0f);
  ScreenKit::SetText(textLevel.Get(), RelicText::Level(data->lv));
  ScreenKit::SetText(textMaxLevel.Get(), RelicText::MaxLevel(row->maxLv));
  ScreenKit::SetText(textCurrentStat.Get(), RelicText::CurrentStat(row->GetDesc(), row->stat_inc, data->lv));
  ScreenKit::SetText(textNextStat.Get(), RelicText::NextStat(row->stat_inc, data->lv, row->maxLv));
  if (RuneCard* c = runeCard.Get()) c->SetData(*data);
  const RuneCostMetaData* cost = data->CostMetaData();
  // Stands in when the record has no cost row, so the cards below are set in either case and do
  // not keep the materials of an earlier level. It must live as long as the reference `need`,
  // which binds to it or to the real row without a copy.
  const RuneCostMetaData none;
  const RuneCostMetaData& need = cost ? *cost : none;
  if (RuneNeedCard* c = needCard1.Get()) c->SetData(need.equip_1st, need.equip_1st_value);
  if (RuneNeedCard* c = needCard2.Get()) c->SetData(need.equip_2nd, need.equip_2nd_value);
  if (RuneNeedCard* c = needCard3.Get()) c->SetData(need.equip_3rd, need.equip_3rd_value);
  ScreenKit::SetActive(goArrow.Get(), data->lv < row->maxLv);
  // The colour follows CanUpgrade, the same test that the tap makes again, so a red label and a
  // refused tap agree as long as the record has not changed in between.
  ScreenKit::SetText(textUpgrade.Get(), RelicText::UpgradeLabel(data->CanUpgrade()));
}

void RuneContentItem::OnClickUpgrade() {
  RuneData* data = Data();
  DataManager* dm = DataManager::Instance();
  if (data == nullptr || dm == nullptr || data->MetaData() == nullptr) return;
  // Comes before the test of the materials, so a rune at its top level gets the message about the
  // level and not the one about missing equipment.
  if (data->lv >= data->MetaData()->maxLv) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  // The data rules make the last word on the materials: a refusal changes nothing on screen.
  if (!data->CanUpgrade() || !dm->UpgradeRune(*data)) {
    ToastPop::Show(LanguageID::MSG_RUNE_NEED_EQUIP_NOT_ENOUGH);
    return;
  }
  ScreenKit::PlayFlash(goUpgradeEffect.Get());
  // Only asks for a save, where the book row saves at once: an accepted rune upgrade has no lucky
  // or unlucky result to roll again.
  if (LobbyTabRelicContent* panel = parent.Get()) panel->SetNeedSave();
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->UpdateRedDot();
    lobby->Refresh(eLobbyTabType::RELIC, false);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_bonus);
}

// Ends a flash that is still playing when the row goes out of view, so it does not show on return.
void RuneContentItem::OnDisable() { ScreenKit::SetActive(goUpgradeEffect.Get(), false); }
