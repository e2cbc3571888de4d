#!/usr/bin/env python3
"""Generates the game's design tables (the spec file) and the server
configuration rows.

    python3 content/spec/generate_spec.py

writes content/spec/tavrinhold-spec-<SPEC_VERSION>.json (served by the content
server as /tavrinhold/prod/tavrinhold-spec-<SPEC_VERSION>.json) and
content/config/config.json, then checks both and fails loudly on any fault.
The output is deterministic: the same sources give byte-identical files.

Text id rules (Language table):
  * The game's own text ids (the LanguageID members, language_ids.py) keep the
    numbers the game gives them (runs starting at 100001, 105001, ..., 900101,
    consecutive within a run).  Their texts come from
    content/spec/language_texts.json when that file exists (an object keyed by
    member name, each value {"id", "EN", "KR", "JP", "TC", "SC", "DE", "RU"});
    a member missing there gets a placeholder row built from its name, and the
    generator says so.  Rerun the generator after the file changes.
  * Names and descriptions of the other tables (name_key, desc_key) use ids
    from 1,000,000 up: 1,000,000 + 10,000 x table block + n, names from n = 1,
    descriptions from n = 5,001.  These can never meet the game's own ids,
    which all lie below 1,000,000.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import texts as TX  # noqa: E402
from language_ids import LANGUAGE_IDS, LANGUAGE_ID_COUNT  # noqa: E402

SPEC_VERSION = 1
SPEC_PATH = os.path.join(HERE, f"tavrinhold-spec-{SPEC_VERSION}.json")
TEXTS_PATH = os.path.join(HERE, "language_texts.json")
CONFIG_PATH = os.path.join(os.path.dirname(HERE), "config", "config.json")

# ====================================================================== balance
# One place for the numbers a balance pass changes.
STAGE_COUNT = 320              # the last playable stage is STAGE_COUNT - 1
STAGES_PER_REGION = 20
ENEMY_HP_BASE, ENEMY_HP_GROWTH = 40, 1.055
ENEMY_ATK_BASE, ENEMY_ATK_GROWTH = 4, 1.05
BOSS_HP_FACTOR, BOSS_ATK_FACTOR = 6, 3
GOLD_BASE, GOLD_GROWTH = 10, 1.045
EXP_BASE, EXP_GROWTH = 2, 1.05
ORE_BASE, ORE_GROWTH = 2, 1.035
LEVEL_COUNT = 350
LEVEL_EXP_BASE, LEVEL_EXP_GROWTH = 20, 1.06
TOP_STAR = 15

CONFIG = [  # key, value text, read as
    ("stage_box_reward_value", "0.3", "decimal"),
    ("heroes_default_mana_value", "100", "int"),
    ("stageReward_multiple", "1", "float"),
    ("offlineReward_multiple", "0.5", "float"),
    ("bossReward_multiple", "20", "int"),
    ("popcoin_multiple", "3", "int"),
    ("popcoin_default", "500", "int"),
    ("popcoin_term", "300", "int"),
    ("awaken_cooltime_value", "60", "int"),
    ("awaken_activetime_value", "15", "int"),
    ("book_open_stage", "30", "int"),
    ("synergy_open_stage", "50", "int"),
    ("rune_open_stage", "80", "int"),
    ("bandit_open_stage", "100", "int"),
    ("bandit_enter_scroll", "2", "int"),
]
CONFIG_TYPES = [k for k, _, _ in CONFIG]
CFG = {k: v for k, v, _ in CONFIG}
BANDIT_OPEN_STAGE = int(CFG["bandit_open_stage"])

# ====================================================================== enums
R_NONE, R_JEWEL, R_COIN, R_MANA, R_HERO, R_STONE, R_EXP, R_AD, R_CASH, R_EQUIP, R_ORE, R_CHEST, \
    R_SCROLL, R_BOOK, R_RUNE, R_TORCH, R_MEDAL, R_HERO_LEGEND, R_ATTAINMENT = range(19)
ENUMS = {
    "eRewardType": set(range(19)),
    "eHeroGrade": set(range(8)),
    "eEquipType": set(range(6)),
    "eEquipStatType": set(range(13)),
    "eTrainingCategory": {0, 1},
    "eTrainingType": {40001, 40002, 40003, 40004, 40005, 40006, 40007, 40008, 40010},
    "eValueType": {0, 1, 2},
    "eOwnKey": set(range(10001, 10012)),
    "eDungeonType": {0, 1, 2},
    "eAwakenType": {0, 1, 2},
    "eGuideMissionState": {0, 1, 2},
    "eQuestTerm": {0, 1},
    "QuestType": {0, 1},
    "eCurrencyType": set(range(6)),
    "eSetBonusType": set(range(10)),
    "eHonorType": set(range(6)),
    "eVideoType": {0, 1, 2},
    "QuestID": set(range(15)) | {10001, 10002, 10003, 20001, 20002, 20003},
    "GuideMissionType": set(range(10001, 10042)),
}

HERO_POOL = [10001, 10002, 10003, 10004, 10005, 10006, 11001, 11002, 11003, 11004, 11005,
             12001, 12002, 12003, 12004, 12005, 13001, 13002, 13003, 13004, 13005, 13006]
ENEMY_POOL = [10001, 10002, 10003, 10004, 10005, 20001, 20002, 20003, 20004, 20005, 20006, 20007,
              20008, 21001, 21002, 21003, 21004]
BOSS_POOL = list(range(30000, 30011))
CHEST_IDS = [90001, 90002, 90003, 90101, 90102, 90103, 90201, 90202, 90203, 91001, 91002, 91003]
PRODUCT_IDS = {
    "tv_package_start": 10001, "tv_package_daily": 10002, "tv_package_legend_weapon": 10003,
    "tv_package_legend_ring": 10004, "tv_package_legend_hero": 10005,
    "tv_package_legend_hero_growth_1": 10006, "tv_package_legend_hero_growth_2": 10007,
    "tv_package_legend_hero_growth_3": 10008, "tv_package_legend_hero_growth_4": 10009,
    "tv_equip_set_hero": 20001, "tv_equip_set_legend": 20002, "tv_equip_set_epic_1": 20003,
    "tv_equip_set_epic_2": 20004, "tv_pass_bandit": 30001,
    **{f"tv_jewel_{i}": 90000 + i for i in range(1, 7)},
    **{f"tv_stone_{i}": 90100 + i for i in range(1, 7)},
    "tv_ad_free": 91000, "tv_awaken_auto": 91001, "tv_boost_30_days": 91002,
    "tv_stage_attainment_1": 91003, "tv_stage_attainment_2": 91004,
}

# ====================================================================== schema
# field types: i32, i64, f32, dec, str, dt, or an enumeration name
LOC = [("id", "i32"), ("name_key", "i32"), ("desc_key", "i32")]
GAME = [("id", "i32")]


def F(spec):
    out = []
    for part in spec.split():
        name, typ = part.split(":")
        out.append((name, typ))
    return out


SCHEMA = {
    "Hero": LOC + F("grade:eHeroGrade init_lv:i32 spd:i32 base_rate:f32 baseInc:f32 atkSpd:f32 atkRange:f32 "
                    "hp:i64 atk:i64 own_id:i32 own_value:f32 own_inc:f32 skill_id:i32 odds:i32"),
    "HeroStar": F("star:i32 Common:i32 Rare:i32 Epic:i32 Legendary:i32 cost:i64"),
    "Stage": LOC + F("stage_id:i32 spawn_cnt:i32 wave:i32 stage_rwd_chest:i32 stage_rwd_value:f32 "
                     "monster_pool_id:i32 boss_id:i32 hp:dec boss_hp:dec atk:dec boss_atk:dec exp:dec gold:i64 "
                     "ore:i64 equip_type:eEquipType equip_rarity:i32 equip_grade:i32 drop_rate:f32 bg_id:i32 "
                     "clear_rwd:i32 boss_time:f32"),
    "Boss": LOC,
    "Training": LOC + F("type:eTrainingCategory train_type:eTrainingType value_type:eValueType train_inc:f32 "
                        "train_maxLv:i32"),
    "Equipment": LOC + F("type:eEquipType merge:f32 rarity:i32 grade:i32 cost:i64 incCost:i64 "
                         "equip_type:eEquipStatType equip_value:f32 equip_incValue:f32 "
                         "own_type_1:eEquipStatType own_value_1:f32 own_incValue_1:f32 "
                         "own_type_2:eEquipStatType own_value_2:f32 own_incValue_2:f32 "
                         "own_type_3:eEquipStatType own_value_3:f32 own_incValue_3:f32 max_level:i32"),
    "Language": F("id:i32 en:str kr:str jp:str tc:str sc:str de:str ru:str"),
    "LevelExp": GAME + F("lv:i32 last:dec exp:dec lvUp_point:i32 knights_cnt:i32"),
    "MonsterPool": GAME + F("monster_1:i32 monster_2:i32 monster_3:i32 monster_4:i32"),
    "SevenDayEvent": GAME + F("day:i32 reward_type:eRewardType reward_key:i32 reward_amount:i32"),
    "Attendance": GAME + F("day:i32 reward_type:eRewardType reward_key:i32 reward_amount:i32"),
    "GuideMission": LOC + F("value:i32 type:GuideMissionType reward_type:eRewardType reward_key:i32 "
                            "reward_count:i32 state:eGuideMissionState"),
    "Quest": LOC + F("term:eQuestTerm type:QuestType qid:QuestID value:i64 target_key:i32 set_id:i32 "
                     "reward_type:eRewardType reward_key:i32 reward_count:i64"),
    "Achievement": LOC + F("qid:QuestID target_key:i32 value:i32 value_inc:i32 max_level:i32 "
                           "reward_type:eRewardType reward_key:i32 reward_count:i32"),
    "HeroLevelUp": GAME + F("lv:i32 min_star:i32 cost:i64 multiple:f32"),
    "Chest": LOC + F("hero_count:i32 hero_1:i32 hero_2:i32 hero_3:i32 hero_5:i32 equip_type:eEquipType "
                     "equip_count:i32 equip_3:i32 equip_4:i32 equip_5:i32 equip_6:i32 equip_7:i32 book:i32"),
    "GuideChest": LOC + [(f"hero_key_{i}", "i32") for i in range(1, 6)] + [(f"equip_key_{i}", "i32") for i in range(1, 11)],
    "Skill": LOC + F("value_type:eValueType mana:i32 base_rate:f32 inc_rate:f32 cool:i32"),
    "Own": LOC + F("own_key:eOwnKey"),
    "Mission": LOC + F("stage_id:i32 progress_id:i32 spawn_cnt:i32 wave:i32 monster_pool_id:i32 boss_id:i32 "
                       "hp:dec boss_hp:dec boss_atk:dec rwd_jewel:i64 rwd_stone:i32 bg_id:i32 clear_time:f32"),
    "Shop": LOC + F("price_type:eCurrencyType price:f32 reward_type:eRewardType reward_key:i32 reward_amount:i32 "
                    "bonus_rate:f32 bonus:i32 total_amount:i32 m_point:i32"),
    "HeroChestLv": LOC + F("lv:i32 last:i64 exp:i64 hero_1:i32 hero_2:i32 hero_3:i32 hero_5:i32"),
    "EquipmentChestLv": LOC + F("type:eEquipType lv:i32 last:i64 exp:i64") + [(f"equip_{i}", "i32") for i in range(1, 8)],
    "ClassUp": LOC + F("monster_id:i32 atk:dec maxHp:dec class_level:i32 cri_rate:f32 cri_power:f32 multiple:f32 "
                       "clear_time:f32 bg_id:i32 recommend_stage:i32"),
    "Package": LOC + F("pid:i32 jewel:i64 coin:i64 stone:i64 ore:i64 set_id:i32 discount:f32 weapon_id:i32 "
                       "ring_id:i32 hero_5:i32 condition_id:i32 limit_time:i32 use:str m_point:i32"),
    "Dungeon": LOC + F("type:eDungeonType stage_id:i32 condition_id:i32 spawn_cnt:i32 wave:i32 monster_pool_id:i32 "
                       "boss_id:i32 hp:dec boss_hp:dec boss_atk:dec clear_time:f32 exp:dec gold:i64 ore:i64 "
                       "bg_id:i32 boss_exp:i64 boss_gold:i64 boss_ore:i64"),
    "Rune": LOC + F("stat_inc:f32 maxLv:i32"),
    "RuneCost": LOC + F("rune_id:i32 lv_min:i32 lv_max:i32 equip_1st:i32 equip_1st_value:i32 equip_2nd:i32 "
                        "equip_2nd_value:i32 equip_3rd:i32 equip_3rd_value:i32"),
    "Book": LOC + F("stat_inc:f32 rate_dec:f32 maxLv:i32"),
    "TimeEvent": GAME + F("second:i32 reward_amount:i32"),
    "IntroStage": LOC + F("monster_id:i32 boss_id:i32 wave:i32 hp:i32 atk:i32 bg_id:i32"),
    "Awaken": LOC + F("type:eAwakenType rate:f32"),
    "SetBonus": LOC + F("rarity:i32 grade:i32 bonus_type:eSetBonusType value:f32 rwd:i32"),
    "Honor": LOC + F("honor_type:eHonorType base_cost:i32 inc_cost:i32 stat_inc:f32 maxLv:i32"),
    "Bandit": GAME + F("stage:i32 wave:i32 bandit_id:i32 atk:dec hp:dec rwd_cnt:i32 time:i32 clear_time:i32 "
                       "bandit_count:i32"),
    "MileageShop": LOC + F("unlock_lv:i32 price:i32 reward_type:eRewardType reward_key:i32 reward_amount:i64 "
                           "daily_count:i32"),
    "PackageAttainment": LOC + F("package_id:i32 attainment:i32 reward_type:eRewardType reward_amount:i32"),
    "VideoUrl": GAME + F("type:eVideoType url:str url_eng:str reward_type:eRewardType reward_key:i32 "
                         "reward_count:i32"),
    "PassEvent": GAME + F("set_id:i32 start:dt end:dt remove_expired:i32 vip_pid:str"),
    "PassReward": GAME + F("set_id:i32 last:i32 value:i32 n_reward_type:eRewardType n_reward_key:i32 "
                           "n_reward_count:i32 v_reward_type:eRewardType v_reward_key:i32 v_reward_count:i32"),
}
TABLE_ORDER = ["Hero", "HeroStar", "Stage", "Boss", "Training", "Equipment", "Language", "LevelExp",
               "MonsterPool", "SevenDayEvent", "Attendance", "GuideMission", "Quest", "Achievement",
               "HeroLevelUp", "Chest", "GuideChest", "Skill", "Own", "Mission", "Shop", "HeroChestLv",
               "EquipmentChestLv", "ClassUp", "Package", "Dungeon", "Rune", "RuneCost", "Book", "TimeEvent",
               "IntroStage", "Awaken", "SetBonus", "Honor", "Bandit", "MileageShop", "PackageAttainment",
               "VideoUrl", "PassEvent", "PassReward"]
assert len(TABLE_ORDER) == 40 and set(TABLE_ORDER) == set(SCHEMA)

# ====================================================================== texts
TEXT_BLOCK = {name: i + 1 for i, name in enumerate(TABLE_ORDER)}


class TextRegistry:
    """Hands out Language ids for the names and descriptions of the tables."""

    def __init__(self):
        self.rows = {}            # id -> 7-tuple
        self.by_text = {}         # (block, kind, 7-tuple) -> id
        self.next = {}

    def add(self, table, text, kind="name"):
        if text is None:
            return 0
        assert len(text) == 7 and all(isinstance(t, str) and t for t in text), (table, text)
        key = (table, kind, text)
        if key in self.by_text:
            return self.by_text[key]
        block = TEXT_BLOCK[table]
        n = self.next.get((block, kind), 1 if kind == "name" else 5001)
        limit = 5000 if kind == "name" else 9999
        if n > limit:
            raise SystemExit(f"text block of {table} ({kind}) is full")
        self.next[(block, kind)] = n + 1
        tid = 1_000_000 + 10_000 * block + n
        self.rows[tid] = text
        self.by_text[key] = tid
        return tid


TEXTS = TextRegistry()


def name(table, text):
    return TEXTS.add(table, text, "name")


def desc(table, text):
    return TEXTS.add(table, text, "desc")


def fmt(template, *args):
    """One template per language; each argument is a 7-tuple or a plain value."""
    return TX.compose(template, *args)


# ====================================================================== curves
def geo(base, growth, step):
    return base * growth ** step


def stage_hp(s):
    return int(round(geo(ENEMY_HP_BASE, ENEMY_HP_GROWTH, s - 1)))


def stage_atk(s):
    return int(round(geo(ENEMY_ATK_BASE, ENEMY_ATK_GROWTH, s - 1)))


def stage_gold(s):
    return int(round(geo(GOLD_BASE, GOLD_GROWTH, s - 1)))


def stage_exp(s):
    return int(round(geo(EXP_BASE, EXP_GROWTH, s - 1)))


def stage_ore(s):
    return int(round(geo(ORE_BASE, ORE_GROWTH, s - 1)))


def spawn_cnt(s):
    return 3 if s <= 10 else 4 if s <= 60 else 5


def wave_cnt(s):
    return 3 if s <= 40 else 4


def region_of(s):
    return (s - 1) // STAGES_PER_REGION


def bg_of_region(r):
    return 1 + r % 5


def f3(x):
    return float(round(x, 4))


# ====================================================================== builders
def equip_id(etype, rarity, grade):
    return 100000 + etype * 1000 + rarity * 10 + grade


def set_id_of(rarity, grade):
    return (rarity - 1) * 4 + grade


def build_heroes(spec):
    grade_of = {100: 1, 110: 2, 120: 3, 130: 4}
    hero_grade = {10: 1, 11: 2, 12: 3, 13: 5}   # COMMON, RARE, EPIC, LEGEND
    base_rate = {1: 0.8, 2: 1.2, 3: 1.8, 5: 2.8}
    base_inc = {1: 0.1, 2: 0.15, 3: 0.25, 5: 0.4}
    own_value = {1: 0.05, 2: 0.1, 3: 0.2, 5: 0.4}
    own_inc = {1: 0.01, 2: 0.02, 3: 0.04, 5: 0.08}
    ranged = {12001, 12002, 12003, 12005, 13001, 13005, 11002, 10004}
    heroes, skills = [], []
    for i, hid in enumerate(HERO_POOL):
        g = hero_grade[hid // 1000]
        title = hid == 10001
        own_key = 10001 + (i % 11)
        family, sk_name = TX.HERO_SKILL[hid]
        heroes.append({
            "id": hid, "name_key": name("Hero", TX.HERO_NAME[hid]), "desc_key": 0,
            "grade": g, "init_lv": 1, "spd": 100,
            "base_rate": 1.0 if title else base_rate[g], "baseInc": 0.1 if title else base_inc[g],
            "atkSpd": f3(1.0 + 0.05 * (i % 5)), "atkRange": 3.0 if hid in ranged else 1.0,
            "hp": 300 if title else 200 + 50 * g, "atk": 20,
            "own_id": own_key, "own_value": own_value[g], "own_inc": own_inc[g],
            "skill_id": hid, "odds": 100,
        })
        rate, inc, mana, cool = {
            "strike": (2.0, 0.1, 30, 12), "area": (1.5, 0.08, 40, 15), "buff_spd": (0.3, 0.01, 30, 14),
            "buff_atk": (0.3, 0.01, 30, 14), "heal": (0.15, 0.005, 35, 16), "mana": (0.2, 0.005, 10, 20),
            # The counting skills act on the hero's blows: no mana and no cool time, so they are
            # never started by hand or by auto-play.
            "count_spd": (0.2, 0.005, 0, 0), "count_curse": (0.2, 0.01, 0, 0),
            "count_atk": (0.05, 0.002, 0, 0), "window": (1.2, 0.05, 50, 20),
        }[family]
        if hid == 11003:
            # The assassination's rate is the health share below which it executes a monster.
            rate, inc = 0.25, 0.005
        skills.append({
            "id": hid, "name_key": name("Skill", sk_name), "desc_key": desc("Skill", TX.SKILL_DESC[family]),
            "value_type": 2, "mana": mana, "base_rate": rate, "inc_rate": inc, "cool": cool,
        })
    spec["Hero"], spec["Skill"] = heroes, skills
    own_stats = ["attack", "attack_speed", "crit_dmg", "hp", "hp_regen", "mana", "mana_regen", "gold", "exp",
                 "ore", "skill_dmg"]
    spec["Own"] = [{
        "id": 10001 + i, "name_key": name("Own", TX.STAT[st]), "desc_key": desc("Own", fmt(TX.OWN_DESC, TX.STAT[st])),
        "own_key": 10001 + i} for i, st in enumerate(own_stats)]
    spec["HeroStar"] = [{
        "star": s, "Common": 2 * s, "Rare": 2 * s, "Epic": s + 2, "Legendary": s + 1, "cost": 100 * s + 100 * (s - 1) ** 2,
    } for s in range(1, TOP_STAR + 1)]
    spec["HeroLevelUp"] = [{
        "id": lv, "lv": lv, "min_star": (lv + 9) // 10, "cost": 100 * lv, "multiple": f3(1 + 0.1 * (lv - 1)),
    } for lv in range(1, TOP_STAR * 10 + 1)]


def build_monsters_and_stages(spec):
    bosses = [{"id": b, "name_key": name("Boss", TX.BOSS_NAME[b]), "desc_key": 0} for b in BOSS_POOL]
    spec["Boss"] = bosses
    regions = (STAGE_COUNT + STAGES_PER_REGION - 1) // STAGES_PER_REGION
    n = len(ENEMY_POOL)
    spec["MonsterPool"] = [{
        "id": r + 1, **{f"monster_{k + 1}": ENEMY_POOL[(r + k) % n] for k in range(4)}} for r in range(regions)]
    stages = []
    for s in range(1, STAGE_COUNT + 1):
        r = region_of(s)
        tier = min(27, (s - 1) // 11)
        boss = 30010 if s % 50 == 0 else 30001 + (s - 1) % 9
        stages.append({
            "id": s, "name_key": name("Stage", fmt(("{0} {1}",) * 7, TX.REGION[r], (s - 1) % STAGES_PER_REGION + 1)),
            "desc_key": 0, "stage_id": s, "spawn_cnt": spawn_cnt(s), "wave": wave_cnt(s),
            "stage_rwd_chest": 0, "stage_rwd_value": 0.0, "monster_pool_id": r + 1, "boss_id": boss,
            "hp": stage_hp(s), "boss_hp": stage_hp(s) * BOSS_HP_FACTOR * (2 if s % 50 == 0 else 1),
            "atk": stage_atk(s), "boss_atk": stage_atk(s) * BOSS_ATK_FACTOR,
            "exp": stage_exp(s), "gold": stage_gold(s), "ore": stage_ore(s),
            "equip_type": 1, "equip_rarity": tier // 4 + 1, "equip_grade": tier % 4 + 1,
            "drop_rate": 0.05, "bg_id": bg_of_region(r), "clear_rwd": 10 + s // 10,
            "boss_time": float(30 + min(30, s // 10)),
        })
    spec["Stage"] = stages
    intro = []
    for w in range(1, 4):
        for k in range(3):
            intro.append({"monster_id": ENEMY_POOL[(w - 1) * 3 + k], "boss_id": 0, "wave": w, "hp": 150 * w,
                          "atk": 1, "bg_id": 1})
    intro.append({"monster_id": 0, "boss_id": 30000, "wave": 4, "hp": 100000, "atk": 1, "bg_id": 1})
    pro = name("IntroStage", TX.PROLOGUE)
    spec["IntroStage"] = [{"id": i + 1, "name_key": pro, "desc_key": 0, **row} for i, row in enumerate(intro)]


def build_training_and_levels(spec):
    lines = [  # id, category, train type, value type, inc, max, stat key, gold line?
        (40001, 0, 40001, 2, 0.02, 500, "attack"),
        (40002, 0, 40002, 2, 0.02, 500, "hp"),
        (40003, 0, 40003, 2, 0.02, 100, "hp_regen"),
        (40004, 0, 40004, 2, 0.001, 500, "crit_rate"),
        (40005, 0, 40005, 2, 0.01, 500, "crit_dmg"),
        (40006, 0, 40006, 2, 0.02, 500, "gold"),
        (40007, 1, 40007, 0, 2.0, 5000, "attack"),
        (40008, 1, 40008, 0, 20.0, 5000, "hp"),
        (40009, 1, 40005, 2, 0.005, 2000, "crit_dmg"),
        (40010, 0, 40010, 2, 0.001, 100, "super_crit"),
    ]
    rows = []
    for tid, cat, ttype, vtype, inc, mx, st in lines:
        label = fmt(TX.GOLD_TRAIN_NAME if cat == 1 else TX.MASTERY_NAME, TX.STAT[st])
        rows.append({"id": tid, "name_key": name("Training", label), "desc_key": desc("Training", fmt(TX.RAISES, TX.STAT[st])),
                     "type": cat, "train_type": ttype, "value_type": vtype, "train_inc": inc, "train_maxLv": mx})
    spec["Training"] = rows
    levels, last = [], 0
    for lv in range(1, LEVEL_COUNT + 1):
        need = int(round(geo(LEVEL_EXP_BASE, LEVEL_EXP_GROWTH, lv - 1)))
        levels.append({"id": lv, "lv": lv, "last": last, "exp": last + need,
                       "lvUp_point": 0 if lv == 1 else (3 if lv % 10 == 0 else 1),
                       "knights_cnt": min(8, 2 + (lv - 1) // 4)})
        last += need
    spec["LevelExp"] = levels


EQUIP_STATS = {  # equipped stat, and three owned stats
    1: (1, (1, 3, 5)),      # sword: attack; owned attack, crit damage, gold
    2: (2, (2, 6, 4)),      # ring: health; owned health, exp, mana
    3: (7, (1, 3, 10)),     # gauntlets: attack speed; owned attack, crit damage, skill damage
    4: (8, (11, 5, 6)),     # boots: move speed; owned evasion, gold, exp
    5: (9, (12, 2, 10)),    # belt: cooldown; owned damage reduction, health, skill damage
}


def stat_value(stat, t):
    """Value at level 0 and per level of a stat on an item of tier t (0..27)."""
    if stat in (1, 2):                      # attack and health rates
        v = 0.2 * (t + 1) ** 1.6
        return v, v * 0.05
    if stat in (3, 10):                     # crit and skill damage
        v = 0.1 * (t + 1) ** 1.5
        return v, v * 0.04
    if stat in (5, 6):                      # gold and exp
        v = 0.05 * (t + 1) ** 1.4
        return v, v * 0.04
    if stat == 4:                           # mana
        return 0.01 * (t + 1), 0.0005
    if stat in (7, 8):                      # attack and move speed
        return 0.02 * (t + 1), 0.001
    if stat == 9:                           # cooldown, kept well below 1
        return 0.01 * (t + 1), 0.0005
    if stat in (11, 12):                    # evasion and damage reduction, kept small
        return 0.002 * (t + 1), 0.0001
    raise ValueError(stat)


def build_equipment(spec):
    rows = []
    for etype in range(1, 6):
        main, owned = EQUIP_STATS[etype]
        for rarity in range(1, 8):
            for grade in range(1, 5):
                t = (rarity - 1) * 4 + grade - 1
                ev, ei = stat_value(main, t)
                cost = int(round(30 * 1.22 ** t))
                row = {"id": equip_id(etype, rarity, grade),
                       "name_key": name("Equipment", TX.equipment_name(etype, rarity, grade)), "desc_key": 0,
                       "type": etype, "merge": 4.0, "rarity": rarity, "grade": grade,
                       "cost": cost, "incCost": max(1, cost // 5),
                       "equip_type": main, "equip_value": f3(ev), "equip_incValue": f3(ei)}
                for k, st in enumerate(owned, 1):
                    v, inc = stat_value(st, t)
                    row[f"own_type_{k}"] = st
                    row[f"own_value_{k}"] = f3(v * 0.5)
                    row[f"own_incValue_{k}"] = f3(inc * 0.5)
                row["max_level"] = 50 + 20 * rarity
                rows.append(row)
    spec["Equipment"] = rows
    bonus_types = [1, 5, 0, 2, 3, 4, 6, 7, 8, 9]
    spec["SetBonus"] = [{
        "id": set_id_of(r, g), "name_key": name("SetBonus", TX.set_name(r, g)), "desc_key": 0,
        "rarity": r, "grade": g, "bonus_type": bonus_types[(set_id_of(r, g) - 1) % 10],
        "value": f3(0.05 * set_id_of(r, g)), "rwd": 50 + 10 * set_id_of(r, g),
    } for r in range(1, 8) for g in range(1, 5)]


RELIC_STATS = ["attack", "attack_speed", "hp", "hp_regen", "mana", "mana_regen", "crit_dmg", "skill_dmg",
               "gold", "exp", "ore"]
RELIC_INC = {"attack": 0.05, "attack_speed": 0.005, "hp": 0.05, "hp_regen": 0.02, "mana": 0.02,
             "mana_regen": 0.02, "crit_dmg": 0.05, "skill_dmg": 0.05, "gold": 0.05, "exp": 0.05, "ore": 0.05}


def build_relics(spec):
    spec["Book"] = [{
        "id": 50001 + i, "name_key": name("Book", fmt(TX.BOOK_NAME, TX.STAT[st])),
        "desc_key": desc("Book", fmt(TX.RAISES, TX.STAT[st])),
        "stat_inc": RELIC_INC[st], "rate_dec": 0.01, "maxLv": 100} for i, st in enumerate(RELIC_STATS)]
    runes, costs = [], []
    for i, st in enumerate(RELIC_STATS):
        rid = 60001 + i
        runes.append({"id": rid, "name_key": name("Rune", fmt(TX.RUNE_NAME, TX.STAT[st])),
                      "desc_key": desc("Rune", fmt(TX.RAISES, TX.STAT[st])),
                      "stat_inc": f3(RELIC_INC[st] * 2), "maxLv": 50})
        side = 1 + (i % 5)
        for k in range(5):
            t = min(27, 2 + 5 * k)
            rarity, grade = t // 4 + 1, t % 4 + 1
            costs.append({"id": len(costs) + 1, "name_key": 0, "desc_key": 0, "rune_id": rid,
                          "lv_min": 10 * k, "lv_max": 10 * (k + 1),
                          "equip_1st": equip_id(1, rarity, grade), "equip_1st_value": 3 + k,
                          "equip_2nd": equip_id(2, rarity, grade), "equip_2nd_value": 3 + k,
                          "equip_3rd": equip_id(side, rarity, 1), "equip_3rd_value": 1 + k})
    spec["Rune"], spec["RuneCost"] = runes, costs
    honors = [(0, "awaken_might", 0.02, 100), (1, "awaken_time", 0.02, 100), (2, "awaken_cool", 0.005, 100),
              (3, "attack", 0.03, 200), (4, "hp", 0.03, 200), (5, "skill_dmg", 0.03, 200)]
    spec["Honor"] = [{
        "id": i + 1, "name_key": name("Honor", fmt(TX.HONOR_NAME, TX.STAT[st])),
        "desc_key": desc("Honor", fmt(TX.RAISES, TX.STAT[st])),
        "honor_type": ht, "base_cost": 10, "inc_cost": 5, "stat_inc": inc, "maxLv": mx}
        for i, (ht, st, inc, mx) in enumerate(honors)]
    spec["Awaken"] = [{
        "id": i + 1, "name_key": name("Awaken", fmt(TX.AWAKEN_NAME, TX.STAT[st])), "desc_key": 0,
        "type": t, "rate": r} for i, (t, st, r) in enumerate([(0, "attack", 0.5), (1, "attack_speed", 0.3),
                                                           (2, "move_spd", 0.5)])]


# chest kind, slot, ids (free, standard, grand)
CHEST_KINDS = [("hero", 0, (90001, 90002, 90003)), ("weapon", 1, (90101, 90102, 90103)),
               ("ring", 2, (90201, 90202, 90203)), ("glove", 3, (90301, 90302, 90303)),
               ("shoe", 4, (90401, 90402, 90403)), ("belt", 5, (90501, 90502, 90503)),
               ("book", 0, (91001, 91002, 91003))]


# The summon rows of the Shop table by chest kind (the grand chest's row, base + 3, is the one the
# reward popup's summon-again offers).
SUMMON_SHOP_BASE = {"hero": 90200, "weapon": 90300, "ring": 90400, "book": 90500, "glove": 90600,
                    "shoe": 90700, "belt": 90800}


def build_chests_and_shop(spec):
    chests, shop = [], []
    for kind, slot, ids in CHEST_KINDS:
        for tier, cid in enumerate(ids):
            count = (3, 11, 35)[tier]
            row = {"id": cid, "name_key": name("Chest", fmt(TX.CHEST_NAME, TX.CHEST_KIND[kind], TX.CHEST_TIER[tier])),
                   "desc_key": desc("Chest", fmt(TX.CHEST_DESC, count)),
                   "hero_count": 0, "hero_1": 0, "hero_2": 0, "hero_3": 0, "hero_5": 0, "equip_type": 0,
                   "equip_count": 0, "equip_3": 0, "equip_4": 0, "equip_5": 0, "equip_6": 0, "equip_7": 0, "book": 0}
            if kind == "hero":
                row["hero_count"] = count
                row["hero_3"] = 1 if tier == 2 else 0
            elif kind == "book":
                row["book"] = (1, 5, 15)[tier]
                row["desc_key"] = desc("Chest", fmt(TX.CHEST_DESC, row["book"]))
            else:
                row["equip_type"] = slot
                row["equip_count"] = count
                row["equip_4"] = 1 if tier == 2 else 0
            chests.append(row)
            price = (0.0, 300.0, 900.0)[tier] if kind != "book" else (0.0, 200.0, 600.0)[tier]
            shop.append({"id": SUMMON_SHOP_BASE[kind] + tier + 1,
                         "name_key": row["name_key"], "desc_key": row["desc_key"],
                         "price_type": 5 if tier == 0 else 1, "price": price, "reward_type": R_CHEST,
                         "reward_key": cid, "reward_amount": 1, "bonus_rate": 0.0, "bonus": 0, "total_amount": 0,
                         "m_point": (0, 3, 10)[tier]})
    spec["Chest"] = chests
    hero_lv_bounds = [0, 30, 100, 250, 500, 1000, 2000, 4000, 8000, 15000, 2 ** 62]
    hero_w = [(700, 250, 45, 5), (650, 280, 60, 10), (600, 300, 85, 15), (550, 320, 110, 20), (500, 340, 135, 25),
              (450, 350, 165, 35), (400, 360, 195, 45), (350, 370, 225, 55), (300, 380, 255, 65), (250, 390, 285, 75)]
    lv_name = name("HeroChestLv", TX.CHEST_KIND["hero"])
    spec["HeroChestLv"] = [{
        "id": i + 1, "name_key": lv_name, "desc_key": 0, "lv": i + 1, "last": hero_lv_bounds[i],
        "exp": hero_lv_bounds[i + 1], "hero_1": w[0], "hero_2": w[1], "hero_3": w[2], "hero_5": w[3]}
        for i, w in enumerate(hero_w)]
    eq_w = [(600, 300, 80, 18, 2, 0, 0), (550, 310, 110, 25, 5, 0, 0), (500, 320, 135, 35, 9, 1, 0),
            (450, 320, 165, 45, 17, 3, 0), (400, 320, 190, 60, 25, 5, 0), (350, 320, 210, 80, 32, 7, 1),
            (300, 310, 230, 105, 43, 10, 2), (250, 300, 250, 130, 54, 13, 3), (200, 280, 270, 160, 70, 16, 4),
            (150, 250, 300, 200, 80, 15, 5)]
    eq_rows = []
    for etype in range(1, 6):
        eq_name = name("EquipmentChestLv", TX.CHEST_KIND[["weapon", "ring", "glove", "shoe", "belt"][etype - 1]])
        for i, w in enumerate(eq_w):
            eq_rows.append({"id": len(eq_rows) + 1, "name_key": eq_name, "desc_key": 0, "type": etype, "lv": i + 1,
                            "last": hero_lv_bounds[i], "exp": hero_lv_bounds[i + 1],
                            **{f"equip_{k + 1}": w[k] for k in range(7)}})
    spec["EquipmentChestLv"] = eq_rows

    # goods: one free row and six store rows per currency
    jewel_amounts = [(30, 0.0), (100, 0.0), (550, 0.1), (1200, 0.2), (2500, 0.25), (6500, 0.3), (14000, 0.4)]
    stone_amounts = [(100, 0.0), (500, 0.0), (2750, 0.1), (6000, 0.2), (12500, 0.25), (32500, 0.3), (70000, 0.4)]
    prices = [0.0, 0.99, 4.99, 9.99, 19.99, 49.99, 99.99]
    for base, amounts, rtype, label in ((90000, jewel_amounts, R_JEWEL, TX.JEWELS_N),
                                         (90100, stone_amounts, R_STONE, TX.STONES_N)):
        for i, (amount, bonus) in enumerate(amounts):
            shop.append({"id": base + i, "name_key": name("Shop", fmt(label, amount)),
                         "desc_key": desc("Shop", TX.FREE_GOODS_DESC if i == 0 else TX.GOODS_DESC),
                         "price_type": 5 if i == 0 else 4, "price": prices[i], "reward_type": rtype, "reward_key": 0,
                         "reward_amount": amount, "bonus_rate": bonus, "bonus": 0, "total_amount": amount,
                         "m_point": int(prices[i] * 10)})
    # packages sold in the store
    for pid in sorted(TX.PACKAGE_TEXT):
        nm, ds = TX.PACKAGE_TEXT[pid]
        ds = ds or (TX.GROWTH_DESC if pid < 20000 else TX.ARMORY_DESC)
        shop.append({"id": pid, "name_key": name("Shop", nm), "desc_key": desc("Shop", ds), "price_type": 4,
                     "price": 9.99 if pid != 10002 else 0.99, "reward_type": R_NONE, "reward_key": pid,
                     "reward_amount": 1, "bonus_rate": 0.0, "bonus": 0, "total_amount": 0, "m_point": 100})
    special = {91000: (5, R_NONE), 91001: (30, R_NONE), 91002: (2, R_NONE), 91003: (1, R_ATTAINMENT),
               91004: (1, R_ATTAINMENT), 30001: (1, R_NONE)}
    for sid in sorted(special):
        amount, rtype = special[sid]
        nm, ds = TX.SPECIAL_TEXT[sid]
        ds = ds or TX.SPECIAL_TEXT[91003][1]
        shop.append({"id": sid, "name_key": name("Shop", nm), "desc_key": desc("Shop", ds), "price_type": 4,
                     "price": 4.99, "reward_type": rtype, "reward_key": sid if rtype == R_ATTAINMENT else 0,
                     "reward_amount": amount, "bonus_rate": 0.0, "bonus": 0, "total_amount": 0, "m_point": 50})
    spec["Shop"] = shop

    def pkg(pid, **kw):
        nm, ds = TX.PACKAGE_TEXT[pid]
        ds = ds or (TX.GROWTH_DESC if pid < 20000 else TX.ARMORY_DESC)
        row = {"id": pid, "name_key": name("Package", nm), "desc_key": desc("Package", ds), "pid": pid,
               "jewel": 0, "coin": 0, "stone": 0, "ore": 0, "set_id": 0, "discount": 0.0, "weapon_id": 0,
               "ring_id": 0, "hero_5": 0, "condition_id": 0, "limit_time": 0, "use": "N", "m_point": 100}
        row.update(kw)
        return row

    spec["Package"] = [
        pkg(10001, jewel=1000, coin=50000, stone=1000, weapon_id=equip_id(1, 3, 1), discount=0.8, m_point=50),
        pkg(10002, jewel=300, stone=500, discount=0.5, m_point=10),
        pkg(10003, jewel=2000, weapon_id=equip_id(1, 5, 1), discount=0.6),
        pkg(10004, jewel=2000, ring_id=equip_id(2, 5, 1), discount=0.6),
        pkg(10005, jewel=1000, hero_5=1, discount=0.6),
        pkg(10006, jewel=500, stone=2000, hero_5=1, discount=0.5),
        pkg(10007, jewel=1000, stone=4000, hero_5=2, discount=0.5),
        pkg(10008, jewel=1500, stone=6000, hero_5=3, discount=0.5),
        pkg(10009, jewel=2000, stone=8000, hero_5=4, discount=0.5),
        pkg(20001, jewel=3000, set_id=set_id_of(4, 1), condition_id=set_id_of(3, 3), limit_time=86400, use="Y",
            discount=0.7),
        pkg(20002, jewel=5000, set_id=set_id_of(5, 1), condition_id=set_id_of(4, 1), limit_time=86400, use="Y",
            discount=0.7),
        pkg(20003, jewel=1000, set_id=set_id_of(3, 1), condition_id=set_id_of(2, 1), limit_time=86400, use="Y",
            discount=0.7),
        pkg(20004, jewel=2000, set_id=set_id_of(3, 3), condition_id=set_id_of(3, 1), limit_time=86400, use="Y",
            discount=0.7),
    ]
    att = []
    for pid, first, last in ((91003, 30, 100), (91004, 110, 200)):
        att.append({"package_id": pid, "attainment": 0, "reward_type": R_JEWEL, "reward_amount": 1000})
        for st in range(first, last + 1, 10):
            att.append({"package_id": pid, "attainment": st, "reward_type": R_JEWEL, "reward_amount": 200 + st * 2})
    spec["PackageAttainment"] = [{"id": i + 1, "name_key": 0, "desc_key": 0, **r} for i, r in enumerate(att)]
    mileage = [(1, 0, 100, R_COIN, 0, 100000, 5), (2, 10, 50, R_SCROLL, 0, 5, 3), (3, 20, 100, R_ORE, 0, 5000, 5),
               (4, 0, 100, R_STONE, 0, 1000, 5), (5, BANDIT_OPEN_STAGE, 200, R_TORCH, 0, 1, 1),
               (6, 50, 3000, R_HERO_LEGEND, 0, 1, 1)]
    spec["MileageShop"] = [{
        "id": i, "name_key": name("MileageShop", TX.MILEAGE_TEXT[i]), "desc_key": 0, "unlock_lv": ul, "price": pr,
        "reward_type": rt, "reward_key": rk, "reward_amount": ra, "daily_count": dc}
        for i, ul, pr, rt, rk, ra, dc in mileage]


def build_modes(spec):
    missions = []
    for s in range(1, 21):
        for p in range(1, 11):
            i = (s - 1) * 10 + p
            es = int(3 + i * 1.5)
            missions.append({
                "id": i, "name_key": name("Mission", fmt(TX.MISSION_NAME, s, p)), "desc_key": 0,
                "stage_id": s, "progress_id": p, "spawn_cnt": 4, "wave": 2,
                "monster_pool_id": region_of(min(es, STAGE_COUNT)) + 1, "boss_id": 30001 + (i - 1) % 9,
                "hp": stage_hp(es), "boss_hp": int(stage_hp(es) * BOSS_HP_FACTOR * 1.2),
                "boss_atk": stage_atk(es) * BOSS_ATK_FACTOR, "rwd_jewel": 10 + 2 * s, "rwd_stone": 50 + 10 * s,
                "bg_id": bg_of_region(region_of(min(es, STAGE_COUNT))), "clear_time": 60.0})
    spec["Mission"] = missions
    dungeons = []
    for dtype in range(3):
        for lv in range(1, 31):
            es = 5 + 8 * (lv - 1)
            row = {"id": len(dungeons) + 1,
                   "name_key": name("Dungeon", fmt(TX.LEVEL_SUFFIX, TX.DUNGEON_NAME[dtype], lv)), "desc_key": 0,
                   "type": dtype, "stage_id": lv, "condition_id": lv - 1, "spawn_cnt": 5, "wave": 3,
                   "monster_pool_id": region_of(es) + 1, "boss_id": 30004 + dtype,
                   "hp": int(stage_hp(es) * 1.5), "boss_hp": int(stage_hp(es) * BOSS_HP_FACTOR * 1.5),
                   "boss_atk": stage_atk(es) * BOSS_ATK_FACTOR, "clear_time": 60.0,
                   "exp": 0, "gold": 0, "ore": 0, "bg_id": 1 + (dtype + 2) % 5,
                   "boss_exp": 0, "boss_gold": 0, "boss_ore": 0}
            if dtype == 0:
                row["gold"], row["boss_gold"] = stage_gold(es) * 3, stage_gold(es) * 100
            elif dtype == 1:
                row["exp"], row["boss_exp"] = stage_exp(es) * 3, stage_exp(es) * 100
            else:
                row["ore"], row["boss_ore"] = stage_ore(es) * 3, stage_ore(es) * 100
            dungeons.append(row)
    spec["Dungeon"] = dungeons
    class_multiple = [1.5, 2, 3, 4, 6, 8, 11, 15, 20, 30]
    class_stage = [20, 40, 70, 100, 130, 160, 200, 240, 280, 310]
    spec["ClassUp"] = [{
        "id": c, "name_key": name("ClassUp", fmt(TX.CLASSUP_NAME, c)), "desc_key": 0,
        "monster_id": 30001 + c - 1 if c < 10 else 30010,
        "atk": stage_atk(class_stage[c - 1]) * BOSS_ATK_FACTOR,
        "maxHp": stage_hp(class_stage[c - 1]) * BOSS_HP_FACTOR * 3, "class_level": c,
        "cri_rate": 0.0, "cri_power": 0.0, "multiple": float(class_multiple[c - 1]), "clear_time": 60.0,
        "bg_id": bg_of_region(region_of(class_stage[c - 1])), "recommend_stage": class_stage[c - 1]}
        for c in range(1, 11)]
    bandits = []
    for f in range(1, 31):
        es = BANDIT_OPEN_STAGE + 7 * (f - 1)
        bandits.append({"id": f, "stage": f, "wave": f, "bandit_id": ENEMY_POOL[13 + (f - 1) % 4],
                        "atk": stage_atk(es) * 2, "hp": stage_hp(es) * 8, "rwd_cnt": 1 + f // 2, "time": 20,
                        "clear_time": 120 + 10 * (f // 5), "bandit_count": 5 + f // 3})
    spec["Bandit"] = bandits


# ---------------------------------------------------------------- guide missions
GM = {name_: 10001 + i for i, name_ in enumerate(
    "UP_TRAINING_GOLD LEVEL_UP_KNIGHTS UP_TRAINING_POINT ADD_HERO_TO_SLOT USE_SKILL ACTIVATE_AUTO_SKILL "
    "CLEAR_STAGE PROMOTE_HERO UP_SKILL EQUIP_WEAPON UP_EQUIPMENT MERGE_WEAPON GET_QUEST_REWARD GET_ATTENDANCE "
    "ACTIVATE_BOOST TRY_AWAKEN REACH_TRAINING_GOLD_ATTACK REACH_TRAINING_GOLD_HEALTH REACH_TRAINING_GOLD_CRIT_DMG "
    "GET_HERO GET_WEAPON GET_RING MISSION_CLEAR CLEAR_STAGE_UPTO UP_WEAPON UP_RING REACH_TRAINING_STAT_TOTAL "
    "REACH_LEVEL_UPTO REACH_TRAINING_STAT_ATK REACH_TRAINING_STAT_HP REACH_TRAINING_STAT_HP_REGEN "
    "REACH_TRAINING_STAT_CRI_RATE REACH_TRAINING_STAT_CRI_DMG REACH_TRAINING_STAT_GOLD_EARN REACH_PASS_PROMOTION "
    "CLEAR_DUNGEON_LV_GOLD CLEAR_DUNGEON_LV_EXP CLEAR_DUNGEON_LV_ORE REACH_UP_SKILL REACH_PROMOTE_HERO "
    "TRY_MISSION".split())}
assert GM["TRY_MISSION"] == 10041


def guide_chain(spec):
    w11 = equip_id(1, 1, 1)
    chain = [  # type, target, reward type, key, count, state
        ("UP_TRAINING_GOLD", 1, R_EXP, 0, 30), ("LEVEL_UP_KNIGHTS", 1, R_COIN, 0, 1000),
        ("UP_TRAINING_POINT", 1, R_HERO, 10002, 1), ("ADD_HERO_TO_SLOT", 1, R_STONE, 0, 200),
        ("USE_SKILL", 1, R_JEWEL, 0, 50), ("ACTIVATE_AUTO_SKILL", 1, R_JEWEL, 0, 50),
        ("CLEAR_STAGE", 1, R_HERO, 10002, 3), ("PROMOTE_HERO", 1, R_STONE, 0, 300),
        ("UP_SKILL", 1, R_EQUIP, w11, 1), ("EQUIP_WEAPON", 1, R_ORE, 0, 300),
        ("UP_EQUIPMENT", 1, R_EQUIP, w11, 4), ("MERGE_WEAPON", 1, R_JEWEL, 0, 100),
        ("GET_QUEST_REWARD", 1, R_JEWEL, 0, 100), ("GET_ATTENDANCE", 1, R_STONE, 0, 300),
        ("ACTIVATE_BOOST", 1, R_JEWEL, 0, 300), ("TRY_AWAKEN", 1, R_JEWEL, 0, 300, 1),
        ("REACH_TRAINING_GOLD_ATTACK", 10, R_COIN, 0, 5000), ("CLEAR_STAGE_UPTO", 5, R_JEWEL, 0, 200),
        ("GET_HERO", 10, R_HERO, 11001, 1), ("REACH_TRAINING_GOLD_HEALTH", 10, R_COIN, 0, 5000, 2),
        ("REACH_LEVEL_UPTO", 5, R_STONE, 0, 500), ("GET_WEAPON", 10, R_JEWEL, 0, 300),
        ("REACH_TRAINING_STAT_ATK", 3, R_EXP, 0, 500), ("CLEAR_DUNGEON_LV_GOLD", 1, R_COIN, 0, 10000),
        ("REACH_TRAINING_GOLD_CRIT_DMG", 5, R_ORE, 0, 500), ("GET_RING", 10, R_SCROLL, 0, 3),
        ("TRY_MISSION", 1, R_SCROLL, 0, 2), ("MISSION_CLEAR", 1, R_JEWEL, 0, 300),
        ("UP_WEAPON", 3, R_ORE, 0, 1000), ("UP_RING", 3, R_STONE, 0, 500),
        ("REACH_TRAINING_STAT_TOTAL", 5, R_JEWEL, 0, 200), ("CLEAR_DUNGEON_LV_EXP", 1, R_EXP, 0, 2000),
        ("REACH_TRAINING_STAT_HP", 3, R_JEWEL, 0, 200), ("CLEAR_DUNGEON_LV_ORE", 1, R_ORE, 0, 2000),
        ("REACH_TRAINING_STAT_HP_REGEN", 2, R_JEWEL, 0, 200), ("REACH_TRAINING_STAT_CRI_RATE", 2, R_STONE, 0, 500),
        ("REACH_TRAINING_STAT_CRI_DMG", 2, R_JEWEL, 0, 200), ("REACH_TRAINING_STAT_GOLD_EARN", 2, R_COIN, 0, 20000),
        ("REACH_UP_SKILL", 5, R_STONE, 0, 800), ("REACH_PROMOTE_HERO", 3, R_JEWEL, 0, 300),
        ("CLEAR_STAGE_UPTO", 15, R_JEWEL, 0, 300), ("CLEAR_STAGE_UPTO", 20, R_SCROLL, 0, 3),
        ("REACH_PASS_PROMOTION", 1, R_JEWEL, 0, 500),
    ]
    class_stages = [r["recommend_stage"] for r in spec["ClassUp"]]
    promoted = 1
    for k in range(1, 9):
        S = 20 + 20 * k
        jewels = 300 + 50 * k
        gold = stage_gold(S) * 200
        chain += [
            ("REACH_TRAINING_GOLD_ATTACK", 10 + 20 * k, R_COIN, 0, gold),
            ("GET_HERO", 10 + 30 * k, R_JEWEL, 0, jewels),
            ("CLEAR_STAGE_UPTO", S - 10, R_STONE, 0, 500 + 100 * k),
            ("REACH_LEVEL_UPTO", 5 + 8 * k, R_EXP, 0, stage_exp(S) * 100),
            ("CLEAR_DUNGEON_LV_GOLD", 1 + k, R_SCROLL, 0, 2),
            ("GET_WEAPON", 10 + 30 * k, R_JEWEL, 0, jewels),
            ("MISSION_CLEAR", 1 + 3 * k, R_STONE, 0, 500 + 100 * k),
            ("REACH_TRAINING_STAT_TOTAL", 5 + 10 * k, R_JEWEL, 0, jewels),
            ("CLEAR_DUNGEON_LV_EXP", 1 + k, R_SCROLL, 0, 2),
            ("GET_RING", 10 + 30 * k, R_ORE, 0, stage_ore(S) * 200),
            ("UP_EQUIPMENT", 5, R_ORE, 0, stage_ore(S) * 100),
            ("CLEAR_DUNGEON_LV_ORE", 1 + k, R_JEWEL, 0, jewels),
            ("REACH_UP_SKILL", 5 + 10 * k, R_STONE, 0, 800 + 100 * k),
            ("REACH_PROMOTE_HERO", 3 + 4 * k, R_JEWEL, 0, jewels),
            ("USE_SKILL", 10, R_COIN, 0, gold // 2),
            ("CLEAR_STAGE_UPTO", S, R_SCROLL, 0, 3),
        ]
        reach = sum(1 for cs in class_stages if cs < S + 1)
        if reach > promoted:
            promoted = reach
            chain.append(("REACH_PASS_PROMOTION", promoted, R_JEWEL, 0, 500 + 100 * k))
        chain += [("TRY_MISSION", 1 + 4 * k, R_SCROLL, 0, 2), ("CLEAR_STAGE", 3, R_JEWEL, 0, jewels)]
    rows = []
    for i, entry in enumerate(chain):
        typ, value, rt, rk, rc = entry[:5]
        state = entry[5] if len(entry) > 5 else 0
        rows.append({"id": 10001 + i, "name_key": name("GuideMission", TX.GUIDE_PHRASE[GM[typ]]),
                     "desc_key": desc("GuideMission", TX.GUIDE_DESC), "value": value, "type": GM[typ],
                     "reward_type": rt, "reward_key": rk, "reward_count": int(rc), "state": state})
    spec["GuideMission"] = rows
    spec["GuideChest"] = [
        {"id": 1, "name_key": 0, "desc_key": 0, "hero_key_1": 10002, "hero_key_2": 10003, "hero_key_3": 0,
         "hero_key_4": 0, "hero_key_5": 0, **{f"equip_key_{i}": (w11 if i == 1 else 0) for i in range(1, 11)}},
        {"id": 2, "name_key": 0, "desc_key": 0, "hero_key_1": 11001, "hero_key_2": 0, "hero_key_3": 0,
         "hero_key_4": 0, "hero_key_5": 0,
         **{f"equip_key_{i}": (equip_id(i, 2, 1) if i <= 5 else 0) for i in range(1, 11)}},
    ]


def build_quests(spec):
    quests = []
    daily = [(0, 10, R_JEWEL, 20), (9, 200, R_COIN, 5000), (4, 3, R_JEWEL, 30), (5, 10, R_STONE, 100),
             (13, 2, R_JEWEL, 30), (1, 10, R_STONE, 100), (12, 5, R_ORE, 500), (14, 1, R_SCROLL, 1),
             (10, 1, R_JEWEL, 20)]
    weekly = [(9, 3000, R_COIN, 50000), (0, 100, R_JEWEL, 200), (13, 15, R_JEWEL, 200), (4, 20, R_JEWEL, 200),
              (2, 50, R_STONE, 1000), (3, 50, R_STONE, 1000), (6, 10, R_ORE, 5000), (7, 10, R_ORE, 5000),
              (11, 5, R_STONE, 1000), (8, 30, R_SCROLL, 5)]
    for term, lst, base, done in ((0, daily, 1001, [(10001, 3, R_JEWEL, 50), (10002, 6, R_JEWEL, 100),
                                                    (10003, 9, R_SCROLL, 2)]),
                                  (1, weekly, 2001, [(20001, 3, R_JEWEL, 300), (20002, 6, R_JEWEL, 500),
                                                     (20003, 10, R_SCROLL, 5)])):
        for i, (qid, value, rt, rc) in enumerate(lst):
            quests.append({"id": base + i, "name_key": name("Quest", TX.QUEST_PHRASE[qid]), "desc_key": 0,
                           "term": term, "type": 0, "qid": qid, "value": value, "target_key": 0, "set_id": 0,
                           "reward_type": rt, "reward_key": 0, "reward_count": rc})
        for j, (qid, value, rt, rc) in enumerate(done):
            quests.append({"id": base + 50 + j, "name_key": name("Quest", fmt(TX.QUEST_DONE_N, value)),
                           "desc_key": 0, "term": term, "type": 1, "qid": qid, "value": value, "target_key": 0,
                           "set_id": 0, "reward_type": rt, "reward_key": 0, "reward_count": rc})
    spec["Quest"] = quests
    ach = {0: (10, 10), 1: (10, 10), 2: (10, 10), 3: (10, 10), 4: (5, 5), 5: (10, 10), 6: (5, 5), 7: (5, 5),
           8: (5, 5), 9: (100, 100), 10: (5, 5), 11: (3, 3), 12: (10, 10), 13: (5, 5), 14: (3, 3)}
    spec["Achievement"] = [{
        "id": 3001 + qid, "name_key": name("Achievement", TX.QUEST_PHRASE[qid]), "desc_key": 0, "qid": qid,
        "target_key": 0, "value": v, "value_inc": inc, "max_level": 50, "reward_type": R_JEWEL, "reward_key": 0,
        "reward_count": 20 + 5 * (qid % 4)} for qid, (v, inc) in sorted(ach.items())]


def build_events(spec):
    att = [(R_JEWEL, 0, 100), (R_STONE, 0, 300), (R_COIN, 0, 20000), (R_SCROLL, 0, 2), (R_ORE, 0, 1000),
           (R_EQUIP, equip_id(1, 2, 1), 1), (R_JEWEL, 0, 300)]
    rows = []
    for d in range(1, 31):
        if d == 30:
            rt, rk, ra = R_HERO, 13003, 1
        elif d % 10 == 0:
            rt, rk, ra = R_HERO, 12001 + (d // 10), 1
        else:
            rt, rk, ra = att[(d - 1) % 7]
        rows.append({"id": d, "day": d, "reward_type": rt, "reward_key": rk, "reward_amount": ra})
    spec["Attendance"] = rows
    seven = [(R_JEWEL, 0, 200), (R_STONE, 0, 500), (R_EQUIP, equip_id(2, 3, 1), 1), (R_SCROLL, 0, 5),
             (R_JEWEL, 0, 500), (R_EQUIP, equip_id(3, 3, 1), 1), (R_HERO, 12001, 1)]
    spec["SevenDayEvent"] = [{"id": d, "day": d, "reward_type": rt, "reward_key": rk, "reward_amount": ra}
                             for d, (rt, rk, ra) in enumerate(seven, 1)]
    spec["TimeEvent"] = [{"id": i + 1, "second": s, "reward_amount": j}
                         for i, (s, j) in enumerate([(600, 20), (1200, 30), (1800, 40), (2700, 50), (3600, 100)])]
    spec["VideoUrl"] = [
        {"id": i + 1, "type": t, "url": f"https://video.example.com/watch?v=tvh-{t}-kr",
         "url_eng": f"https://video.example.com/watch?v=tvh-{t}-en", "reward_type": R_JEWEL, "reward_key": 0,
         "reward_count": 50} for i, t in enumerate([0, 1, 2])]
    spec["PassEvent"] = [
        {"id": 1, "set_id": 1, "start": "2024-01-01T00:00:00Z", "end": "2024-12-31T23:59:59Z", "remove_expired": 1,
         "vip_pid": "tv_pass_bandit"},
        {"id": 2, "set_id": 2, "start": "2025-01-01T00:00:00Z", "end": "2035-12-31T23:59:59Z", "remove_expired": 1,
         "vip_pid": "tv_pass_bandit"},
    ]
    pr = []
    for set_id in (1, 2):
        for step in range(1, 31):
            pr.append({"id": len(pr) + 1, "set_id": set_id, "last": 10 * (step - 1), "value": 10 * step,
                       "n_reward_type": R_JEWEL, "n_reward_key": 0, "n_reward_count": 50,
                       "v_reward_type": R_STONE if step % 2 else R_JEWEL, "v_reward_key": 0,
                       "v_reward_count": 500 if step % 2 else 150})
    spec["PassReward"] = pr


# ====================================================================== language
def humanise(member):
    words = member.split("_")
    if words[0] in ("COMMON", "MSG", "TAB", "STAT", "SETTING"):
        words = words[1:] or words
    return " ".join(w.capitalize() for w in words)


def build_language(spec):
    given, notes = {}, []
    if os.path.exists(TEXTS_PATH):
        with open(TEXTS_PATH, encoding="utf-8") as f:
            given = json.load(f)
        if not isinstance(given, dict):
            raise SystemExit(f"{TEXTS_PATH}: expected a JSON object keyed by text id name")
    else:
        notes.append(f"{os.path.relpath(TEXTS_PATH)} not found: every game text is a placeholder")
    rows, placeholders = [], 0
    known = {n for n, _ in LANGUAGE_IDS}
    for member in sorted(set(given) - known):
        notes.append(f"language_texts.json names unknown text id {member}; ignored")
    for member, tid in LANGUAGE_IDS:
        entry = given.get(member)
        row = {"id": tid}
        if entry is not None:
            if entry.get("id") != tid:
                raise SystemExit(f"language_texts.json: {member} has id {entry.get('id')}, the game's id is {tid}")
            for col in TX.LANGS:
                text = entry.get(col.upper())
                if not isinstance(text, str) or not text.strip():
                    raise SystemExit(f"language_texts.json: {member} has no {col.upper()} text")
                row[col] = text
        else:
            placeholders += 1
            text = humanise(member)
            for col in TX.LANGS:
                row[col] = text
        rows.append(row)
    if placeholders and given:
        notes.append(f"{placeholders} game texts missing from language_texts.json: placeholders used")
    for tid in sorted(TEXTS.rows):
        rows.append({"id": tid, **dict(zip(TX.LANGS, TEXTS.rows[tid]))})
    spec["Language"] = rows
    return notes


# ====================================================================== checks
class Checker:
    def __init__(self, spec):
        self.spec = spec
        self.errors = []

    def fail(self, msg):
        self.errors.append(msg)

    def ids(self, table, key="id"):
        return {r[key] for r in self.spec[table]}

    def types(self):
        lim32, lim64 = 2 ** 31, 2 ** 63
        for table in TABLE_ORDER:
            fields = SCHEMA[table]
            names = [n for n, _ in fields]
            for i, row in enumerate(self.spec[table]):
                if list(row) != names:
                    self.fail(f"{table}[{i}]: keys {list(row)} differ from {names}")
                    continue
                for fname, typ in fields:
                    v = row[fname]
                    where = f"{table}[{i}].{fname}"
                    if typ in ("str", "dt"):
                        if not isinstance(v, str):
                            self.fail(f"{where}: not a text")
                    elif typ == "f32":
                        if not isinstance(v, (int, float)) or isinstance(v, bool) or not math.isfinite(v) \
                                or abs(v) > 3.4e38:
                            self.fail(f"{where}: not a float")
                    elif typ == "dec":
                        if not isinstance(v, int) or isinstance(v, bool) or v < 0 or v >= 10 ** 27:
                            self.fail(f"{where}: not a whole decimal in range")
                    else:
                        if not isinstance(v, int) or isinstance(v, bool):
                            self.fail(f"{where}: not an integer")
                            continue
                        if typ == "i64":
                            if not -lim64 <= v < lim64:
                                self.fail(f"{where}: outside 64 bits")
                        elif not -lim32 <= v < lim32:
                            self.fail(f"{where}: outside 32 bits")
                        if typ in ENUMS and v not in ENUMS[typ]:
                            self.fail(f"{where}: {v} is no member of {typ}")

    def unique(self, table, key="id"):
        seen = set()
        for r in self.spec[table]:
            if r[key] in seen:
                self.fail(f"{table}: {key} {r[key]} twice")
            seen.add(r[key])

    def contiguous(self, table, values, first, what):
        values = list(values)
        if values != list(range(first, first + len(values))):
            self.fail(f"{table}: {what} not contiguous from {first}")

    def ranges(self, table, rows, what):
        prev = 0
        for r in rows:
            if r["last"] != prev or r["exp"] <= r["last"]:
                self.fail(f"{table}: {what} range {r['last']}..{r['exp']} does not follow {prev}")
            prev = r["exp"]

    def reward(self, where, rtype, key):
        refs = {R_HERO: ("Hero", "id"), R_EQUIP: ("Equipment", "id"), R_BOOK: ("Book", "id"),
                R_CHEST: ("Chest", "id")}
        if rtype in refs:
            table, col = refs[rtype]
            if key not in self.ids(table, col):
                self.fail(f"{where}: reward key {key} names no {table} row")

    def run(self):
        s = self.spec
        missing = [t for t in TABLE_ORDER if t not in s]
        if missing:
            self.fail(f"tables missing: {missing}")
            return self.errors
        if list(s) != TABLE_ORDER:
            self.fail("tables not in the root record's order")
        self.types()
        if self.errors:
            return self.errors
        for t in TABLE_ORDER:
            if "id" in dict(SCHEMA[t]) and t not in ("Language",):
                self.unique(t)
        self.unique("Language")
        # heroes, skills, possessions, stars
        heroes = self.ids("Hero")
        if heroes != set(HERO_POOL):
            self.fail(f"Hero ids {sorted(heroes ^ set(HERO_POOL))} differ from the hero pool")
        skills, owns = self.ids("Skill"), self.ids("Own")
        for h in s["Hero"]:
            if h["skill_id"] not in skills:
                self.fail(f"Hero {h['id']}: skill {h['skill_id']} missing")
            if h["own_id"] not in owns:
                self.fail(f"Hero {h['id']}: possession row {h['own_id']} missing")
            if h["grade"] not in (1, 2, 3, 5):
                self.fail(f"Hero {h['id']}: grade {h['grade']} has no star column")
        for g in (1, 2, 3, 5):
            if not [h for h in s["Hero"] if h["grade"] == g and h["id"] != 10001]:
                self.fail(f"no drawable hero of grade {g}")
        if owns != set(range(10001, 10012)) or any(o["id"] != o["own_key"] for o in s["Own"]):
            self.fail("Own rows must be 10001..10011 with own_key equal to id")
        self.contiguous("HeroStar", [r["star"] for r in s["HeroStar"]], 1, "star")
        self.contiguous("HeroLevelUp", [r["lv"] for r in s["HeroLevelUp"]], 1, "lv")
        # stages and battle tables
        stage_ids = [r["stage_id"] for r in s["Stage"]]
        self.contiguous("Stage", stage_ids, 1, "stage_id")
        if len(stage_ids) < 301:
            self.fail("fewer than 300 playable stages")
        pools = self.ids("MonsterPool")
        bosses = self.ids("Boss")
        if bosses != set(BOSS_POOL):
            self.fail("Boss rows differ from the boss pool")
        for p in s["MonsterPool"]:
            for k in range(1, 5):
                if p[f"monster_{k}"] not in ENEMY_POOL:
                    self.fail(f"MonsterPool {p['id']}: monster {p[f'monster_{k}']} has no enemy pool")
        eq_rg = {(e["rarity"], e["grade"]) for e in s["Equipment"]}
        prev = None
        for st in s["Stage"]:
            w = f"Stage {st['stage_id']}"
            if st["monster_pool_id"] not in pools:
                self.fail(f"{w}: monster pool missing")
            if st["boss_id"] not in bosses:
                self.fail(f"{w}: boss missing")
            if (st["equip_rarity"], st["equip_grade"]) not in eq_rg:
                self.fail(f"{w}: no equipment of its drop rarity and grade")
            if st["spawn_cnt"] * st["wave"] * st["gold"] * 1.2 * float(CFG["stageReward_multiple"]) >= 2 ** 31:
                self.fail(f"{w}: stage gold price leaves 32 bits")
            if st["spawn_cnt"] * st["wave"] * st["ore"] * 1.2 * float(CFG["stageReward_multiple"]) >= 2 ** 31:
                self.fail(f"{w}: stage ore price leaves 32 bits")
            if prev:
                for col in ("hp", "atk", "gold", "exp", "boss_hp", "boss_atk"):
                    if st[col] < prev[col] and not (col == "boss_hp" and prev["stage_id"] % 50 == 0):
                        self.fail(f"{w}: {col} falls")
            prev = st
        for r in s["IntroStage"]:
            if r["boss_id"] > 0:
                if r["boss_id"] not in bosses:
                    self.fail("IntroStage boss missing")
            elif r["monster_id"] not in ENEMY_POOL:
                self.fail(f"IntroStage monster {r['monster_id']} has no enemy pool")
        if not any(r["boss_id"] > 0 for r in s["IntroStage"]):
            self.fail("IntroStage has no boss row")
        for t in ("Mission", "Dungeon"):
            for r in s[t]:
                if r["monster_pool_id"] not in pools or r["boss_id"] not in bosses:
                    self.fail(f"{t} {r['id']}: pool or boss missing")
        mission_stages = sorted({r["stage_id"] for r in s["Mission"]})
        self.contiguous("Mission", mission_stages, 1, "stage_id")
        for ms in mission_stages:
            steps = [r["progress_id"] for r in s["Mission"] if r["stage_id"] == ms]
            if steps != list(range(1, 11)):
                self.fail(f"Mission stage {ms}: steps are not 1..10")
        for dt in range(3):
            rows = [r for r in s["Dungeon"] if r["type"] == dt]
            self.contiguous("Dungeon", [r["stage_id"] for r in rows], 1, f"levels of type {dt}")
            if any(r["condition_id"] != r["stage_id"] - 1 for r in rows):
                self.fail(f"Dungeon type {dt}: a level does not open after the one before")
        self.contiguous("ClassUp", [r["class_level"] for r in s["ClassUp"]], 1, "class_level")
        top_stage = max(stage_ids)
        for r in s["ClassUp"]:
            if r["monster_id"] not in bosses:
                self.fail(f"ClassUp {r['class_level']}: opponent has no Boss row")
            if r["recommend_stage"] >= top_stage - 1:
                self.fail(f"ClassUp {r['class_level']}: opens at a stage the player cannot pass")
        self.contiguous("Bandit", [r["stage"] for r in s["Bandit"]], 1, "stage")
        for r in s["Bandit"]:
            if r["bandit_id"] not in ENEMY_POOL:
                self.fail(f"Bandit {r['stage']}: bandit has no enemy pool")
            if r["time"] <= 0 or r["clear_time"] <= 0 or r["bandit_count"] <= 0:
                self.fail(f"Bandit {r['stage']}: time limits and count must be positive")
        self.unique("Bandit", "wave")
        # levels
        self.contiguous("LevelExp", [r["lv"] for r in s["LevelExp"]], 1, "lv")
        self.ranges("LevelExp", s["LevelExp"], "experience")
        # training
        tids = self.ids("Training")
        if tids != set(range(40001, 40011)):
            self.fail("Training must hold the lines 40001..40010")
        for tt in range(40001, 40007):
            first = next((r for r in s["Training"] if r["train_type"] == tt), None)
            if first is None or first["type"] != 0:
                self.fail(f"Training: first line of type {tt} must be a mastery line")
        for tid, cat in ((40007, 1), (40008, 1), (40009, 1)):
            if next(r for r in s["Training"] if r["id"] == tid)["type"] != cat:
                self.fail(f"Training {tid} must be a gold line")
        # equipment, sets, relics
        for et in range(1, 6):
            for ra in range(1, 8):
                for gr in range(1, 5):
                    if not any(e["type"] == et and e["rarity"] == ra and e["grade"] == gr for e in s["Equipment"]):
                        self.fail(f"Equipment missing slot {et} rarity {ra} grade {gr}")
        for e in s["Equipment"]:
            if e["merge"] <= 0:
                self.fail(f"Equipment {e['id']}: merge must be positive")
            if e["equip_type"] == 9 and e["equip_value"] + e["equip_incValue"] * e["max_level"] >= 1:
                self.fail(f"Equipment {e['id']}: cooldown reduction reaches 100 %")
        sets = {(r["rarity"], r["grade"]): r["id"] for r in s["SetBonus"]}
        if set(sets) != eq_rg:
            self.fail("SetBonus rows must cover every equipment rarity and grade")
        order = [sets[k] for k in sorted(sets)]
        if order != sorted(order):
            self.fail("SetBonus ids must grow with rarity and grade")
        if self.ids("Book") != set(range(50001, 50012)) or self.ids("Rune") != set(range(60001, 60012)):
            self.fail("Book ids 50001..50011 and Rune ids 60001..60011 expected")
        equip_ids = self.ids("Equipment")
        for rune in s["Rune"]:
            rows = [c for c in s["RuneCost"] if c["rune_id"] == rune["id"]]
            if not rows or rows[0]["lv_min"] != 0:
                self.fail(f"Rune {rune['id']}: cost table must start at level 0")
            for a, b in zip(rows, rows[1:]):
                if b["lv_min"] != a["lv_max"]:
                    self.fail(f"Rune {rune['id']}: cost ranges not contiguous")
            if rows and rows[-1]["lv_max"] != rune["maxLv"]:
                self.fail(f"Rune {rune['id']}: cost table does not reach the top level")
            for c in rows:
                for k in ("1st", "2nd", "3rd"):
                    if c[f"equip_{k}"] not in equip_ids:
                        self.fail(f"RuneCost {c['id']}: material {c[f'equip_{k}']} missing")
        if {r["honor_type"] for r in s["Honor"]} != set(range(6)):
            self.fail("Honor rows must cover every honor type")
        if sorted(r["type"] for r in s["Awaken"]) != [0, 1, 2]:
            self.fail("Awaken must hold one row per type")
        # chests and draws
        chest_ids = self.ids("Chest")
        for c in CHEST_IDS:
            if c not in chest_ids:
                self.fail(f"Chest {c} missing")
        self.ranges("HeroChestLv", s["HeroChestLv"], "summon count")
        self.contiguous("HeroChestLv", [r["lv"] for r in s["HeroChestLv"]], 1, "lv")
        if s["HeroChestLv"][-1]["exp"] < 2 ** 62:
            self.fail("HeroChestLv must cover every summon count")
        for r in s["HeroChestLv"]:
            if r["hero_1"] + r["hero_2"] + r["hero_3"] + r["hero_5"] <= 0:
                self.fail(f"HeroChestLv {r['lv']}: all weights 0")
        for et in range(1, 6):
            rows = [r for r in s["EquipmentChestLv"] if r["type"] == et]
            self.ranges("EquipmentChestLv", rows, f"slot {et} summon count")
            if not rows or rows[-1]["exp"] < 2 ** 62:
                self.fail(f"EquipmentChestLv slot {et} must cover every summon count")
            for r in rows:
                if sum(r[f"equip_{k}"] for k in range(1, 8)) <= 0:
                    self.fail(f"EquipmentChestLv slot {et} lv {r['lv']}: all weights 0")
        # shop, packages, mileage
        shop = {r["id"]: r for r in s["Shop"]}
        for pname, pid in PRODUCT_IDS.items():
            if pid not in shop:
                self.fail(f"Shop has no row {pid} for product {pname}")
        if shop.get(91002, {}).get("reward_amount") != 2:
            self.fail("Shop row 91002 must have reward amount 2")
        for r in s["Shop"]:
            if r["reward_type"] == R_CHEST and r["reward_key"] not in chest_ids:
                self.fail(f"Shop {r['id']}: chest {r['reward_key']} missing")
        if not any(r["reward_type"] == R_JEWEL for r in s["Shop"]) or \
                not any(r["reward_type"] == R_STONE for r in s["Shop"]):
            self.fail("Shop needs jewel and stone goods")
        set_ids = self.ids("SetBonus")
        for p in s["Package"]:
            if p["pid"] not in shop:
                self.fail(f"Package {p['pid']}: no Shop row")
            for col, et in (("weapon_id", 1), ("ring_id", 2)):
                if p[col] and next((e["type"] for e in s["Equipment"] if e["id"] == p[col]), None) != et:
                    self.fail(f"Package {p['pid']}: {col} {p[col]} is no item of that slot")
            if p["set_id"] and p["set_id"] not in set_ids:
                self.fail(f"Package {p['pid']}: set {p['set_id']} missing")
            if p["use"] == "Y" and not (0 < p["condition_id"] and p["set_id"] > 0 and p["limit_time"] > 0):
                self.fail(f"Package {p['pid']}: time-limited offer incomplete")
        self.unique("Package", "pid")
        for r in s["PackageAttainment"]:
            if r["package_id"] not in shop:
                self.fail(f"PackageAttainment {r['id']}: package {r['package_id']} has no Shop row")
        for pid in (91003, 91004):
            if not any(r["package_id"] == pid and r["attainment"] > 0 for r in s["PackageAttainment"]):
                self.fail(f"PackageAttainment: package {pid} has no steps")
        if self.ids("MileageShop") != set(range(1, 7)):
            self.fail("MileageShop ids 1..6 expected")
        for r in s["MileageShop"]:
            self.reward(f"MileageShop {r['id']}", r["reward_type"], r["reward_key"])
        # quests, achievements, guide missions, events
        for t, key in (("Quest", "reward_key"), ("Achievement", "reward_key"), ("GuideMission", "reward_key"),
                       ("VideoUrl", "reward_key")):
            for r in s[t]:
                self.reward(f"{t} {r['id']}", r["reward_type"], r[key])
        for t in ("Attendance", "SevenDayEvent"):
            for r in s[t]:
                self.reward(f"{t} {r['id']}", r["reward_type"], r["reward_key"])
        for r in s["PassReward"]:
            self.reward(f"PassReward {r['id']}", r["n_reward_type"], r["n_reward_key"])
            self.reward(f"PassReward {r['id']}", r["v_reward_type"], r["v_reward_key"])
        pass_sets = {r["set_id"] for r in s["PassEvent"]}
        for r in s["PassReward"]:
            if r["set_id"] not in pass_sets:
                self.fail(f"PassReward {r['id']}: pass event set {r['set_id']} missing")
        for r in s["PassEvent"]:
            if r["vip_pid"] not in PRODUCT_IDS:
                self.fail(f"PassEvent {r['id']}: {r['vip_pid']} is no product")
            if not r["start"] < r["end"]:
                self.fail(f"PassEvent {r['id']}: ends before it starts")
        for r in s["GuideChest"]:
            for k in range(1, 6):
                if r[f"hero_key_{k}"] and r[f"hero_key_{k}"] not in heroes:
                    self.fail(f"GuideChest {r['id']}: hero missing")
            for k in range(1, 11):
                if r[f"equip_key_{k}"] and r[f"equip_key_{k}"] not in equip_ids:
                    self.fail(f"GuideChest {r['id']}: equipment missing")
        gm = s["GuideMission"]
        self.contiguous("GuideMission", [r["id"] for r in gm], 10001, "id")
        if len(gm) < 60:
            self.fail("fewer than 60 guide missions")
        missing_types = set(range(10001, 10042)) - {r["type"] for r in gm}
        if missing_types:
            self.fail(f"guide mission types not covered: {sorted(missing_types)}")
        for r in gm[:16]:
            if r["type"] != r["id"]:
                self.fail(f"GuideMission {r['id']}: the tutorial needs type {r['id']} here")
        if not any(r["state"] == 2 for r in gm):
            self.fail("no guide mission asks for the review")
        terms = {(q["term"], q["type"]) for q in s["Quest"]}
        for need in ((0, 0), (0, 1), (1, 0), (1, 1)):
            if need not in terms:
                self.fail(f"Quest: no row of term/type {need}")
        for q in s["Quest"]:
            if q["type"] == 1:
                quests = [x for x in s["Quest"] if x["term"] == q["term"] and x["type"] == 0]
                if q["value"] > len(quests):
                    self.fail(f"Quest {q['id']}: counts more done quests than exist")
        if sorted(r["day"] for r in s["Attendance"]) != list(range(1, 31)):
            self.fail("Attendance must hold days 1..30")
        if sorted(r["day"] for r in s["SevenDayEvent"]) != list(range(1, 8)):
            self.fail("SevenDayEvent must hold days 1..7")
        # texts
        lang = {r["id"]: r for r in s["Language"]}
        for member, tid in LANGUAGE_IDS:
            row = lang.get(tid)
            if row is None:
                self.fail(f"Language: {member} ({tid}) missing")
            elif any(not row[c].strip() for c in TX.LANGS):
                self.fail(f"Language: {member} ({tid}) has an empty text")
        if len(LANGUAGE_IDS) != LANGUAGE_ID_COUNT:
            self.fail(f"{len(LANGUAGE_IDS)} text ids instead of {LANGUAGE_ID_COUNT}")
        game_ids = {tid for _, tid in LANGUAGE_IDS}
        for t in TABLE_ORDER:
            cols = dict(SCHEMA[t])
            if "name_key" not in cols:
                continue
            for r in s[t]:
                for col in ("name_key", "desc_key"):
                    k = r[col]
                    if k > 0:
                        if k not in lang:
                            self.fail(f"{t} {r['id']}: {col} {k} has no Language row")
                        elif k in game_ids:
                            self.fail(f"{t} {r['id']}: {col} {k} collides with a game text id")
                        elif any(not lang[k][c].strip() for c in TX.LANGS):
                            self.fail(f"{t} {r['id']}: {col} {k} has an empty text")
        for t in ("Skill", "Own", "GuideMission"):
            for r in s[t]:
                if r["desc_key"] <= 0 or any("{0}" not in lang[r["desc_key"]][c] for c in TX.LANGS):
                    self.fail(f"{t} {r['id']}: description needs a {{0}} in every language")
        return self.errors


def check_config(rows):
    errors = []
    keys = [r["key"] for r in rows]
    for k in CONFIG_TYPES:
        if k not in keys:
            errors.append(f"config: key {k} missing")
    kind = {k: t for k, _, t in CONFIG}
    for r in rows:
        if list(r) != ["id", "key", "value", "filter", "type"]:
            errors.append(f"config row {r.get('key')}: fields {list(r)}")
            continue
        try:
            if kind[r["key"]] == "int":
                v = int(r["value"])
                if not -2 ** 31 <= v < 2 ** 31:
                    raise ValueError
            else:
                float(r["value"])
        except (KeyError, ValueError):
            errors.append(f"config: {r['key']} = {r['value']!r} is not a number of its kind")
    return errors


# ====================================================================== main
def build():
    spec = {t: [] for t in TABLE_ORDER}
    build_heroes(spec)
    build_monsters_and_stages(spec)
    build_training_and_levels(spec)
    build_equipment(spec)
    build_relics(spec)
    build_chests_and_shop(spec)
    build_modes(spec)
    guide_chain(spec)
    build_quests(spec)
    build_events(spec)
    notes = build_language(spec)
    # every row's keys in the order of its table's fields
    ordered = {}
    for t in TABLE_ORDER:
        names = [n for n, _ in SCHEMA[t]]
        out = []
        for r in spec[t]:
            extra = set(r) - set(names)
            missing = [n for n in names if n not in r]
            if extra or missing:
                raise SystemExit(f"{t}: row {r.get('id')} has extra {sorted(extra)} / missing {missing}")
            out.append({n: r[n] for n in names})
        ordered[t] = out
    return ordered, notes


def config_rows():
    return [{"id": i + 1, "key": k, "value": v, "filter": "", "type": t} for i, (k, v, t) in enumerate(CONFIG)]


def main():
    spec, notes = build()
    errors = Checker(spec).run()
    cfg = config_rows()
    errors += check_config(cfg)
    if errors:
        for e in errors[:200]:
            print("ERROR:", e, file=sys.stderr)
        print(f"{len(errors)} content errors; nothing written", file=sys.stderr)
        return 1
    text = json.dumps(spec, ensure_ascii=False, separators=(",", ":")) + "\n"
    if len(text.encode("utf-8")) > 5 * 1024 * 1024:
        print("ERROR: spec file above 5 MB", file=sys.stderr)
        return 1
    with open(SPEC_PATH, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.makedirs(os.path.dirname(CONFIG_PATH), exist_ok=True)
    with open(CONFIG_PATH, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps({"config": cfg}, ensure_ascii=False, indent=1) + "\n")
    for n in notes:
        print("note:", n)
    print(f"wrote {os.path.relpath(SPEC_PATH)} ({len(text.encode('utf-8'))} bytes, "
          f"{sum(len(v) for v in spec.values())} rows) and {os.path.relpath(CONFIG_PATH)}")
    for t in TABLE_ORDER:
        print(f"  {t}: {len(spec[t])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
