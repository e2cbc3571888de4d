#!/usr/bin/env python3
"""Writes art-ids.json: the game's ids (heroes, monsters, bosses, the stage chest, equipment,
runes, books, skills, grades, promotions, backgrounds of the spec tables), the sprite names the
screens ask for, and the sound ids the game plays, to the roles of art-map.json.

The roles come from the packaged art set's map (art-map.json beside this file); the choice of
which art stands for which game id is ours and fixed below. The screens' sprite names are read
from the sources (src/screen, src/popups, src/ui_toolkit, src/battle): the names given to
ScreenKit::Icon, PopupStyle::CreateIcon and SpriteLibrary::Get, every snake-case literal of the
screens and popups (names they keep in tables and pass through helpers), the reward cells'
"icon_" + kind, and the names composed from a prefix and a number (COMPOSED; a composed name
that is not listed there stops the generator). A name that
has no role below stops the generator, so no sprite is left to a placeholder. A role
"drawn.<symbol>" is an icon of our own (engine/IconPainter) where the set has nothing that fits.
Run it again after the spec tables, the screens or the role map change:
    python3 content/art/generate_art_ids.py          (writes art-ids.json)
    python3 content/art/generate_art_ids.py --check  (fails when art-ids.json is not current)
"""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPEC = os.path.join(HERE, "..", "spec", "tavrinhold-spec-1.json")

# Heroes in id order, each drawn as what its name and reach say (melee or ranged).
HERO_ROLES = ["warrior", "knight", "fencer", "firemage", "dwarf", "spearman",
              "duelist", "cleric", "thief", "berserker", "guardian",
              "archmage", "pyromancer", "druid", "blademaster", "alchemist",
              "necromancer", "darkknight", "commander", "assassin", "sorceress", "deathknight"]
MONSTER_ROLES = ["goblin", "orc", "wolf", "skeleton", "bat",
                 "orc_archer", "troll_whelp", "skeleton_archer", "zombie", "ghoul", "ghost", "wolf_rider",
                 "spider", "naga", "drake", "scorpion", "dark_adept"]
# Bosses in id order, by their names: the prologue's shadow of the hero is drawn with the hero's
# own frames in the enemy's colours.
BOSS_ROLES = ["shadow", "armageddon_drake", "lich", "giant_mudcrawler", "orc_warlord", "spectre", "yeti",
              "ogre", "icemonax", "troll_hero", "bone_dragon"]
# A background id's scenery: the painted sky, the far strip that scrolls with the ground, and the
# ground tiles.
BACKGROUNDS = [("bg.hills.sky", "bg.hills.strip", "bg.forest.ground.hex"),
               ("bg.plain.sky", "bg.forest.strip", "bg.autumn.ground.hex"),
               ("bg.mountain.sky", "bg.mountain.strip", "bg.dirt.ground.hex"),
               ("bg.swamp.sky", "bg.water.strip", "bg.plain.ground.hex"),
               ("bg.castle.sky", "bg.plain.strip", "bg.road.ground.hex")]
# Equipment by its type (eEquipType: weapon 1, ring 2, glove 3, shoe 4, belt 5): pictures from
# plain to fine. A rarity's row of four grades takes four pictures in a row of the list (wrapping
# where the set has fewer than a picture per item), so no two items of a row look alike. Only the
# set's crisp 60-pixel icons: its small item pictures blur when drawn at a card's size. The set
# has no glove or belt picture, and four rings: fists, body pieces and a necklace stand in.
EQUIP = {1: ("EQ_W_", ["equip.weapon.wooden", "equip.weapon.club", "equip.weapon.hatchet", "equip.weapon.axe.crude",
                       "equip.weapon.shortsword", "equip.weapon.mace", "equip.weapon.spear.simple", "equip.weapon.axe",
                       "equip.weapon.sword", "equip.weapon.morningstar", "equip.weapon.spear", "equip.weapon.greatsword",
                       "equip.weapon.saber", "equip.weapon.mace.spiked", "equip.weapon.pike", "equip.weapon.warblade",
                       "equip.weapon.longsword", "equip.weapon.hammer", "equip.weapon.halberd",
                       "equip.weapon.greatsword.elven",
                       "equip.weapon.elvensword", "equip.weapon.hammer.runic", "equip.weapon.glaive",
                       "equip.weapon.baneblade",
                       "equip.weapon.flaming", "equip.weapon.holy", "equip.weapon.deathblade", "equip.weapon.dagger"]),
         2: ("EQ_R_", ["equip.ring.stone", "equip.ring.gold", "equip.ring.skull", "icon.relic.amber",
                       "equip.ring.prismatic"]),
         3: ("EQ_G_", ["equip.glove.bare", "equip.glove", "equip.glove.bone", "equip.glove.troll", "equip.glove.yeti",
                       "equip.glove.tekko"]),
         4: ("EQ_S_", ["equip.shoes.sandals", "equip.shoes.shoe", "equip.shoes.boot", "equip.shoes", "equip.legs"]),
         5: ("EQ_N_", ["equip.cloak", "equip.armor.leather", "equip.armor.tunic", "equip.armor.studded",
                       "equip.armor.muscled", "equip.armor.chain", "equip.armor.breastplate",
                       "equip.armor.breastplate2", "equip.armor.plate"])}

# The screens' sprite names (any atlas) to roles.
SCREEN = {
    "icon_achieve": "icon.laurel", "icon_ad": "drawn.play", "icon_ad_free": "drawn.noad",
    "icon_attack": "icon.attack.sword", "icon_attendance": "drawn.calendar", "icon_awaken": "icon.orb.magenta",
    "icon_back": "drawn.back", "icon_boost": "icon.potion.yellow", "icon_boost_exp": "icon.orb.blue",
    "icon_boost_gold": "icon.gold", "icon_boost_ore": "icon.ore", "icon_boost_super": "icon.potion.red",
    "icon_boss": "drawn.skull", "icon_calendar": "drawn.calendar", "icon_check": "drawn.check",
    "icon_chest": "icon.chest", "icon_chest_ad": "icon.chest.gold", "icon_close": "drawn.close",
    "icon_coin": "icon.gold", "icon_coin_double": "icon.gold.large", "icon_exp": "icon.orb.blue",
    "icon_hp": "icon.heart", "icon_jewel": "icon.jewel", "icon_legend": "icon.crown", "icon_limit": "icon.sandclock",
    "icon_lock": "drawn.lock", "icon_mail": "drawn.mail", "icon_mastery": "icon.crossed", "icon_medal": "icon.medal",
    "icon_mileage": "icon.mileage", "icon_ore": "icon.ore", "icon_own": "icon.book", "icon_quest": "icon.scroll.red",
    "icon_ranking": "drawn.podium", "icon_rebirth": "icon.relic.ankh", "icon_refresh": "drawn.refresh",
    "icon_scroll": "icon.scroll", "icon_setting": "drawn.gear", "icon_skill": "skill.fireball",
    "icon_speed": "drawn.speed", "icon_stone": "icon.stone", "icon_time": "icon.sandclock",
    "icon_time_event": "drawn.clock", "icon_torch": "icon.torch", "icon_video": "drawn.play",
    "tab_dungeon": "icon.torch", "tab_equip": "equip.helmet", "tab_knights": "hero.knight.portrait", "tab_relic": "icon.relic.ankh",
    "tab_shop": "icon.bag", "tab_summon": "summon.circle", "tab_training": "equip.weapon.sword",
    "cardBg_common": "drawn.frame1", "cardBg_rare": "drawn.frame3", "cardBg_epic": "drawn.frame4",
    "cardBg_legend": "drawn.frame5", "promotion": "icon.medal", "book": "icon.book", "equip": "equip.weapon.sword",
    "rune": "rune.1", "profile": "drawn.person", "end_of_service_seal": "drawn.seal", "loading_spinner": "drawn.spinner",
    "nickname_crest": "drawn.pen", "offline_clock": "drawn.clock", "ranking_me": "drawn.star", "red_dot": "drawn.dot",
    "review_stars": "drawn.stars", "reward_jewel": "icon.jewel", "slot_unlock": "icon.key",
    "start_loading_emblem": "icon.crown", "video_thumbnail": "drawn.play", "guide_arrow": "drawn.arrow_down",
    "dungeon_gold": "icon.gold.large", "dungeon_exp": "icon.orb.blue", "dungeon_ore": "icon.ore",
    "dungeon_row_0": "ui.panel.background", "dungeon_row_1": "ui.panel.background",
    "dungeon_row_2": "ui.panel.background",
    "boost_gold": "icon.gold", "boost_exp": "icon.orb.blue", "boost_ore": "icon.ore",
    "reward_scroll": "icon.scroll", "reward_stone": "icon.stone",
}
MISSION_MAPS = ["bg.coast.sky", "bg.bridge.sky", "bg.lake.sky", "bg.field.sky", "bg.portrait.mountain"]
SCREEN.update({f"mission_map_{i}": MISSION_MAPS[(i - 1) % len(MISSION_MAPS)] for i in range(1, 21)})
# Names the screens compose from a prefix and a number: the prefix, where, and the numbers.
COMPOSED = {"dungeon_row_": ("PopupDungeonItem.cpp, one per dungeon type", range(3)),
            "mission_map_": ("PopupMission.cpp, its kMapCount (20) maps", range(1, 21))}

# Snake-case literals of the screens that are no sprite names: a settings key.
NOT_SPRITES = {"icon_", "support_mail"}
DRAWN = {"check", "close", "back", "arrow_down", "lock", "gear", "mail", "play", "noad", "refresh", "speed",
         "calendar", "podium", "star", "stars", "dot", "spinner", "pen", "clock", "skull", "seal", "plus", "person", "heart", "sword"} | \
        {f"frame{g}" for g in range(1, 8)}
# Promotion classes (ePromotionType 0..9): bronze, silver and gold medals, then crowns.
PROMOTION = ["icon.medal.bronze", "icon.medal.bronze", "icon.medal.silver", "icon.medal", "icon.crown"]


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
    # Music: the set's own music is a separate package; its ambient loops stand in for the fights.
    "bgm_stage": "ambient.forest", "bgm_stage_2": "ambient.forest", "bgm_boss": "ambient.wardrums",
    "bgm_intro": "ambient.wardrums",
}
SILENT = {
    "bgm_title": "title music: the set's music is in the separate wesnoth-1.16-music package, not installed",
    "intro": "intro movie's music: the same",
}


def screen_sprites():
    """(atlas, name) pairs the screens ask for; atlas "*" for names kept in tables."""
    found = set()
    files = []
    for d in ("screen", "popups", "ui_toolkit", "battle"):
        files += glob.glob(os.path.join(ROOT, "src", d, "**", "*.cpp"), recursive=True)
    for f in sorted(files):
        text = open(f, encoding="utf-8").read()
        for m in re.finditer(r'ScreenKit::Icon\([^;]*?,\s*"[^"]*",\s*"(\w+)",\s*"(\w+)"', text):
            found.add((m.group(1), m.group(2)))
        for m in re.finditer(r'CreateIcon\([^,;]+,\s*[^,;]+,\s*"(\w+)"', text):
            found.add(("popup", m.group(1)))
        for m in re.finditer(r'Get\("(\w+)",\s*"(\w+)"\)', text):
            found.add((m.group(1), m.group(2)))
        # The screens keep their sprite names in tables and helpers: every snake-case literal.
        if "/battle/" not in f:
            for m in re.finditer(r'"([a-z]+(?:_[a-z0-9]+)+)"', text):
                found.add(("*", m.group(1)))
        for m in re.finditer(r'Get\("(\w+)",\s*"(\w+)"\s*\+', text):
            if m.group(2) not in COMPOSED:
                raise SystemExit(f"{f}: sprite names composed from {m.group(2)!r}: list them in COMPOSED")
            found.update((m.group(1), m.group(2) + str(n)) for n in COMPOSED[m.group(2)][1])
        for m in re.finditer(r'SimpleKind\(root,\s*"(\w+)"', text):
            found.add(("ui", "icon_" + m.group(1)))
    return sorted(p for p in found if p[1] not in NOT_SPRITES)


def sound_ids():
    """The effects (eSoundID members) and the music tracks SoundManager plays."""
    header = open(os.path.join(ROOT, "src", "data", "eSoundID.h"), encoding="utf-8").read()
    ids = [m.group(1) for m in re.finditer(r"\b(sfx_\w+)\s*=", header)] + ["sfx_click"]
    manager = open(os.path.join(ROOT, "src", "data", "SoundManager.cpp"), encoding="utf-8").read()
    ids += re.findall(r'"((?:bgm_\w+|intro))"', manager)
    return sorted(set(ids))


def main():
    check = "--check" in sys.argv[1:]
    roles = json.load(open(os.path.join(HERE, "art-map.json")))
    spec = json.load(open(SPEC))
    units, sprites = {}, {}

    def need(role):
        if role.startswith("drawn."):
            if role[len("drawn."):] not in DRAWN:
                raise SystemExit(f"no drawn icon {role}")
            return role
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
    units["chest.stage"] = need("chest.stage.base")[:-len(".base")]
    skills = sorted(k for k in roles if k.startswith("skill."))
    for i, s in enumerate(spec["Skill"]):
        sprites[f"HeroSkill/HeroSkill_{s['id']}"] = skills[i % len(skills)]
    grades_per_row = max(e["grade"] for e in spec["Equipment"])
    for e in spec["Equipment"]:
        prefix, names = EQUIP.get(e["type"], (None, None))
        if prefix:
            if len(names) < grades_per_row:
                raise SystemExit(f"{prefix}: fewer pictures than the {grades_per_row} items of a row")
            at = (e["rarity"] - 1) * grades_per_row + e["grade"] - 1
            sprites[f"Equip/{prefix}{e['id']}"] = need(names[at % len(names)])
    runes = [k for k in roles if k.startswith("rune.") and not k.endswith(".glow")]
    for i, r in enumerate(spec["Rune"]):
        sprites[f"Equip/rune_{r['id']}"] = runes[i % len(runes)]
    tomes = sorted(k for k in roles if k.startswith("icon.tome."))
    for i, b in enumerate(spec["Book"]):
        sprites[f"Equip/book_{b['id']}"] = tomes[i % len(tomes)]
    backgrounds = {}
    bg_ids = {r["bg_id"] for table in ("Stage", "Dungeon", "IntroStage", "ClassUp", "Mission")
              for r in spec.get(table, []) if "bg_id" in r}
    for bg in sorted(bg_ids):
        sky, strip, ground = BACKGROUNDS[(bg - 1) % len(BACKGROUNDS)]
        backgrounds[str(bg)] = {"sky": need(sky), "strip": need(strip), "ground": need(ground)}
        sprites[f"UIBackground/BG_{bg}"] = need(sky)
    grades = sorted({e["rarity"] for e in spec["Equipment"]} | {h["grade"] for h in spec["Hero"]})
    for g in grades:
        sprites[f"Common/gradeBg_{g}"] = need(f"drawn.frame{min(g, 7)}")
    for p in range(0, max(r["class_level"] for r in spec["ClassUp"]) + 1):
        sprites[f"Common/promotion_{p}"] = need(PROMOTION[min(p, len(PROMOTION) - 1)])
    for atlas, name in screen_sprites():
        if name not in SCREEN:
            raise SystemExit(f"the screens ask for sprite {atlas}/{name}: give it a role in SCREEN")
        sprites[name] = need(SCREEN[name])
    sounds, silent = {}, {}
    for sid in sound_ids():
        if sid in SOUNDS:
            sounds[sid] = need(SOUNDS[sid])
        elif sid in SILENT:
            silent[sid] = SILENT[sid]
        else:
            raise SystemExit(f"the game plays sound {sid}: give it a role in SOUNDS or a reason in SILENT")
    out = {"_comment": "Generated by generate_art_ids.py from the spec tables, the screens' sprite names, "
                       "the game's sound ids and art-map.json.",
           "units": units, "backgrounds": backgrounds, "sprites": dict(sorted(sprites.items())),
           "sounds": dict(sorted(sounds.items())), "silent": silent}
    text = json.dumps(out, indent=1, ensure_ascii=False) + "\n"
    path = os.path.join(HERE, "art-ids.json")
    if check:
        if open(path, encoding="utf-8").read() != text:
            raise SystemExit("art-ids.json is not current: run content/art/generate_art_ids.py")
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
