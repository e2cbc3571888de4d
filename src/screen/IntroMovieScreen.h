#pragma once
// The intro cut-scene's screen: a full-screen canvas over the battle, the HUD and the lobby, with
// the movie's shots (the prologue's title, the party of the prologue, the title hero) and the skip
// button ("IntroMovie/Skip"). Hidden until the in-game manager shows the movie.
namespace engine {
class Engine;
class Node;
}  // namespace engine

class IntroMovieScreen {
 public:
  static constexpr int SORTING_ORDER = 50;
  static constexpr double kDuration = 9.0;

  // Builds the screen and hands its movie to the in-game manager when there is one.
  static engine::Node* Build(engine::Engine& engine);
};
