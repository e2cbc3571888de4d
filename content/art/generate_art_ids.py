#!/usr/bin/env python3
"""Writes art-ids.json: the game's ids (heroes, monsters, bosses, equipment, runes, books, skills,
backgrounds of the spec tables) to the roles of art-map.json.

The roles come from the packaged art set's map (art-map.json beside this file); the choice of
which unit art stands for which game unit is ours and fixed below, in the order of the tables.
Run it again after the spec tables or the role map change:
    python3 content/art/generate_art_ids.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = os.path.join(HERE, "..", "spec", "tavrinhold-spec-1.json")

# Heroes in id order: melee first, then ranged, casters and supports, as the hero table groups them.
HERO_ROLES = ["warrior", "guardian", "spearman", "knight", "mage", "archer",
              "fencer", "paladin", "ranger", "firemage", "cleric",
              "berserker", "duelist", "marksman", "archmage", "healer",
              "blademaster", "darkknight", "assassin", "sorceress", "necromancer", "alchemist"]
MONSTER_ROLES = ["goblin", "orc", "wolf", "skeleton", "bat",
                 "orc_archer", "troll_whelp", "skeleton_archer", "zombie", "ghoul", "ghost", "wolf_rider",
                 "spider", "naga", "drake", "scorpion", "dark_adept"]
BOSS_ROLES = ["ogre", "troll_hero", "orc_warlord", "yeti", "bear", "wyvern", "giant_mudcrawler",
              "spectre", "lich", "icemonax", "fire_dragon"]
BACKGROUNDS = ["bg.hills.sky", "bg.forest.sky", "bg.mountain.sky", "bg.swamp.sky", "bg.castle.sky"]
EQUIP = {1: ("EQ_W_", ["equip.weapon.sword", "equip.weapon.axe", "equip.weapon.mace", "equip.weapon.spear",
                       "equip.weapon.greatsword"]),
         2: ("EQ_R_", ["equip.ring.gold", "equip.ring.stone", "equip.ring.skull", "equip.ring.prismatic"]),
         7: ("EQ_G_", ["equip.glove"]),
         8: ("EQ_S_", ["equip.shoes", "equip.shoes.sandals"]),
         9: ("EQ_N_", ["equip.cloak"])}


# The game's sound effects (the member names it plays them by) to the set's sounds. The set has
# no defeat sound; "sfx.defeat" is the map's stand-in.
SOUNDS = {
    "sfx_coin": "sfx.gold", "sfx_click": "sfx.ui.click", "sfx_ui_click": "sfx.ui.click",
    "sfx_hero_add_camp": "sfx.ui.select", "sfx_hero_died_etc": "sfx.die", "sfx_hero_improve": "sfx.levelup",
    "sfx_hero_levelup": "sfx.levelup", "sfx_hero_promoted": "sfx.levelup", "sfx_knights_levelup": "sfx.levelup",
    "sfx_hero_skill_active": "sfx.magic", "sfx_sickle_hit": "sfx.hit", "sfx_sickle_hit_critical": "sfx.sword",
    "sfx_sickle_hit_supercritical": "sfx.axe", "sfx_hero_skill_slash": "sfx.sword",
    "sfx_hero_skill_battleCry": "sfx.boss.roar", "sfx_hero_skill_issen": "sfx.sword",
    "sfx_hero_skill_powerBuff": "sfx.magic.holy", "sfx_hero_skill_fireStrike": "sfx.magic.fire",
    "sfx_hero_skill_catScratch": "sfx.dagger", "sfx_hero_skill_stab": "sfx.dagger", "sfx_hero_skill_heal": "sfx.heal",
    "sfx_hero_skill_assassinate": "sfx.knife.throw", "sfx_hero_skill_berserk": "sfx.axe",
    "sfx_hero_skill_sentense": "sfx.magic.dark", "sfx_hero_skill_lightningStorm": "sfx.magic.lightning",
    "sfx_hero_skill_meteo": "sfx.explosion", "sfx_hero_skill_rootAttack": "sfx.club",
    "sfx_hero_skill_songOfSword": "sfx.magic.arcane", "sfx_hero_skill_manaGen": "sfx.magic",
    "sfx_hero_skill_curseOf13": "sfx.magic.dark", "sfx_hero_skill_shadowAttack": "sfx.magic.dark",
    "sfx_hero_skill_willOfKnights": "sfx.magic.holy", "sfx_reward": "sfx.chest.open", "sfx_equip_bonus": "sfx.ui.notify",
    "sfx_equip_merge": "sfx.levelup", "sfx_equip": "sfx.ui.select", "sfx_box_destroy": "sfx.chest.open",
    "sfx_scene_change": "sfx.ui.gamestart", "sfx_boss_attack": "sfx.mace", "sfx_boss_dead": "sfx.die.big",
    "sfx_defeat": "sfx.defeat", "sfx_victory": "sfx.victory", "sfx_hero_awaken_active": "sfx.magic.holy",
    "sfx_hero_awaken_ready": "sfx.ui.notify",
}


def main():
    roles = json.load(open(os.path.join(HERE, "art-map.json")))
    spec = json.load(open(SPEC))
    units, sprites = {}, {}

    def need(role):
        if role not in roles:
            raise SystemExit(f"role {role} is not in art-map.json")
        return role

    def unit(kind, ids, names):
        for i, uid in enumerate(ids):
            role = f"{kind}.{names[i % len(names)]}"
            units[f"{kind}.{uid}"] = role
            yield uid, role

    for uid, role in unit("hero", [h["id"] for h in spec["Hero"]], HERO_ROLES):
        face = role + ".portrait" if role + ".portrait" in roles else need(role + ".base")
        sprites[f"HeroProfile/profile_{uid}"] = face
        sprites[f"HeroOwn/HeroOwn_{uid}"] = need(role + ".base")
    monster_ids = sorted({v for r in spec["MonsterPool"] for k, v in r.items() if k != "id"})
    list(unit("monster", monster_ids, MONSTER_ROLES))
    list(unit("boss", [b["id"] for b in spec["Boss"]], BOSS_ROLES))
    skills = sorted(k for k in roles if k.startswith("skill."))
    for i, s in enumerate(spec["Skill"]):
        sprites[f"HeroSkill/HeroSkill_{s['id']}"] = skills[i % len(skills)]
    for e in spec["Equipment"]:
        prefix, names = EQUIP.get(e["type"], (None, None))
        if prefix:
            sprites[f"Equip/{prefix}{e['id']}"] = need(names[(e["id"] // 10) % len(names)])
    runes = [k for k in roles if k.startswith("rune.") and not k.endswith(".glow")]
    for i, r in enumerate(spec["Rune"]):
        sprites[f"Equip/rune_{r['id']}"] = runes[i % len(runes)]
    tomes = sorted(k for k in roles if k.startswith("icon.tome."))
    for i, b in enumerate(spec["Book"]):
        sprites[f"Equip/book_{b['id']}"] = tomes[i % len(tomes)]
    backgrounds = {}
    for bg in sorted({s["bg_id"] for s in spec["Stage"]}):
        backgrounds[str(bg)] = need(BACKGROUNDS[(bg - 1) % len(BACKGROUNDS)])
        sprites[f"UIBackground/BG_{bg}"] = backgrounds[str(bg)]
    sounds = {name: need(role) for name, role in SOUNDS.items()}
    out = {"_comment": "Generated by generate_art_ids.py from the spec tables and art-map.json.",
           "units": units, "backgrounds": backgrounds, "sprites": sprites, "sounds": sounds}
    with open(os.path.join(HERE, "art-ids.json"), "w") as f:
        json.dump(out, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
