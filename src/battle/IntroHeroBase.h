#pragma once
// What the prologue's heroes share, over the hero class they fight as: an attack drawn from the
// player's own title hero, no critical hits, five times the attack speed, no skill by cool-down
// but an intro skill every `introSkillMaxTime` seconds (once for a hero that casts it once), the
// freeze and tremble under the intro boss's blows, and a slow death that fades the body out.
#include "base/Decimal.h"
#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "engine/Engine.h"
#include "engine/Vector3.h"

template <class Hero>
class IntroHeroBase : public Hero {
 public:
  static constexpr float kDeathFade = 2.5f;

  float introSkillActiveTime = -1.0f;
  float introSkillMaxTime = 10.0f;
  bool isPause = false;
  float activeTime = -1.0f;
  engine::Vector3 finalPos;

  IntroHeroBase() {
    this->attackSpeed = 1.0f;
    this->attackRange = 1.0f;
    this->isShowDamageText = true;
  }

  void Init() override {
    Hero::Init();
    isPause = false;
    activeTime = introSkillActiveTime;
  }

  base::Decimal GetHeroAttack(eCriticalType critType) override {
    (void)critType;
    const HeroData* tavrin = DataManager::TavrinData();
    base::Decimal atk(tavrin ? tavrin->GetTavrinAtk() : int64_t{0});
    return base::Decimal::Round(atk * Util::ToDecimal(this->data ? this->data->AtkRate() : 1.0f));
  }
  eCriticalType CanCritical() override { return eCriticalType::None; }
  float GetAttackSpeed() override { return this->attackSpeed * 5.0f; }
  void CheckSkillCoolTime(float dt) override { (void)dt; }

  // The boss's blows: one of 0 freezes the hero where it stands, the final one (-1) lets it move
  // for its death. The monsters' ordinary hits only show (they never freeze the party).
  void DamageIntroHero(DamageData data) override {
    if (engine::Node* body = this->trBody.Get()) finalPos = body->localPosition;
    activeTime = -1.0f;
    isPause = data.damage >= base::Decimal::Zero();
    if (engine::Animator* anim = this->animator.Get()) anim->speed = data.damage < base::Decimal::Zero() ? 1.0f : 0.0f;
    this->DamageHero(data);
  }

  void UpdateState(float dt) override {
    if (!isPause) Hero::UpdateState(dt);
  }

  void Update() override {
    Hero::Update();
    CheckIntroSkillTime(this->GetEngine()->GetClock().DeltaTime());
    CheckShake();
  }

  void CheckIntroSkillTime(float dt) {
    if (activeTime < 0.0f) return;
    activeTime += dt;
    if (activeTime < introSkillMaxTime) return;
    BattleController* battle = InGameManager::Battle();
    if (battle != nullptr && this->data != nullptr && battle->StartHeroSkill(*this->data)) {
      activeTime = RepeatsIntroSkill() ? 0.0f : -1.0f;
    }
  }

  void CheckShake() {
    if (!isPause || this->Dead()) return;
    engine::Node* body = this->trBody.Get();
    if (body == nullptr) return;
    base::Random& rng = base::Random::Cosmetic();
    float dx = rng.Range(-0.05f, 0.05f);
    float dy = rng.Range(-0.05f, 0.05f);
    body->localPosition = {finalPos.x + dx, finalPos.y + dy, 0.0f};
  }

  void DeadProcess() override {
    this->GetNode()->SetParent(nullptr, true);
    this->target.Reset();
    if (BattleController* battle = InGameManager::Battle()) battle->DeadUnit(this);
    this->PlayAnimation("Death");
    this->GetEngine()->CancelInvoke(this->runDamageFlash);
    // Hosted on the unit: returned to the pool early, it never fades.
    this->Invoke(kDeathFade, [this] {
      this->SetFlash(1.0f);
      ObjectPoolManager* pool = ObjectPoolManager::Instance();
      if (pool == nullptr) return;
      engine::Node* anchor = this->trCenterEffectAnchor.Get();
      engine::Vector3 at = anchor ? anchor->GetPosition() : this->GetNode()->GetPosition();
      if (engine::Node* fx = pool->GetObjectFromPool(ObjectPool::PoolObjectType::FX_Die, at)) {
        fx->localScale = engine::Vector3{-1.0f, 1.0f, 1.0f} * 0.3f;
        pool->ReturnObjectToPool(fx, 1.0);
      }
      pool->ReturnObjectToPool(this->GetNode());
    });
  }

 protected:
  // Whether the intro skill comes again every `introSkillMaxTime` seconds or only once.
  virtual bool RepeatsIntroSkill() const = 0;
};
