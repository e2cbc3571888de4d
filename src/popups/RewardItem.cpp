/*
 * Builds a reward row that stays hidden until it is revealed with a short flash and a sound. Build
 * and SetData both leave the body and the flash inactive, so a row can take a new reward and be
 * revealed again by Show.
 */
#include "popups/RewardItem.h"

#include "data/SoundManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"

RewardItem* RewardItem::Build(engine::Node* parent, const std::string& name, float side) {
  engine::Node* row = engine::UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side, side});
  auto* item = row->AddComponent<RewardItem>();
  // Made before the body and 20 larger, so it glows from behind as a rim of 10 on each side.
  engine::Node* flash = engine::UiBuilder::CreateRect(row, "Flash", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side + 20, side + 20});
  auto* glow = flash->AddComponent<engine::Image>();
  glow->color = engine::Color::FromRgba(0xFFE9A055);
  glow->raycastTarget = false;
  flash->SetActive(false);
  engine::Node* body = PopupStyle::CreateInset(row, "Body", {0, 0}, {side, side});
  item->rewardUI = engine::Ref<RewardUI>(RewardUI::Build(body, "Cell", {0, 0}, side - 12));
  body->SetActive(false);
  item->goBody = engine::Ref<engine::Node>(body);
  item->psGet = engine::Ref<engine::Node>(flash);
  return item;
}

void RewardItem::SetData(const RewardData& _data) {
  data = _data;
  // The cell gets the address of the row's own copy, not of the caller's reward.
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&*data);
  if (goBody) goBody->SetActive(false);
  if (psGet) psGet->SetActive(false);
}

void RewardItem::Show() {
  if (goBody) goBody->SetActive(true);
  if (psGet) {
    psGet->SetActive(true);
    // The callback keeps a Ref to the flash and looks it up when it runs, so a flash destroyed
    // within the 0.3 s is skipped.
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
