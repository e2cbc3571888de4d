#include "battle/BattleScene.h"

#include <set>
#include <string>

#include "base/Log.h"
#include "battle/BackgroundConnector.h"
#include "battle/BackgroundManager.h"
#include "battle/CameraManager.h"
#include "battle/DamageValueEffect.h"
#include "battle/HeroAlchemist.h"
#include "battle/HeroDarkNight.h"
#include "battle/HeroWindHashashin.h"
#include "battle/InGameManager.h"
#include "battle/IntroBattleController.h"
#include "battle/ObjectPoolManager.h"
#include "battle/SkillFactory.h"
#include "battle/UnitAniEvent.h"
#include "battle/UnitBoss.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitFigure.h"
#include "battle/UnitGauge.h"
#include "battle/UnitHero.h"
#include "battle/UnitIntroBoss.h"
#include "battle/UnitIntroDarknight.h"
#include "battle/UnitIntroHero.h"
#include "battle/UnitLabel.h"
#include "battle/UnitStatus.h"
#include "data/SpecDataManager.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/DungeonMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/IntroStageMetaData.h"
#include "data/spec/MonsterPoolMetaData.h"
#include "data/spec/StageMetaData.h"
#include "engine/AnimationClipLibrary.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace {

using engine::Node;
using engine::Vector3;
using Kind = UnitFigure::Kind;

constexpr int kUnitLayer = 1;
constexpr int kEffectLayer = 2;

// The party's formation: staggered columns, the leader in front. The middle columns stand half
// a row lower, so that the names of one row never meet (a name is wider than two columns).
constexpr Vector3 kAllySlotPositions[BattleScene::kAllySlots] = {
    {0.0f, 0.0f, 0.0f},    {-0.45f, 0.3f, 0.1f},   {-0.45f, -0.3f, -0.1f},
    {-0.9f, -0.15f, 0.0f}, {-1.35f, 0.15f, 0.1f},  {-1.35f, -0.45f, -0.1f},
    {-1.8f, 0.0f, 0.0f},   {-2.25f, 0.3f, 0.1f},  {-2.25f, -0.3f, -0.1f},
};

// A unit's body: its clips and frame events from the clip content (the art set's frames for its
// role, else the drawn figure's poses), at the unit's scale; its name label above it.
void AddBody(Node* unit, const std::string& unitId, const std::string& figure, Kind kind, float scale,
             UnitLabel::Source labelSource = UnitLabel::Source::None, int32_t labelId = 0) {
  Node* body = unit->CreateChild("Body");
  body->localPosition = {0.0f, 0.4f * scale, 0.0f};
  body->localScale = {scale, scale, 1.0f};
  auto* renderer = body->AddComponent<engine::SpriteRenderer>();
  renderer->sortingLayer = kUnitLayer;
  auto* anim = body->AddComponent<engine::Animator>();
  engine::AnimationClipLibrary::Instance().Apply(
      *anim, unitId, [&](std::string_view animation) { return UnitFigure::Frames(figure, kind, animation); });
  if (const engine::AnimationClip* idle = anim->GetClip("Idle"); idle != nullptr && !idle->frames.empty()) {
    renderer->sprite = idle->frames.front();
  }
  body->AddComponent<UnitAniEvent>();
  auto* unitBase = unit->GetComponent<UnitBase>();
  unitBase->trBody = body;
  unitBase->animator = anim;
  Node* center = unit->CreateChild("Center");
  center->localPosition = {0.0f, 0.4f * scale, -0.01f};
  Node* top = unit->CreateChild("Top");
  top->localPosition = {0.0f, 0.8f * scale, 0.0f};
  unitBase->trCenterEffectAnchor = center;
  unitBase->trTopEffectAnchor = top;
  if (labelSource != UnitLabel::Source::None) {
    Node* labelNode = unit->CreateChild("Label");
    labelNode->localPosition = {0.0f, 0.98f * scale, -0.03f};
    auto* labelRenderer = labelNode->AddComponent<engine::SpriteRenderer>();
    labelRenderer->sortingLayer = kUnitLayer;
    labelRenderer->sortingOrder = 3;
    labelRenderer->flipX = kind != Kind::Hero;  // enemies face left by their node's scale
    labelRenderer->SetEnabled(false);
    auto* label = labelNode->AddComponent<UnitLabel>();
    label->source = labelSource;
    label->id = labelId;
    label->renderer = labelRenderer;
  }
  // The health bar: 6 units wide at full health, shown at a tenth of that.
  Node* gaugeNode = unit->CreateChild("Gauge");
  gaugeNode->localPosition = {-0.3f * scale, 0.86f * scale, -0.02f};
  gaugeNode->localScale = {0.1f * scale, 0.1f, 1.0f};
  auto* gauge = gaugeNode->AddComponent<UnitGauge>();
  auto bar = [&](const char* barName, engine::Color color, float x, int order) {
    Node* n = gaugeNode->CreateChild(barName);
    n->localPosition = {x, 0.0f, 0.0f};
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->color = color;
    r->size = {UnitGauge::kFullWidth, 0.6f};
    r->sortingLayer = kUnitLayer;
    r->sortingOrder = order;
    return r;
  };
  bar("Back", {0.1f, 0.1f, 0.1f, 0.8f}, UnitGauge::kFullWidth * 0.5f, 1);
  gauge->srAllyGauge = bar("Ally", {0.3f, 0.85f, 0.35f, 1.0f}, UnitGauge::kFullWidth * 0.5f, 2);
  gauge->srEnemyGauge = bar("Enemy", {0.9f, 0.25f, 0.2f, 1.0f}, UnitGauge::kFullWidth * 0.5f, 2);
  unitBase->gauge = gauge;
}

Node* Template(Node* parent, const std::string& name) {
  Node* node = parent->CreateChild(name);
  node->SetActive(false);
  return node;
}

// The hero class a template carries, by hero id, and the extra animator states it plays.
UnitHero* AddHeroUnit(Node* node, int32_t id, bool intro) {
  if (intro) {
    if (id == 13002) return node->AddComponent<UnitIntroDarknight>();
    return node->AddComponent<UnitIntroHero>();
  }
  switch (id) {
    case 12005:
      return node->AddComponent<HeroAlchemist>();
    case 13002:
      return node->AddComponent<HeroDarkNight>();
    case 13004:
      return node->AddComponent<HeroWindHashashin>();
    default:
      return node->AddComponent<UnitHero>();
  }
}

// The template of hero `id`; with `intro`, the prologue's version of it in its intro pool.
Node* HeroTemplate(Node* templates, int32_t id, bool intro = false) {
  const int32_t kind = intro ? IntroBattleController::GetIntoHeroType(id) : id;
  std::string kindName = ObjectPool::ToName(static_cast<ObjectPool::HeroPoolObjectType>(kind));
  Node* node = Template(templates, kindName);
  UnitHero* hero = AddHeroUnit(node, id, intro);
  SkillFactory::AddSkill(node, id);
  node->AddComponent<UnitStatus>();
  hero->soundSkill = eSoundID::sfx_hero_skill_active;
  // The prologue's heroes look like the heroes they are.
  const std::string figure = ObjectPool::ToName(static_cast<ObjectPool::HeroPoolObjectType>(id));
  AddBody(node, "hero." + std::to_string(id), figure, Kind::Hero, 1.0f, UnitLabel::Source::Hero, id);
  Node* glow = node->CreateChild("Awaken");
  glow->localPosition = {0.0f, 0.4f, 0.05f};
  auto* r = glow->AddComponent<engine::SpriteRenderer>();
  r->color = {1.0f, 0.85f, 0.3f, 0.35f};
  r->size = {0.8f, 1.0f};
  r->sortingLayer = kUnitLayer;
  r->sortingOrder = -1;
  glow->SetActive(false);
  hero->goAwakenEffect = glow;
  return node;
}

// An enemy's template; `unitId` is its clip and art id ("monster.10001", "boss.30000", "chest.stage").
template <class Unit>
Node* EnemyTemplate(Node* templates, const std::string& kindName, const std::string& unitId, Kind kind, float scale,
                    UnitLabel::Source labelSource = UnitLabel::Source::None, int32_t labelId = 0) {
  Node* node = Template(templates, kindName);
  node->AddComponent<Unit>();
  node->AddComponent<UnitStatus>();
  AddBody(node, unitId, kindName, kind, scale, labelSource, labelId);
  return node;
}

Node* EffectTemplate(Node* templates, const std::string& name, engine::Color color, int burst) {
  Node* node = Template(templates, name);
  auto* particles = node->AddComponent<engine::ParticleSystem>();
  particles->startColor = color;
  particles->burstCount = burst;
  particles->duration = 0.2f;
  particles->startLifetime = 0.35f;
  particles->startSpeed = 1.6f;
  particles->startSize = 0.08f;
  particles->sortingLayer = kEffectLayer;
  return node;
}

Node* DamageNumberTemplate(Node* templates) {
  Node* node = Template(templates, "DamageValueEffect");
  node->AddComponent<engine::RectTransform>();
  auto* fx = node->AddComponent<DamageValueEffect>();
  fx->cgDamage = node->AddComponent<engine::CanvasGroup>();
  auto label = [&](const char* name, engine::Color color, int size) {
    Node* n = node->CreateChild(name);
    n->AddComponent<engine::RectTransform>()->sizeDelta = {240.0f, 60.0f};
    auto* text = n->AddComponent<engine::Text>();
    text->color = color;
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
  };
  fx->textDefaultDamage = label("Default", {1.0f, 1.0f, 1.0f, 1.0f}, 30);
  fx->textCriticalDamage = label("Critical", {1.0f, 0.75f, 0.2f, 1.0f}, 36);
  fx->textSuperCritDamage = label("SuperCrit", {1.0f, 0.3f, 0.25f, 1.0f}, 42);
  fx->goCriticalDamage = fx->textCriticalDamage->GetNode();
  fx->goSuperCritDamage = fx->textSuperCritDamage->GetNode();
  Node* miss = node->CreateChild("Miss");
  miss->AddComponent<engine::RectTransform>()->sizeDelta = {240.0f, 60.0f};
  auto* missText = miss->AddComponent<engine::Text>();
  missText->text = "MISS";
  missText->fontSize = 30;
  missText->alignment = engine::TextAnchor::MiddleCenter;
  fx->goMiss = miss;
  return node;
}

// A scenery: two ground tiles and a sky, coloured from the background id.
void AddBackground(BackgroundManager* bg, Node* templates, int32_t id) {
  float hue = static_cast<float>((id * 47) % 360) / 360.0f;
  Node* scenery = Template(templates, "Background_" + std::to_string(id));
  auto* connector = scenery->AddComponent<BackgroundConnector>();
  for (int i = 0; i < 2; ++i) {
    Node* tile = scenery->CreateChild("Tile" + std::to_string(i));
    tile->localPosition = {static_cast<float>(i) * BackgroundManager::BG_CHAGE_VALUE, BackgroundManager::kTileY,
                           5.0f};
    // Ground, distant hills and a line of stones so the walk reads.
    Node* groundNode = tile->CreateChild("Ground");
    groundNode->localPosition = {0.0f, -5.3f, 0.0f};
    auto* g = groundNode->AddComponent<engine::SpriteRenderer>();
    g->color = {0.32f + 0.2f * hue, 0.42f, 0.22f + 0.1f * (1 - hue), 1.0f};
    g->size = {BackgroundManager::BG_CHAGE_VALUE, 8.0f};
    g->sortingOrder = 1;
    for (int k = 0; k < 8; ++k) {
      Node* stone = tile->CreateChild("Stone" + std::to_string(k));
      stone->localPosition = {-7.5f + 2.1f * static_cast<float>(k), -2.6f - 0.3f * static_cast<float>(k % 3),
                              -0.1f};
      auto* s = stone->AddComponent<engine::SpriteRenderer>();
      s->color = {0.45f, 0.45f, 0.4f, 1.0f};
      s->size = {0.35f, 0.12f};
      s->sortingOrder = 2;
    }
    Node* hills = tile->CreateChild("Hills");
    hills->localPosition = {0.0f, -0.85f, 0.1f};
    auto* hr = hills->AddComponent<engine::SpriteRenderer>();
    hr->color = {0.25f + 0.15f * hue, 0.35f, 0.3f, 1.0f};
    hr->size = {BackgroundManager::BG_CHAGE_VALUE, 1.0f};
    hr->sortingOrder = 0;
    connector->listBG.emplace_back(tile);
  }
  Node* sky = Template(templates, "Sky_" + std::to_string(id));
  sky->localPosition = {0.0f, 0.0f, 10.0f};
  auto* s = sky->AddComponent<engine::SpriteRenderer>();
  s->color = {0.45f + 0.2f * hue, 0.65f, 0.85f - 0.2f * hue, 1.0f};
  s->size = {30.0f, 20.0f};
  s->sortingOrder = -1;
  bg->listBgData.push_back({id, engine::Ref<Node>(scenery), engine::Ref<Node>(sky)});
}

// When each prologue hero first casts its intro skill: one after the other, about a second apart,
// from the first wave's fight on.
void SetIntroSkillTimes(Node* node, int32_t introKind) {
  const int32_t slot = introKind - static_cast<int32_t>(ObjectPool::HeroPoolObjectType::IntroTavrin);
  auto set = [&](auto* hero) {
    if (hero == nullptr) return;
    hero->introSkillMaxTime = 10.0f;
    hero->introSkillActiveTime = 7.0f - 0.8f * static_cast<float>(slot);
  };
  set(node->GetComponent<UnitIntroHero>());
  set(node->GetComponent<UnitIntroDarknight>());
}

bool IsMember(const std::string& name) { return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])); }

}  // namespace

engine::Node* BattleScene::Build(engine::Scene& scene) {
  engine::Engine* eng = scene.GetEngine();
  const SpecDataManager* spec = SpecDataManager::Instance();
  Node* game = eng->CreateNode("Game");
  Node* templates = game->CreateChild("Templates");

  // Camera: the follower, its zoom and shake anchor, and the view.
  Node* cameraRoot = game->CreateChild("Camera");
  auto* cameraManager = cameraRoot->AddComponent<CameraManager>();
  Node* anchor = cameraRoot->CreateChild("Anchor");
  Node* view = anchor->CreateChild("View");
  // The battle sits in the upper middle of the portrait screen, above the lobby's panels.
  view->localPosition = {0.0f, -1.6f, 0.0f};
  auto* camera = view->AddComponent<engine::Camera>();
  // Wide enough for a full party of nine, their names and the enemy line between the HUD's side
  // columns; the party's rear clear of the left column.
  camera->orthographicSize = 4.5f;
  cameraManager->cameraGap = -0.8f;
  cameraManager->trAnchor = anchor;
  cameraManager->tr3DCamera = view;

  // Scenery of every background the stages and dungeons name.
  Node* bgRoot = game->CreateChild("Background");
  auto* background = bgRoot->AddComponent<BackgroundManager>();
  background->trCamera = cameraRoot;
  background->trSkyAnchor = cameraRoot;
  std::set<int32_t> bgIds;
  if (spec != nullptr) {
    for (const StageMetaData& row : spec->Stage()) bgIds.insert(row.bg_id);
    for (const DungeonMetaData& row : spec->Dungeon()) bgIds.insert(row.bg_id);
    for (const IntroStageMetaData& row : spec->IntroStage()) bgIds.insert(row.bg_id);
  }
  for (int32_t id : bgIds) AddBackground(background, templates, id);

  // Pools: units, effects and damage numbers.
  Node* poolRoot = game->CreateChild("Pool");
  auto* pool = poolRoot->AddComponent<ObjectPoolManager>();
  // Sized for a party casting back to back on a full wave, so that no cast waits for copies to be
  // made: about fifty numbers and seventy hit flashes are on show at the height of it.
  pool->poolInfo.push_back({ObjectPool::PoolObjectType::DamageValueEffect, DamageNumberTemplate(templates), 56, false});
  pool->poolInfo.push_back(
      {ObjectPool::PoolObjectType::FX_Hit, EffectTemplate(templates, "FX_Hit", {1.0f, 0.95f, 0.6f, 1.0f}, 6), 72, false});
  pool->poolInfo.push_back(
      {ObjectPool::PoolObjectType::FX_Die, EffectTemplate(templates, "FX_Die", {0.8f, 0.8f, 0.85f, 1.0f}, 14), 10, false});
  pool->poolInfo.push_back({ObjectPool::PoolObjectType::FX_DarkHit,
                            EffectTemplate(templates, "FX_DarkHit", {0.45f, 0.1f, 0.55f, 1.0f}, 10), 10, false});
  pool->poolInfo.push_back({ObjectPool::PoolObjectType::FX_Bleeding,
                            EffectTemplate(templates, "FX_Bleeding", {0.8f, 0.1f, 0.1f, 1.0f}, 4), 8, false});
  // The skills' own effects, one colour each.
  for (int32_t id = static_cast<int32_t>(ObjectPool::PoolObjectType::FX_SkillSlash);
       id <= static_cast<int32_t>(ObjectPool::PoolObjectType::FX_SkillSoulDrainFinal); ++id) {
    auto kind = static_cast<ObjectPool::PoolObjectType>(id);
    float hue = static_cast<float>((id * 71) % 100) / 100.0f;
    engine::Color color{0.4f + 0.6f * hue, 0.9f - 0.5f * hue, 0.5f + 0.5f * (1.0f - hue), 1.0f};
    // The frozen blast strikes the whole wave (up to ten) at once.
    const int32_t copies = kind == ObjectPool::PoolObjectType::FX_SkillFrozenAttack ? 10 : 6;
    pool->poolInfo.push_back({kind, EffectTemplate(templates, ObjectPool::ToName(kind), color, 8), copies, false});
  }
  if (spec != nullptr) {
    for (const HeroMetaData& row : spec->Hero()) {
      auto kind = static_cast<ObjectPool::HeroPoolObjectType>(row.id);
      std::string kindName = ObjectPool::ToName(kind);
      if (!IsMember(kindName)) {
        base::Log::Warning("Battle scene: hero " + std::to_string(row.id) + " has no unit kind; it cannot fight");
        continue;
      }
      pool->heroPoolInfo.push_back({kind, HeroTemplate(templates, row.id), 1, false});
      const int32_t introKind = IntroBattleController::GetIntoHeroType(row.id);
      if (introKind != row.id) {
        Node* intro = HeroTemplate(templates, row.id, true);
        SetIntroSkillTimes(intro, introKind);
        pool->heroPoolInfo.push_back({static_cast<ObjectPool::HeroPoolObjectType>(introKind), intro, 1, false});
      }
    }
    std::set<int32_t> monsters;
    for (const MonsterPoolMetaData& row : spec->MonsterPool()) {
      for (int32_t id : {row.monster_1, row.monster_2, row.monster_3, row.monster_4}) monsters.insert(id);
    }
    for (const IntroStageMetaData& row : spec->IntroStage()) {
      if (row.boss_id == 0) monsters.insert(row.monster_id);
    }
    for (int32_t id : monsters) {
      auto kind = static_cast<ObjectPool::EnemyPoolObjectType>(id);
      std::string kindName = ObjectPool::ToName(kind);
      if (!IsMember(kindName) || id == 0) {
        base::Log::Warning("Battle scene: monster " + std::to_string(id) + " has no unit kind; it is left out");
        continue;
      }
      pool->enemyPoolInfo.push_back(
          {kind, EnemyTemplate<UnitEnemy>(templates, kindName, "monster." + std::to_string(id), Kind::Monster, 1.0f), 5,
           false});
    }
    std::set<int32_t> introBosses;
    for (const IntroStageMetaData& row : spec->IntroStage()) {
      if (row.boss_id > 0) introBosses.insert(row.boss_id);
    }
    for (const BossMetaData& row : spec->Boss()) {
      auto kind = static_cast<ObjectPool::BossPoolObjectType>(row.id);
      std::string kindName = ObjectPool::ToName(kind);
      if (!IsMember(kindName)) {
        base::Log::Warning("Battle scene: boss " + std::to_string(row.id) + " has no unit kind; it is left out");
        continue;
      }
      // The prologue's boss plays its scripted blows from its own attack clip.
      const std::string unitId = "boss." + std::to_string(row.id);
      Node* boss = introBosses.count(row.id) != 0
                       ? EnemyTemplate<UnitIntroBoss>(templates, kindName, unitId, Kind::Boss, 1.8f,
                                                      UnitLabel::Source::Boss, row.id)
                       : EnemyTemplate<UnitBoss>(templates, kindName, unitId, Kind::Boss, 1.8f,
                                                 UnitLabel::Source::Boss, row.id);
      pool->bossPoolInfo.push_back({kind, boss, 1, false});
    }
  }
  pool->enemyPoolInfo.push_back({ObjectPool::EnemyPoolObjectType::StageChest,
                                 EnemyTemplate<UnitEnemy>(templates, "StageChest", "chest.stage", Kind::Chest, 1.0f), 1,
                                 false});
  pool->enemyPoolInfo.back().prefab->GetComponent<UnitEnemy>()->isAttack = false;

  // The battle: the manager, the party's slots and the enemies' anchor.
  Node* battle = game->CreateChild("Battle");
  Node* heroes = battle->CreateChild("Heroes");
  Node* enemies = battle->CreateChild("Enemies");
  auto* manager = battle->AddComponent<InGameManager>();
  manager->trSpawnAlly = heroes;
  manager->trSpawnEnemy = enemies;
  manager->trBossSpot = enemies;
  // The battle shows through the camera: hiding it hides the field while the intro movie plays.
  manager->goGame = view;
  for (int32_t i = 0; i < kAllySlots; ++i) {
    Node* slot = heroes->CreateChild(std::to_string(i));
    slot->localPosition = kAllySlotPositions[i];
    manager->listAllySpot.emplace_back(slot);
  }
  manager->listEnemySpot.emplace_back(enemies);
  return game;
}
