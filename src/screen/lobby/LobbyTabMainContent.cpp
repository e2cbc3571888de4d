/*
 * Draws the main panel along two paths. Refresh handles what changes by event: the guide-dependent
 * nodes, the auto toggle and the skill cards, which it rebuilds or just updates. Update polls the
 * running battle for the gauges, their texts and, through UpdateAwakenUI, the awaken state. The
 * two meet in the lock node: Refresh sets it and IsLocked reads it back, so Refresh must run
 * before the awaken button can follow the player's progress.
 */
#include "screen/lobby/LobbyTabMainContent.h"

#include <bit>
#include <cmath>
#include <string>

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/GuideMissionType.h"
#include "data/MissionManager.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "screen/ScreenKit.h"
#include "screen/hud/IGCard.h"
#include "screen/lobby/LobbyUI.h"

namespace {

engine::Node* GaugeObject(const engine::Ref<engine::Node>& gauge, const engine::Ref<engine::Image>& fill) {
  if (engine::Node* n = gauge.Get()) return n;
  return fill ? fill->GetNode() : nullptr;
}

// The same number written the same way: equal values of another scale could print apart.
bool Same(const base::Decimal& a, const base::Decimal& b) { return a == b && a.Scale() == b.Scale(); }

// Gives 0 without a user or a guide mission, which Refresh treats as the earliest progress: auto
// node hidden, awaken locked.
int32_t GuideId() {
  const UserData* user = DataManager::User();
  return user != nullptr && user->guideMission ? user->guideMission->id : 0;
}

}  // namespace

void LobbyTabMainContent::Refresh(bool isRefresh) {
  const int32_t guide = GuideId();
  ScreenKit::SetActive(goAuto.Get(), guide > 10005);
  ScreenKit::SetActive(dtaAwakenActive.Get(), InGameManager::BattleMode() != eBattleMode::Intro);
  ScreenKit::SetActive(goGuideAuto.Get(), DataManager::IsGuideMission(GuideMissionType::ACTIVATE_AUTO_SKILL, true));
  ScreenKit::SetActive(goLockAwaken.Get(), guide < 10016);
  const DataManager* dm = DataManager::Instance();
  const bool autoPlay = dm != nullptr && dm->isAutoPlay;
  ScreenKit::SetActive(goAutoOn.Get(), autoPlay);
  ScreenKit::SetActive(goAutoOff.Get(), !autoPlay);
  UpdateCardList(isRefresh);
  if (DataManager::IsGuideMission(GuideMissionType::TRY_AWAKEN, true)) InGameManager::ReadyAwaken();
}

void LobbyTabMainContent::UpdateCardList(bool isRefresh) {
  if (!isRefresh) {
    for (auto& card : listCard) {
      if (IGCard* c = card.Get()) c->UpdateData();
    }
    return;
  }
  // Runs before the null checks, so a missing prefab or parent leaves the list empty instead of
  // stale.
  ClearCardList();
  engine::Node* prefab = cardPrefab.Get();
  engine::Node* parent = trCardParent.Get();
  if (prefab == nullptr || parent == nullptr) return;
  const UserData* user = DataManager::User();
  DataManager* dm = DataManager::Instance();
  const std::vector<int32_t> deck = user ? user->deck : std::vector<int32_t>{};
  // Switched on for the cloning so that the copies start active, and off again after the loop.
  prefab->SetActive(true);
  for (int32_t index = 0; index < CARD_SLOTS; ++index) {
    const bool inDeck = index < static_cast<int32_t>(deck.size());
    // Skips without renumbering, so a card's index stays its deck slot. A deck of {10001, 7, 8}
    // gives cards 1 and 2 for heroes 7 and 8, and cards 3 to 8 with a null hero.
    if (inDeck && deck[index] == TITLE_HERO_ID) continue;
    const HeroData* hero = inDeck && dm ? dm->GetHeroData(deck[index]) : nullptr;
    engine::Node* node = GetEngine()->Instantiate(*prefab, parent);
    node->name = std::to_string(index);
    node->localPosition = {};
    node->localScale = {CARD_SCALE, CARD_SCALE, CARD_SCALE};
    if (auto* card = node->GetComponent<IGCard>()) {
      card->Show(hero, index);
      listCard.emplace_back(card);
    }
  }
  prefab->SetActive(false);
}

void LobbyTabMainContent::ClearCardList() {
  for (auto& card : listCard) {
    if (IGCard* c = card.Get()) {
      // Out of the way at once: the new cards take the same names this frame.
      engine::Node* node = c->GetNode();
      node->name.clear();
      node->SetActive(false);
      engine::Destroy(node);
    }
  }
  listCard.clear();
}

bool LobbyTabMainContent::IsLocked() const {
  // The node's own flag is the lock state, whatever its parents do; without the node the awaken
  // counts as unlocked.
  const engine::Node* lock = goLockAwaken.Get();
  return lock != nullptr && lock->activeSelf();
}

void LobbyTabMainContent::Update() {
  if (!DataManager::IsDataLoaded()) return;
  BattleController* battle = InGameManager::Battle();
  if (battle == nullptr) return;
  if (engine::Image* hp = imageHpGauge.Get()) {
    const float rate = battle->HeroesHpRate();
    hp->SetFillAmount(std::isfinite(rate) ? rate : 0.0f);
  }
  if (engine::Image* mana = imageManaGauge.Get()) {
    const float rate = battle->HeroesManaRate();
    mana->SetFillAmount(std::isfinite(rate) ? rate : 0.0f);
  }
  if (engine::Text* text = textHp.Get()) {
    const base::Decimal max = battle->GetHerosMaxHp();
    // The text pointer is part of the key: it starts null, so the first pass writes, and a
    // replaced text component is written even when the numbers match.
    if (text != hpShown.text || !Same(battle->hp, hpShown.hp) || !Same(max, hpShown.max) ||
        !Same(battle->maxHp, hpShown.poolMax)) {
      text->text = battle->HeroesHpState();
      hpShown = {battle->hp, max, battle->maxHp, text};
    }
  }
  if (engine::Text* text = textMana.Get()) {
    // Bits instead of float values: a NaN never equals itself and would format the text again
    // every frame.
    const auto manaBits = std::bit_cast<uint32_t>(battle->mana);
    const int32_t max = battle->GetMaxMana();
    if (text != manaShown.text || manaBits != manaShown.manaBits || max != manaShown.max) {
      text->text = battle->HeroesManaState();
      manaShown = {manaBits, max, text};
    }
  }
  UpdateAwakenUI();
}

void LobbyTabMainContent::UpdateAwakenUI() {
  const bool locked = IsLocked();
  // True when no tab is open. The guide mark and the two effects need this; the gauges ignore it.
  const bool clear = LobbyUI::ActiveTab() == eLobbyTabType::None;
  const eAwakenState state = InGameManager::AwakenState();
  ScreenKit::SetActive(goGuideAwaken.Get(), DataManager::IsGuideMission(GuideMissionType::TRY_AWAKEN, true) && clear);
  ScreenKit::SetActive(GaugeObject(goAwakenCoolGauge, imageAwakenCoolGauge), state == eAwakenState::COOLTIME && !locked);
  ScreenKit::SetActive(GaugeObject(goAwakenActiveGauge, imageAwakenActiveGauge), state == eAwakenState::ACTIVE && !locked);
  ScreenKit::SetActive(goAwakenReadyEffect.Get(), state == eAwakenState::READY && !locked && clear);
  ScreenKit::SetActive(goAwakenActiveEffect.Get(), state == eAwakenState::ACTIVE && !locked && clear);
  if (engine::Node* pulse = dtaAwakenActive.Get()) {
    if (state == eAwakenState::READY && !locked) {
      pulseTime += static_cast<float>(GetEngine()->GetClock().UnscaledDeltaTime());
      // Swings between 0.94 and 1.06 at 1.2 cycles a second: after about 0.208 s the sine is 1 and
      // the scale 1.06. Unscaled time keeps it moving when the game is slowed or paused.
      const float s = 1.0f + 0.06f * std::sin(pulseTime * 6.2831853f * 1.2f);
      pulse->localScale = {s, s, 1.0f};
    } else if (pulse->localScale.x != 1.0f || pulse->localScale.y != 1.0f) {
      // Once the scale is back at 1 the check above stops further writes, and the next pulse
      // starts from rest.
      pulseTime = 0.0f;
      pulse->localScale = engine::Vector3::One();
    }
  }
  if (state == eAwakenState::ACTIVE) {
    if (imageAwakenActiveGauge) imageAwakenActiveGauge->SetFillAmount(InGameManager::AwakenActiveTimeRate());
  } else if (state == eAwakenState::COOLTIME) {
    if (imageAwakenCoolGauge) imageAwakenCoolGauge->SetFillAmount(InGameManager::AwakenCoolTimeRate());
  }
}

void LobbyTabMainContent::OnClickAuto() {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr) return;
  dm->SetAutoPlay(!dm->isAutoPlay);
  Refresh(false);
  if (dm->isAutoPlay) {
    // Has to come after Refresh, which shows this mark again as long as the mission is the current
    // one.
    ScreenKit::SetActive(goGuideAuto.Get(), false);
    if (MissionManager* mission = MissionManager::Instance()) {
      mission->ReportMission(GuideMissionType::ACTIVATE_AUTO_SKILL, 1);
    }
  }
}

void LobbyTabMainContent::OnClickAwaken() {
  if (IsLocked() || InGameManager::AwakenState() != eAwakenState::READY) return;
  ScreenKit::SetActive(goGuideAwaken.Get(), false);
  InGameManager::StartAwaken();
  if (MissionManager* mission = MissionManager::Instance()) mission->ReportMission(GuideMissionType::TRY_AWAKEN, 1);
}

void LobbyTabMainContent::RemapRefs(const engine::CloneMap& map) {
  // Points the references at the clone's own objects, so a new Ref member needs a line here too.
  // hpShown and manaShown need none: a text pointer that no longer matches only makes Update write
  // the text again.
  map.Remap(imageHpGauge);
  map.Remap(imageManaGauge);
  map.Remap(imageAwakenCoolGauge);
  map.Remap(imageAwakenActiveGauge);
  map.Remap(textHp);
  map.Remap(textMana);
  for (engine::Ref<engine::Node>* r : {&goAwakenCoolGauge, &goAwakenActiveGauge, &goAuto, &goAutoOn, &goAutoOff, &goGuideAuto, &goGuideAwaken,
                                       &goAwakenReadyEffect, &goAwakenActiveEffect, &goLockAwaken, &dtaAwakenActive,
                                       &cardPrefab, &trCardParent}) {
    map.Remap(*r);
  }
  for (auto& card : listCard) map.Remap(card);
}
