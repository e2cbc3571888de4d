#include "popups/RewardItem.h"

#include "base/Format.h"
#include "data/SoundManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteLibrary.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"

namespace {

std::string SpriteOf(eRewardType type) {
  switch (type) {
    case eRewardType::JEWEL: return "reward_jewel";
    case eRewardType::COIN: return "reward_coin";
    case eRewardType::MANA: return "reward_mana";
    case eRewardType::HERO: return "reward_hero";
    case eRewardType::STONE: return "reward_stone";
    case eRewardType::EXP: return "reward_exp";
    case eRewardType::EQUIP: return "reward_equip";
    case eRewardType::ORE: return "reward_ore";
    case eRewardType::CHEST: return "reward_chest";
    case eRewardType::SCROLL: return "reward_scroll";
    case eRewardType::BOOK: return "reward_book";
    case eRewardType::RUNE: return "reward_rune";
    case eRewardType::TORCH: return "reward_torch";
    case eRewardType::MEDAL: return "reward_medal";
    case eRewardType::HERO_LEGEND: return "reward_hero_legend";
    default: return "reward_unknown";
  }
}

}  // namespace

RewardItem* RewardItem::Build(engine::Node* parent, const std::string& name, float side) {
  engine::Node* row = engine::UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side, side});
  auto* item = row->AddComponent<RewardItem>();
  engine::Node* flash = engine::UiBuilder::CreateRect(row, "Flash", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side + 20, side + 20});
  auto* glow = flash->AddComponent<engine::Image>();
  glow->color = engine::Color::FromRgba(0xFFE9A055);
  glow->raycastTarget = false;
  flash->SetActive(false);
  engine::Node* body = PopupStyle::CreateInset(row, "Body", {0, 0}, {side, side});
  PopupStyle::CreateIcon(body, "Icon", "reward_unknown", {0, side * 0.1f}, {side * 0.6f, side * 0.6f});
  engine::Text* count = PopupStyle::CreateLabel(body, "Count", {0, -side * 0.34f}, {side - 8, side * 0.26f},
                                                side * 0.2f, PopupStyle::kBodyText, engine::TextAnchor::MiddleCenter);
  body->SetActive(false);
  item->goBody = engine::Ref<engine::Node>(body);
  item->psGet = engine::Ref<engine::Node>(flash);
  item->textCount = engine::Ref<engine::Text>(count);
  return item;
}

std::string RewardItem::AmountText(const base::Decimal& count) { return base::Format("x{0:n0}", count); }

void RewardItem::SetData(const RewardData& _data) {
  data = _data;
  if (goBody) {
    if (engine::Node* icon = goBody->FindChild("Icon")) {
      if (auto* image = icon->GetComponent<engine::Image>())
        image->sprite = engine::SpriteLibrary::Instance().Get("popup", SpriteOf(_data.type));
    }
    goBody->SetActive(false);
  }
  PopupStyle::SetText(textCount.Get(), AmountText(_data.count));
  if (psGet) psGet->SetActive(false);
}

void RewardItem::Show() {
  if (goBody) goBody->SetActive(true);
  if (psGet) {
    psGet->SetActive(true);
    engine::Ref<engine::Node> flash = psGet;
    Invoke(
        0.3,
        [flash] {
          if (engine::Node* n = flash.Get()) n->SetActive(false);
        },
        engine::TimeMode::Real);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_reward);
}
