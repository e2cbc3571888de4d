/*
 * Runs a battle unit from Init to its return to the pool. Update checks the target and times the
 * attacks, Damage takes health, and requests for a new state go through ChangeState, which drops
 * some of them and starts the animation or move that belongs to the rest. attackTime is the clock
 * between attacks: it counts up to one interval and turns negative once a swing starts.
 * DeadProcess closes the life: it clears the unit, tells the battle controller and schedules the
 * return to the pool.
 */
#include "battle/UnitBase.h"

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/BattleTrace.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/DamageValueEffect.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitAniEvent.h"
#include "battle/UnitGauge.h"
#include "battle/UnitHero.h"
#include "battle/UnitStatus.h"
#include "data/DataManager.h"
#include "data/NumberUtil.h"
#include "data/SoundManager.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/TweenLibrary.h"
#include "screen/hud/InGameUI.h"

namespace {

void PlaySound(eSoundID id) {
  if (id == eSoundID::None) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(id);
}

}  // namespace

// A unit without maximum health reads 0 instead of dividing by zero, and overkill is cut off: -20
// of 100 gives 0, not -0.2.
float UnitBase::HpRate() const {
  float max = maxHp.ToFloat();
  if (max <= 0.0f) return 0.0f;
  return std::max(0.0f, hp.ToFloat() / max);
}

void UnitBase::Flip(eUnitDirection d) {
  if (d == direction) return;
  direction = d;
  if (engine::Node* unit = trUnit.Get()) {
    // The enum's own number becomes the x scale, so changing its values changes how the unit is
    // drawn.
    unit->localScale = {static_cast<float>(static_cast<int32_t>(d)), 1.0f, 1.0f};
  }
}

void UnitBase::Awake() {
  trUnit = GetNode();
  // The rest position every shake works from and returns to, so it is read before one can move the
  // body.
  if (engine::Node* body = trBody.Get()) bodyPosition = body->localPosition;
}

void UnitBase::Init() {
  if (engine::Node* body = trBody.Get()) {
    if (auto* relay = body->GetComponent<UnitAniEvent>()) relay->Init(this);
    if (CameraManager* camera = CameraManager::Instance()) {
      if (engine::Node* cam = camera->GameCamera()) {
        // The body takes the camera's tilt, so the flat sprite faces it.
        body->localEulerAngles.x = cam->localEulerAngles.x;
      }
    }
  }
  state = eUnitState::None;
  // A pooled unit comes back with its scale reset by its spawner: forget the facing it had, so
  // the next Flip turns it again.
  direction = eUnitDirection::None;
  status = GetNode()->GetComponent<UnitStatus>();
  if (UnitStatus* s = status.Get()) s->Init(this);
  if (engine::Node* body = trBody.Get()) material = body->GetComponent<engine::SpriteRenderer>();
  // DeadProcess cancels the call that ends a flash, so a reused unit may still be lit. It needs
  // the material found just above.
  SetFlash(0.0f);
  attackTime = 0.0f;
}

void UnitBase::Idle() { ChangeState(eUnitState::Idle); }
void UnitBase::Move() { ChangeState(eUnitState::Run); }
void UnitBase::AttackStart() { ChangeState(eUnitState::Attack); }

bool UnitBase::SkillReady() {
  // The clock stands still during the skill and counts from its end, so the next attack is a full
  // interval away.
  attackTime = 0.0f;
  ChangeState(eUnitState::SkillStart);
  PlaySound(soundSkill);
  return true;
}

void UnitBase::Skill() { ChangeState(eUnitState::Skill); }
void UnitBase::SkillEnd() { ChangeState(eUnitState::SkillEnd); }
void UnitBase::Death() { ChangeState(eUnitState::Death); }

void UnitBase::SetStatusEffect(const StatusEffectData& data) {
  if (UnitStatus* s = status.Get()) s->SetStatus(data);
}

void UnitBase::Clear() {
  StopAllCoroutines();
  // The stopped shake's handle must go too, or ClearShake would later stop a coroutine that is
  // gone.
  shake = {};
  state = eUnitState::None;
  if (UnitStatus* s = status.Get()) s->Clear();
  target.Reset();
}

bool UnitBase::CanSkillCheckForAttack() const {
  return state != eUnitState::SkillStart && state != eUnitState::Skill;
}

void UnitBase::PlayAnimation(const std::string& name) {
  engine::Animator* anim = animator.Get();
  if (anim == nullptr) return;
  if (!anim->Play(name)) {
    // Shared by all units, so a missing state is logged once for each node name and not at every
    // play.
    static std::set<std::string> logged;
    std::string key = GetNode()->name + "/" + name;
    if (logged.insert(key).second) {
      base::Log::Warning("Unit " + GetNode()->name + " has no animation state " + name);
    }
  }
}

void UnitBase::PlayIdleAnimation() { PlayAnimation("Idle"); }
void UnitBase::PlayRunAnimation() { PlayAnimation("Run"); }
void UnitBase::PlayAttackAnimation() { PlayAnimation("Attack"); }

// Decides whether a request passes. In Death nothing does, and asking for the current state does
// nothing, so an animation is not restarted. In SkillStart and Skill only SkillEnd and Death get
// through; other requests, such as Idle or Run, are dropped so that they can't break off the
// skill.
void UnitBase::ChangeState(eUnitState s) {
  const eUnitState c = state;
  if (c == eUnitState::Death || s == c) return;
  if (c == eUnitState::SkillStart) {
    if (s == eUnitState::Death) {
      state = s;
      DeadProcess();
    } else if (s == eUnitState::SkillEnd) {
      state = s;
      ReturnToSlot();
    }
    return;
  }
  // SkillEnd passes this block and reaches the switch, which sends the unit back to its slot.
  if (c == eUnitState::Skill && s != eUnitState::SkillEnd) {
    if (s == eUnitState::Death) {
      state = s;
      DeadProcess();
    }
    return;
  }
  state = s;
  switch (s) {
    case eUnitState::Ready:
    case eUnitState::Run:
      PlayRunAnimation();
      break;
    case eUnitState::Idle:
      PlayIdleAnimation();
      break;
    case eUnitState::Attack:
      PlayAttackAnimation();
      break;
    case eUnitState::SkillStart:
      if (BattleController* battle = InGameManager::Battle()) {
        // For the skill the unit hangs under the battle's node instead of its slot; ReturnToSlot
        // puts it back.
        GetNode()->SetParent(battle->GetNode(), true);
      }
      PlayAnimation("Skill");
      break;
    case eUnitState::SkillEnd:
      ReturnToSlot();
      break;
    case eUnitState::Death:
      DeadProcess();
      break;
    default:
      break;
  }
}

// Brings the unit home after a skill: it goes under its slot again, runs to the slot's origin and
// then attacks if the battle is still on. The state is SkillEnd by now, so ChangeState accepts the
// run.
void UnitBase::ReturnToSlot() {
  engine::Node* self = GetNode();
  if (engine::Node* slot = parent.Get()) self->SetParent(slot, true);
  Move();
  // Holds a Ref because the unit may be gone when the tween ends; the battle's state is also read
  // then, not now.
  auto attackIfFighting = [ref = engine::Ref<UnitBase>(this)] {
    UnitBase* unit = ref.Get();
    BattleController* battle = InGameManager::Battle();
    if (unit != nullptr && battle != nullptr && battle->State() == eBattleState::Battle) {
      unit->AttackStart();
    }
  };
  // Close enough already, so the tween is skipped and the attack follows at once.
  if (self->localPosition.Magnitude() <= kSlotReach) {
    attackIfFighting();
    return;
  }
  GetNode()
      ->GetEngine()
      ->Tweens()
      .MoveLocalTo(self, engine::Vector3::Zero(), kSlotReturnTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete(attackIfFighting);
}

// Advances the attack clock and starts a swing once an interval has passed: a speed of 2 means one
// every 0.5 s. A speed of zero or less starts none, which also keeps the division valid.
void UnitBase::UpdateState(float dt) {
  if (state == eUnitState::Death) return;
  // A negative clock means that a swing has started, so it does not count until it is set back to
  // zero or more.
  if (attackTime >= 0.0f && CanSkillCheckForAttack()) attackTime += dt;
  if (state != eUnitState::Attack || !CanSkillCheckForAttack()) return;
  // Enemies need only a living leader to swing at, while other units need a target of their own.
  // Without one they go idle; a dead one is let go, and no swing starts in this frame.
  if (team == eUnitTeam::Enemy) {
    UnitHero* leader = UnitHero::Leader();
    if (leader == nullptr || leader->Dead()) return;
  } else {
    UnitBase* t = target.Get();
    if (t == nullptr) {
      Idle();
      return;
    }
    if (t->Dead()) {
      target.Reset();
      return;
    }
  }
  float speed = GetAttackSpeed();
  if (speed > 0.0f && attackTime >= 1.0f / speed) {
    PlayAttackAnimation();
    attackTime = -1.0f;
  }
}

void UnitBase::Update() {
  CheckTarget();
  UpdateState(GetNode()->GetEngine()->GetClock().DeltaTime());
}

void UnitBase::OnDisable() {
  StopAllCoroutines();
  shake = {};
}

base::Decimal UnitBase::GetDamage(const base::Decimal& damage) {
  UnitStatus* s = status.Get();
  if (s == nullptr) return damage;
  // With a bleeding rate of 0.5 a hit of 100 becomes 150.
  return damage + damage * s->GetStatusRate(eStatusEffectType::BLEEDING);
}

void UnitBase::ShowPoolEffect(ObjectPool::PoolObjectType kind, engine::Vector3 position,
                              float seconds) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  engine::Node* fx = pool->GetObjectFromPool(kind, position);
  if (fx == nullptr) return;
  fx->SetPosition(position);
  fx->localScale = engine::Vector3::One() * NumberUtil::EFFECT_SCALE;
  if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  // The return is scheduled right away, so callers need not keep track of the effect.
  pool->ReturnObjectToPool(fx, seconds);
}

// Takes one hit in a fixed order: sound, final amount, number and flash, health, then death or
// status, and last the effect and the shake. The data comes by value because the amount in it is
// rewritten.
void UnitBase::Damage(DamageData data) {
  if (state == eUnitState::Death) return;
  switch (data.criticalType) {
    case eCriticalType::Crit:
      PlaySound(eSoundID::sfx_sickle_hit_critical);
      break;
    case eCriticalType::SuperCrit:
      PlaySound(eSoundID::sfx_sickle_hit_supercritical);
      break;
    default:
      PlaySound(eSoundID::sfx_sickle_hit);
      break;
  }
  // The bonus comes from bleeding already on the unit; this hit's own status is set further down
  // and counts from the next hit.
  base::Decimal d = base::Decimal::Round(GetDamage(data.damage));
  data.damage = d;
  BattleTrace::Hit(this, d, data.criticalType);
  ShowDamageEffect(data);
  // A zero or negative amount leaves the health alone, so a hit can't heal.
  if (d > base::Decimal::Zero()) hp -= d;
  if (hp <= base::Decimal::Zero()) {
    Death();
  } else {
    // Only a survivor gets the status, since dying clears the unit's statuses.
    SetStatusEffect(data.statusEffect);
  }
  if (data.isShowEffect) {
    auto kind = data.effect == ObjectPool::PoolObjectType::NONE ? ObjectPool::PoolObjectType::FX_Hit
                                                                : data.effect;
    engine::Node* anchor = trCenterEffectAnchor.Get();
    engine::Vector3 at = anchor ? anchor->GetPosition() : GetNode()->GetPosition();
    ShowPoolEffect(kind, at + data.effectRandomGap, 2.0f);
  }
  StartShake();
}

// Shows a hit on the unit with sound, effect and shake but leaves hp alone, as the party's health
// is shared.
void UnitBase::DamageHero(DamageData data) {
  if (state == eUnitState::Death) return;
  PlaySound(eSoundID::sfx_sickle_hit);
  auto kind = data.effect == ObjectPool::PoolObjectType::NONE ? ObjectPool::PoolObjectType::FX_Hit
                                                              : data.effect;
  engine::Node* anchor = trCenterEffectAnchor.Get();
  ShowPoolEffect(kind, anchor ? anchor->GetPosition() : GetNode()->GetPosition(), 2.0f);
  StartShake();
}

void UnitBase::ShowDamageEffect(const DamageData& data) {
  ShowDamageText(data);
  engine::Engine* eng = GetNode()->GetEngine();
  // The flash is for the eye: real time, so a slowed battle does not keep the unit lit.
  const double now = eng->GetClock().UnscaledTime();
  // Hits that follow too quickly keep their number but start no new flash.
  if (now - lastFlashStart < kFlashGap) return;
  lastFlashStart = now;
  // The switch-off still pending from an earlier flash would cut the new one short.
  eng->CancelInvoke(runDamageFlash);
  SetFlash(kFlashValue);
  runDamageFlash = eng->Invoke(
      kFlashTime,
      [ref = engine::Ref<UnitBase>(this)] {
        if (UnitBase* unit = ref.Get()) unit->SetFlash(0.0f);
      },
      engine::TimeMode::Real);
}

void UnitBase::ShowDamageText(const DamageData& data) {
  if (!DataManager::IsSettingDamageText() || !(data.damage > base::Decimal::Zero()) ||
      !isShowDamageText) {
    return;
  }
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  engine::Node* go =
      pool->GetObjectFromPool(ObjectPool::PoolObjectType::DamageValueEffect, engine::Vector3::Zero());
  if (go == nullptr) return;
  go->SetParent(InGameUI::EffectPanel(), false);
  go->localScale = engine::Vector3::One();
  auto* effect = go->GetComponent<DamageValueEffect>();
  if (effect == nullptr) return;
  engine::Node* top = trTopEffectAnchor.Get();
  // At the head of the figure (its top anchor); the number rises from there.
  engine::Vector3 at = top ? top->GetPosition() : GetNode()->GetPosition() + engine::Vector3{0, kDamageTextHeadY, 0};
  effect->Show(at, data, team);
}

void UnitBase::SetFlash(float value) {
  if (engine::SpriteRenderer* r = material.Get()) r->SetMaterialFloat(engine::SpriteRenderer::kAddColorFade, value);
}

// Gives 0 without a battle or when that hero is not found, so the result can be used unchecked.
float UnitBase::GetHeroAtkSpdBuff(int32_t id) const {
  BattleController* battle = InGameManager::Battle();
  UnitHero* hero = battle ? battle->FindHero(id) : nullptr;
  return hero ? hero->Buff().buffAtkSpdRate : 0.0f;
}

float UnitBase::GetHeroAtkBuff(int32_t id) const {
  BattleController* battle = InGameManager::Battle();
  UnitHero* hero = battle ? battle->FindHero(id) : nullptr;
  return hero ? hero->Buff().buffAtkRate : 0.0f;
}

void UnitBase::StartShake() {
  // Ends a running shake first, so two of them don't move the body at once.
  ClearShake();
  if (!GetNode()->activeInHierarchy()) return;
  shake = StartCoroutine(ShakeSequence());
}

void UnitBase::ClearShake() {
  // An id of 0 means that no shake is running.
  if (shake.id != 0) StopCoroutine(shake);
  shake = {};
  if (engine::Node* body = trBody.Get()) body->localPosition = bodyPosition;
}

engine::Task UnitBase::ShakeSequence() {
  float t = 0.0f;
  engine::Engine* eng = GetNode()->GetEngine();
  while (t < kShakeTime) {
    t += eng->GetClock().DeltaTime();
    if (engine::Node* body = trBody.Get()) {
      // Offsets start from the rest position, not the current one, so the random steps can't add
      // up to a drift.
      body->localPosition =
          bodyPosition + engine::Vector3{base::Random::Cosmetic().Range(-kShakeGap, kShakeGap), 0, 0};
    }
    co_await engine::WaitForEndOfFrame{};
  }
  if (engine::Node* body = trBody.Get()) body->localPosition = bodyPosition;
  // Forgets the handle at the natural end, so ClearShake has nothing to stop.
  shake = {};
}

void UnitBase::ReturnToPoolLater(float seconds) {
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
    pool->ReturnObjectToPool(GetNode(), seconds);
  }
}

// Takes the dead unit out of play. It leaves its parent first, so the slot no longer carries it,
// and it is cleared before the battle controller hears of the death.
void UnitBase::DeadProcess() {
  GetNode()->SetParent(nullptr, true);
  target.Reset();
  PlayAnimation("Death");
  Clear();
  // The end of a flash is an engine call and not a coroutine, so Clear does not stop it.
  GetNode()->GetEngine()->CancelInvoke(runDamageFlash);
  if (BattleController* battle = InGameManager::Battle()) battle->DeadUnit(this);
  // The delay leaves time for the death animation before the node goes back.
  ReturnToPoolLater(kHeroDeathReturn);
}

// Passes the references to the unit's own parts through the clone map, so a copy drives its own
// body. A new reference of this kind has to be added here; target and parent point outside the
// unit and are left out.
void UnitBase::RemapRefs(const engine::CloneMap& map) {
  map.Remap(trBody);
  map.Remap(animator);
  map.Remap(trCenterEffectAnchor);
  map.Remap(trTopEffectAnchor);
  map.Remap(gauge);
  map.Remap(trUnit);
  map.Remap(status);
  map.Remap(material);
}
