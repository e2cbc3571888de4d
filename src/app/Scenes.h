#pragma once
// The one place where the game's scenes are registered with the engine: 0 the title, 1 the game.
// The title scene's builder fills BuildTitle and BuildGame; until it does, scene 0 is a
// placeholder that says so.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

class Scenes {
 public:
  static constexpr int TITLE = 0;
  static constexpr int GAME = 1;

  static void RegisterAll(engine::Engine& engine);
  // False while scene 0 is the placeholder.
  static bool TitleBuilt();

  static void BuildTitle(engine::Scene& scene);
  static void BuildGame(engine::Scene& scene);
};
