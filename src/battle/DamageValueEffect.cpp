/*
 * Plays one pooled damage number from pop-in to return. Show resets whatever the previous use left
 * behind, picks the display that fits the hit, then starts the pop-in tweens and a chain of two
 * delayed calls: the first begins the rise and the fade, the second gives the node back to the
 * pool. runDamage holds whichever of the two calls is pending, so a new Show can stop the old
 * chain at either stage. The delayed steps reach their objects through Refs and skip those that
 * are gone.
 */
#include "battle/DamageValueEffect.h"

#include "base/Format.h"
#include "base/Random.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/ObjectPoolManager.h"
#include "data/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/TweenLibrary.h"

// Runs each reference through the clone map, so a copy of the template can point at its own labels
// and nodes instead of the template's. A new Ref member that points inside the template needs a
// line here too.
void DamageValueEffect::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textDefaultDamage);
  map.Remap(textCriticalDamage);
  map.Remap(textSuperCritDamage);
  map.Remap(goCriticalDamage);
  map.Remap(goSuperCritDamage);
  map.Remap(goMiss);
  map.Remap(trObj);
  map.Remap(cgDamage);
  map.Remap(rtDamage);
  map.Remap(worldAnchor);
}

// Fills in only what is still unset, so calling it on every Show costs little and references wired
// beforehand win. The anchor is added only where there is a RectTransform to place.
void DamageValueEffect::FindParts() {
  if (!trObj) trObj = GetNode();
  if (!cgDamage) cgDamage = GetComponent<engine::CanvasGroup>();
  if (!rtDamage) rtDamage = GetComponent<engine::RectTransform>();
  if (!worldAnchor && rtDamage) {
    worldAnchor = GetComponent<engine::UiWorldAnchor>();
    if (!worldAnchor) worldAnchor = rtDamage->GetNode()->AddComponent<engine::UiWorldAnchor>();
  }
}

void DamageValueEffect::SetAmount(engine::Text* label, const std::string& amount) const {
  if (label == nullptr) return;
  LanguageManager::SetLabel(label, amount);
}

void DamageValueEffect::Show(engine::Vector3 position, const DamageData& data, eUnitTeam team) {
  (void)team;
  FindParts();
  engine::RectTransform* rt = rtDamage.Get();
  engine::CanvasGroup* cg = cgDamage.Get();

  // Over the hit as the battle camera sees it; every reuse starts again from that point.
  engine::UiWorldAnchor* anchor = worldAnchor.Get();
  if (anchor != nullptr) {
    anchor->worldPosition = position;
    anchor->offset = engine::Vector2::Zero();
    // Looked up on every Show, because a pooled number can outlive the camera it was last shown
    // with.
    anchor->camera = CameraManager::RenderCamera();
  }
  if (rt != nullptr) rt->anchoredZ = 0.0f;

  // A miss overrules the critical type: a hit marked both Crit and isMiss shows the miss display
  // alone.
  bool miss = data.isMiss;
  if (auto* go = goCriticalDamage.Get()) go->SetActive(!miss && data.criticalType == eCriticalType::Crit);
  if (auto* go = goSuperCritDamage.Get()) {
    go->SetActive(!miss && data.criticalType == eCriticalType::SuperCrit);
  }
  if (auto* label = textDefaultDamage.Get()) {
    label->GetNode()->SetActive(!miss && data.criticalType == eCriticalType::None);
  }
  if (auto* go = goMiss.Get()) go->SetActive(miss);

  std::string amount = base::Format("{0:n0}", data.damage);
  // All three labels get the amount, though at most one of them is visible, so none keeps the text
  // of an earlier hit.
  SetAmount(textDefaultDamage.Get(), amount);
  SetAmount(textCriticalDamage.Get(), amount);
  SetAmount(textSuperCritDamage.Get(), amount);
  if (auto* label = textDefaultDamage.Get()) label->color = engine::Color::White();

  engine::Engine* eng = GetEngine();
  // A call still pending from the last use would fade this number early or return it to the pool
  // while it is showing.
  if (runDamage) {
    eng->CancelInvoke(runDamage);
    runDamage = {};
  }
  // Alpha and scale start at zero, so nothing is visible until the tweens below bring the number
  // in.
  if (cg != nullptr) cg->alpha = 0.0f;
  engine::Node* scaled = rt != nullptr ? rt->GetNode() : trObj.Get();
  if (scaled != nullptr) scaled->localScale = engine::Vector3::Zero();
  auto& random = base::Random::Cosmetic();
  // The offset was zeroed above, so the jitter stays within 5 units on each axis and does not add
  // up over reuses. Place() applies it at once instead of leaving the number at its old spot.
  if (anchor != nullptr) {
    anchor->offset.x = random.Range(-kJitter, kJitter);
    anchor->offset.y = random.Range(-kJitter, kJitter);
    anchor->Place();
  }

  auto& tweens = eng->Tweens();
  // Old tweens on these objects have to end before new ones start, or both would write the same
  // scale, alpha or offset.
  if (rt != nullptr) tweens.Kill(rt);
  if (anchor != nullptr) tweens.Kill(anchor);
  if (scaled != nullptr) tweens.Kill(scaled);
  if (cg != nullptr) tweens.Kill(cg);
  if (scaled != nullptr) tweens.ScaleTo(scaled, engine::Vector3::One(), 0.3f).SetEase(engine::Ease::OutElastic);
  // The alpha tween may outlast the CanvasGroup, so its getter and setter go through a Ref and do
  // nothing once the group is gone.
  engine::Ref<engine::CanvasGroup> cgRef(cg);
  auto getAlpha = [cgRef] { return cgRef ? cgRef->alpha : 0.0f; };
  auto setAlpha = [cgRef](const float& a) {
    if (cgRef) cgRef->alpha = a;
  };
  if (cg != nullptr) tweens.AlphaTo(cg, getAlpha, setAlpha, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);

  // The rise and the return to the pool are the engine's delayed calls, owned by the number's
  // node: they run whether or not the HUD above it is active (a component's own delayed calls
  // stop while it is inactive, and the number would never go back to its pool).
  engine::Ref<engine::UiWorldAnchor> anchorRef(anchor);
  engine::Ref<engine::Node> self(GetNode());
  engine::Ref<DamageValueEffect> effect(this);
  // Timeline in scaled time: pop-in from 0 s, rise and fade from 0.3 s, return to the pool 1.0 s
  // after that, at 1.3 s. The 1 s rise therefore fills the whole second stage.
  runDamage = eng->Invoke(
      0.3,
      [effect, anchorRef, cgRef, getAlpha, setAlpha, self] {
        DamageValueEffect* fx = effect.Get();
        engine::Engine* e = fx != nullptr ? fx->GetEngine() : nullptr;
        if (e == nullptr) return;
        auto& tw = e->Tweens();
        if (engine::UiWorldAnchor* a = anchorRef.Get()) {
          // The rise starts from the jittered offset, so a number at y = 3 climbs to 103.
          float toY = a->offset.y + kRise;
          tw.ValueTo(a, a->offset.y, toY, 1.0f,
                     [anchorRef](float y) {
                       if (anchorRef) anchorRef->offset.y = y;
                     })
              .SetEase(engine::Ease::OutCubic);
        }
        if (engine::CanvasGroup* c = cgRef.Get()) tw.AlphaTo(c, getAlpha, setAlpha, 0.0f, 0.5f);
        // The handle now stands for the second stage, which lets a Show during the rise cancel the
        // return.
        fx->runDamage = e->Invoke(
            1.0,
            [effect, self] {
              // Cleared before the node goes back, so the next Show does not try to cancel a call
              // that has already run.
              if (DamageValueEffect* f = effect.Get()) f->runDamage = {};
              if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnObjectToPool(self.Get());
            },
            engine::TimeMode::Scaled, engine::Ref<engine::Object>(self.Get()));
      },
      engine::TimeMode::Scaled, engine::Ref<engine::Object>(GetNode()));
}
