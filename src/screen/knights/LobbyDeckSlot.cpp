/*
 * Builds and drives one slot of the deck row. Build creates the parts and wires the tap; Show then
 * binds the slot to a hero id, a deck index and the tab, and resets the arrow and guide effect, so
 * a redraw withdraws a pending offer. ReadyChange and CancelChange switch the arrow, and
 * OnClickSlot reads that arrow to decide whether a tap completes a hero change or opens the hero
 * panel.
 */
#include "screen/knights/LobbyDeckSlot.h"

#include <string>

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "data/spec/LevelExpMetaData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "screen/ScreenKit.h"
#include "screen/cards/LobbyCard.h"
#include "screen/lobby/LobbyTabKnightsContent.h"

using engine::Color;
using engine::Node;
using engine::Ref;

LobbyDeckSlot* LobbyDeckSlot::Build(Node* row, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
  Node* root = ScreenKit::Rect(row, name, position, size);
  auto* slot = root->AddComponent<LobbyDeckSlot>();
  // The empty frame under the card; the card itself is shown only with a hero.
  ScreenKit::Plate(root, "Empty", {}, size, Color::FromRgba(0x0B0D14C0));
  slot->card = Ref<LobbyCard>(LobbyCard::Build(root, "Card", {}, size));
  auto* hit = root->AddComponent<engine::Image>();
  // Alpha 1 of 255: the image is practically invisible and is there to give the button a surface
  // over the whole slot.
  hit->color = Color::FromRgba(0x00000001);
  root->AddComponent<engine::Button>()->onClick.Add([slot] { slot->OnClickSlot(); });
  engine::Image* select = ScreenKit::Plate(root, "Select", {}, {size.x + 10, size.y + 10}, Color::FromRgba(0xFFF3B0FF));
  select->GetNode()->SetActive(false);
  slot->psSelect = Ref<Node>(select->GetNode());
  engine::Image* guide = ScreenKit::Plate(root, "GuideFx", {}, {size.x + 8, size.y + 8}, Color::FromRgba(0x6AE0FF60));
  guide->GetNode()->SetActive(false);
  slot->goGuideFx = Ref<Node>(guide->GetNode());
  Node* lock = ScreenKit::Cover(root, "Lock", Color::FromRgba(0x05070BE0));
  ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {0, 14}, {34, 34});
  slot->lockText = Ref<engine::Text>(ScreenKit::Label(lock, "Text", {0, -22}, {size.x, 24}, 18, ScreenKit::kGold));
  lock->SetActive(false);
  slot->lockObj = Ref<Node>(lock);
  slot->goArrow = Ref<Node>(ScreenKit::GuideArrow(root, "Arrow"));
  return slot;
}

void LobbyDeckSlot::Show(const HeroData* data, LobbyTabKnightsContent* _parent, int32_t _deckID,
                         int32_t _limitHeroCount) {
  parent = Ref<LobbyTabKnightsContent>(_parent);
  deckID = _deckID;
  limitHeroCount = _limitHeroCount;
  heroID = data ? data->id : -1;
  if (LobbyCard* c = card.Get()) {
    ScreenKit::SetActive(c->GetNode(), data != nullptr);
    if (data) {
      c->Show(data, true);
      // The card's name line is as narrow as the slot.
      if (engine::Text* name = c->nameText.Get()) {
        const float width = engine::RectTransform::Of(GetNode())->sizeDelta.x - 6;
        // Starts again from the full size, since an earlier hero's longer name may have shrunk it.
        // The size drops by 1 until the name fits, and a name still too wide at 9 stays at 9.
        name->fontSize = NAME_FONT_SIZE;
        while (name->fontSize > 9.0f && name->preferredWidth() > width) name->fontSize -= 1.0f;
      }
    } else {
      c->Clear();
    }
  }
  ScreenKit::SetActive(goGuideFx.Get(), false);
  // Deck indexes start at 0: with a limit of 3, slots 0 to 2 are open and slot 3 is locked.
  isLock = deckID >= limitHeroCount;
  ScreenKit::SetActive(lockObj.Get(), isLock);
  if (isLock) ScreenKit::SetText(lockText.Get(), "LV." + std::to_string(OpenLevel(deckID)));
  ScreenKit::SetActive(goArrow.Get(), false);
}

int32_t LobbyDeckSlot::OpenLevel(int32_t index) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (spec == nullptr) return 0;
  for (const LevelExpMetaData& row : spec->LevelExp()) {
    // Slot 3 is the fourth knight, so it looks for knights_cnt 4. The widening keeps index + 1
    // from overflowing.
    if (int64_t{row.knights_cnt} == int64_t{index} + 1) return row.lv;
  }
  return 0;
}

void LobbyDeckSlot::ReadyChange() {
  // Uses isLock and deckID as the last Show left them, so the slot must be shown before it can
  // offer itself.
  ScreenKit::SetActive(goArrow.Get(), !isLock && deckID != LobbyTabKnightsContent::TITLE_SLOT);
}

void LobbyDeckSlot::CancelChange() { ScreenKit::SetActive(goArrow.Get(), false); }

void LobbyDeckSlot::Select() {
  ScreenKit::PlayFlash(psSelect.Get());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_merge);
}

void LobbyDeckSlot::ShowGuideFx() { ScreenKit::SetActive(goGuideFx.Get(), true); }

bool LobbyDeckSlot::IsArrowShown() const {
  const Node* arrow = goArrow.Get();
  return arrow != nullptr && arrow->activeSelf();
}

HeroData* LobbyDeckSlot::Data() const {
  DataManager* dm = DataManager::Instance();
  return dm && heroID >= 0 ? dm->GetHeroData(heroID) : nullptr;
}

void LobbyDeckSlot::OnClickSlot() {
  LobbyTabKnightsContent* tab = parent.Get();
  if (tab == nullptr) return;
  // The arrow doubles as the state of the pending change: while it is up, a tap puts the chosen
  // hero here and returns before the panel opens. Otherwise the panel is asked for, with a null
  // hero when the slot is empty.
  if (IsArrowShown()) {
    tab->ChangeDeckHero(deckID);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    ScreenKit::SetActive(goGuideFx.Get(), false);
    return;
  }
  tab->OpenHeroInfo(Data());
}

// A flash cut short by hiding the slot would otherwise still be lit when the slot comes back.
void LobbyDeckSlot::OnDisable() { ScreenKit::SetActive(psSelect.Get(), false); }

void LobbyDeckSlot::RemapRefs(const engine::CloneMap& map) {
  map.Remap(parent);
  map.Remap(card);
  map.Remap(goArrow);
  map.Remap(lockObj);
  map.Remap(goGuideFx);
  map.Remap(psSelect);
  map.Remap(lockText);
}
