/*
 * Builds one row per boost kind and carries a press through to the credited boost. OnClickBoost
 * passes the kind's index to CheckAds, which goes straight to GetAddBoost for a free first boost
 * and otherwise by way of a rewarded advertisement. GetAddBoost applies, reports and saves the
 * boost, then has InitData redraw the rows. That index ties everything together: the table, the
 * local arrays and the switches share one order. Counts and first-time flags are read from the
 * game data each time, not kept here.
 */
#include "popups/PopupBoost.h"

#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "server/AdMediationManager.h"

using engine::Node;
using engine::Ref;
using engine::Text;

namespace {

constexpr GuideMissionType kBoostGuide = GuideMissionType::ACTIVATE_BOOST;

// The fixed part of a row. The name also becomes the name of the row's node.
struct Kind {
  const char* name;
  const char* icon;
  LanguageID title;
  LanguageID desc;
};
// The order has to match GOLD, EXP and ORE: Build uses one loop index both to pick the entry and
// to wire the button, so a swap would sell one boost under another's title.
constexpr Kind kKinds[3] = {
    {"Gold", "boost_gold", LanguageID::BOOST_GOLD_NAME, LanguageID::BOOST_GOLD_DESC},
    {"Exp", "boost_exp", LanguageID::BOOST_EXP_NAME, LanguageID::BOOST_EXP_DESC},
    {"Ore", "boost_ore", LanguageID::BOOST_ORE_NAME, LanguageID::BOOST_ORE_DESC},
};

// An index outside the three kinds gives false here and in CanGetAds, so CheckAds ends with the
// refusal message and grants nothing.
bool IsFirst(int32_t idx) {
  switch (idx) {
    case PopupBoost::GOLD: return DataManager::IsFirstBoostGold();
    case PopupBoost::EXP: return DataManager::IsFirstBoostExp();
    case PopupBoost::ORE: return DataManager::IsFirstBoostOre();
    default: return false;
  }
}

bool CanGetAds(int32_t idx) {
  switch (idx) {
    case PopupBoost::GOLD: return DataManager::CanGetBoostGoldAds();
    case PopupBoost::EXP: return DataManager::CanGetBoostExpAds();
    case PopupBoost::ORE: return DataManager::CanGetBoostOreAds();
    default: return false;
  }
}

int32_t TakenToday(int32_t idx) {
  const TimeData* time = DataManager::Time();
  // Without a time record the count shows as zero.
  if (!time) return 0;
  switch (idx) {
    case PopupBoost::GOLD: return time->showBoostGoldCount;
    case PopupBoost::EXP: return time->showBoostExpCount;
    case PopupBoost::ORE: return time->showBoostOreCount;
    default: return 0;
  }
}

void ReportWatchAd() {
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(QuestID::WATCH_AD, 1, false, true);
}

}  // namespace

PopupBase* PopupBoost::Build(Node* parent) {
  Node* panel = PopupStyle::CreatePanel(parent, "Boost", {680, 860});
  auto* popup = panel->AddComponent<PopupBoost>();
  popup->InitPopup(ePopupType::Boost, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_BOOST);
  Ref<PopupBoost> self(popup);
  // Pointers to the named fields let a single loop fill all twelve; each array follows the order
  // of the kinds.
  Ref<Text>* daily[3] = {&popup->textDailyGoldInfo, &popup->textDailyExpInfo, &popup->textDailyOreInfo};
  Ref<Node>* first[3] = {&popup->goFirstGoldText, &popup->goFirstExpText, &popup->goFirstOreText};
  Ref<Node>* guide[3] = {&popup->goGuideGold, &popup->goGuideExp, &popup->goGuideOre};
  Ref<Node>* effect[3] = {&popup->psGoldEffect, &popup->psExpEffect, &popup->psOreEffect};
  for (int32_t i = 0; i < 3; ++i) {
    const Kind& kind = kKinds[i];
    // The rows sit at y = 200, 0 and -200; at a height of 184 that leaves a gap of 16 between
    // them.
    Node* row = PopupStyle::CreateInset(panel, kind.name, {0, 200.0f - 200.0f * static_cast<float>(i)}, {620, 184});
    // Anchors from 0 to 1 with no extra size stretch the flash over the whole row.
    Node* flash = engine::UiBuilder::CreateRect(row, "Effect", {0, 0}, {1, 1}, {}, {0, 0});
    auto* glow = flash->AddComponent<engine::Image>();
    glow->color = engine::Color::FromRgba(0xFFE9A060);
    // The flash covers the button as well, so it must not catch the presses meant for it.
    glow->raycastTarget = false;
    flash->SetActive(false);
    *effect[i] = Ref<Node>(flash);
    PopupStyle::CreateIcon(row, "Icon", kind.icon, {-240, 10}, {100, 100});
    PopupStyle::SetText(PopupStyle::CreateLabel(row, "Title", {-20, 50}, {300, 44}, 30, PopupStyle::kTitleText,
                                                engine::TextAnchor::MiddleLeft),
                        kind.title);
    Text* desc = PopupStyle::CreateLabel(row, "Desc", {-20, -6}, {300, 64}, 20, PopupStyle::kBodyText,
                                         engine::TextAnchor::UpperLeft);
    PopupStyle::SetText(desc, kind.desc);
    *daily[i] = Ref<Text>(PopupStyle::CreateLabel(row, "Daily", {-20, -62}, {300, 34}, 22, PopupStyle::kHintText,
                                                  engine::TextAnchor::MiddleLeft));
    engine::Button* take = PopupStyle::CreateButton(row, "Take", {215, -10}, {170, 96}, PopupStyle::ButtonKind::Confirm);
    PopupStyle::SetText(PopupStyle::ButtonLabel(take), LanguageID::COMMON_BOOST);
    // The index is captured by value, so each button keeps its own kind after the loop has moved
    // on.
    take->onClick.Add([self, i] {
      if (PopupBoost* p = self.Get()) p->OnClickBoost(i);
    });
    // Under the button: above it is the guide arrow's place.
    Text* free = PopupStyle::CreateLabel(row, "First", {215, -76}, {200, 30}, 20, ScreenKit::kGold,
                                         engine::TextAnchor::MiddleCenter);
    PopupStyle::SetText(free, LanguageID::COMMON_FIRST_AD_FREE);
    *first[i] = Ref<Node>(free->GetNode());
    *guide[i] = Ref<Node>(ScreenKit::GuideArrow(take->GetNode(), "Guide"));
  }
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, -330}, {600, 60}, 20, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::BOOST_EFFECT_DESC);
  PopupStyle::CreateCloseButton(panel, popup);
  return popup;
}

// Every Ref field has to be listed here. One left out would make a cloned popup change the labels
// or nodes of its source.
void PopupBoost::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  for (Ref<Text>* r : {&textDailyGoldInfo, &textDailyExpInfo, &textDailyOreInfo}) map.Remap(*r);
  for (Ref<Node>* r : {&goFirstGoldText, &goFirstExpText, &goFirstOreText, &goGuideGold, &goGuideExp, &goGuideOre,
                       &psGoldEffect, &psExpEffect, &psOreEffect}) {
    map.Remap(*r);
  }
}

void PopupBoost::Show() {
  PopupBase::Show();
  InitData();
  // A popup closed during a flash may still have it switched on, so each opening starts with all
  // of them off.
  for (Node* effect : Effects()) ScreenKit::SetActive(effect, false);
}

void PopupBoost::InitData() {
  Text* daily[3] = {textDailyGoldInfo.Get(), textDailyExpInfo.Get(), textDailyOreInfo.Get()};
  Node* first[3] = {goFirstGoldText.Get(), goFirstExpText.Get(), goFirstOreText.Get()};
  Node* guide[3] = {goGuideGold.Get(), goGuideExp.Get(), goGuideOre.Get()};
  const bool guiding = DataManager::IsGuideMission(kBoostGuide, true);
  const std::string useCount = LanguageManager::Text(LanguageID::BOOST_USE_COUNT);
  for (int32_t i = 0; i < 3; ++i) {
    const bool isFirst = IsFirst(i);
    // Reads like "(2/3)" after the translated text when two of three have been taken today.
    PopupStyle::SetText(daily[i], useCount + "(" + std::to_string(TakenToday(i)) + "/" +
                                      std::to_string(DataManager::BOOST_ADS_SHOW_COUNT) + ")");
    // The daily count and the free mark exclude each other: a kind shows the mark until its first
    // boost is taken, and the count from then on.
    if (daily[i]) ScreenKit::SetActive(daily[i]->GetNode(), !isFirst);
    ScreenKit::SetActive(first[i], isFirst);
    // The arrow needs both the running guide mission and a free boost, so it does not point at a
    // kind that would cost an advertisement.
    ScreenKit::SetActive(guide[i], guiding && isFirst);
  }
}

void PopupBoost::OnClickBoost(int32_t _idx) {
  // A press on a closing popup still clicks but takes no boost.
  if (TakesInput()) CheckAds(_idx);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupBoost::CheckAds(int32_t _idx) {
  // Comes before the daily limit, so the free boost neither plays an advertisement nor depends on
  // how many are left.
  if (IsFirst(_idx)) {
    GetAddBoost(_idx);
    return;
  }
  // Checked before playing, so that nobody watches an advertisement that could not be paid out.
  if (!CanGetAds(_idx)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY);
    return;
  }
  // The popup instance lives as long as the popup manager; the advertisement's answer still
  // checks that it does.
  Ref<PopupBoost> self(this);
  AdMediationManager::PlayRewardFor(
      [self, _idx] {
        // Reported before the popup is looked up, so the watched advertisement counts for the
        // quest even if the popup is gone by then.
        ReportWatchAd();
        if (PopupBoost* p = self.Get()) p->GetAddBoost(_idx);
      },
      true);
}

// Reached from both the free path and the advertisement path. It checks neither the first-time
// flag nor the daily limit, so a caller has to have done that.
void PopupBoost::GetAddBoost(int32_t _idx) {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // Keeps the index within the three-element arrays used below.
  if (_idx >= GOLD && _idx <= ORE) {
    Node* effect = Effects()[static_cast<size_t>(_idx)];
    if (effect) {
      effect->SetActive(true);
      // The row may be gone when the 0.4 seconds are over, so the delayed call holds a Ref and
      // checks it.
      Ref<Node> flash(effect);
      Invoke(
          0.4,
          [flash] {
            if (Node* n = flash.Get()) n->SetActive(false);
          },
          engine::TimeMode::Real);
    }
    Node* guide[3] = {goGuideGold.Get(), goGuideExp.Get(), goGuideOre.Get()};
    ScreenKit::SetActive(guide[_idx], false);
    if (_idx == GOLD) data->AddBoostGold();
    if (_idx == EXP) data->AddBoostExp();
    if (_idx == ORE) data->AddBoostOre();
    // Reported after the boost is added, so the count of first boosts is read with this one
    // already applied. The mission receives that total, not a step of one.
    if (MissionManager* missions = MissionManager::Instance())
      missions->ReportReachMission(kBoostGuide, DataManager::GetFirstBoostCount());
  }
  // One save after all the changes. Quest is in the mask, which covers the step reported just
  // before on the advertisement path.
  data->SaveData(eDataType::User | eDataType::Time | eDataType::Quest);
  // Redrawn only now, so a kind whose free boost was just taken changes from the free mark to its
  // daily count.
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_reward);
}
