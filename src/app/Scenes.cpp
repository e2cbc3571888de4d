#include "app/Scenes.h"

#include "app/PlaceholderTitle.h"
#include "engine/Engine.h"

void Scenes::RegisterAll(engine::Engine& engine) {
  engine.RegisterScene(TITLE, BuildTitle);
  engine.RegisterScene(GAME, BuildGame);
}

bool Scenes::TitleBuilt() { return false; }

void Scenes::BuildTitle(engine::Scene& scene) {
  scene.GetEngine()->CreateNode("Title")->AddComponent<PlaceholderTitle>();
}

void Scenes::BuildGame(engine::Scene& scene) { scene.GetEngine()->CreateNode("Game"); }
