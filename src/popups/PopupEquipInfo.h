#pragma once
// The equipment-info popup ("Popup/EquipInfo"): one item with two tabs. Mastery ("Mastery"):
// the equip stat and up to three owned stats at this and the next level, equip / unequip, and the
// level-up for ore (weapons and rings). Merge ("Merge"): copies of the item into copies of the
// next item of its type, the number of merges chosen with plus and minus. The arrows step to the
// previous or next item of the type. Every change marks the equipment tab; the popup saves
// nothing itself. It keeps the item's id and reads the player's record afresh on every action.
#include <cstdint>

#include <vector>

#include "base/Event.h"
#include "data/records/EquipData.h"
#include "engine/DelayedCalls.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class EquipCard;
class UETabButton;

class PopupEquipInfo : public PopupBase {
  ENGINE_COMPONENT(PopupEquipInfo)

 public:
  static constexpr double EFFECT_SECONDS = 1.0;
  static constexpr double MERGE_TAB_GUIDE_DELAY = 0.1;

  engine::Ref<engine::Text> textTitle, textOre;
  engine::Ref<UETabButton> tabMastery, tabMerge;
  engine::Ref<engine::Node> goMasteryContent, goMergeContent, goEquipGuide;
  engine::Ref<EquipCard> masteryCard;
  engine::Ref<engine::Node> goOwnStat1, goOwnStat2, goOwnStat3;
  engine::Ref<engine::Node> goEquipEffectArrow, goEquipOwn1EffectArrow, goEquipOwn2EffectArrow, goEquipOwn3EffectArrow;
  engine::Ref<engine::Node> goMasteryButton, goEquipButton, goEquipIngButton, goButtonGroup;
  engine::Ref<engine::Node> psMasteryEffect;
  engine::Ref<engine::Text> textMasteryEquipTitle, textCurMasteryEquipStat, textNextMasteryEquipStat;
  engine::Ref<engine::Text> textMasteryOwnTitle1, textCurMasteryOwnStat1, textNextMasteryOwnStat1;
  engine::Ref<engine::Text> textMasteryOwnTitle2, textCurMasteryOwnStat2, textNextMasteryOwnStat2;
  engine::Ref<engine::Text> textMasteryOwnTitle3, textCurMasteryOwnStat3, textNextMasteryOwnStat3;
  engine::Ref<engine::Text> textMasteryCost;
  engine::Ref<engine::Node> goMasteryGuide;
  engine::Ref<engine::Text> textMergeCurTitle, textMergeNextTitle;
  engine::Ref<EquipCard> mergeCurCard, mergeNextCard;
  engine::Ref<engine::Text> textMergeCurCount, textMergeNextCount, textMergeCount;
  engine::Ref<engine::Node> goArrrow, goMergeCount, goMergeButton, psMergeEffect;
  engine::Ref<engine::Node> goMergeGuide, goMergeTabGuide;
  int32_t activeTabIdx = 0;
  int32_t activeMergeCount = 0;

  static PopupBase* Build(engine::Node* parent);

  void SetData(const EquipData& _data);
  void OnClickTab(int32_t _idx);
  void OnClickEquip();
  void OnClickUnEquip();
  void OnClickMastery();
  void OnClickAddMergeCount();
  void OnClickMinusMergeCount();
  void OnClickMerge();
  void OnClickPrevEquip();
  void OnClickNextEquip();

  // The item shown and its merge result: the player's records (nullptr when there is none).
  EquipData* Data() const;
  EquipData* NextData() const;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
  void UpdateMasteryContent();
  void UpdateMergeContent();
  void UpdateMergeCount();
  // The largest number of merges the item's copies allow.
  int32_t MaxMergeCount() const;
  void PlayEffect(engine::Node* effect);
  void StopEffects();
  void MarkEquipTab(bool refresh);

  int32_t dataId = 0;
  int32_t nextId = 0;
  engine::DelayedCall runEffect;
  engine::DelayedCall runMergeTabGuide;
  std::vector<base::Subscription> tabSubscriptions;
};
