#pragma once
// The one place where the game's scenes are registered with the engine: 0 the title, 1 the game.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

class Scenes {
 public:
  static constexpr int TITLE = 0;
  static constexpr int GAME = 1;

  static void RegisterAll(engine::Engine& engine);
  static bool TitleBuilt() { return true; }

  // The keep-alive root and the title screen.
  static void BuildTitle(engine::Scene& scene);
  // The battle, the HUD over it and the lobby.
  static void BuildGame(engine::Scene& scene);
};
