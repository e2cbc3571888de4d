/*
 * Builds the template of a reward line and runs a line from its showing to its return. Show fills
 * in the picture and amount, sets the line one height below the bottom place, then calls Move for
 * the slide and Live for the timers. The feed calls Move again whenever a newer line arrives.
 * Slides and fades are tweens in real time, while the delayed calls that end the line use scaled
 * time. Lines are reused, so Show first clears what an earlier use left running.
 */
#include "screen/hud/InGameRewardItem.h"

#include "base/Decimal.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/EquipData.h"
#include "engine/Engine.h"
#include "engine/LayoutRebuilder.h"
#include "engine/TweenLibrary.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"
#include "screen/cards/EquipCard.h"
#include "screen/hud/InGameReward.h"

using engine::Node;
using engine::Ref;

namespace {
// A line's width: it lies in the narrow band between the HUD's left column and the guide bar.
constexpr float kWidth = 112.0f;
}  // namespace

Node* InGameRewardItem::BuildTemplate(Node* parent) {
  Node* root = engine::UiBuilder::CreateRect(parent, "InGameRewardItem", {0.5f, 0}, {0.5f, 0}, {},
                                             {kWidth, InGameReward::REWARD_ITEM_HEIGHT}, {0.5f, 0});
  auto* item = root->AddComponent<InGameRewardItem>();
  // The group lets Show and FadeTo change the alpha of the whole line, and it keeps the line from
  // taking taps.
  root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  ScreenKit::Plate(root, "Bg", {}, {kWidth, 44}, ScreenKit::kPlate);
  auto icon = [&](const char* name, const char* sprite) {
    Node* n = ScreenKit::Icon(root, name, "ui", sprite, {-kWidth * 0.5f + 19, 0}, {34, 34})->GetNode();
    // All pictures start hidden; Show turns on the one that fits the reward type.
    n->SetActive(false);
    return Ref<Node>(n);
  };
  item->goCoin = icon("Coin", "icon_coin");
  item->goExp = icon("Exp", "icon_exp");
  item->goStone = icon("Stone", "icon_stone");
  item->goOre = icon("Ore", "icon_ore");
  item->goMedal = icon("Medal", "icon_medal");
  EquipCard* card = EquipCard::Build(root, "EquipCard", {-kWidth * 0.5f + 19, 0}, {38, 38});
  card->GetNode()->SetActive(false);
  // On a line the card is the item's picture: its grade, level and count have no room there.
  for (const char* part : {"Grade", "Level", "Gauge"}) {
    if (Node* n = card->GetNode()->FindChild(part)) n->SetActive(false);
  }
  item->equipCard = Ref<EquipCard>(card);
  // The amount in the rest of the line, shrinking for long numbers.
  engine::Text* amount =
      ScreenKit::Label(root, "Amount", {19, 0}, {kWidth - 44, 40}, 22, ScreenKit::kGold, engine::TextAnchor::MiddleLeft);
  amount->bestFit = true;
  amount->minFontSize = 11.0f;
  item->textAmount = Ref<engine::Text>(amount);
  root->SetActive(false);
  return root;
}

// Each step up is smaller than the one before: places 1, 2 and 3 lie at 50 * 1 * 1.0 = 50, 50 * 2
// * 0.9 = 90 and 50 * 3 * 0.8 = 120.
float InGameRewardItem::PlaceY(int32_t idx) {
  if (idx <= 0) return 0.0f;
  return InGameReward::REWARD_ITEM_HEIGHT * static_cast<float>(idx) * (1.0f - 0.1f * static_cast<float>(idx - 1));
}

// Place 1 gives 0.9 and place 8, the last that Move accepts, gives 0.2, so a line in use keeps a
// positive scale.
float InGameRewardItem::PlaceScale(int32_t idx) { return idx <= 0 ? 1.0f : 1.0f - 0.1f * static_cast<float>(idx); }

void InGameRewardItem::Show(const RewardData& _data, InGameReward* _parent) {
  // A delayed call left from an earlier use would fade out and remove this line in the middle of
  // its new showing.
  GetEngine()->CancelInvoke(life);
  rtItem = Ref<engine::RectTransform>(engine::RectTransform::Of(GetNode()));
  cgItem = Ref<engine::CanvasGroup>(GetNode()->GetComponent<engine::CanvasGroup>());
  data = _data;
  parent = Ref<InGameReward>(_parent);
  ScreenKit::SetText(textAmount.Get(), Util::GetThousandCommaText(base::Decimal::Round(_data.count).ToInt64()));
  const eRewardType type = _data.type;
  ScreenKit::SetActive(goCoin.Get(), type == eRewardType::COIN);
  ScreenKit::SetActive(goExp.Get(), type == eRewardType::EXP);
  ScreenKit::SetActive(goStone.Get(), type == eRewardType::STONE);
  ScreenKit::SetActive(goOre.Get(), type == eRewardType::ORE);
  ScreenKit::SetActive(goMedal.Get(), type == eRewardType::MEDAL);
  if (EquipCard* card = equipCard.Get()) {
    // An EQUIP reward carries only an id, so the card needs the player's own record with that id.
    // Without one, own stays null and the card is hidden, leaving the amount alone.
    const EquipData* own = nullptr;
    if (type == eRewardType::EQUIP) {
      if (const auto* list = DataManager::Equip()) {
        for (const EquipData& e : *list) {
          if (e.id == _data.rewardID) own = &e;
        }
      }
    }
    ScreenKit::SetActive(card->GetNode(), own != nullptr);
    if (own != nullptr) {
      card->Show(*own);
      card->SetRewardType();
    }
  }
  engine::RectTransform* rt = rtItem.Get();
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  if (rt != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  if (engine::CanvasGroup* group = cgItem.Get()) {
    tweens.Kill(group);
    group->alpha = 1.0f;
  }
  if (rt != nullptr) {
    // Move runs its height tween on the rect and its scale tween on the node, so both targets are
    // killed before the start position is set.
    tweens.Kill(rt);
    tweens.Kill(GetNode());
    rt->anchoredPosition = {0.0f, -InGameReward::REWARD_ITEM_HEIGHT};
    rt->anchoredZ = 0.0f;
  }
  Move(0);
  Live();
}

// Place 9 is past LAST_PLACE, so the line leaves through the feed, which erases it from
// listActiveItem; a caller looping over that list must use a copy. Otherwise the running tweens
// are replaced by new ones that start from the present height and scale.
void InGameRewardItem::Move(int32_t _idx) {
  if (_idx > LAST_PLACE) {
    if (InGameReward* feed = parent.Get()) feed->RemoveReward(this);
    return;
  }
  engine::RectTransform* rt = rtItem.Get();
  if (rt == nullptr) return;
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  tweens.Kill(rt);
  tweens.Kill(GetNode());
  // A line still rising to the place it now leaves (two rewards in one frame) starts from that
  // place, so that the newer line never slides over it.
  if (_idx > 0 && rt->anchoredPosition.y < PlaceY(_idx - 1)) rt->anchoredPosition.y = PlaceY(_idx - 1);
  tweens.To<float>(
           rt, [rt] { return rt->anchoredPosition.y; }, [rt](const float& y) { rt->anchoredPosition.y = y; },
           PlaceY(_idx), MOVE_SPEED)
      .SetTimeMode(engine::TimeMode::Real);
  const float s = PlaceScale(_idx);
  tweens.ScaleTo(GetNode(), {s, s, s}, MOVE_SPEED).SetTimeMode(engine::TimeMode::Real);
}

void InGameRewardItem::FadeTo(float to) {
  if (engine::CanvasGroup* group = cgItem.Get()) {
    GetEngine()
        ->Tweens()
        .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, to,
                 MOVE_SPEED)
        .SetTimeMode(engine::TimeMode::Real);
  }
}

// The first call comes after 0.3 + 1.0 = 1.3 s and starts the fade out, the second 0.3 s later and
// returns the line, 1.6 s in all.
void InGameRewardItem::Live() {
  engine::Engine* eng = GetEngine();
  eng->CancelInvoke(life);
  FadeTo(1.0f);
  engine::Ref<InGameRewardItem> self(this);
  engine::Ref<engine::Object> owner(GetNode());
  life = eng->Invoke(
      MOVE_SPEED + 1.0,
      [self, owner] {
        InGameRewardItem* item = self.Get();
        if (item == nullptr) return;
        item->FadeTo(0.0f);
        // The second call's handle replaces the first in life, so one CancelInvoke in Show stops
        // whichever stage is pending.
        item->life = item->GetEngine()->Invoke(
            MOVE_SPEED,
            [self] {
              InGameRewardItem* it = self.Get();
              if (it == nullptr) return;
              // This call has now run, so its handle is dropped before the line goes back to the
              // pool.
              it->life = {};
              if (InGameReward* feed = it->parent.Get()) feed->RemoveReward(it);
            },
            engine::TimeMode::Scaled, owner);
      },
      engine::TimeMode::Scaled, owner);
}

void InGameRewardItem::OnDisable() {
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  if (engine::RectTransform* rt = rtItem.Get()) tweens.Kill(rt);
  tweens.Kill(GetNode());
}

void InGameRewardItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textAmount);
  for (Ref<Node>* r : {&goCoin, &goExp, &goStone, &goOre, &goMedal}) map.Remap(*r);
  map.Remap(equipCard);
  map.Remap(rtItem);
  map.Remap(cgItem);
  map.Remap(parent);
}
