#pragma once
// Scene 0: the keep-alive root with the managers that serve both scenes (made only when no root
// lives yet) and the title screen, built in code. Node paths a player (or a test) presses:
// "Title/SocialLogin", "Title/GuestLogin", "Title/Start".
namespace engine {
class Engine;
class Node;
class Scene;
}  // namespace engine
class MainUI;

class TitleScene {
 public:
  static void Build(engine::Scene& scene);
  // The root "DontDestroyObject" and its managers, unless a root already lives.
  static void BuildKeepAliveRoot(engine::Engine& engine);
  // The title canvas with its controller.
  static MainUI* BuildTitleScreen(engine::Engine& engine);
};
