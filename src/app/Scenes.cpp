/*
 * Ties each scene number to a builder function, which the engine is given instead of a built
 * scene. The builders only delegate to the classes that own the content.
 */
#include "app/Scenes.h"

#include "battle/BattleScene.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "screen/IntroMovieScreen.h"
#include "screen/hud/HudScreen.h"
#include "screen/lobby/LobbyScreen.h"
#include "server/TitleScene.h"

void Scenes::RegisterAll(engine::Engine& engine) {
  engine.RegisterScene(TITLE, BuildTitle);
  engine.RegisterScene(GAME, BuildGame);
}

void Scenes::BuildTitle(engine::Scene& scene) { TitleScene::Build(scene); }

void Scenes::BuildGame(engine::Scene& scene) {
  BattleScene::Build(scene);
  // These three builders take the scene's engine, not the scene.
  HudScreen::Build(*scene.GetEngine());
  LobbyScreen::Build(*scene.GetEngine());
  IntroMovieScreen::Build(*scene.GetEngine());
}
