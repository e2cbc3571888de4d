#pragma once
// The always-visible main panel of the lobby: the party's health and mana gauges, the awaken
// gauge and button, the auto-skill toggle and one skill card per deck slot (the title hero has
// none). It reads the running battle every frame and keeps no game state of its own.
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class IGCard;

class LobbyTabMainContent : public engine::Component {
  ENGINE_COMPONENT(LobbyTabMainContent)

 public:
  static constexpr int32_t CARD_SLOTS = 9;
  static constexpr float CARD_SCALE = 0.8f;
  static constexpr int32_t TITLE_HERO_ID = 10001;

  engine::Ref<engine::Image> imageHpGauge, imageManaGauge, imageAwakenCoolGauge, imageAwakenActiveGauge;
  // The awaken gauges as shown and hidden: each fill with its back plate (the fill's own node
  // when unset).
  engine::Ref<engine::Node> goAwakenCoolGauge, goAwakenActiveGauge;
  engine::Ref<engine::Text> textHp, textMana;
  engine::Ref<engine::Node> goAuto, goAutoOn, goAutoOff, goGuideAuto, goGuideAwaken, goAwakenReadyEffect,
      goAwakenActiveEffect, goLockAwaken;
  // The awaken button's pulse, run only while the awaken is ready.
  engine::Ref<engine::Node> dtaAwakenActive;
  engine::Ref<engine::Node> cardPrefab;
  engine::Ref<engine::Node> trCardParent;
  std::vector<engine::Ref<IGCard>> listCard;

  void Init() { Refresh(true); }
  // Redraws the panel; rebuilds the hero cards when `isRefresh`, else updates them.
  virtual void Refresh(bool isRefresh);
  void UpdateCardList(bool isRefresh);
  void ClearCardList();
  void UpdateAwakenUI();
  void OnClickAuto();
  void OnClickAwaken();

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool IsLocked() const;
  float pulseTime = 0.0f;
  // The values the gauge texts were last written from: a text is formatted again only when one
  // of them changes (exactly: the same digits and scale, the same float bits).
  struct HpShown {
    base::Decimal hp, max, poolMax;
    const engine::Text* text = nullptr;
  };
  struct ManaShown {
    uint32_t manaBits = 0;
    int32_t max = 0;
    const engine::Text* text = nullptr;
  };
  HpShown hpShown;
  ManaShown manaShown;
};
