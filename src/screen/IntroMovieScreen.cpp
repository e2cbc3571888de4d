/*
 * Builds the intro movie's node tree, hidden, and wires it to the movie component. Each shot is a
 * full-size group that the cut-scene player knows by its start and end time. Later children draw
 * over earlier ones, so the black frame is made first, then the shots, and the skip button last.
 * The in-game manager, when one is found, gets a reference to the movie; the canvas is returned
 * either way.
 */
#include "screen/IntroMovieScreen.h"

#include <string>

#include "battle/InGameManager.h"
#include "battle/IntroMovie.h"
#include "data/ImageManager.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/CutScenePlayer.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"

using engine::Color;
using engine::Node;
using engine::Ref;

namespace {

// The eight heroes of the prologue, in the order of their ally spots.
constexpr int32_t kParty[] = {10001, 12001, 13003, 11002, 13002, 13001, 12002, 11003};

// The shot starts clear and inactive, and is entered in the player's list with its times. It
// blocks no raycasts, so taps pass through it to the frame behind.
Node* Shot(engine::CutScenePlayer* player, Node* parent, const std::string& name, double start, double end) {
  Node* node = ScreenKit::Fill(parent, name);
  auto* group = node->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  player->shots.push_back({Ref<engine::CanvasGroup>(group), start, end});
  node->SetActive(false);
  return node;
}

// The icon first gets the "HeroProfile" sprite named after the id, such as "profile_10001"; the
// image manager's picture replaces it only when there is one.
void Portrait(Node* parent, const std::string& name, int32_t heroId, engine::Vector2 position, float size) {
  engine::Image* image = ScreenKit::Icon(parent, name, "HeroProfile", "profile_" + std::to_string(heroId), position,
                                         {size, size});
  if (ImageManager* images = ImageManager::Instance()) {
    if (auto sprite = images->GetHeroProfile(heroId)) image->sprite = sprite;
  }
}

}  // namespace

engine::Node* IntroMovieScreen::Build(engine::Engine& engine) {
  Node* canvas = engine::UiBuilder::CreateCanvas(engine, "IntroMovie", SORTING_ORDER);
  auto* movie = canvas->AddComponent<IntroMovie>();
  // The film's black frame takes every tap while the movie shows.
  ScreenKit::Cover(canvas, "Frame", Color::Black());
  auto* player = canvas->AddComponent<engine::CutScenePlayer>();
  player->duration = kDuration;
  movie->psIntro = Ref<engine::CutScenePlayer>(player);

  // Neighbouring shots overlap by 0.2: the title ends at 3.2 while the party starts at 3.0, and
  // the party ends at 6.2 while the hero starts at 6.0.
  Node* title = Shot(player, canvas, "Title", 0.0, 3.2);
  engine::Text* titleText = ScreenKit::Label(title, "Text", {0, 40}, {640, 120}, 64, ScreenKit::kGold);
  ScreenKit::SetText(titleText, LanguageID::COMMON_INTRO_NAME);
  ScreenKit::Plate(title, "Rule", {0, -40}, {420, 4}, ScreenKit::kEdge);

  Node* party = Shot(player, canvas, "Party", 3.0, 6.2);
  for (int i = 0; i < 8; ++i) {
    // Two rows of four, 160 apart and centred: i = 5 lands in column 1 of the lower row, at x =
    // -80, y = -70.
    const float x = -240.0f + 160.0f * static_cast<float>(i % 4);
    const float y = i < 4 ? 110.0f : -70.0f;
    Portrait(party, "Hero" + std::to_string(i), kParty[i], {x, y}, 140);
  }

  Node* hero = Shot(player, canvas, "Hero", 6.0, kDuration);
  ScreenKit::Plate(hero, "Glow", {0, 30}, {360, 360}, Color::FromRgba(0x5A1E1EFF));
  Portrait(hero, "Portrait", kParty[0], {0, 30}, 320);
  engine::Text* heroTitle = ScreenKit::Label(hero, "Text", {0, -220}, {640, 80}, 40, ScreenKit::kText);
  ScreenKit::SetText(heroTitle, LanguageID::COMMON_INTRO_NAME);

  engine::Button* skip =
      ScreenKit::Button(canvas, "Skip", {}, {180, 64}, ScreenKit::kButton, "", LanguageID::COMMON_FINISH);
  auto* skipRt = engine::RectTransform::Of(skip->GetNode());
  // Button places its node from the parent's centre; moving both anchors to the bottom-right
  // corner makes the position below count from there.
  skipRt->anchorMin = skipRt->anchorMax = {1, 0};
  skipRt->anchoredPosition = {-110, 120};
  Ref<IntroMovie> ref(movie);
  // The handler holds a Ref, so a tap after the movie is gone does nothing.
  skip->onClick.Add([ref] {
    if (IntroMovie* m = ref.Get()) m->OnClickSkipIntro();
  });
  movie->goSkip = Ref<Node>(skip->GetNode());
  skip->GetNode()->SetActive(false);

  canvas->SetActive(false);
  if (auto* manager = engine.FindObjectOfType<InGameManager>()) manager->introMovie = Ref<IntroMovie>(movie);
  return canvas;
}
