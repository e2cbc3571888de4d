/*
 * Builds three alike dungeon blocks and handles their entries and recharges. One builder serves
 * all three: it gets references to the component's fields and stores each block's widgets in them,
 * and UpdateData later walks the same fields as a table keyed by dungeon type. The per-dungeon
 * click handlers lead to three shared methods that take the type. The counts live in DataManager,
 * so each recharge changes them there first, then saves, then redraws the page.
 */
#include "screen/dungeon/LobbyDungeonContent.h"

#include <functional>
#include <string>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/PopupDungeon.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AdMediationManager.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

namespace {

// The component's fields for one dungeon, by reference, so that BuildBlock can assign them. It is
// filled by position, so the order of members must match the lists in Build: several share a type,
// and a swap would still compile. It lives only for the BuildBlock call, and the click handlers
// capture the component instead.
struct Block {
  Ref<engine::Text>& count;
  Ref<engine::Text>& adsCount;
  Ref<engine::Text>& chargeCost;
  Ref<Node>& enter;
  Ref<Node>& ads;
  Ref<Node>& fullCharge;
};

// A null `value` gives a plain button with just its label; `icon` is then not used. Otherwise the
// button gets an icon and a text, and the text is stored through `value` for UpdateData to fill.
engine::Button* BlockButton(Node* block, const char* name, engine::Vector2 position, engine::Color face,
                            const char* icon, Ref<engine::Text>* value, LanguageID label) {
  engine::Button* button = ScreenKit::Button(block, name, position, {150, 84}, face, "", label);
  if (value != nullptr) {
    ScreenKit::Icon(button->GetNode(), "Icon", "ui", icon, {-40, 0}, {36, 36});
    *value = Ref<engine::Text>(
        ScreenKit::Label(button->GetNode(), "Value", {20, 0}, {96, 36}, 24, ScreenKit::kText, TextAnchor::MiddleLeft));
  }
  return button;
}

// The texts for count, ads and cost are created without content, and all three buttons are left as
// created; UpdateData must run to fill them and choose which buttons show.
void BuildBlock(Node* page, const char* name, const char* icon, float y, LanguageID title, const Block& b,
                std::function<void()> onEnter, std::function<void()> onAds, std::function<void()> onJewel) {
  Node* block = ScreenKit::Rect(page, name, {0, y}, {680, 180});
  block->AddComponent<engine::Image>()->color = ScreenKit::kPlate;
  ScreenKit::Icon(block, "Icon", "ui", icon, {-270, 0}, {110, 110});
  engine::Text* titleText =
      ScreenKit::Label(block, "Title", {-70, 40}, {260, 40}, 28, ScreenKit::kGold, TextAnchor::MiddleLeft);
  ScreenKit::SetText(titleText, title);
  engine::Text* caption =
      ScreenKit::Label(block, "Caption", {-70, -10}, {260, 30}, 20, ScreenKit::kText, TextAnchor::MiddleLeft);
  ScreenKit::SetText(caption, LanguageID::COMMON_ENTER);
  b.count = Ref<engine::Text>(
      ScreenKit::Label(block, "Count", {-70, -42}, {260, 34}, 26, ScreenKit::kText, TextAnchor::MiddleLeft));
  engine::Button* enter =
      BlockButton(block, "Enter", {240, 0}, engine::Color::FromRgba(0x2E6B3AFF), "", nullptr, LanguageID::COMMON_ENTER);
  enter->onClick.Add(std::move(onEnter));
  b.enter = Ref<Node>(enter->GetNode());
  engine::Button* ads = BlockButton(block, "Ads", {80, 0}, ScreenKit::kButton, "icon_video", &b.adsCount, LanguageID{});
  ads->onClick.Add(std::move(onAds));
  b.ads = Ref<Node>(ads->GetNode());
  // This button takes the same place as the enter button at {240, 0}. That works because
  // UpdateData shows one only while the other is hidden.
  engine::Button* jewel =
      BlockButton(block, "FullCharge", {240, 0}, ScreenKit::kButton, "icon_jewel", &b.chargeCost, LanguageID{});
  jewel->onClick.Add(std::move(onJewel));
  b.fullCharge = Ref<Node>(jewel->GetNode());
}

}  // namespace

LobbyDungeonContent* LobbyDungeonContent::Build(Node* page) {
  auto* c = page->AddComponent<LobbyDungeonContent>();
  BuildBlock(
      page, "Gold", "dungeon_gold", 200, LanguageID::DUNGEON_GOLD,
      {c->textGoldCount, c->textGoldAdsCount, c->textGoldChargeCost, c->goGoldEnter, c->goGoldAds, c->goGoldFullCharge},
      [c] { c->OnClickGold(); }, [c] { c->OnClickGoldAdsCharge(); }, [c] { c->OnClickGoldJewelCharge(); });
  BuildBlock(
      page, "Exp", "dungeon_exp", 0, LanguageID::DUNGEON_EXP,
      {c->textExpCount, c->textExpAdsCount, c->textExpChargeCost, c->goExpEnter, c->goExpAds, c->goExpFullCharge},
      [c] { c->OnClickExp(); }, [c] { c->OnClickExpAdsCharge(); }, [c] { c->OnClickExpJewelCharge(); });
  BuildBlock(
      page, "Stone", "dungeon_ore", -200, LanguageID::DUNGEON_ORE,
      {c->textStoneCount, c->textStoneAdsCount, c->textStoneChargeCost, c->goStoneEnter, c->goStoneAds,
       c->goStoneFullCharge},
      [c] { c->OnClickStone(); }, [c] { c->OnClickStoneAdsCharge(); }, [c] { c->OnClickStoneJewelCharge(); });
  return c;
}

// The price rises by the base amount with each jewel recharge already counted: 500 for the first,
// 1000 after one, 1500 after two. The button's label and the actual payment both use this method,
// so they agree.
int64_t LobbyDungeonContent::GetJewelCost(eDungeonType type) {
  switch (type) {
    case eDungeonType::GOLD:
    case eDungeonType::EXP:
    case eDungeonType::ORE:
      return DEFAULT_JEWEL_COST + DEFAULT_JEWEL_COST * int64_t{DataManager::DungeonJewelCharge(type)};
  }
  return 0;
}

// Gathers the fields into one row per dungeon so that the rules for showing buttons are written
// once. A new dungeon needs a row here as well as a block in Build and a case in GetJewelCost.
void LobbyDungeonContent::UpdateData() {
  struct Row {
    eDungeonType type;
    engine::Text* count;
    engine::Text* adsCount;
    engine::Text* cost;
    Node* enter;
    Node* ads;
    Node* fullCharge;
  };
  const Row rows[] = {
      {eDungeonType::GOLD, textGoldCount.Get(), textGoldAdsCount.Get(), textGoldChargeCost.Get(), goGoldEnter.Get(),
       goGoldAds.Get(), goGoldFullCharge.Get()},
      {eDungeonType::EXP, textExpCount.Get(), textExpAdsCount.Get(), textExpChargeCost.Get(), goExpEnter.Get(),
       goExpAds.Get(), goExpFullCharge.Get()},
      {eDungeonType::ORE, textStoneCount.Get(), textStoneAdsCount.Get(), textStoneChargeCost.Get(), goStoneEnter.Get(),
       goStoneAds.Get(), goStoneFullCharge.Get()},
  };
  for (const Row& row : rows) {
    const int32_t left = DataManager::DungeonEnterCount(row.type);
    const int32_t adsLeft = DataManager::DungeonAdCharge(row.type);
    ScreenKit::SetText(row.count, base::Format("{0}/{1}", left, DataManager::DUNGEON_ENTER_MAX_COUNT));
    ScreenKit::SetText(row.adsCount, base::Format("{0}/{1}", adsLeft, DataManager::DUNGEON_AD_CHARGE_COUNT));
    ScreenKit::SetText(row.cost, Util::GetConvertUnit(GetJewelCost(row.type)));
    // With entries left only the enter button shows. At 0 the jewel recharge takes its place, and
    // the ad button joins it while ad recharges remain: 0 entries and 1 ad left show both, 0 and 0
    // only the jewels.
    ScreenKit::SetActive(row.enter, left > 0);
    ScreenKit::SetActive(row.ads, left <= 0 && adsLeft > 0);
    ScreenKit::SetActive(row.fullCharge, left <= 0);
  }
}

// The popup is fetched after Show and then told which dungeon to list; the type travels as its
// integer value.
void LobbyDungeonContent::OpenDungeon(eDungeonType type) {
  PopupManager::Show(ePopupType::Dungeon);
  if (PopupDungeon* popup = PopupManager::GetPopup<PopupDungeon>()) popup->SetData(static_cast<int32_t>(type));
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyDungeonContent::JewelCharge(eDungeonType type) {
  DataManager* dm = DataManager::Instance();
  // A recharge refills entries that are used up; with entries left there is nothing to buy.
  if (dm == nullptr || DataManager::DungeonEnterCount(type) > 0) return;
  // The price has to be taken before AddDungeonChargeCount, as it depends on the number of
  // recharges so far. If the jewels do not suffice, the method ends here with the count unchanged
  // and nothing saved.
  if (!dm->UseJewel(GetJewelCost(type))) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_JEWEL);
    return;
  }
  dm->AddDungeonChargeCount(type);
  dm->SaveData(eDataType::User | eDataType::Time);
  // The top bar is refreshed separately, since UpdateData redraws only this page.
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  UpdateData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Offers an ad for further entries. The click sounds first, so it is heard even when the request
// is turned down. The count and the daily limit are checked before the ad, so that nobody watches
// one for nothing.
void LobbyDungeonContent::GetDungeonCountForAds(eDungeonType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  if (DataManager::DungeonEnterCount(type) > 0) return;
  if (DataManager::DungeonAdCharge(type) <= 0) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY);
    return;
  }
  // The ad answers later: the grant holds the page weakly and changes the data even without it.
  Ref<LobbyDungeonContent> self(this);
  // `self` and `type` are captured by value because this method has returned by the time the
  // reward comes.
  AdMediationManager::PlayRewardFor(
      [self, type] {
        DataManager* dm = DataManager::Instance();
        // The grant can still be refused here; then the quest does not advance and nothing is
        // saved. The quest is reported before SaveData, so that one save holds both the entries
        // and the quest progress.
        if (dm == nullptr || !dm->AddDungeonAdsCount(type)) return;
        if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(QuestID::WATCH_AD, 1, false, true);
        dm->SaveData(eDataType::Time | eDataType::Quest);
        if (LobbyDungeonContent* page = self.Get()) page->UpdateData();
      },
      true);
}
