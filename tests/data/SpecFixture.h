#pragma once
// A small spec file: every table present, a few rows where the tests look things up.
// Rows that share a key, overlapping ranges and rows out of key order are on purpose.

inline constexpr const char* kSpecFixture = R"json({
"Comment": {"tables": ["not", "read"], "depth": {"a": [[1], {}]}},
"Hero": [
  {"id": 10001, "name_key": 100001, "desc_key": 0, "grade": 1, "init_lv": 1, "base_rate": 1.5,
   "hp": 1000, "atk": 50, "own_id": 10001, "skill_id": 1, "extra_column": "ignored",
   "notes": {"nested": [1, {"deeper": [2.5, "x"]}], "more": null}},
  {"id": 10002, "name_key": 100002, "grade": "LEGEND", "init_lv": 2, "own_id": 10002, "skill_id": 2},
  {"id": 10002, "name_key": 100003, "grade": 2, "init_lv": 9}
],
"HeroStar": [{"star": 1, "Common": 10, "Rare": 20, "Epic": 30, "Legendary": 40, "cost": 5000000000},
             {"star": 2, "Common": 11}],
"Stage": [
  {"id": 0, "stage_id": 2, "hp": 20, "boss_hp": 200},
  {"id": 0, "stage_id": 1, "hp": 12.50, "boss_hp": 79228162514264337593543950335, "gold": 7,
   "equip_type": 1, "drop_rate": 0.25, "boss_time": 30.5}
],
"Boss": [{"id": 20001, "name_key": 100002}],
"Training": [{"id": 40009, "type": 1, "train_type": 40005, "train_maxLv": 100}],
"Equipment": [{"id": 1101, "type": "WEAPON", "rarity": 1, "grade": 1, "own_type_3": 12, "max_level": 50}],
"Language": [
  {"id": 100001, "en": "Knight", "kr": "기사", "jp": "騎士", "tc": "騎士", "sc": "骑士", "de": "Ritter", "ru": "Рыцарь"},
  {"id": 100002, "en": "Boss"}
],
"LevelExp": [
  {"id": 1, "lv": 1, "last": 0, "exp": 100},
  {"id": 2, "lv": 2, "last": 100, "exp": 250.5},
  {"id": 3, "lv": 3, "last": 250.5, "exp": 600}
],
"MonsterPool": [{"id": 1, "monster_1": 30001, "monster_2": 30002, "monster_3": 30003, "monster_4": 30004}],
"SevenDayEvent": [{"id": 1, "day": 1, "reward_type": 1, "reward_amount": 100}],
"Attendance": [{"id": 1, "day": 1, "reward_type": 2, "reward_amount": 5},
               {"id": 2, "day": 2, "reward_type": 2, "reward_amount": 6}],
"GuideMission": [
  {"id": 10001, "value": 1, "type": 10001, "state": 0},
  {"id": 10002, "value": 3, "type": "CLEAR_STAGE", "state": 2},
  {"id": 10003, "value": 5, "type": 10019, "state": 2}
],
"Quest": [{"id": 1, "term": 1, "type": 0, "qid": 9, "value": 100, "reward_type": 1, "reward_count": 50}],
"Achievement": [{"id": 1, "qid": "KILL_MINIONS", "value": 10, "value_inc": 5, "max_level": 20}],
"HeroLevelUp": [{"id": 1, "lv": 1, "multiple": 1.0}, {"id": 2, "lv": 2, "multiple": 1.1}],
"Chest": [{"id": 90001, "hero_count": 3, "hero_5": 1, "equip_type": 0}],
"GuideChest": [{"id": 1, "hero_key_1": 10002, "equip_key_10": 1101}],
"Skill": [{"id": 1, "value_type": 2, "mana": 30, "base_rate": 0.5, "inc_rate": 0.01, "cool": 12}],
"Own": [{"id": 10001, "own_key": 10001}],
"Mission": [
  {"stage_id": 1, "progress_id": 1},
  {"stage_id": 2, "progress_id": 1},
  {"stage_id": 1, "progress_id": 2}
],
"Shop": [{"id": 91002, "price_type": 4, "reward_type": 11, "reward_key": 90001, "reward_amount": 2}],
"HeroChestLv": [
  {"lv": 1, "last": 0, "exp": 10},
  {"lv": 2, "last": 10, "exp": 30},
  {"lv": 3, "last": 0, "exp": 100}
],
"EquipmentChestLv": [
  {"type": 2, "lv": 1, "last": 0, "exp": 5},
  {"type": 1, "lv": 1, "last": 0, "exp": 10},
  {"type": 1, "lv": 2, "last": 10, "exp": 20}
],
"ClassUp": [{"class_level": 1, "monster_id": 20001, "maxHp": 1000.75}],
"Package": [{"id": 5, "pid": 106001, "jewel": 300, "use": "Y"}],
"Dungeon": [
  {"type": 0, "stage_id": 1},
  {"type": 2, "stage_id": 1},
  {"type": 0, "stage_id": 2}
],
"Rune": [{"id": 60001, "stat_inc": 0.1, "maxLv": 20}],
"RuneCost": [
  {"rune_id": 60001, "lv_min": 0, "lv_max": 10, "equip_1st": 1101},
  {"rune_id": 60002, "lv_min": 0, "lv_max": 5},
  {"rune_id": 60001, "lv_min": 10, "lv_max": 20, "equip_1st": 1102},
  {"rune_id": 60001, "lv_min": 0, "lv_max": 30}
],
"Book": [{"id": 50001, "stat_inc": 0.2, "rate_dec": 0.01, "maxLv": 50}],
"TimeEvent": [{"id": 1, "second": 600, "reward_amount": 10}],
"IntroStage": [{"monster_id": 30001, "boss_id": 0, "wave": 1}],
"Awaken": [{"id": 1, "type": 1, "rate": 0.3}],
"SetBonus": [
  {"id": 1, "rarity": 1, "grade": 1},
  {"id": 2, "rarity": 1, "grade": 2},
  {"id": 3, "rarity": 1, "grade": 2}
],
"Honor": [{"id": 1, "honor_type": 4, "base_cost": 10, "inc_cost": 2}],
"Bandit": [{"id": 1, "stage": 1, "wave": 1, "bandit_id": 40001, "time": 45, "clear_time": 60}],
"MileageShop": [{"id": 1, "unlock_lv": 10, "price": 100, "reward_amount": 9000000000, "daily_count": 0}],
"PackageAttainment": [{"id": 1, "package_id": 106001, "attainment": 50}],
"VideoUrl": [{"id": 1, "type": 2, "url": "https://video.example/kr", "url_eng": "https://video.example/en"}],
"PassEvent": [{"id": 1, "set_id": 1, "start": "2024-01-01T00:00:00", "end": "2024-02-01T00:00:00", "vip_pid": "tv_pass"}],
"PassReward": [{"id": 1, "set_id": 1, "n_reward_type": 1, "v_reward_type": 9}]
})json";
