/*
 * Builds the title scene in code: first the keep-alive root with the managers and the popup
 * canvas, then the title screen itself. The root is made only when none exists, while the screen
 * is made anew on each Build. The screen part lays out backdrop, logos, buttons and version line,
 * then hands their nodes to a MainUI component on the canvas. Clicks are passed on to that
 * component; no sign-in or start logic lives here.
 */
#include "server/TitleScene.h"

#include "data/AudioHost.h"
#include "data/DataManager.h"
#include "data/DontDestroyObject.h"
#include "data/GameManager.h"
#include "data/ImageManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "engine/ArtLibrary.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/FontLibrary.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "server/AdMediationManager.h"
#include "server/AnalyticsManager.h"
#include "server/AttributionManager.h"
#include "server/ChatManager.h"
#include "server/GameSocialManager.h"
#include "server/LocalNotificationManager.h"
#include "server/MainUI.h"
#include "server/NetworkManager.h"
#include "server/PurchaseManager.h"

using engine::Color;
using engine::UiBuilder;
using engine::Vector2;

namespace {

// The painted sky of the title, and how tall it is drawn (canvas units).
constexpr const char* kBackdropRole = "bg.mountain.sky";
constexpr float kBackdropHeight = 760.0f;

// Finds the caption by the child name "Label". Gives null when the child or its Text is missing,
// so test the result before using it.
engine::Text* Label(engine::Node* button) {
  engine::Node* label = button->FindChild("Label");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

// The caption starts empty; its Text is handed to MainUI further down. The button's own node must
// carry an Image, which is tinted here without a check.
engine::Button* TitleButton(engine::Node* canvas, const char* name, Vector2 position, Vector2 size, uint32_t rgba) {
  engine::Button* button = UiBuilder::CreateButton(canvas, name, "", size, position);
  button->GetNode()->GetComponent<engine::Image>()->color = Color::FromRgba(rgba);
  if (engine::Text* label = Label(button->GetNode())) label->fontSize = 30.0f;
  return button;
}

}  // namespace

// The managers come first so that they exist by the time MainUI is added.
void TitleScene::Build(engine::Scene& scene) {
  engine::Engine& engine = *scene.GetEngine();
  BuildKeepAliveRoot(engine);
  BuildTitleScreen(engine);
}

void TitleScene::BuildKeepAliveRoot(engine::Engine& engine) {
  // Returning here also skips the popup canvas below, so an existing canvas stays with its root.
  if (DontDestroyObject::Instance()) return;  // the first root lives on (it carries the managers)
  engine::Node* root = engine.CreateNode("DontDestroyObject");
  root->AddComponent<DontDestroyObject>();
  // Each manager sits on its own child of the root and so shares the root's lifetime. They are
  // added in the order written: whatever a manager does while being added can count only on those
  // above it.
  auto manager = [root](const char* name) { return root->CreateChild(name); };
  manager("SpecDataManager")->AddComponent<SpecDataManager>();
  manager("DataManager")->AddComponent<DataManager>();
  manager("NetworkManager")->AddComponent<NetworkManager>();
  manager("LanguageManager")->AddComponent<LanguageManager>();
  manager("AudioHost")->AddComponent<AudioHost>();
  manager("SoundManager")->AddComponent<SoundManager>();
  manager("ImageManager")->AddComponent<ImageManager>();
  manager("RewardManager")->AddComponent<RewardManager>();
  manager("QuestManager")->AddComponent<QuestManager>();
  manager("MissionManager")->AddComponent<MissionManager>();
  manager("GameManager")->AddComponent<GameManager>();
  manager("GameSocialManager")->AddComponent<GameSocialManager>();
  manager("AttributionManager")->AddComponent<AttributionManager>();
  manager("AnalyticsManager")->AddComponent<AnalyticsManager>();
  manager("AdMediationManager")->AddComponent<AdMediationManager>();
  manager("PurchaseManager")->AddComponent<PurchaseManager>();
  manager("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
  manager("ChatManager")->AddComponent<ChatManager>();
  // The popups' root canvas ("Popup", with the toast) follows the keep-alive root. One that is
  // still there belongs to the root just destroyed (it would only go in its next frame).
  if (PopupManager* old = PopupManager::Instance()) engine.DestroyImmediate(old->GetNode());
  // Comes after the old canvas is destroyed at once, so two popup canvases never stand side by
  // side.
  PopupManager::Create(engine);
}

MainUI* TitleScene::BuildTitleScreen(engine::Engine& engine) {
  engine::Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->AddComponent<engine::Camera>();

  engine::Node* canvas = UiBuilder::CreateCanvas(engine, "Title");
  engine::Image* background = UiBuilder::CreateImage(canvas, "Background", Color::FromRgba(0x1B2436FF));
  // The backdrop pieces are switched off as raycast targets, so they do not take taps meant for
  // the buttons.
  background->raycastTarget = false;
  // A painted landscape as the sky where the art set is installed (it is wider than the portrait
  // screen and keeps its aspect), else a lighter flat sky; a horizon band under it.
  engine::Node* sky = UiBuilder::CreateRect(canvas, "Sky", {0, 0.45f}, {1, 1}, {}, {});
  auto* skyImage = sky->AddComponent<engine::Image>();
  skyImage->color = Color::FromRgba(0x2E4A6BFF);
  skyImage->raycastTarget = false;
  // When no picture is found, the flat sky set up above stays, stretched from 0.45 of the canvas
  // height to the top.
  if (engine::SpritePtr painted = engine::ArtLibrary::Instance().Load(kBackdropRole)) {
    skyImage->sprite = painted;
    skyImage->color = Color::White();
    engine::RectTransform* rt = engine::RectTransform::Of(sky);
    // Both anchors collapse to the top centre, so sizeDelta below is the full size instead of an
    // addition to a stretched area. With the pivot at the top centre too, extra width spills
    // evenly to the left and right.
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    // The height is fixed and the width follows the picture's aspect: one of 1600 by 800 is drawn
    // 1600 * 760 / 800 = 1520 wide. The native height must not be zero.
    rt->sizeDelta = {painted->NativeSize().x * kBackdropHeight / painted->NativeSize().y, kBackdropHeight};
    rt->anchoredPosition = {};
  }
  // The band's upper anchor, 0.45, is the flat sky's lower one, so the two meet without a gap.
  engine::Node* hills = UiBuilder::CreateRect(canvas, "Hills", {0, 0.3f}, {1, 0.45f}, {}, {});
  hills->AddComponent<engine::Image>()->color = Color::FromRgba(0x24384FFF);
  hills->GetComponent<engine::Image>()->raycastTarget = false;

  // Makes one title block in a 660 by 260 box at height y. Wrapping is off so the name stays on
  // one line, and bestFit lets its size adapt to the box.
  auto logo = [canvas](const char* name, const char* title, const char* font, float y, bool subtitle) {
    engine::Node* node = UiBuilder::CreateRect(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {660, 260});
    engine::Text* text = UiBuilder::CreateText(node, "Text", title, 92.0f, Color::FromRgba(0xF2D27AFF));
    text->font = font;
    text->wrap = false;
    text->bestFit = true;
    text->outlineColor = Color::FromRgba(0x3A2410FF);
    text->outlineWidth = 3.0f;
    text->shadowColor = Color::FromRgba(0x00000099);
    text->shadowOffset = {4.0f, -6.0f};
    if (!subtitle) return node;
    engine::Text* sub = UiBuilder::CreateText(node, "Sub", "IDLE", 40.0f, Color::FromRgba(0xE8E8F0FF));
    sub->outlineColor = Color::FromRgba(0x1B2436FF);
    sub->outlineWidth = 2.0f;
    engine::RectTransform* rt = engine::RectTransform::Of(sub->GetNode());
    // The anchors give the subtitle the lowest 0.3 of the box, 0.3 * 260 = 78 units.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.3f};
    return node;
  };
  // The game's name stands over the backdrop from the first frame; the language's logo joins it
  // once the player is known (the English one in its place, the Korean one under it).
  engine::Node* name = logo("Name", "TAVRINHOLD", engine::FontLibrary::kLatin, 400.0f, true);
  // Has the same position and size as "Name", so the two coincide. None of the three blocks is
  // hidden here; MainUI receives all of them below.
  engine::Node* logoEn = logo("LogoEn", "TAVRINHOLD", engine::FontLibrary::kLatin, 400.0f, true);
  engine::Node* logoKr = logo("LogoKr", "타브린홀드", engine::FontLibrary::kKorean, 200.0f, false);

  // The sign-in buttons are 130 units apart and 100 high, which leaves a gap of 30. Start, 120
  // high at -360, lies between them and overlaps both, so it is not meant to be visible together
  // with them.
  engine::Button* social = TitleButton(canvas, "SocialLogin", {0, -300}, {620, 100}, 0x2F7D4FFF);
  engine::Button* guest = TitleButton(canvas, "GuestLogin", {0, -430}, {620, 100}, 0x3A6EA5FF);
  engine::Button* start = TitleButton(canvas, "Start", {0, -360}, {380, 120}, 0xC8872BFF);
  if (engine::Text* label = Label(start->GetNode())) label->fontSize = 46.0f;

  engine::Node* versionNode = UiBuilder::CreateRect(canvas, "Version", {0, 0}, {1, 0}, {0, 40}, {-40, 40});
  engine::Text* version = versionNode->AddComponent<engine::Text>();
  version->fontSize = 20.0f;
  version->color = Color::FromRgba(0xB8C0D0FF);
  version->alignment = engine::TextAnchor::MiddleCenter;
  version->raycastTarget = false;

  // The fields are filled only after AddComponent returns, so MainUI cannot count on them while it
  // is being added. A new field belongs in this block.
  MainUI* title = canvas->AddComponent<MainUI>();
  title->textVersion = version;
  title->textStart = Label(start->GetNode());
  title->textSocialLogin = Label(social->GetNode());
  title->textGuestLogin = Label(guest->GetNode());
  title->goGoogleButton = social->GetNode();
  title->goGuestButton = guest->GetNode();
  title->goStartButton = start->GetNode();
  title->goLogoKr = logoKr;
  title->goLogoEn = logoEn;
  title->goName = name;
  title->mainCamera = cameraNode;
  // The handlers hold a Ref and test it on each click, so a click that comes after MainUI is gone
  // does nothing.
  engine::Ref<MainUI> self(title);
  social->onClick.Add([self] {
    if (self) self->OnClickSocialLogin();
  });
  guest->onClick.Add([self] {
    if (self) self->OnClickGuestLogin();
  });
  start->onClick.Add([self] {
    if (self) self->OnClickMoveToGame();
  });
  // Nothing to press until the flow asks for it.
  social->GetNode()->SetActive(false);
  guest->GetNode()->SetActive(false);
  start->GetNode()->SetActive(false);
  // Build ignores this pointer; the component stays attached to the canvas node.
  return title;
}
