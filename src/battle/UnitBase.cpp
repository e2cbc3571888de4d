#include "battle/UnitBase.h"

#include <algorithm>

#include "battle/DamageData.h"
#include "battle/DamageValueEffect.h"
#include "battle/ObjectPoolManager.h"
#include "data/DataManager.h"
#include "screen/hud/InGameUI.h"

float UnitBase::HpRate() const {
  float max = maxHp.ToFloat();
  if (max <= 0.0f) return 0.0f;
  return std::max(0.0f, hp.ToFloat() / max);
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
  engine::Vector3 at = (top ? top->GetPosition() : GetNode()->GetPosition()) + engine::Vector3{0, 2, 0};
  effect->Show(at, data, team);
}
