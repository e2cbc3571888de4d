/*
 * Builds the lobby's whole node tree in one pass and stores a reference to each part its
 * components drive later. LobbyUI on the root is made first, because the tab, chat and intro
 * callbacks capture it; each helper then returns the component of its own band, which Build stores
 * there. Siblings draw in the order they are created, so the sequence in Build is also the
 * layering: main panel, chat line, dimmer, panels, chat panel, top bar, tab bar, intro. The tab
 * panels alone stay empty, and a stored function fills one on request.
 */
#include "screen/lobby/LobbyScreen.h"

#include <string>
#include <vector>

#include "battle/ObjectPoolManager.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"
#include "screen/chat/LobbyChatContent.h"
#include "screen/chat/LobbyChatContentItem.h"
#include "screen/hud/IGCard.h"
#include "screen/lobby/LobbyTab.h"
#include "screen/lobby/LobbyTabDungeonContent.h"
#include "screen/lobby/LobbyTabEquipContent.h"
#include "screen/lobby/LobbyTabKnightsContent.h"
#include "screen/lobby/LobbyTabMainContent.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/lobby/LobbyTabShopContent.h"
#include "screen/lobby/LobbyTabSummonContent.h"
#include "screen/lobby/LobbyTabTrainingContent.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "ui_toolkit/ContentFitterRefresh.h"
#include "ui_toolkit/SafeAreaPanel.h"

using engine::Color;
using engine::Node;
using engine::Ref;
using engine::UiBuilder;
using engine::Vector2;

namespace {

// How far a tab button's guide arrow sits inside the button's top edge.
constexpr float kTabArrowDrop = 24.0f;

// A stretched band that keeps to the safe area.
Node* SafeBand(Node* parent, const std::string& name) {
  Node* band = ScreenKit::Fill(parent, name);
  band->AddComponent<SafeAreaPanel>();
  return band;
}

// A counter of the top bar: an icon and a value.
Ref<engine::Text> Counter(Node* bar, const std::string& name, const std::string& icon, float x) {
  // The three counters start 234 apart and are 228 wide, which leaves gaps of 6. Inside, the icon
  // ends at -77 and the value's box begins at -74, so a long right-aligned number stays clear of
  // the icon.
  Node* n = ScreenKit::Anchored(bar, name, {0, 1}, {x, -62}, {228, 42});
  ScreenKit::Plate(n, "Bg", {}, {228, 42}, Color::FromRgba(0x0B0D14C0));
  ScreenKit::Icon(n, "Icon", "ui", icon, {-94, 0}, {34, 34});
  return Ref<engine::Text>(ScreenKit::Label(n, "Value", {16, 0}, {180, 36}, 24, ScreenKit::kText,
                                            engine::TextAnchor::MiddleRight));
}

// The component sits on the band and the buttons are children of that same band, so the raw
// pointer their callbacks capture belongs to a node that is their own parent.
LobbyTop* BuildTop(Node* lobby) {
  Node* band = SafeBand(lobby, "Top");
  Node* bar = ScreenKit::Anchored(band, "Bar", {0.5f, 1}, {0, 0}, {720, 110});
  bar->AddComponent<engine::Image>()->color = Color::FromRgba(0x141824E6);
  auto* top = band->AddComponent<LobbyTop>();
  top->textLevel = Ref<engine::Text>(ScreenKit::Label(bar, "Level", {-318, 32}, {64, 40}, 26, ScreenKit::kGold));
  top->textUserName = Ref<engine::Text>(
      ScreenKit::Label(bar, "UserName", {-160, 40}, {240, 30}, 24, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  Node* sliderNode = ScreenKit::Rect(bar, "Exp", {-160, 16}, {240, 12});
  sliderNode->AddComponent<engine::Image>()->color = Color::FromRgba(0x0B0D14FF);
  Node* fillArea = ScreenKit::Fill(sliderNode, "Fill");
  fillArea->AddComponent<engine::Image>()->color = Color::FromRgba(0x4FC3F7FF);
  auto* slider = sliderNode->AddComponent<engine::Slider>();
  // The slider shows its value by resizing this rectangle, so the fill has to be a child of the
  // slider's node.
  slider->fillRect = Ref<engine::RectTransform>(engine::RectTransform::Of(fillArea));
  // The bar only displays experience; touches must not drag it.
  slider->interactable = false;
  top->sliderExp = Ref<engine::Slider>(slider);
  top->textJewel = Counter(bar, "Jewel", "icon_jewel", 12);
  top->textCoin = Counter(bar, "Coin", "icon_coin", 246);
  top->textStone = Counter(bar, "Stone", "icon_stone", 480);
  // Makes a button at the default centre, then moves its anchor to the band's top left corner, so
  // x counts from the left edge. The click callback copies top and fn because it outlives this
  // function; capturing them by reference would leave it with dangling locals. The node is
  // returned so that a red dot can be hung on it.
  auto button = [&](const char* name, float x, const char* icon, void (LobbyTop::*fn)()) {
    engine::Button* b = ScreenKit::Button(band, name, {}, {62, 56}, ScreenKit::kButton, icon, LanguageID{});
    auto* rt = engine::RectTransform::Of(b->GetNode());
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {x, -32};
    b->onClick.Add([top, fn] { (top->*fn)(); });
    return b->GetNode();
  };
  // Centres 68 apart with buttons 62 wide leave gaps of 6; the row is laid out from right to left.
  button("Setting", 682, "icon_setting", &LobbyTop::OnClickSetting);
  top->goMailNoti = Ref<Node>(ScreenKit::RedDot(button("MailBox", 614, "icon_mail", &LobbyTop::OnClickMailBox), "Noti"));
  top->goVideoNoti = Ref<Node>(ScreenKit::RedDot(button("Video", 546, "icon_video", &LobbyTop::OnClickVideo), "Noti"));
  return top;
}

LobbyTabMainContent* BuildMain(Node* lobby) {
  Node* band = SafeBand(lobby, "Main");
  auto* main = band->AddComponent<LobbyTabMainContent>();
  // Heights count up from the band's bottom edge: the panel covers 180 to 444. Into that fit the
  // cards at 184 to 308, the two side buttons at 312 to 396 and the gauges at 409 to 439. Changing
  // one height means checking the others.
  Node* panel = ScreenKit::Anchored(band, "Panel", {0.5f, 0}, {0, 180}, {720, 264});
  panel->AddComponent<engine::Image>()->color = Color::FromRgba(0x141824C8);
  // Fills the two references passed in. ScreenKit::Gauge returns the inner fill image, so the
  // label is attached to that image's parent: there it is a sibling drawn over the fill and is not
  // affected by changes to the fill's own rectangle. At x of -177 and 177 the gauges span -342 to
  // -12 and 12 to 342.
  auto gauge = [&](const char* name, float x, Color colour, Ref<engine::Image>& fill, Ref<engine::Text>& text) {
    engine::Image* image = ScreenKit::Gauge(panel, name, {x, 112}, {330, 30}, colour);
    fill = Ref<engine::Image>(image);
    text = Ref<engine::Text>(ScreenKit::Label(image->GetNode()->GetParent(), "Text", {}, {320, 28}, 18));
    text->minFontSize = 11.0f;  // a grown party's pools run to fifteen digits each
  };
  gauge("HpGauge", -177, Color::FromRgba(0xD84343FF), main->imageHpGauge, main->textHp);
  gauge("ManaGauge", 177, Color::FromRgba(0x3F7FD8FF), main->imageManaGauge, main->textMana);

  // Awaken (left) and auto-skill (right) above the cards.
  Node* awaken = ScreenKit::Anchored(band, "Awaken", {0, 0}, {14, 312}, {96, 84});
  engine::Button* awakenButton = ScreenKit::Button(awaken, "Button", {}, {96, 84}, Color::FromRgba(0x5B2B7EFF),
                                                   "icon_awaken", LanguageID::COMMON_AWAKEN);
  awakenButton->onClick.Add([main] { main->OnClickAwaken(); });
  // This is the button's own node, not the surrounding awaken node, so switching it leaves the
  // gauges, effects and lock alone.
  main->dtaAwakenActive = Ref<Node>(awakenButton->GetNode());
  // Both gauges take the same rectangle under the button, so they are meant to be shown in turn;
  // the loop below hides both to begin with.
  main->imageAwakenCoolGauge = Ref<engine::Image>(
      ScreenKit::Gauge(awaken, "CoolGauge", {0, -50}, {92, 10}, Color::FromRgba(0x9E9E9EFF)));
  main->imageAwakenActiveGauge = Ref<engine::Image>(
      ScreenKit::Gauge(awaken, "ActiveGauge", {0, -50}, {92, 10}, Color::FromRgba(0xFFD76AFF)));
  main->goAwakenReadyEffect =
      Ref<Node>(ScreenKit::Plate(awaken, "ReadyEffect", {}, {104, 92}, Color::FromRgba(0xFFD76A50))->GetNode());
  main->goAwakenActiveEffect =
      Ref<Node>(ScreenKit::Plate(awaken, "ActiveEffect", {}, {104, 92}, Color::FromRgba(0xC56BFF50))->GetNode());
  // Created after the button and the effects, so it covers them and takes the taps meant for the
  // button.
  Node* lockAwaken = ScreenKit::Cover(awaken, "Lock", Color::FromRgba(0x0A0C12D8));
  ScreenKit::Icon(lockAwaken, "Icon", "ui", "icon_lock", {}, {36, 36});
  main->goLockAwaken = Ref<Node>(lockAwaken);
  main->goGuideAwaken = Ref<Node>(ScreenKit::GuideArrow(awaken, "Guide"));
  // The parent is the gauge's frame. Switching it hides frame and fill together, while switching
  // the image alone would leave an empty frame.
  main->goAwakenCoolGauge = Ref<Node>(main->imageAwakenCoolGauge->GetNode()->GetParent());
  main->goAwakenActiveGauge = Ref<Node>(main->imageAwakenActiveGauge->GetNode()->GetParent());
  // Only the gauges and effects are hidden here. The lock and the guide arrow keep the state their
  // builders gave them until the main tab's component sets them.
  for (Node* n : {main->goAwakenCoolGauge.Get(), main->goAwakenActiveGauge.Get(), main->goAwakenReadyEffect.Get(),
                  main->goAwakenActiveEffect.Get()}) {
    n->SetActive(false);
  }
  Node* autoNode = ScreenKit::Anchored(band, "Auto", {1, 0}, {-14, 312}, {96, 84});
  // The button gets no icon and no label, since its face is one of the two children below. They
  // lie in the same place and both are left active here, so the component has to switch one of
  // them off.
  engine::Button* autoButton = ScreenKit::Button(autoNode, "Button", {}, {96, 84}, ScreenKit::kButton, "", LanguageID{});
  autoButton->onClick.Add([main] { main->OnClickAuto(); });
  main->goAuto = Ref<Node>(autoNode);
  Node* on = ScreenKit::Fill(autoButton->GetNode(), "On");
  ScreenKit::Plate(on, "Bg", {}, {84, 72}, Color::FromRgba(0x2E6B3AFF));
  ScreenKit::Label(on, "Text", {}, {84, 40}, 26, ScreenKit::kGold)->text = "AUTO";
  Node* off = ScreenKit::Fill(autoButton->GetNode(), "Off");
  ScreenKit::Label(off, "Text", {}, {84, 40}, 26, Color::FromRgba(0x9A9A9AFF))->text = "AUTO";
  main->goAutoOn = Ref<Node>(on);
  main->goAutoOff = Ref<Node>(off);
  main->goGuideAuto = Ref<Node>(ScreenKit::GuideArrow(autoNode, "Guide"));

  // The skill cards: one row across the panel.
  Node* cards = ScreenKit::Anchored(band, "Cards", {0.5f, 0}, {0, 184}, {710, 124});
  auto* row = cards->AddComponent<engine::HorizontalLayoutGroup>();
  // Negative spacing overlaps the cards so that more fit in the row. Each card of 100 advances by
  // 84: eight cards need 7 x 84 + 100 = 688 of the 710 available, and a ninth would need 772.
  row->spacing = -16.0f;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  // The group only positions the cards; without control of width and height they keep the size
  // they were built with.
  row->childControlWidth = false;
  row->childControlHeight = false;
  main->trCardParent = Ref<Node>(cards);
  Node* templates = ScreenKit::Fill(band, "Templates");
  IGCard* prefab = IGCard::Build(templates, "Card", {100, 124});
  main->cardPrefab = Ref<Node>(prefab->GetNode());
  // Only the parent is switched off, not the card, so the template stays out of sight without its
  // own active flag being changed here.
  templates->SetActive(false);
  return main;
}

// The chat panel: parked below the screen, it slides up over the main panel. Its message lines
// come from the object pool ("ChatItem").
LobbyChatContent* BuildChat(engine::Engine& engine, Node* lobby) {
  Node* band = SafeBand(lobby, "ChatPanel");
  auto* chat = band->AddComponent<LobbyChatContent>();
  // The component is on the band and this panel is its child, so the panel can be moved and hidden
  // while the component's own node stays active.
  Node* panel = ScreenKit::Anchored(band, "Content", {0.5f, 0}, {0, LobbyChatContent::HIDE_POS_Y}, {720, 500});
  panel->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
  ScreenKit::Plate(panel, "Body", {}, {712, 492}, Color::FromRgba(0x141824F6));
  chat->rtContent = Ref<engine::RectTransform>(engine::RectTransform::Of(panel));
  ScreenKit::SetText(ScreenKit::Label(panel, "Title", {0, 216}, {400, 44}, 28, ScreenKit::kGold), LanguageID::COMMON_CHAT);
  engine::Button* close =
      ScreenKit::Button(panel, "Close", {316, 214}, {56, 56}, Color::FromRgba(0x7A3A22FF), "icon_close", LanguageID{});
  close->onClick.Add([chat] { chat->Hide(); });

  engine::ScrollRect* scroll = UiBuilder::CreateScrollView(panel, "Messages", {690, 350}, true, {0, 10});
  Node* content = scroll->content->GetNode();
  // The group stacks the messages and sizes them: width stretched to the column, height taken from
  // each line's preferred height. Expanding the height too would spread a few messages over the
  // whole view.
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {10, 10, 6, 6};
  layout->spacing = 2;
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  // The content grows to the total height of its messages. The scroll view compares that height
  // with its own 350 to know how far it can scroll, so without the fitter new lines would not
  // extend the range.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  chat->scrollView = Ref<engine::ScrollRect>(scroll);
  chat->trItemParent = Ref<Node>(content);
  chat->fitterRefresh = Ref<ContentFitterRefresh>(scroll->GetNode()->AddComponent<ContentFitterRefresh>());

  Node* inputNode = ScreenKit::Rect(panel, "Input", {-78, -206}, {530, 58});
  inputNode->AddComponent<engine::Image>()->color = Color::FromRgba(0x0B0D14FF);
  engine::Text* placeholder =
      ScreenKit::Label(inputNode, "Placeholder", {}, {500, 50}, 22, Color::FromRgba(0x8A8F9EFF), engine::TextAnchor::MiddleLeft);
  ScreenKit::SetText(placeholder, LanguageID::COMMON_CHAT);
  engine::Text* typed = ScreenKit::Label(inputNode, "Text", {}, {500, 50}, 22, ScreenKit::kText, engine::TextAnchor::MiddleLeft);
  // The typed message stays on a single line, as the input box is only one line high.
  typed->wrap = false;
  auto* input = inputNode->AddComponent<engine::InputField>();
  // The field writes into one text and shows the other while it is empty, which is why both labels
  // have to exist before it is wired and share the same rectangle.
  input->textComponent = Ref<engine::Text>(typed);
  input->placeholder = Ref<engine::Graphic>(placeholder);
  input->targetGraphic = Ref<engine::Graphic>(inputNode->GetComponent<engine::Image>());
  chat->inputMsg = Ref<engine::InputField>(input);
  engine::Button* send =
      ScreenKit::Button(panel, "Send", {272, -206}, {150, 58}, Color::FromRgba(0x2E6B3AFF), "", LanguageID::COMMON_SEND);
  send->onClick.Add([chat] { chat->OnClickSend(); });
  // Switched off after everything is wired, so opening the chat only needs the panel shown and
  // moved.
  panel->SetActive(false);

  Node* poolNode = engine.FindByPath("Game/Pool");
  // The pool is looked up by path first; the singleton is used only when that node does not exist.
  // If the node exists without the component, or there is no singleton, the result is null: the
  // message template is not registered, but the chat panel is still returned.
  if (auto* pool = poolNode ? poolNode->GetComponent<ObjectPoolManager>() : ObjectPoolManager::Instance()) {
    Node* templates = ScreenKit::Fill(band, "Templates");
    // Switched off before the template is built under it, so the template is never active in the
    // scene. The pool keeps a reference to this node, which belongs to the lobby's tree.
    templates->SetActive(false);
    pool->uiPoolInfo.push_back({ObjectPool::UIPoolObjectType::ChatItem,
                                Ref<Node>(LobbyChatContentItem::BuildTemplate(templates)), 24, false});
  }
  return chat;
}

// One row describes a tab for both of its uses, the panel's title and content and the button in
// the bar.
struct TabInfo {
  eLobbyTabType type;
  const char* name;
  LanguageID label;
  const char* icon;
};

// The row's index is shared: it picks the panel node, the button's place from left to right and
// the entry of the locks array in Build. Reordering rows means reordering that array. A new row
// also needs a case in AddPanelContent, a case in the button switch and a new divisor for the
// button width.
constexpr TabInfo kTabs[] = {
    {eLobbyTabType::SHOP, "Shop", LanguageID::TAB_SHOP, "tab_shop"},
    {eLobbyTabType::KNIGHTS, "Knights", LanguageID::TAB_KNIGHTS, "tab_knights"},
    {eLobbyTabType::TRAINING, "Training", LanguageID::TAB_TRAINING, "tab_training"},
    {eLobbyTabType::DUNGEON, "Dungeon", LanguageID::COMMON_DUNGEON, "tab_dungeon"},
    {eLobbyTabType::EQUIP, "Equip", LanguageID::TAB_EQUIPMENT, "tab_equip"},
    {eLobbyTabType::RELIC, "Relic", LanguageID::COMMON_RELIC, "tab_relic"},
    {eLobbyTabType::SUMMON, "Summon", LanguageID::SHOP_SUMMON_TITLE, "tab_summon"},
};

LobbyTabContentBase* AddPanelContent(Node* panel, eLobbyTabType type) {
  switch (type) {
    case eLobbyTabType::SHOP: return LobbyTabShopContent::Build(panel);
    case eLobbyTabType::KNIGHTS: return LobbyTabKnightsContent::Build(panel);
    case eLobbyTabType::TRAINING: return LobbyTabTrainingContent::Build(panel);
    case eLobbyTabType::DUNGEON: return LobbyTabDungeonContent::Build(panel);
    case eLobbyTabType::EQUIP: return LobbyTabEquipContent::Build(panel);
    case eLobbyTabType::RELIC: return LobbyTabRelicContent::Build(panel);
    // Summon has no case of its own, so a type added without one would get the summon content.
    default: return LobbyTabSummonContent::Build(panel);
  }
}

// A tab's panel on its (inactive) node: the frame, the title, the content and the close button.
LobbyTabContentBase* BuildPanel(Node* panel, const TabInfo& tab) {
  panel->AddComponent<engine::Image>()->color = ScreenKit::kEdge;
  // The size is 8 less than the panel's on both axes, which leaves a rim of 4 on each side where
  // the edge colour shows.
  Node* body = UiBuilder::CreateRect(panel, "Body", {0, 0}, {1, 1}, {0, 0}, {-8, -8});
  auto* bodyImage = body->AddComponent<engine::Image>();
  bodyImage->color = Color::FromRgba(0x1E2432FF);
  bodyImage->raycastTarget = false;
  engine::Text* title = ScreenKit::Label(panel, "Title", {}, {500, 50}, 34, ScreenKit::kGold);
  // Labels are made around the centre; moving both anchors to the top edge keeps the title 40
  // below it whatever the panel's height.
  auto* titleRt = engine::RectTransform::Of(title->GetNode());
  titleRt->anchorMin = titleRt->anchorMax = {0.5f, 1};
  titleRt->anchoredPosition = {0, -40};
  ScreenKit::SetText(title, tab.label);
  LobbyTabContentBase* content = AddPanelContent(panel, tab.type);
  // Set only once the content's Build has returned, so the content must not rely on its type while
  // it is being built.
  content->type = tab.type;
  // Created after the content, so it lies over it and still gets its taps when the content reaches
  // into the corner.
  engine::Button* close = ScreenKit::Button(panel, "Close", {}, {64, 64}, Color::FromRgba(0x7A3A22FF), "icon_close",
                                            LanguageID{});
  auto* closeRt = engine::RectTransform::Of(close->GetNode());
  closeRt->anchorMin = closeRt->anchorMax = {1, 1};
  closeRt->anchoredPosition = {-44, -40};
  close->onClick.Add([content] { content->OnClickClose(); });
  return content;
}

}  // namespace

// The order of the blocks below matters as much as their contents: moving one changes what covers
// what and which part receives a tap.
Node* LobbyScreen::Build(engine::Engine& engine) {
  Node* lobby = UiBuilder::CreateCanvas(engine, "Lobby", SORTING_ORDER);
  auto* ui = lobby->AddComponent<LobbyUI>();
  ui->tabMainContent = Ref<LobbyTabMainContent>(BuildMain(lobby));

  // The chat line between the main panel and the tab bar.
  Node* chatBand = SafeBand(lobby, "ChatBand");
  // The whole line is one button. Its centre is at 150 with a height of 46, so it spans 127 to 173
  // and stops short of the main panel, which starts at 180.
  engine::Button* chat = ScreenKit::Button(chatBand, "Chat", {}, {700, 46}, Color::FromRgba(0x0B0D14D0), "", LanguageID{});
  auto* chatRt = engine::RectTransform::Of(chat->GetNode());
  chatRt->anchorMin = chatRt->anchorMax = {0.5f, 0};
  chatRt->anchoredPosition = {0, 150};
  chat->onClick.Add([ui] { ui->OnClickShowChat(); });
  ui->goChatInfo = Ref<Node>(chat->GetNode());
  ui->textLastChatMsg = Ref<engine::Text>(ScreenKit::Label(chat->GetNode(), "Message", {0, 0}, {680, 40}, 20,
                                                           ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  // Shown as a heading until a chat message takes its place.
  ScreenKit::SetText(ui->textLastChatMsg.Get(), LanguageID::COMMON_CHAT);

  // The tab dimmer: over the battle, the HUD and the main panel, below the open panel.
  Node* dimmed = ScreenKit::Cover(lobby, "TabDimmed", Color::FromRgba(0x00000090));
  // The cover goes straight under the canvas root rather than into a safe band, so it also darkens
  // the screen's margins.
  dimmed->SetActive(false);
  ui->goTabDimmed = Ref<Node>(dimmed);

  // The panels, bottom-anchored above the tab bar: an empty, inactive node per tab now, its frame
  // and content built when the tab is first opened.
  Node* panels = SafeBand(lobby, "Panels");
  std::vector<Ref<Node>> panelNodes;
  for (const TabInfo& tab : kTabs) {
    Node* panel = UiBuilder::CreateRect(panels, tab.name, {0, 0}, {1, 0}, {0, 0}, {0, PANEL_HEIGHT}, {0.5f, 0});
    engine::RectTransform::Of(panel)->anchoredPosition = {0, 0};
    panel->SetActive(false);
    panelNodes.emplace_back(panel);
  }
  // Runs long after Build has returned, so it holds its own copy of the panel references. A
  // LobbyTabContentBase on the node is the sign that the panel has been built. The result is null
  // for an unknown type, for a node that is gone and for a panel already filled, so the caller
  // must keep the pointer from the first call. The panel is not activated here.
  ui->buildTabContent = [panelNodes](eLobbyTabType type) -> LobbyTabContentBase* {
    for (size_t i = 0; i < std::size(kTabs); ++i) {
      if (kTabs[i].type != type) continue;
      Node* panel = panelNodes[i].Get();
      return panel != nullptr && panel->GetComponent<LobbyTabContentBase>() == nullptr ? BuildPanel(panel, kTabs[i])
                                                                                   : nullptr;
    }
    return nullptr;
  };
  auto* panelsRt = engine::RectTransform::Of(panels);
  // Raises the band's bottom edge by the height of the tab bar. The panels sit at zero inside the
  // band and so start just above the buttons.
  panelsRt->SetOffsetMin({0, TAB_BAR_HEIGHT});

  ui->chatContent = Ref<LobbyChatContent>(BuildChat(engine, lobby));
  ui->top = Ref<LobbyTop>(BuildTop(lobby));

  // The tab bar, over the dimmer, so a second tap on the open tab closes it.
  Node* barBand = SafeBand(lobby, "TabBar");
  Node* barBg = ScreenKit::Anchored(barBand, "Bg", {0.5f, 0}, {0, 0}, {720, TAB_BAR_HEIGHT});
  barBg->AddComponent<engine::Image>()->color = Color::FromRgba(0x10131CF2);
  // Seven equal slots of about 102.9 in the 720 wide bar; this has to follow the number of rows in
  // kTabs.
  const float width = 720.0f / 7.0f;
  // Addresses of the LobbyUI fields that receive the lock covers, in exactly the order of kTabs. A
  // mismatch would compile and lock the wrong tab.
  Ref<Node>* locks[] = {&ui->goLockShop, &ui->goLockKnights, &ui->goLockTraining, &ui->goLockDungeon,
                        &ui->goLockEquip, &ui->goLockRelic, &ui->goLockSummon};
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const TabInfo& tab = kTabs[i];
    engine::Button* button = ScreenKit::Button(barBand, tab.name, {}, {width - 6, 108}, ScreenKit::kButton, tab.icon,
                                               tab.label);
    Node* node = button->GetNode();
    auto* rt = engine::RectTransform::Of(node);
    rt->anchorMin = rt->anchorMax = {0, 0};
    // The centre of slot i: about 51.4 for the first tab and 668.6 for the last. With a button 6
    // narrower than its slot, neighbours stay 6 apart.
    rt->anchoredPosition = {width * (static_cast<float>(i) + 0.5f), 60};
    auto* lobbyTab = node->AddComponent<LobbyTab>();
    lobbyTab->type = tab.type;
    Node* active = ScreenKit::Plate(node, "Active", {0, -50}, {width - 18, 6}, ScreenKit::kGold)->GetNode();
    active->SetActive(false);
    lobbyTab->goActive = Ref<Node>(active);
    ui->listLobbyTab.emplace_back(lobbyTab);
    // A plain copy, so the callbacks below hold the value and not a reference to the loop's
    // variable.
    const eLobbyTabType type = tab.type;
    button->onClick.Add([ui, type] { ui->OnClickTab(type); });
    // The label is a child made by the button builder and is looked up by name, so the sizing is
    // skipped when it is missing. The size is set before fitting, because a button of about 97
    // leaves little room for longer translations.
    if (engine::Text* label = node->FindChild("Label") ? node->FindChild("Label")->GetComponent<engine::Text>() : nullptr) {
      label->fontSize = 17;
      ScreenKit::FitWidth(label, 11.0f);
    }
    Node* dot = ScreenKit::RedDot(node, "RedDot");
    // The tab bar's arrows point down onto the button's icon, not up over the chat preview.
    Node* guide = ScreenKit::GuideArrow(node, "Guide");
    engine::RectTransform::Of(guide)->anchoredPosition.y = -kTabArrowDrop;
    // Hands the dot and the arrow to the matching LobbyUI fields. The field names do not all
    // follow the tab: the dungeon tab's dot is held in goRedDotMission.
    switch (type) {
      case eLobbyTabType::SHOP: ui->goRedDotShop = Ref<Node>(dot), ui->goGuideShop = Ref<Node>(guide); break;
      case eLobbyTabType::KNIGHTS: ui->goRedDotKnights = Ref<Node>(dot), ui->goGuideKnights = Ref<Node>(guide); break;
      case eLobbyTabType::TRAINING: ui->goRedDotTraining = Ref<Node>(dot), ui->goGuideTraining = Ref<Node>(guide); break;
      case eLobbyTabType::DUNGEON: ui->goRedDotMission = Ref<Node>(dot), ui->goGuideDungeon = Ref<Node>(guide); break;
      case eLobbyTabType::EQUIP:
        ui->goRedDotEquipment = Ref<Node>(dot);
        ui->goGuideEquip = Ref<Node>(guide);
        // The equipment tab has a second arrow for the weapon guide at the same spot, so the two
        // guides can be switched separately.
        ui->goGuideWeapon = Ref<Node>(ScreenKit::GuideArrow(node, "GuideWeapon"));
        engine::RectTransform::Of(ui->goGuideWeapon.Get())->anchoredPosition.y = -kTabArrowDrop;
        break;
      case eLobbyTabType::RELIC: ui->goRedDotRelic = Ref<Node>(dot); break;
      default: break;
    }
    // The lock cover lies over the button and takes its taps.
    Node* lock = ScreenKit::Cover(node, "Lock", Color::FromRgba(0x05070BD0));
    ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {0, 8}, {38, 38});
    // A tap on a locked tab goes to OnClickLock instead of OnClickTab. The cover is the last
    // child, so it also lies over the dot and the arrows.
    lock->AddComponent<engine::Button>()->onClick.Add([ui, type] { ui->OnClickLock(type); });
    lock->SetActive(false);
    *locks[i] = Ref<Node>(lock);
  }

  // The intro overlay: a skip button and the two letterbox bars.
  Node* intro = ScreenKit::Fill(lobby, "Intro");
  ui->goIntroDimmed = Ref<Node>(intro);
  // Hangs from the top edge by its own top edge: at y 0 the bar of 240 is fully visible, and at
  // 240 it is just out of sight above.
  Node* up = UiBuilder::CreateRect(intro, "UpDimmed", {0, 1}, {1, 1}, {0, LobbyUI::INTRO_UP_DIMMED_HIDE_POS_Y},
                                   {0, 240}, {0.5f, 1});
  up->AddComponent<engine::Image>()->color = Color::Black();
  // Anchored to the bottom edge but also held by its top edge, so the direction is reversed: at y
  // 0 it is wholly below the screen and at 240 fully visible. An animation copied from the upper
  // bar would not fit.
  Node* down = UiBuilder::CreateRect(intro, "DownDimmed", {0, 0}, {1, 0}, {0, LobbyUI::INTRO_DOWN_DIMMED_HIDE_POS_Y},
                                     {0, 240}, {0.5f, 1});
  down->AddComponent<engine::Image>()->color = Color::Black();
  ui->trIntroUpDimmed = Ref<engine::RectTransform>(engine::RectTransform::Of(up));
  ui->trIntroDownDimmed = Ref<engine::RectTransform>(engine::RectTransform::Of(down));
  // Created after the bars so that it draws over the lower one: it spans 140 to 200 above the
  // bottom edge, inside the 240 that bar covers when fully raised.
  engine::Button* skip = ScreenKit::Button(intro, "Skip", {}, {160, 60}, ScreenKit::kButton, "", LanguageID::COMMON_FINISH);
  auto* skipRt = engine::RectTransform::Of(skip->GetNode());
  skipRt->anchorMin = skipRt->anchorMax = {1, 0};
  skipRt->anchoredPosition = {-100, 170};
  skip->onClick.Add([ui] { ui->OnClickSkipIntro(); });
  // Hiding the parent hides the bars and the button together, and an inactive overlay takes no
  // taps from the lobby below it.
  intro->SetActive(false);
  return lobby;
}
