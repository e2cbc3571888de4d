/*
 * Builds one book row, binds it to a record and runs its upgrade. Build makes the nodes once and
 * hooks the button; Show stores the book's id and draws. Draws and taps look the record up again
 * through Data, so the row holds no pointer into the player's list between calls. A tap passes the
 * checks, pays a copy, makes the draw and saves, then leaves the redraw to the lobby's refresh of
 * the relic tab.
 */
#include "screen/relic/BookContentItem.h"

#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/spec/BookMetaData.h"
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

BookContentItem* BookContentItem::Build(Node* parent, const std::string& name) {
  Node* root = ScreenKit::Rect(parent, name, {}, {680, HEIGHT});
  root->AddComponent<engine::Image>()->color = ScreenKit::kPlate;
  auto* item = root->AddComponent<BookContentItem>();
  item->card = Ref<BookCard>(BookCard::Build(root, "Card", {-278, 0}, {110, 130}));
  // Positions are label centres: the stat line, 240 wide at x -80, ends at 40, and the top level
  // line, 124 wide at x 112, starts at 50.
  auto label = [root](const char* n, engine::Vector2 pos, float width, float size, engine::Color color) {
    return Ref<engine::Text>(ScreenKit::Label(root, n, pos, {width, 32}, size, color, TextAnchor::MiddleLeft));
  };
  item->textName = label("Name", {-85, 46}, 230, 24, ScreenKit::kGold);
  item->textLevel = label("Level", {90, 46}, 100, 22, ScreenKit::kText);
  item->textMaxLevel = label("MaxLevel", {112, 18}, 124, 18, ScreenKit::kText);  // clear of the stat line (to x 40)
  item->textCurrentStat = label("CurrentStat", {-80, 6}, 240, 20, ScreenKit::kText);
  // The arrow is a text of two '>' kept as a node, because UpdateData only switches it on and off.
  item->goArrow = Ref<Node>(
      ScreenKit::Label(root, "Arrow", {-80, -22}, {240, 28}, 20, ScreenKit::kGold, TextAnchor::MiddleLeft)->GetNode());
  ScreenKit::SetText(item->goArrow->GetComponent<engine::Text>(), std::string(2, '>'));
  item->textNextStat = label("NextStat", {-40, -22}, 200, 20, ScreenKit::kText);
  item->textUpgradeRate = label("UpgradeRate", {-60, -50}, 280, 20, ScreenKit::kText);
  engine::Button* upgrade =
      ScreenKit::Button(root, "Upgrade", {250, 0}, {150, 84}, ScreenKit::kButton, "", LanguageID{});
  item->textUpgrade = Ref<engine::Text>(ScreenKit::Label(upgrade->GetNode(), "Label", {}, {140, 40}, 26));
  upgrade->onClick.Add([item] { item->OnClickUpgrade(); });
  item->goUpgradeEffect = Ref<Node>(ScreenKit::Flash(root, "UpgradeEffect", engine::Color::FromRgba(0xFFD76A90)));
  return item;
}

void BookContentItem::Show(LobbyTabRelicContent* _parent, const BookData& _data) {
  parent = Ref<LobbyTabRelicContent>(_parent);
  bookId = _data.id;
  UpdateData();
}

// A linear search by id. The pointer leads into the player's vector, so use it at once and do not
// keep it over a change of that list.
BookData* BookContentItem::Data() const {
  if (std::vector<BookData>* books = DataManager::Book()) {
    for (BookData& book : *books) {
      if (book.id == bookId) return &book;
    }
  }
  return nullptr;
}

void BookContentItem::UpdateData() {
  const BookData* data = Data();
  const BookMetaData* row = data ? data->MetaData() : nullptr;
  // Without a record or its spec row the texts keep their last values.
  if (row == nullptr) return;
  ScreenKit::SetText(textName.Get(), row->GetName());
  ScreenKit::FitWidth(textName.Get(), 14.0f);
  ScreenKit::SetText(textLevel.Get(), RelicText::Level(data->lv));
  ScreenKit::SetText(textMaxLevel.Get(), RelicText::MaxLevel(row->maxLv));
  ScreenKit::SetText(textCurrentStat.Get(), RelicText::CurrentStat(row->GetDesc(), row->stat_inc, data->lv));
  ScreenKit::SetText(textNextStat.Get(), RelicText::NextStat(row->stat_inc, data->lv, row->maxLv));
  // The chance falls in a straight line with the level: at rate_dec 0.05, level 0 shows 100 and
  // level 3 shows 85.
  ScreenKit::SetText(textUpgradeRate.Get(),
                     base::Format(LanguageManager::Text(LanguageID::COMMON_BOOK_SUCCESS_ODDS),
                                  (1.0f - row->rate_dec * static_cast<float>(data->lv)) * 100.0f));
  // Hidden at the top level, where NextStat is empty too and the arrow would point at nothing.
  ScreenKit::SetActive(goArrow.Get(), data->lv < row->maxLv);
  if (BookCard* c = card.Get()) c->SetData(*data);
  ScreenKit::SetText(textUpgrade.Get(), RelicText::UpgradeLabel(data->count > 0));
}

void BookContentItem::OnClickUpgrade() {
  BookData* data = Data();
  DataManager* dm = DataManager::Instance();
  if (data == nullptr || dm == nullptr || data->MetaData() == nullptr) return;
  // Checked before UseBook, so a tap on a book at its top level costs no copy.
  if (data->lv >= data->MetaData()->maxLv) {
    ToastPop::Show(LanguageID::MSG_MAX_LEVEL);
    return;
  }
  // The copy is paid before the draw, so a failed draw costs it as well.
  if (!dm->UseBook(data->id)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_BOOK);
    return;
  }
  const bool success = dm->UpgradeBook(*data);
  ToastPop::Show(success ? LanguageID::MSG_BOOK_UPGRADE_SUCCESS : LanguageID::MSG_BOOK_UPGRADE_FAIL);
  // The draw is saved at once, so a kill of the app cannot roll it again.
  if (LobbyTabRelicContent* panel = parent.Get()) panel->SaveNow();
  // Flash and sound play after either result; only the toast tells success from failure.
  ScreenKit::PlayFlash(goUpgradeEffect.Get());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_equip_bonus);
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->UpdateRedDot();
    lobby->Refresh(eLobbyTabType::RELIC, false);
  }
}

// Switches the flash off with the row, so that one cut short is not still on when the row comes
// back.
void BookContentItem::OnDisable() { ScreenKit::SetActive(goUpgradeEffect.Get(), false); }
