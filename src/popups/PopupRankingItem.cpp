/*
 * Lays out one ranking row and fills it from a server entry. Build creates the parts and keeps
 * references to them; SetData stores the entry and InitData turns it into text and decides whether
 * the row is the player's own. The same code serves the list rows and the separate row of the
 * player.
 */
#include "popups/PopupRankingItem.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"

PopupRankingItem* PopupRankingItem::Build(engine::Node* parent, const std::string& name) {
  engine::Node* row = PopupWidgets::CreateRow(parent, name, {600, 84});
  auto* item = row->AddComponent<PopupRankingItem>();
  // Stretched to the row and 8 units smaller each way, so a 600 by 84 row gets a 592 by 76
  // highlight.
  engine::Node* bg = engine::UiBuilder::CreateRect(row, "MeBg", {0, 0}, {1, 1}, {}, {-8, -8});
  auto* bgImage = bg->AddComponent<engine::Image>();
  bgImage->color = engine::Color::FromRgba(0x6B5325FF);
  bgImage->raycastTarget = false;
  item->goUserMeBg = engine::Ref<engine::Node>(bg);
  item->goMe = engine::Ref<engine::Node>(
      PopupStyle::CreateIcon(row, "Me", "ranking_me", {-270, 0}, {36, 36})->GetNode());
  // Each entry names the member that receives its label, so the loop can fill four different
  // fields. The x and width values set the columns that the headings in PopupRanking::Build line
  // up with.
  const struct {
    const char* name;
    float x, width;
    engine::TextAnchor anchor;
    engine::Ref<engine::Text> PopupRankingItem::*field;
  } labels[] = {
      {"Rank", -200, 100, engine::TextAnchor::MiddleCenter, &PopupRankingItem::textRanking},
      {"Name", -20, 250, engine::TextAnchor::MiddleLeft, &PopupRankingItem::textName},
      {"Stage", 150, 90, engine::TextAnchor::MiddleCenter, &PopupRankingItem::textStage},
      {"Score", 245, 100, engine::TextAnchor::MiddleCenter, &PopupRankingItem::textScore},
  };
  for (const auto& label : labels) {
    engine::Text* text = PopupStyle::CreateLabel(row, label.name, {label.x, 0}, {label.width, 60}, 28.0f,
                                                 PopupStyle::kBodyText, label.anchor);
    text->ellipsis = true;
    item->*label.field = engine::Ref<engine::Text>(text);
  }
  return item;
}

void PopupRankingItem::RemapRefs(const engine::CloneMap& map) {
  for (auto* ref : {&textRanking, &textName, &textStage, &textScore}) map.Remap(*ref);
  map.Remap(goMe);
  map.Remap(goUserMeBg);
}

// The entry is copied, so the row doesn't depend on the caller's list staying alive.
void PopupRankingItem::SetData(const UserRankingInfo& _data) {
  data = _data;
  InitData();
}

void PopupRankingItem::InitData() {
  auto set = [](const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
  };
  set(textRanking, data.rank <= 0 ? std::string("-") : base::Format("{0}", data.rank));
  // Another player's name: never markup.
  set(textName, PopupWidgets::PlainText(data.nickName, MAX_NICKNAME));
  // Scores arrive in hundredths: 1250 gives stage 12, the whole part, and score 12.5. Zero or less
  // leaves both columns blank, which also clears what a recycled row showed before. The upper
  // bound keeps the cast to int64_t within range.
  if (data.score > 0) {
    // A score from the server: bounded before it becomes a whole number.
    const double stage = std::min(std::floor(static_cast<double>(data.score) * 0.01), 9.0e15);
    set(textStage, base::Format("{0}", static_cast<int64_t>(stage)));
    set(textScore, base::Format("{0:#.##}", data.score * 0.01f));
  } else {
    set(textStage, "");
    set(textScore, "");
  }
  // Set both ways on every call, because a recycled row may have shown the player before; with no
  // user loaded the highlight is off.
  const UserData* user = DataManager::User();
  const bool me = user && data.uid == user->uid;
  if (goMe) goMe->SetActive(me);
  if (goUserMeBg) goUserMeBg->SetActive(me);
}
