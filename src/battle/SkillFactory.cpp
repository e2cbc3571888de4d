/*
 * Maps a hero id to a skill type, adds that component to the given node and returns it. The skill
 * is not bound to a hero here; SkillBase's SetHero or StartSkill does that later.
 */
#include "battle/SkillFactory.h"

#include "battle/SkillAssassinate.h"
#include "battle/SkillBattleCry.h"
#include "battle/SkillBerserk.h"
#include "battle/SkillCatScratch.h"
#include "battle/SkillCurseOf13.h"
#include "battle/SkillFireStrike.h"
#include "battle/SkillFrozenBomb.h"
#include "battle/SkillHeal.h"
#include "battle/SkillIssen.h"
#include "battle/SkillLightningStorm.h"
#include "battle/SkillManaGen.h"
#include "battle/SkillMeteo.h"
#include "battle/SkillPowerBuff.h"
#include "battle/SkillRootAttack.h"
#include "battle/SkillSentense.h"
#include "battle/SkillShadowAttack.h"
#include "battle/SkillSlash.h"
#include "battle/SkillSongOfSword.h"
#include "battle/SkillSoulDrain.h"
#include "battle/SkillStab.h"
#include "battle/SkillWillOfKnights.h"
#include "battle/SkillWindElemental.h"
#include "engine/Node.h"

// `heroNode` must not be null, as each branch dereferences it. Nothing here looks for a skill
// already on the node, so a second call asks for a second component.
SkillBase* SkillFactory::AddSkill(engine::Node* heroNode, int32_t heroID) {
  // The ids are literals and have to agree with the hero ids callers pass in. A new skill needs
  // both its include above and a case here; without the case its hero silently gets the default.
  switch (heroID) {
    case 10001: return heroNode->AddComponent<SkillSlash>();
    case 10002: return heroNode->AddComponent<SkillBattleCry>();
    case 10003: return heroNode->AddComponent<SkillIssen>();
    case 10004: return heroNode->AddComponent<SkillPowerBuff>();
    case 10005: return heroNode->AddComponent<SkillFireStrike>();
    case 10006: return heroNode->AddComponent<SkillCatScratch>();
    case 11001: return heroNode->AddComponent<SkillSoulDrain>();
    case 11002: return heroNode->AddComponent<SkillHeal>();
    case 11003: return heroNode->AddComponent<SkillAssassinate>();
    case 11004: return heroNode->AddComponent<SkillBerserk>();
    case 11005: return heroNode->AddComponent<SkillSentense>();
    case 12001: return heroNode->AddComponent<SkillLightningStorm>();
    case 12002: return heroNode->AddComponent<SkillMeteo>();
    case 12003: return heroNode->AddComponent<SkillRootAttack>();
    case 12004: return heroNode->AddComponent<SkillSongOfSword>();
    case 12005: return heroNode->AddComponent<SkillManaGen>();
    case 13001: return heroNode->AddComponent<SkillCurseOf13>();
    case 13002: return heroNode->AddComponent<SkillShadowAttack>();
    case 13003: return heroNode->AddComponent<SkillWillOfKnights>();
    case 13004: return heroNode->AddComponent<SkillWindElemental>();
    case 13005: return heroNode->AddComponent<SkillFrozenBomb>();
    case 13006: return heroNode->AddComponent<SkillStab>();
    // An id not listed, such as 10007, ends here. The plain base still answers SetHero,
    // AddAttackCount and the other virtual calls, so callers can treat such a hero like the rest.
    default: return heroNode->AddComponent<SkillBase>();
  }
}
