#!/usr/bin/env python3
"""Source of content/spec/language_texts.json (UI texts of Tavrinhold in seven languages).

Each entry: text id name, then EN, KR, JP, TC, SC, DE, RU.
Numeric ids are assigned by runs of consecutive values (see RUNS below).
Run: python3 content/spec/language_texts_src.py
"""
import json
import os

RUNS = [
    (100001, [
        "COMMON_CONFIRM", "COMMON_CANCEL", "COMMON_NO", "COMMON_YES", "COMMON_CLAIM",
        "COMMON_OPEN", "COMMON_CLOSE", "COMMON_START", "COMMON_FINISH", "COMMON_UPGRADE",
        "COMMON_MOVE", "COMMON_LEVEL", "COMMON_JEWEL", "COMMON_COIN", "COMMON_PROCEEDING",
        "COMMON_COMPLETE", "COMMON_REWARD", "COMMON_GRADE_NORMAL", "COMMON_GRADE_RARE",
        "COMMON_GRADE_UNIQUE", "COMMON_GRADE_LEGENDARY", "COMMON_PACKAGE", "COMMON_USE",
        "COMMON_CHANGE", "COMMON_MESSAGE", "COMMON_ACHIEVEMENT", "COMMON_QUEST",
        "COMMON_GUIDEMISSION", "COMMON_ATTENDANCE", "COMMON_RECEIVED", "COMMON_NOT_RECEIVED",
        "COMMON_TIME_LEFT", "COMMON_RECEIVE", "COMMON_WEEKLY", "COMMON_DAILY", "COMMON_STONE",
        "COMMON_7DAYS_EVENT", "COMMON_CARD", "COMMON_PROMOTION", "COMMON_BOSS_ENTER",
        "COMMON_SHOP", "COMMON_KNIGHTS", "COMMON_TRAINING", "COMMON_MISSION",
        "COMMON_TRAINING_GOLD", "COMMON_TRAINING_MASTERY", "COMMON_N_DAYS", "COMMON_BOOST",
        "COMMON_OFFLINE_REWARD", "COMMON_AUTO_PLAY_TIME", "COMMON_EQUIP", "COMMON_GRADE_HERO",
        "COMMON_GRADE_EPIC", "COMMON_WEAPON", "COMMON_RING", "COMMON_MASTERY", "COMMON_MERGE",
        "COMMON_EQUIP_EFFECT", "COMMON_OWN_EFFECT", "COMMON_EQUIP_OWN", "COMMON_EQUIP_OWN_ING",
        "COMMON_TAVRIN_STAT_NAME", "COMMON_MAX_LEVEL", "COMMON_INFO", "COMMON_PLACE",
        "COMMON_CHANGE_SLOT", "COMMON_ATTACK_RATE_FROM_CHAR", "COMMON_ATTACK_SPPED_FROM_CHAR",
        "COMMON_INFO_HERO", "COMMON_SKILL", "COMMON_LEVEL_UP", "COMMON_LEVEL_UP_CHAR",
        "COMMON_ADJUST_DECK_CHANGES", "COMMON_NOTI_OFFLINE_TITLE", "COMMON_GUIDE",
        "COMMON_CONTINUE_BOSS", "COMMON_GIVE_UP", "COMMON_STAGE_CLEAR", "COMMON_MISSION_CLEAR",
        "COMMON_PROMOTION_CLEAR", "COMMON_STAGE_FAIL", "COMMON_SLOT_UNLOCK", "COMMON_MAIL_BOX",
        "COMMON_MAIL_BOX_EMPTY", "COMMON_FIRST_AD_FREE", "COMMON_DUNGEON", "COMMON_ENTER",
        "COMMON_MONSTER_COUNT", "COMMON_DUNGEON_CLEAR", "COMMON_TAVRIN_HELP",
        "COMMON_ALL_MERGE", "COMMON_SUMMON_INFO", "COMMON_CONTINUE_MISSION",
        "COMMON_GUIDE_MISSION_ALERT", "COMMON_CALENDAR", "COMMON_SAVE",
        "COMMON_NICK_NAME_TITLE", "COMMON_BOOK_SUCCESS_ODDS", "COMMON_BOOK", "COMMON_RUNE",
        "COMMON_TIME_EVENT", "COMMON_RANKING", "COMMON_NICK_NAME", "COMMON_STAGE",
        "COMMON_SCORE", "COMMON_AWAKEN", "COMMON_RELIC", "COMMON_GLOVE", "COMMON_SHOE",
        "COMMON_BELT", "COMMON_SYNERGY", "COMMON_INCREASE", "COMMON_RELEASE",
        "COMMON_LIMIT_PRODUCT", "COMMON_INTRO_NAME", "COMMON_USE_ING",
        "COMMON_PURCHASE_COMPLETE", "COMMON_RANK", "COMMON_SEND", "COMMON_CHAT",
        "COMMON_GRADE_ANCIENT", "COMMON_BANDIT_TITLE", "COMMON_BANDIT", "COMMON_FLOOR",
        "COMMON_BANDIT_SWEEP", "COMMON_BANDIT_INFO", "COMMON_BANDIT_SWEEP_INFO",
        "COMMON_BANDIT_ENTER_INFO", "COMMON_HONOR", "COMMON_BANDIT_INGAME_MEDAL_INFO",
        "COMMON_BANDIT_RULE", "COMMON_MILEAGE", "COMMON_VIDEO_STREAMER",
        "COMMON_VIDEO_ALLIANCE", "COMMON_VIDEO_OFFICIAL", "COMMON_MILEAGE_SHOP", "COMMON_ORE",
        "COMMON_SCROLL", "COMMON_TORCH", "COMMON_HEO_LEGENDARY_RANDOM", "COMMON_VIDEO",
        "COMMON_NOTICE", "COMMON_REFUND_REQUEST", "COMMON_GOOGLE_LOGIN", "COMMON_GUEST_LOGIN",
    ]),
    (105001, [
        "TAB_SHOP", "TAB_KNIGHTS", "TAB_TRAINING", "TAB_SUPPRESSION", "TAB_EQUIPMENT",
    ]),
    (105101, [
        "STAT_ATTACK", "STAT_ATTACK_SPD", "STAT_HEALTH", "STAT_HEALTH_REGEN", "STAT_CRIT_RATE",
        "STAT_CRIT_DMG", "STAT_MANA", "STAT_MANA_REGEN", "STAT_GOLD", "STAT_EXP", "STAT_ORE",
        "STAT_SKILL_DMG", "STAT_MOVE_SPD", "STAT_SKILL_COOL_TIME", "STAT_AVOID_HIT",
        "STAT_DAMAGE_RED",
    ]),
    (105301, [
        "BOOST_GOLD_NAME", "BOOST_EXP_NAME", "BOOST_ORE_NAME", "BOOST_GOLD_DESC",
        "BOOST_EXP_DESC", "BOOST_ORE_DESC", "BOOST_EFFECT_DESC", "BOOST_USE_COUNT",
    ]),
    (105401, [
        "EQUIP_GRADE",
    ]),
    (106001, [
        "PACKAGE_NAME_1", "PACKAGE_NAME_2",
    ]),
    (107001, [
        "PACKAGE_DESC_1", "PACKAGE_DESC_2",
    ]),
    (200001, [
        "MSG_NOT_ENOUGH_STONE", "MSG_NOT_ENOUGH_JEWEL", "MSG_NOT_ENOUGH_GOLD",
        "MSG_NOT_OWNED_HERO", "MSG_NOT_ENOUGH_CARD", "MSG_NOT_ENOUGH_STAR",
        "MSG_LOCKED_CONTENT", "MSG_NOT_ENOUGH_EQUIP_MERGE", "MSG_NOT_ENOUGH_ORE",
        "MSG_NOT_ENOUGH_ADS_TIME", "MSG_ADS_REMOVE_NOTI", "MSG_NOT_ENOUGH_ADS_DAILY",
        "MSG_ADS_FREE_ITEM_SUCCESS", "MSG_NOT_ENOUGH_SCROLL", "MSG_NOT_ENTER_DUNGEON",
        "MSG_NOT_ENOUGH_EXP", "MSG_DONE_MISSION", "MSG_DONE_QUEST", "MSG_DONE_ACHIEVEMENT",
        "MSG_ADJUST_DECK_CHANGES", "MSG_SELECT_SLOT_TO_PLACE", "MSG_CANT_MOVE_TO_EMPTY_SLOTS",
        "MSG_7DAYS_EVENT", "MSG_NOT_ENOUGH_ADS_REQUEST", "MSG_NOTI_OFFLINE_TITLE",
        "MSG_UNLOCK_HERO_SLOT", "MSG_BOSS_CLEAR_INFO", "MSG_MAX_LEVEL", "MSG_REQUEST_REVIEW",
        "MSG_MAX_STAGE_REACH", "MSG_GET_JEWEL_REWARD", "MSG_GET_STONE_REWARD",
        "MSG_GET_SCROLL_REWARD", "MSG_UNLOCK_AFTER_STAGE_15", "MSG_DUNGEON_INFO",
        "MSG_DUNGEON_CONDITION", "MSG_HELP_TRAINING", "MSG_HELP_EQUIPMENT", "MSG_HELP_KNIGHTS",
        "MSG_HELP_DUNGEON", "MSG_HELP_PROMOTION", "MSG_NICKNAME_INFO", "MSG_NICKNAME_HELP",
        "MSG_NOT_ALLOWED", "MSG_PUT_YOUR_NICKNAME", "MSG_ALEADY_EXISTS", "MSG_NOT_ENOUGH_BOOK",
        "MSG_BOOK_UPGRADE_SUCCESS", "MSG_BOOK_UPGRADE_FAIL", "MSG_RUNE_NEED_EQUIP_NOT_ENOUGH",
        "MSG_GUIDE_MISSION_FIRST", "MSG_RANKING_INFO", "MSG_RANKING_EXCEPTION_INFO",
        "MSG_INTRO_SHOW_AGAIN", "MSG_SUPER_CRIT_INFO", "MSG_PURCHASE_SUCCESS", "MSG_INTRO_SKIP",
        "MSG_PROMOTION_INFO", "MSG_CHAT_MAX_LENGTH", "MSG_STAGE_CLEAR_CONDITION",
        "MSG_NOT_CHALLENGE", "MSG_UNLOCK_BOOK_INFO", "MSG_UNLOCK_RUNE_INFO",
        "MSG_UNLOCK_SYNERGY_INFO", "MSG_BANDIT_DESC", "MSG_BANDIT_UNLOCK",
        "MSG_NOT_ENOUGH_TORCH", "MSG_NOT_ENOUGH_MEDAL", "MSG_BANDIT_EXIT_TIME_INFO",
        "MSG_UNLOCK_BANDIT_INFO", "MSG_NOT_ENOUGH_BEST_GET_MEDAL", "MSG_PURCHASE_INFO",
        "MSG_MILEAGE_INFO", "MSG_NOT_ENOUGH_MILEAGE", "MSG_WATCH_MORE_THEN_10_SEC",
        "MSG_FAIL_SOCIAL_LOGIN", "MSG_END_INFO", "MSG_REFUND_INFO",
    ]),
    (102006, ["MSG_GUIDE_CLEAR_STAGE", "MSG_MAIL_NOT_RECEIVABLE", "MSG_LINK_NOT_OPENED"]),
    (300001, [
        "SHOP_NAME_JEWEL", "SHOP_NAME_STONE", "SHOP_SUMMON_TITLE", "SHOP_GOODS_TITLE",
        "SHOP_PACKAGE_TITLE", "SHOP_SUMMON_LEVEL", "SHOP_HERO_SUMMON", "SHOP_WEAPON_SUMMON",
        "SHOP_RING_SUMMON", "SHOP_BOOK_SUMMON", "SHOP_GLOVE_SUMMON", "SHOP_SHOES_SUMMON",
        "SHOP_BELT_SUMMON", "SHOP_SPECIAL_TITLE", "SHOP_MILEAGE_BUY_COUNT",
    ]),
    (310001, [
        "SHOP_NAME_HERO_CHEST_AD", "SHOP_NAME_HERO_CHEST_NORMAL", "SHOP_NAME_HERO_CHEST_RARE",
        "SHOP_NAME_WEAPON_CHEST_AD", "SHOP_NAME_WEAPON_CHEST_NORMAL",
        "SHOP_NAME_WEAPON_CHEST_RARE", "SHOP_NAME_RING_CHEST_AD", "SHOP_NAME_RING_CHEST_NORMAL",
        "SHOP_NAME_RING_CHEST_RARE", "SHOP_NAME_AD_REMOVE",
    ]),
    (310101, [
        "SHOP_NAME_AWAKEN_AUTO", "SHOP_NAME_BOOST_30_DAYS",
    ]),
    (311001, [
        "SHOP_DESC_HERO_CHEST_AD", "SHOP_DESC_HERO_CHEST_NORMAL", "SHOP_DESC_HERO_CHEST_RARE",
        "SHOP_DESC_WEAPON_CHEST_AD", "SHOP_DESC_WEAPON_CHEST_NORMAL",
        "SHOP_DESC_WEAPON_CHEST_RARE", "SHOP_DESC_RING_CHEST_AD", "SHOP_DESC_RING_CHEST_NORMAL",
        "SHOP_DESC_RING_CHEST_RARE", "SHOP_DESC_AD_REMOVE",
    ]),
    (311101, [
        "SHOP_DESC_AWAKEN_AUTO", "SHOP_DESC_BOOST_30_DAYS",
    ]),
    (320001, [
        "DUNGEON_MISSION_TITLE", "DUNGEON_PROMOTION_TITLE", "MISSION_REWARD_NAME",
        "MISSION_SCROLL_INFO", "MISSION_INFO", "MISSION_START", "MISSION_CATEGORY_NAME",
        "MISSION_CATEGORY_NAME_2",
    ]),
    (320101, [
        "PROMOTION_GRADE_1", "PROMOTION_GRADE_2", "PROMOTION_GRADE_3", "PROMOTION_GRADE_4",
        "PROMOTION_GRADE_5",
    ]),
    (320201, [
        "PROMOTION_STAT_TITLE", "PROMOTION_INFO", "PROMOTION_DESC", "PROMOTION_HELP",
        "PROMOTION_PLACE", "PROMOTION_START",
    ]),
    (320301, [
        "PROMOTION_MISSION_NAME_1", "PROMOTION_MISSION_NAME_2", "PROMOTION_MISSION_NAME_3",
        "PROMOTION_MISSION_NAME_4", "PROMOTION_MISSION_NAME_5", "PROMOTION_MISSION_NAME_6",
        "PROMOTION_MISSION_NAME_7", "PROMOTION_MISSION_NAME_8", "PROMOTION_MISSION_NAME_9",
        "PROMOTION_MISSION_NAME_10",
    ]),
    (320401, [
        "SETTING_TITLE", "SETTING_BGM", "SETTING_SFX", "SETTING_CAMERA_SHAKE",
        "SETTING_LANGUAGE_CHANGE", "SETTING_DAMAGE_TEXT", "SETTING_LANGUAGE_SELECT",
        "SETTING_VIBRATION", "SETTING_INTRO_SHOW_AGAIN", "SETTING_SKILL_READY",
        "SETTING_GAME_FRAME",
    ]),
    (320501, [
        "SETTING_LANGUAGE_KOREAN", "SETTING_LANGUAGE_ENGLISH", "SETTING_LANGUAGE_CHINESE_TC",
        "SETTING_LANGUAGE_CHINESE_SC",
    ]),
    (320601, [
        "DUNGEON_GOLD", "DUNGEON_EXP", "DUNGEON_ORE", "DUNGEON_AD_CHARGE_INFO",
        "DUNGEON_JEWEL_CHARGE_INFO",
    ]),
    (320701, [
        "COIN_DOUBLE_TITLE", "COIN_DOUBLE_DESC", "COIN_DOUBLE_WATCH_AD", "COIN_DOUBLE_ACTIVE",
    ]),
    (900001, [
        "END_TITLE_1", "END_TITLE_2", "END_TITLE_3", "END_TITLE_4",
    ]),
    (900101, [
        "END_CONTENT_1", "END_CONTENT_2", "END_CONTENT_3", "END_CONTENT_4",
    ]),
]

T = {}


def build():
    order = []
    for start, names in RUNS:
        for i, n in enumerate(names):
            order.append((n, start + i))
    out = {}
    missing = []
    for n, v in order:
        if n not in T:
            missing.append(n)
            continue
        row = {"id": v}
        row.update(T[n])
        out[n] = row
    extra = sorted(set(T) - {n for n, _ in order})
    assert not extra, extra
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "language_texts.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(out)} entries written, {len(missing)} missing")
    return out, missing


def e(name, en, kr, jp, tc, sc, de, ru):
    assert name not in T, name
    T[name] = {"EN": en, "KR": kr, "JP": jp, "TC": tc, "SC": sc, "DE": de, "RU": ru}


# ---- 100001 ... : words, labels and names ----
e("COMMON_CONFIRM", "Confirm", "확인", "確認", "確認", "确认", "OK", "ОК")
e("COMMON_CANCEL", "Cancel", "취소", "キャンセル", "取消", "取消", "Abbrechen", "Отмена")
e("COMMON_NO", "No", "아니요", "いいえ", "否", "否", "Nein", "Нет")
e("COMMON_YES", "Yes", "예", "はい", "是", "是", "Ja", "Да")
e("COMMON_CLAIM", "Claim", "받기", "受け取る", "領取", "领取", "Abholen", "Забрать")
e("COMMON_OPEN", "Open", "열기", "開く", "開啟", "开启", "Öffnen", "Открыть")
e("COMMON_CLOSE", "Close", "닫기", "閉じる", "關閉", "关闭", "Schließen", "Закрыть")
e("COMMON_START", "Start", "시작", "スタート", "開始", "开始", "Start", "Начать")
e("COMMON_FINISH", "Finish", "종료", "終了", "結束", "结束", "Beenden", "Завершить")
e("COMMON_UPGRADE", "Upgrade", "강화", "強化", "強化", "强化", "Verbessern", "Улучшить")
e("COMMON_MOVE", "Go", "이동", "移動", "前往", "前往", "Los", "Перейти")
e("COMMON_LEVEL", "Level", "레벨", "レベル", "等級", "等级", "Stufe", "Уровень")
e("COMMON_JEWEL", "Jewels", "보석", "宝石", "寶石", "宝石", "Juwelen", "Самоцветы")
e("COMMON_COIN", "Gold", "골드", "ゴールド", "金幣", "金币", "Gold", "Золото")
e("COMMON_PROCEEDING", "In Progress", "진행 중", "進行中", "進行中", "进行中", "Läuft", "В процессе")
e("COMMON_COMPLETE", "Complete", "완료", "完了", "完成", "完成", "Abgeschlossen", "Выполнено")
e("COMMON_REWARD", "Reward", "보상", "報酬", "獎勵", "奖励", "Belohnung", "Награда")
e("COMMON_GRADE_NORMAL", "Normal", "일반", "ノーマル", "普通", "普通", "Gewöhnlich", "Обычный")
e("COMMON_GRADE_RARE", "Rare", "희귀", "レア", "稀有", "稀有", "Selten", "Редкий")
e("COMMON_GRADE_UNIQUE", "Unique", "유니크", "ユニーク", "獨特", "独特", "Einzigartig", "Уникальный")
e("COMMON_GRADE_LEGENDARY", "Legendary", "전설", "レジェンド", "傳說", "传说", "Legendär", "Легендарный")
e("COMMON_PACKAGE", "Package", "패키지", "パッケージ", "禮包", "礼包", "Paket", "Набор")
e("COMMON_USE", "Use", "사용", "使用", "使用", "使用", "Benutzen", "Использовать")
e("COMMON_CHANGE", "Change", "변경", "変更", "變更", "更改", "Ändern", "Изменить")
e("COMMON_MESSAGE", "Message", "메시지", "メッセージ", "訊息", "消息", "Nachricht", "Сообщение")
e("COMMON_ACHIEVEMENT", "Achievements", "업적", "実績", "成就", "成就", "Erfolge", "Достижения")
e("COMMON_QUEST", "Quests", "퀘스트", "クエスト", "任務", "任务", "Quests", "Задания")
e("COMMON_GUIDEMISSION", "Guide Mission", "가이드 미션", "ガイドミッション", "引導任務", "引导任务", "Leitauftrag", "Задание гида")
e("COMMON_ATTENDANCE", "Attendance", "출석", "ログインボーナス", "簽到", "签到", "Login-Bonus", "Ежедневный вход")
e("COMMON_RECEIVED", "Claimed", "수령 완료", "受取済み", "已領取", "已领取", "Abgeholt", "Получено")
e("COMMON_NOT_RECEIVED", "Unclaimed", "미수령", "未受取", "未領取", "未领取", "Nicht abgeholt", "Не получено")
e("COMMON_TIME_LEFT", "Time Left", "남은 시간", "残り時間", "剩餘時間", "剩余时间", "Verbleibende Zeit", "Осталось")
e("COMMON_RECEIVE", "Receive", "수령", "受け取る", "領取", "领取", "Erhalten", "Получить")
e("COMMON_WEEKLY", "Weekly", "주간", "ウィークリー", "每週", "每周", "Wöchentlich", "Еженедельные")
e("COMMON_DAILY", "Daily", "일일", "デイリー", "每日", "每日", "Täglich", "Ежедневные")
e("COMMON_STONE", "Stones", "강화석", "強化石", "強化石", "强化石", "Steine", "Камни")
e("COMMON_7DAYS_EVENT", "7-Day Event", "7일 이벤트", "7日間イベント", "7日活動", "7日活动", "7-Tage-Event", "7-дневное событие")
e("COMMON_CARD", "Cards", "카드", "カード", "卡牌", "卡牌", "Karten", "Карты")
e("COMMON_PROMOTION", "Promotion", "승급", "昇級", "晉升", "晋升", "Beförderung", "Повышение")
e("COMMON_BOSS_ENTER", "Challenge Boss", "보스 도전", "ボス挑戦", "挑戰首領", "挑战首领", "Boss herausfordern", "Вызвать босса")
e("COMMON_SHOP", "Shop", "상점", "ショップ", "商店", "商店", "Shop", "Магазин")
e("COMMON_KNIGHTS", "Knights", "기사", "騎士", "騎士", "骑士", "Ritter", "Рыцари")
e("COMMON_TRAINING", "Training", "훈련", "訓練", "訓練", "训练", "Training", "Тренировка")
e("COMMON_MISSION", "Mission", "미션", "ミッション", "試煉", "试炼", "Mission", "Миссия")
e("COMMON_TRAINING_GOLD", "Gold Training", "골드 훈련", "ゴールド訓練", "金幣訓練", "金币训练", "Goldtraining", "Тренировка за золото")
e("COMMON_TRAINING_MASTERY", "Enhance", "강화", "強化", "強化", "强化", "Verstärken", "Усилить")
e("COMMON_N_DAYS", "Day {0}", "{0}일차", "{0}日目", "第{0}天", "第{0}天", "Tag {0}", "День {0}")
e("COMMON_BOOST", "Boost", "부스트", "ブースト", "加成", "加成", "Boost", "Ускорение")
e("COMMON_OFFLINE_REWARD", "Offline Reward", "오프라인 보상", "オフライン報酬", "離線獎勵", "离线奖励", "Offline-Belohnung", "Оффлайн-награда")
e("COMMON_AUTO_PLAY_TIME", "Auto-Play Time", "자동 플레이 시간", "自動プレイ時間", "自動遊戲時間", "自动游戏时间", "Auto-Spielzeit", "Время автоигры")
e("COMMON_EQUIP", "Equipment", "장비", "装備", "裝備", "装备", "Ausrüstung", "Снаряжение")
e("COMMON_GRADE_HERO", "Heroic", "영웅", "ヒーロー", "英雄", "英雄", "Heroisch", "Героический")
e("COMMON_GRADE_EPIC", "Epic", "에픽", "エピック", "史詩", "史诗", "Episch", "Эпический")
e("COMMON_WEAPON", "Weapon", "무기", "武器", "武器", "武器", "Waffe", "Оружие")
e("COMMON_RING", "Ring", "반지", "指輪", "戒指", "戒指", "Ring", "Кольцо")
e("COMMON_MASTERY", "Mastery", "숙련", "熟練", "精通", "精通", "Meisterschaft", "Мастерство")
e("COMMON_MERGE", "Merge", "합성", "合成", "合成", "合成", "Verschmelzen", "Слияние")
e("COMMON_EQUIP_EFFECT", "Equip Effect", "장착 효과", "装備効果", "裝備效果", "装备效果", "Anlegeeffekt", "Эффект экипировки")
e("COMMON_OWN_EFFECT", "Owned Effect", "보유 효과", "所持効果", "持有效果", "持有效果", "Besitzeffekt", "Эффект владения")
e("COMMON_EQUIP_OWN", "Equip", "장착", "装備する", "裝備", "装备", "Anlegen", "Надеть")
e("COMMON_EQUIP_OWN_ING", "Equipped", "장착 중", "装備中", "裝備中", "装备中", "Angelegt", "Надето")
e("COMMON_TAVRIN_STAT_NAME", "Tavrin's Stats", "타브린 능력치", "タヴリンのステータス", "塔夫林屬性", "塔夫林属性", "Tavrins Werte", "Характеристики Таврина")
e("COMMON_MAX_LEVEL", "Max Level", "최대 레벨", "最大レベル", "最高等級", "最高等级", "Max. Stufe", "Макс. уровень")
e("COMMON_INFO", "Info", "정보", "情報", "資訊", "信息", "Info", "Информация")
e("COMMON_PLACE", "Place", "배치", "配置", "配置", "配置", "Platzieren", "Разместить")
e("COMMON_CHANGE_SLOT", "Swap Slot", "자리 변경", "配置変更", "更換位置", "更换位置", "Platz tauschen", "Сменить место")
e("COMMON_ATTACK_RATE_FROM_CHAR", "Attack: {0}% of Tavrin's", "공격력: 타브린의 {0}%", "攻撃力：タヴリンの{0}%", "攻擊力：塔夫林的{0}%", "攻击力：塔夫林的{0}%", "Angriff: {0}% von Tavrins Wert", "Атака: {0}% от атаки Таврина")
e("COMMON_ATTACK_SPPED_FROM_CHAR", "Attack Speed: {0}%", "공격 속도: {0}%", "攻撃速度：{0}%", "攻擊速度：{0}%", "攻击速度：{0}%", "Angriffstempo: {0}%", "Скорость атаки: {0}%")
e("COMMON_INFO_HERO", "Knight Info", "기사 정보", "騎士情報", "騎士資訊", "骑士信息", "Ritter-Info", "О рыцаре")
e("COMMON_SKILL", "Skill", "스킬", "スキル", "技能", "技能", "Fertigkeit", "Умение")
e("COMMON_LEVEL_UP", "Level Up", "레벨 업", "レベルアップ", "升級", "升级", "Aufwerten", "Повысить")
e("COMMON_LEVEL_UP_CHAR", "Knights Level Up", "기사단 레벨 업", "騎士団レベルアップ", "騎士團升級", "骑士团升级", "Ritterstufe erhöhen", "Повысить уровень рыцарей")
e("COMMON_ADJUST_DECK_CHANGES", "Apply", "적용", "適用", "套用", "应用", "Übernehmen", "Применить")
e("COMMON_NOTI_OFFLINE_TITLE", "Your knights are waiting!", "기사들이 기다리고 있어요!", "騎士たちが待っています！", "騎士們正在等你！", "骑士们正在等你！", "Deine Ritter warten!", "Рыцари ждут вас!")
e("COMMON_GUIDE", "Guide", "가이드", "ガイド", "指引", "指引", "Anleitung", "Подсказка")
e("COMMON_CONTINUE_BOSS", "Repeat Boss", "보스 연속 도전", "ボス連続挑戦", "連續挑戰首領", "连续挑战首领", "Boss wiederholen", "Повторять босса")
e("COMMON_GIVE_UP", "Give Up", "포기", "諦める", "放棄", "放弃", "Aufgeben", "Сдаться")
e("COMMON_STAGE_CLEAR", "Stage {0} Clear!", "스테이지 {0} 클리어!", "ステージ{0}クリア！", "第{0}關通關！", "第{0}关通关！", "Stage {0} geschafft!", "Этап {0} пройден!")
e("COMMON_MISSION_CLEAR", "Mission Clear!", "미션 클리어!", "ミッションクリア！", "試煉通關！", "试炼通关！", "Mission geschafft!", "Миссия выполнена!")
e("COMMON_PROMOTION_CLEAR", "Promotion Success!", "승급 성공!", "昇級成功！", "晉升成功！", "晋升成功！", "Beförderung geschafft!", "Повышение получено!")
e("COMMON_STAGE_FAIL", "Stage Failed", "스테이지 실패", "ステージ失敗", "關卡失敗", "关卡失败", "Stage verloren", "Этап провален")
e("COMMON_SLOT_UNLOCK", "Slot Unlocked", "슬롯 해금", "スロット解放", "欄位解鎖", "栏位解锁", "Platz freigeschaltet", "Слот открыт")
e("COMMON_MAIL_BOX", "Mailbox", "우편함", "メールボックス", "信箱", "信箱", "Postfach", "Почта")
e("COMMON_MAIL_BOX_EMPTY", "Your mailbox is empty.", "우편함이 비어 있습니다.", "メールはありません。", "信箱是空的。", "信箱是空的。", "Dein Postfach ist leer.", "Почтовый ящик пуст.")
e("COMMON_FIRST_AD_FREE", "First time free!", "첫 회 무료!", "初回無料！", "首次免費！", "首次免费！", "Erstes Mal gratis!", "Первый раз бесплатно!")
e("COMMON_DUNGEON", "Dungeon", "던전", "ダンジョン", "地下城", "地下城", "Dungeon", "Подземелье")
e("COMMON_ENTER", "Enter", "입장", "入場", "進入", "进入", "Betreten", "Войти")
# Shown as this text directly followed by the number: keep the trailing separator.
e("COMMON_MONSTER_COUNT", "Monsters: ", "몬스터 수: ", "モンスター数：", "怪物數量：", "怪物数量：", "Monster: ", "Монстры: ")
e("COMMON_DUNGEON_CLEAR", "Dungeon Clear!", "던전 클리어!", "ダンジョンクリア！", "地下城通關！", "地下城通关！", "Dungeon geschafft!", "Подземелье пройдено!")
e("COMMON_TAVRIN_HELP",
  "Every knight's attack is based on Tavrin's attack. Make Tavrin stronger to power up the whole party.",
  "모든 기사의 공격력은 타브린의 공격력을 기준으로 합니다. 타브린을 강하게 만들면 파티 전체가 강해집니다.",
  "すべての騎士の攻撃力はタヴリンの攻撃力が基準です。タヴリンを強くすればパーティー全体が強くなります。",
  "所有騎士的攻擊力都以塔夫林的攻擊力為基準。讓塔夫林變強，整個隊伍都會變強。",
  "所有骑士的攻击力都以塔夫林的攻击力为基准。让塔夫林变强，整个队伍都会变强。",
  "Der Angriff aller Ritter richtet sich nach Tavrins Angriff. Stärke Tavrin, und die ganze Gruppe wird stärker.",
  "Атака всех рыцарей зависит от атаки Таврина. Усиливайте Таврина, чтобы укрепить весь отряд.")
e("COMMON_ALL_MERGE", "Merge All", "일괄 합성", "一括合成", "全部合成", "全部合成", "Alle verschmelzen", "Слить всё")
e("COMMON_SUMMON_INFO", "Summon x{0}", "{0}회 소환", "{0}回召喚", "召喚{0}次", "召唤{0}次", "{0}x beschwören", "Призыв x{0}")
e("COMMON_CONTINUE_MISSION", "Continue Missions", "미션 연속 진행", "ミッション連続挑戦", "連續挑戰試煉", "连续挑战试炼", "Missionen fortsetzen", "Продолжать миссии")
e("COMMON_GUIDE_MISSION_ALERT", "Guide Mission Alert", "가이드 미션 알림", "ガイドミッション通知", "引導任務通知", "引导任务通知", "Leitauftrag-Hinweis", "Уведомление о задании гида")
e("COMMON_CALENDAR", "Calendar", "달력", "カレンダー", "日曆", "日历", "Kalender", "Календарь")
e("COMMON_SAVE", "Save", "저장", "保存", "儲存", "保存", "Speichern", "Сохранить")
e("COMMON_NICK_NAME_TITLE", "Choose a Nickname", "닉네임 설정", "ニックネーム設定", "設定暱稱", "设置昵称", "Spitzname wählen", "Выбор никнейма")
e("COMMON_BOOK_SUCCESS_ODDS", "Success Rate: {0}%", "성공 확률: {0}%", "成功率：{0}%", "成功率：{0}%", "成功率：{0}%", "Erfolgschance: {0}%", "Шанс успеха: {0}%")
e("COMMON_BOOK", "Book", "마법서", "魔導書", "魔法書", "魔法书", "Buch", "Книга")
e("COMMON_RUNE", "Rune", "룬", "ルーン", "符文", "符文", "Rune", "Руна")
e("COMMON_TIME_EVENT", "Play-Time Event", "접속 시간 이벤트", "プレイ時間イベント", "在線時間活動", "在线时长活动", "Spielzeit-Event", "Событие за время в игре")
e("COMMON_RANKING", "Ranking", "랭킹", "ランキング", "排行榜", "排行榜", "Rangliste", "Рейтинг")
e("COMMON_NICK_NAME", "Nickname", "닉네임", "ニックネーム", "暱稱", "昵称", "Spitzname", "Никнейм")
e("COMMON_STAGE", "Stage", "스테이지", "ステージ", "關卡", "关卡", "Stage", "Этап")
e("COMMON_SCORE", "Score", "점수", "スコア", "分數", "分数", "Punkte", "Очки")
e("COMMON_AWAKEN", "Awaken", "각성", "覚醒", "覺醒", "觉醒", "Erwachen", "Пробуждение")
e("COMMON_RELIC", "Relics", "유물", "遺物", "遺物", "遗物", "Relikte", "Реликвии")
e("COMMON_GLOVE", "Gloves", "장갑", "グローブ", "手套", "手套", "Handschuhe", "Перчатки")
e("COMMON_SHOE", "Boots", "신발", "ブーツ", "靴子", "靴子", "Stiefel", "Сапоги")
e("COMMON_BELT", "Belt", "벨트", "ベルト", "腰帶", "腰带", "Gürtel", "Пояс")
e("COMMON_SYNERGY", "Synergy", "시너지", "シナジー", "套裝效果", "套装效果", "Synergie", "Синергия")
e("COMMON_INCREASE", "increase", "증가", "上昇", "提升", "提升", "erhöht", "увеличение")
e("COMMON_RELEASE", "Unlock", "해제", "解放", "解鎖", "解锁", "Freischalten", "Открыть")
e("COMMON_LIMIT_PRODUCT", "Limited Offer", "한정 상품", "限定商品", "限定商品", "限定商品", "Limitiertes Angebot", "Ограниченное предложение")
e("COMMON_INTRO_NAME", "Prologue", "프롤로그", "プロローグ", "序章", "序章", "Prolog", "Пролог")
e("COMMON_USE_ING", "In Use", "사용 중", "使用中", "使用中", "使用中", "Aktiv", "Используется")
e("COMMON_PURCHASE_COMPLETE", "Purchased", "구매 완료", "購入済み", "已購買", "已购买", "Gekauft", "Куплено")
e("COMMON_RANK", "Rank {0}", "{0}위", "{0}位", "第{0}名", "第{0}名", "Platz {0}", "Место {0}")
e("COMMON_SEND", "Send", "전송", "送信", "傳送", "发送", "Senden", "Отправить")
e("COMMON_CHAT", "Chat", "채팅", "チャット", "聊天", "聊天", "Chat", "Чат")
e("COMMON_GRADE_ANCIENT", "Ancient", "고대", "エンシェント", "遠古", "远古", "Uralt", "Древний")
e("COMMON_BANDIT_TITLE", "Bandit Raid", "산적 토벌", "盗賊討伐", "盜賊討伐", "盗贼讨伐", "Banditenjagd", "Облава на бандитов")
e("COMMON_BANDIT", "Bandits", "산적", "盗賊", "盜賊", "盗贼", "Banditen", "Бандиты")
e("COMMON_FLOOR", "Floor {0}", "{0}층", "{0}階", "第{0}層", "第{0}层", "Etage {0}", "Этаж {0}")
e("COMMON_BANDIT_SWEEP", "Sweep", "소탕", "掃討", "掃蕩", "扫荡", "Schnellsieg", "Зачистка")
e("COMMON_BANDIT_INFO",
  "Defeat the bandits to earn medals. Spend medals to raise your Honor.",
  "산적을 물리치고 메달을 획득하세요. 메달로 명예를 올릴 수 있습니다.",
  "盗賊を倒してメダルを獲得しましょう。メダルで名誉を上げられます。",
  "擊敗盜賊即可獲得勳章。勳章可用於提升榮譽。",
  "击败盗贼即可获得勋章。勋章可用于提升荣誉。",
  "Besiege die Banditen, um Medaillen zu verdienen. Mit Medaillen steigerst du deine Ehre.",
  "Побеждайте бандитов и получайте медали. Медали повышают вашу честь.")
e("COMMON_BANDIT_SWEEP_INFO",
  "Use 1 torch to receive your best medal result at once.",
  "횃불 1개로 최고 메달 기록만큼 즉시 획득합니다.",
  "たいまつ1本で、最高メダル記録分を即座に獲得します。",
  "消耗1個火炬，立即獲得最佳勳章紀錄的數量。",
  "消耗1个火炬，立即获得最佳勋章纪录的数量。",
  "Setze 1 Fackel ein und erhalte sofort dein bestes Medaillenergebnis.",
  "Потратьте 1 факел и сразу получите медали по лучшему результату.")
e("COMMON_BANDIT_ENTER_INFO",
  "Enter with scrolls or a torch.",
  "두루마리 또는 횃불로 입장할 수 있습니다.",
  "巻物またはたいまつで入場できます。",
  "可使用卷軸或火炬進入。",
  "可使用卷轴或火炬进入。",
  "Betrete sie mit Schriftrollen oder einer Fackel.",
  "Вход за свитки или факел.")
e("COMMON_HONOR", "Honor", "명예", "名誉", "榮譽", "荣誉", "Ehre", "Честь")
e("COMMON_BANDIT_INGAME_MEDAL_INFO", "Medals earned: {0}", "획득 메달: {0}", "獲得メダル：{0}", "獲得勳章：{0}", "获得勋章：{0}", "Erhaltene Medaillen: {0}", "Получено медалей: {0}")
e("COMMON_BANDIT_RULE",
  "Defeat each bandit within its time limit and the whole raid within the total time. Every bandit defeated gives medals at once. Defeat all the bandits of a floor to open the next floor.",
  "산적은 각자의 제한 시간 안에, 토벌 전체는 총 제한 시간 안에 물리쳐야 합니다. 산적을 물리칠 때마다 메달을 바로 획득합니다. 한 층의 산적을 모두 물리치면 다음 층이 열립니다.",
  "盗賊はそれぞれの制限時間内に、討伐全体は合計制限時間内に倒す必要があります。盗賊を倒すたびにメダルを獲得します。その階の盗賊をすべて倒すと次の階が開放されます。",
  "每名盜賊須在各自的限制時間內擊敗，整場討伐須在總限制時間內完成。每擊敗一名盜賊即可獲得勳章。擊敗該層所有盜賊即可開啟下一層。",
  "每名盗贼须在各自的限制时间内击败，整场讨伐须在总限制时间内完成。每击败一名盗贼即可获得勋章。击败该层所有盗贼即可开启下一层。",
  "Besiege jeden Banditen innerhalb seines Zeitlimits und die ganze Jagd innerhalb der Gesamtzeit. Jeder besiegte Bandit bringt sofort Medaillen. Besiege alle Banditen einer Etage, um die nächste Etage zu öffnen.",
  "Каждого бандита нужно победить за отведённое ему время, а всю облаву — за общее время. За каждого побеждённого бандита сразу даются медали. Победите всех бандитов этажа, чтобы открыть следующий.")
e("COMMON_MILEAGE", "Mileage", "마일리지", "マイレージ", "里程點", "里程点", "Treuepunkte", "Бонусные очки")
e("COMMON_VIDEO_STREAMER", "Streamers", "스트리머", "配信者", "實況主", "主播", "Streamer", "Стримеры")
e("COMMON_VIDEO_ALLIANCE", "Partners", "제휴", "パートナー", "合作夥伴", "合作伙伴", "Partner", "Партнёры")
e("COMMON_VIDEO_OFFICIAL", "Official", "공식", "公式", "官方", "官方", "Offiziell", "Официальные")
e("COMMON_MILEAGE_SHOP", "Mileage Shop", "마일리지 상점", "マイレージショップ", "里程點商店", "里程点商店", "Treuepunkte-Shop", "Магазин бонусов")
e("COMMON_ORE", "Ore", "광석", "鉱石", "礦石", "矿石", "Erz", "Руда")
e("COMMON_SCROLL", "Scrolls", "두루마리", "巻物", "卷軸", "卷轴", "Schriftrollen", "Свитки")
e("COMMON_TORCH", "Torches", "횃불", "たいまつ", "火炬", "火炬", "Fackeln", "Факелы")
e("COMMON_HEO_LEGENDARY_RANDOM", "Random Legendary Knight", "랜덤 전설 기사", "ランダムレジェンド騎士", "隨機傳說騎士", "随机传说骑士", "Zufälliger legendärer Ritter", "Случайный легендарный рыцарь")
e("COMMON_VIDEO", "Videos", "영상", "動画", "影片", "视频", "Videos", "Видео")
e("COMMON_NOTICE", "Notice", "공지", "お知らせ", "公告", "公告", "Hinweis", "Объявление")
e("COMMON_REFUND_REQUEST", "Request Refund", "환불 신청", "返金申請", "申請退款", "申请退款", "Erstattung anfordern", "Запросить возврат")
e("COMMON_GOOGLE_LOGIN", "Sign in with Google Play", "구글 로그인", "Google Playでサインイン", "使用 Google Play 登入", "使用 Google Play 登录", "Mit Google Play anmelden", "Войти через Google Play")
e("COMMON_GUEST_LOGIN", "Play as Guest", "게스트로 플레이", "ゲストでプレイ", "以訪客身分遊玩", "以游客身份游玩", "Als Gast spielen", "Играть как гость")

# ---- 105001 ... : lobby tabs ----
e("TAB_SHOP", "Shop", "상점", "ショップ", "商店", "商店", "Shop", "Магазин")
e("TAB_KNIGHTS", "Knights", "기사", "騎士", "騎士", "骑士", "Ritter", "Рыцари")
e("TAB_TRAINING", "Training", "훈련", "訓練", "訓練", "训练", "Training", "Тренировка")
e("TAB_SUPPRESSION", "Conquest", "토벌", "討伐", "討伐", "讨伐", "Feldzug", "Походы")
e("TAB_EQUIPMENT", "Equipment", "장비", "装備", "裝備", "装备", "Ausrüstung", "Снаряжение")
# ---- 105101 ... : stat names ----
e("STAT_ATTACK", "Attack", "공격력", "攻撃力", "攻擊力", "攻击力", "Angriff", "Атака")
e("STAT_ATTACK_SPD", "Attack Speed", "공격 속도", "攻撃速度", "攻擊速度", "攻击速度", "Angriffstempo", "Скорость атаки")
e("STAT_HEALTH", "Health", "체력", "HP", "生命值", "生命值", "Leben", "Здоровье")
e("STAT_HEALTH_REGEN", "Health Regen", "체력 회복", "HP回復", "生命恢復", "生命恢复", "Lebensregeneration", "Восст. здоровья")
e("STAT_CRIT_RATE", "Crit Chance", "치명타 확률", "クリティカル率", "暴擊率", "暴击率", "Krit. Chance", "Шанс крит. удара")
e("STAT_CRIT_DMG", "Crit Damage", "치명타 피해", "クリティカルダメージ", "暴擊傷害", "暴击伤害", "Krit. Schaden", "Крит. урон")
e("STAT_MANA", "Mana", "마나", "マナ", "魔力", "魔力", "Mana", "Мана")
e("STAT_MANA_REGEN", "Mana Regen", "마나 회복", "マナ回復", "魔力恢復", "魔力恢复", "Manaregeneration", "Восст. маны")
e("STAT_GOLD", "Gold Gain", "골드 획득량", "ゴールド獲得量", "金幣獲取量", "金币获取量", "Goldertrag", "Получение золота")
e("STAT_EXP", "EXP Gain", "경험치 획득량", "経験値獲得量", "經驗值獲取量", "经验值获取量", "EP-Ertrag", "Получение опыта")
e("STAT_ORE", "Ore Gain", "광석 획득량", "鉱石獲得量", "礦石獲取量", "矿石获取量", "Erzertrag", "Получение руды")
e("STAT_SKILL_DMG", "Skill Damage", "스킬 피해", "スキルダメージ", "技能傷害", "技能伤害", "Fertigkeitsschaden", "Урон умений")
e("STAT_MOVE_SPD", "Move Speed", "이동 속도", "移動速度", "移動速度", "移动速度", "Lauftempo", "Скорость передвижения")
e("STAT_SKILL_COOL_TIME", "Skill Cooldown", "스킬 쿨타임", "スキルクールタイム", "技能冷卻時間", "技能冷却时间", "Abklingzeit", "Перезарядка умений")
e("STAT_AVOID_HIT", "Evasion", "회피", "回避", "閃避", "闪避", "Ausweichen", "Уклонение")
e("STAT_DAMAGE_RED", "Damage Reduction", "피해 감소", "ダメージ軽減", "傷害減免", "伤害减免", "Schadensreduktion", "Снижение урона")

# ---- 105301 ... : boosts ----
e("BOOST_GOLD_NAME", "Gold Boost", "골드 부스트", "ゴールドブースト", "金幣加成", "金币加成", "Gold-Boost", "Ускорение золота")
e("BOOST_EXP_NAME", "EXP Boost", "경험치 부스트", "経験値ブースト", "經驗值加成", "经验值加成", "EP-Boost", "Ускорение опыта")
e("BOOST_ORE_NAME", "Ore Boost", "광석 부스트", "鉱石ブースト", "礦石加成", "矿石加成", "Erz-Boost", "Ускорение руды")
e("BOOST_GOLD_DESC", "Increases gold earned for 1 hour.", "1시간 동안 골드 획득량이 증가합니다.", "1時間、ゴールド獲得量が増加します。", "1小時內金幣獲取量提升。", "1小时内金币获取量提升。", "Erhöht 1 Stunde lang den Goldertrag.", "Увеличивает получение золота на 1 час.")
e("BOOST_EXP_DESC", "Increases EXP earned for 1 hour.", "1시간 동안 경험치 획득량이 증가합니다.", "1時間、経験値獲得量が増加します。", "1小時內經驗值獲取量提升。", "1小时内经验值获取量提升。", "Erhöht 1 Stunde lang den EP-Ertrag.", "Увеличивает получение опыта на 1 час.")
e("BOOST_ORE_DESC", "Increases ore earned for 1 hour.", "1시간 동안 광석 획득량이 증가합니다.", "1時間、鉱石獲得量が増加します。", "1小時內礦石獲取量提升。", "1小时内矿石获取量提升。", "Erhöht 1 Stunde lang den Erzertrag.", "Увеличивает получение руды на 1 час.")
e("BOOST_EFFECT_DESC",
  "Boost time adds up and only runs while you play. Up to 3 boosts of each kind per day.",
  "부스트 시간은 누적되며 플레이 중에만 줄어듭니다. 종류별로 하루 최대 3회까지 사용할 수 있습니다.",
  "ブースト時間は累積し、プレイ中のみ減少します。種類ごとに1日最大3回まで使用できます。",
  "加成時間可累積，且只在遊戲進行時計算。每種加成每天最多可使用3次。",
  "加成时间可累积，且只在游戏进行时计算。每种加成每天最多可使用3次。",
  "Die Boost-Zeit summiert sich und läuft nur, während du spielst. Bis zu 3 Boosts jeder Art pro Tag.",
  "Время ускорения суммируется и идёт только во время игры. До 3 ускорений каждого вида в день.")
# Followed directly by "(used/limit)": keep the trailing space where the language wants one.
e("BOOST_USE_COUNT", "Daily uses ", "오늘 사용 ", "本日の使用回数", "今日使用次數", "今日使用次数", "Heute genutzt ", "Использовано сегодня ")

# ---- 105401 ... : equipment grade, packages ----
e("EQUIP_GRADE", "Tier {0}", "{0}등급", "{0}等級", "{0}階", "{0}阶", "Rang {0}", "Ранг {0}")
e("PACKAGE_NAME_1", "Starter Package", "스타터 패키지", "スターターパック", "新手禮包", "新手礼包", "Starterpaket", "Стартовый набор")
e("PACKAGE_NAME_2", "Daily Package", "일일 패키지", "デイリーパック", "每日禮包", "每日礼包", "Tagespaket", "Ежедневный набор")
e("PACKAGE_DESC_1",
  "A special package to get your adventure off to a strong start. Can be bought only once.",
  "모험을 힘차게 시작할 수 있는 특별 패키지입니다. 한 번만 구매할 수 있습니다.",
  "冒険を力強く始められる特別なパックです。1回のみ購入できます。",
  "助你順利展開冒險的特別禮包。僅限購買一次。",
  "助你顺利展开冒险的特别礼包。仅限购买一次。",
  "Ein besonderes Paket für einen starken Start in dein Abenteuer. Nur einmal erhältlich.",
  "Особый набор для уверенного начала приключения. Можно купить только один раз.")
e("PACKAGE_DESC_2",
  "A package of useful goods that can be bought once a day.",
  "하루에 한 번 구매할 수 있는 알찬 패키지입니다.",
  "1日1回購入できるお得なパックです。",
  "每天可購買一次的超值禮包。",
  "每天可购买一次的超值礼包。",
  "Ein Paket nützlicher Waren, einmal pro Tag erhältlich.",
  "Набор полезных предметов, доступный раз в день.")

# ---- 200001 ... : messages ----
e("MSG_NOT_ENOUGH_STONE", "Not enough stones.", "강화석이 부족합니다.", "強化石が足りません。", "強化石不足。", "强化石不足。", "Nicht genug Steine.", "Недостаточно камней.")
e("MSG_NOT_ENOUGH_JEWEL", "Not enough jewels.", "보석이 부족합니다.", "宝石が足りません。", "寶石不足。", "宝石不足。", "Nicht genug Juwelen.", "Недостаточно самоцветов.")
e("MSG_NOT_ENOUGH_GOLD", "Not enough gold.", "골드가 부족합니다.", "ゴールドが足りません。", "金幣不足。", "金币不足。", "Nicht genug Gold.", "Недостаточно золота.")
e("MSG_NOT_OWNED_HERO", "You don't have this knight yet.", "아직 보유하지 않은 기사입니다.", "まだ所持していない騎士です。", "尚未擁有此騎士。", "尚未拥有此骑士。", "Du besitzt diesen Ritter noch nicht.", "У вас ещё нет этого рыцаря.")
e("MSG_NOT_ENOUGH_CARD", "Not enough cards.", "카드가 부족합니다.", "カードが足りません。", "卡牌不足。", "卡牌不足。", "Nicht genug Karten.", "Недостаточно карт.")
e("MSG_NOT_ENOUGH_STAR", "Not enough stars. Promote the knight first.", "별이 부족합니다. 먼저 기사를 승급하세요.", "星が足りません。先に騎士を昇級してください。", "星數不足。請先晉升騎士。", "星数不足。请先晋升骑士。", "Nicht genug Sterne. Befördere zuerst den Ritter.", "Недостаточно звёзд. Сначала повысьте рыцаря.")
e("MSG_LOCKED_CONTENT", "This content is locked.", "잠긴 콘텐츠입니다.", "ロック中のコンテンツです。", "此內容尚未解鎖。", "此内容尚未解锁。", "Dieser Inhalt ist gesperrt.", "Этот раздел пока закрыт.")
e("MSG_NOT_ENOUGH_EQUIP_MERGE", "Not enough items to merge.", "합성할 장비가 부족합니다.", "合成する装備が足りません。", "可合成的裝備不足。", "可合成的装备不足。", "Nicht genug Gegenstände zum Verschmelzen.", "Недостаточно предметов для слияния.")
e("MSG_NOT_ENOUGH_ORE", "Not enough ore.", "광석이 부족합니다.", "鉱石が足りません。", "礦石不足。", "矿石不足。", "Nicht genug Erz.", "Недостаточно руды.")
e("MSG_NOT_ENOUGH_ADS_TIME", "Not available yet. Please try again later.", "아직 이용할 수 없습니다. 잠시 후 다시 시도해 주세요.", "まだ利用できません。しばらくしてからお試しください。", "目前尚無法使用，請稍後再試。", "目前尚无法使用，请稍后再试。", "Noch nicht verfügbar. Versuch es später noch mal.", "Пока недоступно. Попробуйте позже.")
e("MSG_ADS_REMOVE_NOTI", "Ad-free: reward granted without an ad.", "광고 제거 적용: 광고 없이 보상을 받습니다.", "広告削除適用中：広告なしで報酬を獲得します。", "已免廣告：無需觀看廣告即可獲得獎勵。", "已免广告：无需观看广告即可获得奖励。", "Werbefrei: Belohnung ohne Werbung erhalten.", "Без рекламы: награда получена без просмотра.")
e("MSG_NOT_ENOUGH_ADS_DAILY", "Today's limit has been reached. Come back tomorrow!", "오늘의 횟수를 모두 사용했습니다. 내일 다시 와 주세요!", "本日の回数上限に達しました。また明日お越しください！", "已達今日次數上限，請明天再來！", "已达今日次数上限，请明天再来！", "Das heutige Limit ist erreicht. Komm morgen wieder!", "Дневной лимит исчерпан. Возвращайтесь завтра!")
e("MSG_ADS_FREE_ITEM_SUCCESS", "Ads removed! Rewards are now granted without ads.", "광고가 제거되었습니다! 이제 광고 없이 보상을 받습니다.", "広告が削除されました！今後は広告なしで報酬を獲得できます。", "已移除廣告！今後無需觀看廣告即可獲得獎勵。", "已移除广告！今后无需观看广告即可获得奖励。", "Werbung entfernt! Belohnungen gibt es jetzt ohne Werbung.", "Реклама отключена! Теперь награды выдаются без просмотра.")
e("MSG_NOT_ENOUGH_SCROLL", "Not enough scrolls.", "두루마리가 부족합니다.", "巻物が足りません。", "卷軸不足。", "卷轴不足。", "Nicht genug Schriftrollen.", "Недостаточно свитков.")
e("MSG_NOT_ENTER_DUNGEON", "Only available during a stage battle.", "스테이지 전투 중에만 이용할 수 있습니다.", "ステージ戦闘中のみ利用できます。", "僅能在關卡戰鬥中使用。", "仅能在关卡战斗中使用。", "Nur während eines Stage-Kampfs verfügbar.", "Доступно только во время боя на этапе.")
e("MSG_NOT_ENOUGH_EXP", "Not enough EXP.", "경험치가 부족합니다.", "経験値が足りません。", "經驗值不足。", "经验值不足。", "Nicht genug EP.", "Недостаточно опыта.")
e("MSG_DONE_MISSION", "Guide mission complete: {0}", "가이드 미션 완료: {0}", "ガイドミッション達成：{0}", "引導任務完成：{0}", "引导任务完成：{0}", "Leitauftrag erfüllt: {0}", "Задание гида выполнено: {0}")
e("MSG_DONE_QUEST", "Quest complete: {0}", "퀘스트 완료: {0}", "クエスト達成：{0}", "任務完成：{0}", "任务完成：{0}", "Quest erfüllt: {0}", "Задание выполнено: {0}")
e("MSG_DONE_ACHIEVEMENT", "Achievement complete: {0}", "업적 달성: {0}", "実績達成：{0}", "成就達成：{0}", "成就达成：{0}", "Erfolg erreicht: {0}", "Достижение получено: {0}")
e("MSG_ADJUST_DECK_CHANGES", "Deck changes applied.", "덱 변경 사항이 적용되었습니다.", "デッキの変更を適用しました。", "已套用隊伍變更。", "已应用队伍变更。", "Deck-Änderungen übernommen.", "Изменения отряда применены.")
e("MSG_SELECT_SLOT_TO_PLACE", "Choose a slot for the knight.", "기사를 배치할 슬롯을 선택하세요.", "騎士を配置するスロットを選んでください。", "請選擇要配置騎士的欄位。", "请选择要配置骑士的栏位。", "Wähle einen Platz für den Ritter.", "Выберите слот для рыцаря.")
e("MSG_CANT_MOVE_TO_EMPTY_SLOTS", "Knights can't be moved to an empty slot.", "빈 슬롯으로는 기사를 이동할 수 없습니다.", "空きスロットには騎士を移動できません。", "無法將騎士移至空欄位。", "无法将骑士移至空栏位。", "Ritter können nicht auf einen leeren Platz gesetzt werden.", "Нельзя переместить рыцаря в пустой слот.")
e("MSG_7DAYS_EVENT", "Log in for 7 days to receive special rewards!", "7일 동안 접속하고 특별한 보상을 받으세요!", "7日間ログインして特別な報酬を受け取りましょう！", "連續登入7天即可領取特別獎勵！", "登录7天即可领取特别奖励！", "Melde dich 7 Tage lang an und erhalte besondere Belohnungen!", "Заходите в игру 7 дней и получите особые награды!")
e("MSG_NOT_ENOUGH_ADS_REQUEST", "No ad is available right now. Please try again shortly.", "현재 시청할 수 있는 광고가 없습니다. 잠시 후 다시 시도해 주세요.", "現在視聴できる広告がありません。しばらくしてからお試しください。", "目前沒有可觀看的廣告，請稍後再試。", "目前没有可观看的广告，请稍后再试。", "Gerade ist keine Werbung verfügbar. Versuch es gleich noch mal.", "Сейчас нет доступной рекламы. Попробуйте чуть позже.")
e("MSG_NOTI_OFFLINE_TITLE", "Supplies are piling up. Come back and collect your rewards!", "보급품이 가득 쌓였어요. 돌아와서 보상을 받으세요!", "補給品がたまっています。戻って報酬を受け取りましょう！", "補給品已堆積如山，快回來領取獎勵吧！", "补给品已堆积如山，快回来领取奖励吧！", "Die Vorräte stapeln sich. Komm zurück und hol dir deine Belohnungen!", "Припасы копятся. Возвращайтесь за наградами!")
e("MSG_UNLOCK_HERO_SLOT", "A new knight slot has been unlocked!", "새로운 기사 슬롯이 해금되었습니다!", "新しい騎士スロットが解放されました！", "已解鎖新的騎士欄位！", "已解锁新的骑士栏位！", "Ein neuer Ritterplatz wurde freigeschaltet!", "Открыт новый слот для рыцаря!")
e("MSG_BOSS_CLEAR_INFO", "Defeat the boss to move on to the next stage.", "보스를 처치하면 다음 스테이지로 이동합니다.", "ボスを倒すと次のステージへ進みます。", "擊敗首領即可前往下一關。", "击败首领即可前往下一关。", "Besiege den Boss, um zur nächsten Stage zu gelangen.", "Победите босса, чтобы перейти на следующий этап.")
e("MSG_MAX_LEVEL", "Already at the maximum level.", "이미 최대 레벨입니다.", "すでに最大レベルです。", "已達最高等級。", "已达最高等级。", "Bereits auf der höchsten Stufe.", "Уже достигнут максимальный уровень.")
e("MSG_REQUEST_REVIEW", "Enjoying Tavrinhold? Please leave us a review!", "Tavrinhold가 마음에 드시나요? 리뷰를 남겨 주세요!", "Tavrinholdを楽しんでいますか？ぜひレビューをお願いします！", "喜歡Tavrinhold嗎？請給我們留下評價！", "喜欢Tavrinhold吗？请给我们留下评价！", "Gefällt dir Tavrinhold? Hinterlass uns eine Bewertung!", "Нравится Tavrinhold? Оставьте, пожалуйста, отзыв!")
e("MSG_MAX_STAGE_REACH", "You have reached the last stage.", "마지막 스테이지에 도달했습니다.", "最後のステージに到達しました。", "已抵達最後一關。", "已抵达最后一关。", "Du hast die letzte Stage erreicht.", "Вы дошли до последнего этапа.")
e("MSG_GET_JEWEL_REWARD", "You received {0} jewels.", "보석 {0}개를 획득했습니다.", "宝石を{0}個獲得しました。", "獲得寶石{0}個。", "获得宝石{0}个。", "Du hast {0} Juwelen erhalten.", "Получено самоцветов: {0}.")
e("MSG_GET_STONE_REWARD", "You received {0} stones.", "강화석 {0}개를 획득했습니다.", "強化石を{0}個獲得しました。", "獲得強化石{0}個。", "获得强化石{0}个。", "Du hast {0} Steine erhalten.", "Получено камней: {0}.")
e("MSG_GET_SCROLL_REWARD", "You received {0} scrolls.", "두루마리 {0}개를 획득했습니다.", "巻物を{0}個獲得しました。", "獲得卷軸{0}個。", "获得卷轴{0}个。", "Du hast {0} Schriftrollen erhalten.", "Получено свитков: {0}.")
e("MSG_UNLOCK_AFTER_STAGE_15", "Unlocks after clearing stage 15.", "스테이지 15 클리어 후 해금됩니다.", "ステージ15クリア後に解放されます。", "通關第15關後解鎖。", "通关第15关后解锁。", "Wird nach Stage 15 freigeschaltet.", "Откроется после прохождения этапа 15.")
e("MSG_DUNGEON_INFO",
  "Clear dungeons to earn plenty of gold, EXP and ore. Entries are refilled every day.",
  "던전을 클리어하고 많은 골드, 경험치, 광석을 획득하세요. 입장 횟수는 매일 초기화됩니다.",
  "ダンジョンをクリアして、たくさんのゴールド・経験値・鉱石を獲得しましょう。入場回数は毎日リセットされます。",
  "通關地下城可獲得大量金幣、經驗值和礦石。進入次數每天重置。",
  "通关地下城可获得大量金币、经验值和矿石。进入次数每天重置。",
  "Schließe Dungeons ab, um viel Gold, EP und Erz zu verdienen. Die Zutritte werden jeden Tag aufgefüllt.",
  "Проходите подземелья, чтобы получать много золота, опыта и руды. Входы восстанавливаются каждый день.")
e("MSG_DUNGEON_CONDITION", "Requires clearing level {0}", "레벨 {0} 클리어 필요", "レベル{0}クリアで解放", "需通關等級{0}", "需通关等级{0}", "Erfordert Stufe {0}", "Нужно пройти уровень {0}")
e("MSG_HELP_TRAINING",
  "Spend gold to train your party's stats. Mastery points unlock even stronger training. Raise your party's level with EXP.",
  "골드를 사용해 파티의 능력치를 훈련하세요. 숙련 포인트로 더 강력한 훈련을 할 수 있습니다. 경험치로 파티 레벨을 올리세요.",
  "ゴールドを使ってパーティーの能力を訓練しましょう。熟練ポイントでさらに強力な訓練ができます。経験値でパーティーのレベルを上げましょう。",
  "使用金幣訓練隊伍的屬性。精通點數可進行更強大的訓練。使用經驗值提升隊伍等級。",
  "使用金币训练队伍的属性。精通点数可进行更强大的训练。使用经验值提升队伍等级。",
  "Trainiere die Werte deiner Gruppe mit Gold. Mit Meisterschaftspunkten trainierst du noch stärker. Mit EP steigerst du die Stufe deiner Gruppe.",
  "Тратьте золото на тренировку характеристик отряда. Очки мастерства открывают ещё более сильные тренировки. Опыт повышает уровень отряда.")
e("MSG_HELP_EQUIPMENT",
  "Equip weapons, rings, gloves, boots and belts to strengthen your party. Every item you own also gives its owned effect. Merge items to get better ones.",
  "무기, 반지, 장갑, 신발, 벨트를 장착해 파티를 강화하세요. 보유한 장비는 보유 효과도 제공합니다. 장비를 합성해 더 좋은 장비를 얻으세요.",
  "武器・指輪・グローブ・ブーツ・ベルトを装備してパーティーを強化しましょう。所持している装備は所持効果も発揮します。装備を合成してより良い装備を手に入れましょう。",
  "裝備武器、戒指、手套、靴子和腰帶來強化隊伍。擁有的裝備也會提供持有效果。合成裝備可獲得更好的裝備。",
  "装备武器、戒指、手套、靴子和腰带来强化队伍。拥有的装备也会提供持有效果。合成装备可获得更好的装备。",
  "Lege Waffen, Ringe, Handschuhe, Stiefel und Gürtel an, um deine Gruppe zu stärken. Jeder Gegenstand in deinem Besitz gewährt zudem seinen Besitzeffekt. Verschmelze Gegenstände zu besseren.",
  "Надевайте оружие, кольца, перчатки, сапоги и пояса, чтобы усилить отряд. Каждый предмет в коллекции также даёт эффект владения. Сливайте предметы, чтобы получить лучшие.")
e("MSG_HELP_KNIGHTS",
  "Place knights in your deck to send them into battle. Collect cards and spend stones to promote knights and raise their skills.",
  "기사를 덱에 배치해 전투에 내보내세요. 카드를 모으고 강화석을 사용해 기사를 승급하고 스킬을 올리세요.",
  "騎士をデッキに配置して戦闘に送り出しましょう。カードを集め、強化石を使って騎士を昇級し、スキルを上げましょう。",
  "將騎士配置到隊伍中即可出戰。收集卡牌並使用強化石來晉升騎士、提升技能。",
  "将骑士配置到队伍中即可出战。收集卡牌并使用强化石来晋升骑士、提升技能。",
  "Setze Ritter in dein Deck, um sie in den Kampf zu schicken. Sammle Karten und setze Steine ein, um Ritter zu befördern und ihre Fertigkeiten zu verbessern.",
  "Размещайте рыцарей в отряде, чтобы отправить их в бой. Собирайте карты и тратьте камни, чтобы повышать рыцарей и их умения.")
e("MSG_HELP_DUNGEON",
  "Missions cost scrolls and reward jewels and stones. Dungeons give gold, EXP and ore. Bandit raids give medals.",
  "미션은 두루마리를 사용하며 보석과 강화석을 보상으로 줍니다. 던전에서는 골드, 경험치, 광석을, 산적 토벌에서는 메달을 얻을 수 있습니다.",
  "ミッションは巻物を使い、宝石と強化石が報酬です。ダンジョンではゴールド・経験値・鉱石、盗賊討伐ではメダルを獲得できます。",
  "試煉需消耗卷軸，可獲得寶石和強化石。地下城可獲得金幣、經驗值和礦石，盜賊討伐可獲得勳章。",
  "试炼需消耗卷轴，可获得宝石和强化石。地下城可获得金币、经验值和矿石，盗贼讨伐可获得勋章。",
  "Missionen kosten Schriftrollen und bringen Juwelen und Steine. Dungeons bringen Gold, EP und Erz. Banditenjagden bringen Medaillen.",
  "Миссии стоят свитков и приносят самоцветы и камни. Подземелья дают золото, опыт и руду. Облавы на бандитов дают медали.")
e("MSG_HELP_PROMOTION",
  "Defeat the promotion boss within the time limit to raise your class. Each promotion multiplies your party's attack and health.",
  "제한 시간 안에 승급 보스를 처치하면 등급이 오릅니다. 승급할 때마다 파티의 공격력과 체력이 배로 증가합니다.",
  "制限時間内に昇級ボスを倒すとクラスが上がります。昇級するたびにパーティーの攻撃力とHPが倍増します。",
  "在限制時間內擊敗晉升首領即可提升階級。每次晉升都會使隊伍的攻擊力和生命值倍增。",
  "在限制时间内击败晋升首领即可提升阶级。每次晋升都会使队伍的攻击力和生命值倍增。",
  "Besiege den Beförderungsboss innerhalb des Zeitlimits, um deine Klasse zu steigern. Jede Beförderung vervielfacht Angriff und Leben deiner Gruppe.",
  "Победите босса повышения за отведённое время, чтобы поднять класс. Каждое повышение умножает атаку и здоровье отряда.")
e("MSG_GUIDE_CLEAR_STAGE", "Clear stages in battle to complete this mission.", "전투에서 스테이지를 클리어하면 미션이 완료됩니다.",
  "バトルでステージをクリアするとミッションが達成されます。", "在戰鬥中通關關卡即可完成此任務。", "在战斗中通关关卡即可完成此任务。",
  "Schließe Stages im Kampf ab, um diese Mission zu erfüllen.", "Проходите этапы в бою, чтобы выполнить эту миссию.")
e("MSG_MAIL_NOT_RECEIVABLE", "This mail holds no reward that can be received.", "받을 수 있는 보상이 없는 우편입니다.",
  "このメールには受け取れる報酬がありません。", "此郵件沒有可領取的獎勵。", "此邮件没有可领取的奖励。",
  "Diese Post enthält keine Belohnung, die du erhalten kannst.", "В этом письме нет награды, которую можно получить.")
e("MSG_LINK_NOT_OPENED", "The link could not be opened.", "링크를 열 수 없습니다.", "リンクを開けませんでした。",
  "無法開啟連結。", "无法打开链接。", "Der Link konnte nicht geöffnet werden.", "Не удалось открыть ссылку.")
e("MSG_NICKNAME_INFO", "Please choose a nickname.", "닉네임을 정해 주세요.", "ニックネームを決めてください。", "請設定暱稱。", "请设置昵称。", "Bitte wähle einen Spitznamen.", "Пожалуйста, выберите никнейм.")
e("MSG_NICKNAME_HELP", "Other players will see this name in chat and rankings.", "채팅과 랭킹에서 다른 플레이어에게 표시되는 이름입니다.", "チャットやランキングで他のプレイヤーに表示される名前です。", "此名稱會在聊天和排行榜中顯示給其他玩家。", "此名称会在聊天和排行榜中显示给其他玩家。", "Andere Spieler sehen diesen Namen im Chat und in der Rangliste.", "Это имя будут видеть другие игроки в чате и рейтинге.")
e("MSG_NOT_ALLOWED", "This nickname is not allowed.", "사용할 수 없는 닉네임입니다.", "使用できないニックネームです。", "此暱稱無法使用。", "此昵称无法使用。", "Dieser Spitzname ist nicht erlaubt.", "Этот никнейм недопустим.")
e("MSG_PUT_YOUR_NICKNAME", "Please enter a nickname.", "닉네임을 입력해 주세요.", "ニックネームを入力してください。", "請輸入暱稱。", "请输入昵称。", "Bitte gib einen Spitznamen ein.", "Введите никнейм.")
e("MSG_ALEADY_EXISTS", "This nickname is already taken.", "이미 사용 중인 닉네임입니다.", "すでに使用されているニックネームです。", "此暱稱已被使用。", "此昵称已被使用。", "Dieser Spitzname ist bereits vergeben.", "Этот никнейм уже занят.")
e("MSG_NOT_ENOUGH_BOOK", "Not enough books.", "마법서가 부족합니다.", "魔導書が足りません。", "魔法書不足。", "魔法书不足。", "Nicht genug Bücher.", "Недостаточно книг.")
e("MSG_BOOK_UPGRADE_SUCCESS", "Enhancement succeeded!", "강화에 성공했습니다!", "強化に成功しました！", "強化成功！", "强化成功！", "Verstärkung gelungen!", "Усиление прошло успешно!")
e("MSG_BOOK_UPGRADE_FAIL", "Enhancement failed.", "강화에 실패했습니다.", "強化に失敗しました。", "強化失敗。", "强化失败。", "Verstärkung fehlgeschlagen.", "Усиление не удалось.")
e("MSG_RUNE_NEED_EQUIP_NOT_ENOUGH", "Not enough equipment to enhance this rune.", "룬을 강화하기 위한 장비가 부족합니다.", "ルーンの強化に必要な装備が足りません。", "強化符文所需的裝備不足。", "强化符文所需的装备不足。", "Nicht genug Ausrüstung, um diese Rune zu verstärken.", "Недостаточно снаряжения для усиления руны.")
e("MSG_GUIDE_MISSION_FIRST", "Keep going with the guide missions to unlock this.", "가이드 미션을 진행하면 해금됩니다.", "ガイドミッションを進めると解放されます。", "推進引導任務即可解鎖。", "推进引导任务即可解锁。", "Folge den Leitaufträgen, um dies freizuschalten.", "Выполняйте задания гида, чтобы открыть это.")
e("MSG_RANKING_INFO", "Rankings are based on the highest stage reached and reset every week.", "랭킹은 도달한 최고 스테이지를 기준으로 하며 매주 초기화됩니다.", "ランキングは到達した最高ステージで決まり、毎週リセットされます。", "排行榜依達到的最高關卡計算，每週重置。", "排行榜按达到的最高关卡计算，每周重置。", "Die Rangliste richtet sich nach der höchsten erreichten Stage und wird jede Woche zurückgesetzt.", "Рейтинг строится по самому дальнему этапу и обновляется каждую неделю.")
e("MSG_RANKING_EXCEPTION_INFO", "Rankings are being tallied. Please check back later.", "랭킹을 집계하는 중입니다. 잠시 후 다시 확인해 주세요.", "ランキングを集計中です。しばらくしてから確認してください。", "排行榜統計中，請稍後再查看。", "排行榜统计中，请稍后再查看。", "Die Rangliste wird gerade ausgewertet. Schau später wieder vorbei.", "Идёт подсчёт рейтинга. Загляните позже.")
e("MSG_INTRO_SHOW_AGAIN", "Watch the intro again?", "인트로를 다시 보시겠습니까?", "イントロをもう一度見ますか？", "要再次觀看開場動畫嗎？", "要再次观看开场动画吗？", "Intro noch einmal ansehen?", "Посмотреть вступление ещё раз?")
e("MSG_SUPER_CRIT_INFO", "A super critical hit deals 3x damage.", "슈퍼 치명타는 3배의 피해를 줍니다.", "スーパークリティカルは3倍のダメージを与えます。", "超級暴擊可造成3倍傷害。", "超级暴击可造成3倍伤害。", "Ein superkritischer Treffer verursacht dreifachen Schaden.", "Суперкритический удар наносит тройной урон.")
e("MSG_PURCHASE_SUCCESS", "{0} purchased!", "{0} 구매 완료!", "{0}を購入しました！", "已購買{0}！", "已购买{0}！", "{0} gekauft!", "Покупка совершена: {0}")
e("MSG_INTRO_SKIP", "Skip the intro?", "인트로를 건너뛰시겠습니까?", "イントロをスキップしますか？", "要跳過開場動畫嗎？", "要跳过开场动画吗？", "Intro überspringen?", "Пропустить вступление?")
e("MSG_PROMOTION_INFO", "Recommended stage: {0}", "권장 스테이지: {0}", "推奨ステージ：{0}", "建議關卡：{0}", "建议关卡：{0}", "Empfohlene Stage: {0}", "Рекомендуемый этап: {0}")
e("MSG_CHAT_MAX_LENGTH", "Messages can be up to 30 characters long.", "메시지는 최대 30자까지 입력할 수 있습니다.", "メッセージは30文字まで入力できます。", "訊息最多可輸入30個字。", "消息最多可输入30个字。", "Nachrichten dürfen höchstens 30 Zeichen lang sein.", "Сообщение может содержать не более 30 символов.")
e("MSG_STAGE_CLEAR_CONDITION", "Clear stage {0} to unlock", "스테이지 {0} 클리어 시 해금", "ステージ{0}クリアで解放", "通關第{0}關後解鎖", "通关第{0}关后解锁", "Schließe Stage {0} ab, um dies freizuschalten", "Откроется после этапа {0}")
e("MSG_NOT_CHALLENGE", "You can only challenge this during a stage battle.", "스테이지 전투 중에만 도전할 수 있습니다.", "ステージ戦闘中のみ挑戦できます。", "僅能在關卡戰鬥中挑戰。", "仅能在关卡战斗中挑战。", "Das kannst du nur während eines Stage-Kampfs herausfordern.", "Бросить вызов можно только во время боя на этапе.")
e("MSG_UNLOCK_BOOK_INFO", "Books are now unlocked! Enhance them in the Relics tab.", "마법서가 해금되었습니다! 유물 탭에서 강화해 보세요.", "魔導書が解放されました！遺物タブで強化しましょう。", "魔法書已解鎖！快到遺物分頁強化吧。", "魔法书已解锁！快到遗物分页强化吧。", "Bücher sind jetzt freigeschaltet! Verstärke sie im Relikte-Tab.", "Книги открыты! Усиливайте их на вкладке реликвий.")
e("MSG_UNLOCK_RUNE_INFO", "Runes are now unlocked! Enhance them in the Relics tab.", "룬이 해금되었습니다! 유물 탭에서 강화해 보세요.", "ルーンが解放されました！遺物タブで強化しましょう。", "符文已解鎖！快到遺物分頁強化吧。", "符文已解锁！快到遗物分页强化吧。", "Runen sind jetzt freigeschaltet! Verstärke sie im Relikte-Tab.", "Руны открыты! Усиливайте их на вкладке реликвий.")
e("MSG_UNLOCK_SYNERGY_INFO", "Synergies are now unlocked! Check them in the Relics tab.", "시너지가 해금되었습니다! 유물 탭에서 확인해 보세요.", "シナジーが解放されました！遺物タブで確認しましょう。", "套裝效果已解鎖！快到遺物分頁查看吧。", "套装效果已解锁！快到遗物分页查看吧。", "Synergien sind jetzt freigeschaltet! Sieh sie dir im Relikte-Tab an.", "Синергии открыты! Загляните на вкладку реликвий.")
e("MSG_BANDIT_DESC", "Bandits have appeared! Defeat them to earn medals.", "산적이 나타났습니다! 물리치고 메달을 획득하세요.", "盗賊が現れました！倒してメダルを獲得しましょう。", "盜賊出現了！擊敗他們來獲得勳章。", "盗贼出现了！击败他们来获得勋章。", "Banditen sind aufgetaucht! Besiege sie, um Medaillen zu verdienen.", "Появились бандиты! Победите их и получите медали.")
e("MSG_BANDIT_UNLOCK", "Clear floor {0} to unlock", "{0}층 클리어 시 해금", "{0}階クリアで解放", "通關第{0}層後解鎖", "通关第{0}层后解锁", "Schließe Etage {0} ab, um sie freizuschalten", "Откроется после этажа {0}")
e("MSG_NOT_ENOUGH_TORCH", "Not enough torches.", "횃불이 부족합니다.", "たいまつが足りません。", "火炬不足。", "火炬不足。", "Nicht genug Fackeln.", "Недостаточно факелов.")
e("MSG_NOT_ENOUGH_MEDAL", "Not enough medals.", "메달이 부족합니다.", "メダルが足りません。", "勳章不足。", "勋章不足。", "Nicht genug Medaillen.", "Недостаточно медалей.")
e("MSG_BANDIT_EXIT_TIME_INFO", "Time left: {0}s", "남은 시간: {0}초", "残り時間：{0}秒", "剩餘時間：{0}秒", "剩余时间：{0}秒", "Restzeit: {0} s", "Осталось: {0} с")
e("MSG_UNLOCK_BANDIT_INFO", "Bandit raids are now unlocked! Defeat bandits to earn medals.", "산적 토벌이 해금되었습니다! 산적을 물리치고 메달을 획득하세요.", "盗賊討伐が解放されました！盗賊を倒してメダルを獲得しましょう。", "盜賊討伐已解鎖！擊敗盜賊來獲得勳章吧。", "盗贼讨伐已解锁！击败盗贼来获得勋章吧。", "Banditenjagden sind jetzt freigeschaltet! Besiege Banditen, um Medaillen zu verdienen.", "Облавы на бандитов открыты! Побеждайте бандитов и получайте медали.")
e("MSG_NOT_ENOUGH_BEST_GET_MEDAL", "No raid record yet. Finish a bandit raid first.", "아직 토벌 기록이 없습니다. 먼저 산적 토벌을 진행해 주세요.", "まだ討伐記録がありません。先に盗賊討伐に挑戦してください。", "尚無討伐紀錄，請先進行盜賊討伐。", "尚无讨伐纪录，请先进行盗贼讨伐。", "Noch kein Jagdergebnis. Schließe zuerst eine Banditenjagd ab.", "Рекорда облавы пока нет. Сначала пройдите облаву на бандитов.")
e("MSG_PURCHASE_INFO", "Items are delivered as soon as the purchase is complete.", "구매가 완료되면 상품이 즉시 지급됩니다.", "購入が完了すると、商品はすぐに付与されます。", "購買完成後將立即發放商品。", "购买完成后将立即发放商品。", "Artikel werden sofort nach dem Kauf zugestellt.", "Товары выдаются сразу после покупки.")
e("MSG_MILEAGE_INFO", "Earn mileage with purchases and summons, then trade it for rewards in the mileage shop.", "구매와 소환으로 마일리지를 모아 마일리지 상점에서 보상으로 교환하세요.", "購入や召喚でマイレージを貯めて、マイレージショップで報酬と交換しましょう。", "透過購買和召喚累積里程點，並在里程點商店兌換獎勵。", "通过购买和召唤累积里程点，并在里程点商店兑换奖励。", "Sammle Treuepunkte durch Käufe und Beschwörungen und tausche sie im Treuepunkte-Shop gegen Belohnungen.", "Копите бонусные очки за покупки и призывы и обменивайте их на награды в магазине бонусов.")
e("MSG_NOT_ENOUGH_MILEAGE", "Not enough mileage.", "마일리지가 부족합니다.", "マイレージが足りません。", "里程點不足。", "里程点不足。", "Nicht genug Treuepunkte.", "Недостаточно бонусных очков.")
e("MSG_WATCH_MORE_THEN_10_SEC", "Watch the video for at least 10 seconds to receive the reward.", "보상을 받으려면 영상을 10초 이상 시청해 주세요.", "報酬を受け取るには動画を10秒以上視聴してください。", "觀看影片至少10秒才能領取獎勵。", "观看视频至少10秒才能领取奖励。", "Sieh dir das Video mindestens 10 Sekunden lang an, um die Belohnung zu erhalten.", "Смотрите видео не менее 10 секунд, чтобы получить награду.")
e("MSG_FAIL_SOCIAL_LOGIN", "Sign-in failed. Please try again.", "로그인에 실패했습니다. 다시 시도해 주세요.", "サインインに失敗しました。もう一度お試しください。", "登入失敗，請再試一次。", "登录失败，请再试一次。", "Anmeldung fehlgeschlagen. Bitte versuch es noch mal.", "Не удалось войти. Попробуйте ещё раз.")
e("MSG_END_INFO", "The Tavrinhold service is coming to an end. Thank you for all your support.", "Tavrinhold 서비스가 종료됩니다. 그동안 보내 주신 성원에 감사드립니다.", "Tavrinholdはサービスを終了いたします。これまでのご愛顧に心より感謝申し上げます。", "Tavrinhold即將結束服務。感謝您一直以來的支持。", "Tavrinhold即将结束服务。感谢您一直以来的支持。", "Der Dienst von Tavrinhold wird eingestellt. Vielen Dank für deine Unterstützung.", "Сервис Tavrinhold завершает работу. Спасибо вам за поддержку.")
e("MSG_REFUND_INFO",
  "Please write below the product you bought, the date of purchase and the store's order number.",
  "구매하신 상품명, 구매 일자, 스토어 주문 번호를 아래에 적어 주세요.",
  "購入した商品名、購入日、ストアの注文番号を以下にご記入ください。",
  "請在下方填寫購買的商品名稱、購買日期及商店訂單編號。",
  "请在下方填写购买的商品名称、购买日期及商店订单编号。",
  "Bitte gib unten das gekaufte Produkt, das Kaufdatum und die Bestellnummer des Stores an.",
  "Укажите ниже купленный товар, дату покупки и номер заказа в магазине приложений.")
# ---- 300001 ... : shop ----
e("SHOP_NAME_JEWEL", "Jewels", "보석", "宝石", "寶石", "宝石", "Juwelen", "Самоцветы")
e("SHOP_NAME_STONE", "Stones", "강화석", "強化石", "強化石", "强化石", "Steine", "Камни")
e("SHOP_SUMMON_TITLE", "Summon", "소환", "召喚", "召喚", "召唤", "Beschwören", "Призыв")
e("SHOP_GOODS_TITLE", "Goods", "재화", "アイテム", "物資", "物资", "Waren", "Товары")
e("SHOP_PACKAGE_TITLE", "Packages", "패키지", "パック", "禮包", "礼包", "Pakete", "Наборы")
e("SHOP_SUMMON_LEVEL", "Summon Lv.{0}", "소환 Lv.{0}", "召喚Lv.{0}", "召喚 Lv.{0}", "召唤 Lv.{0}", "Beschwörung St. {0}", "Призыв ур. {0}")
e("SHOP_HERO_SUMMON", "Knight Summon", "기사 소환", "騎士召喚", "騎士召喚", "骑士召唤", "Ritter beschwören", "Призыв рыцарей")
e("SHOP_WEAPON_SUMMON", "Weapon Summon", "무기 소환", "武器召喚", "武器召喚", "武器召唤", "Waffen beschwören", "Призыв оружия")
e("SHOP_RING_SUMMON", "Ring Summon", "반지 소환", "指輪召喚", "戒指召喚", "戒指召唤", "Ringe beschwören", "Призыв колец")
e("SHOP_BOOK_SUMMON", "Book Summon", "마법서 소환", "魔導書召喚", "魔法書召喚", "魔法书召唤", "Bücher beschwören", "Призыв книг")
e("SHOP_GLOVE_SUMMON", "Glove Summon", "장갑 소환", "グローブ召喚", "手套召喚", "手套召唤", "Handschuhe beschwören", "Призыв перчаток")
e("SHOP_SHOES_SUMMON", "Boot Summon", "신발 소환", "ブーツ召喚", "靴子召喚", "靴子召唤", "Stiefel beschwören", "Призыв сапог")
e("SHOP_BELT_SUMMON", "Belt Summon", "벨트 소환", "ベルト召喚", "腰帶召喚", "腰带召唤", "Gürtel beschwören", "Призыв поясов")
e("SHOP_SPECIAL_TITLE", "Special", "스페셜", "スペシャル", "特別商品", "特别商品", "Spezial", "Особые")
e("SHOP_MILEAGE_BUY_COUNT", "Daily limit {0}/{1}", "일일 구매 {0}/{1}", "1日の購入回数 {0}/{1}", "每日限購 {0}/{1}", "每日限购 {0}/{1}", "Tageslimit {0}/{1}", "Лимит в день {0}/{1}")

e("SHOP_NAME_HERO_CHEST_AD", "Free Knight Chest", "무료 기사 상자", "無料騎士宝箱", "免費騎士寶箱", "免费骑士宝箱", "Gratis-Ritterkiste", "Бесплатный сундук рыцарей")
e("SHOP_NAME_HERO_CHEST_NORMAL", "Knight Chest", "기사 상자", "騎士宝箱", "騎士寶箱", "骑士宝箱", "Ritterkiste", "Сундук рыцарей")
e("SHOP_NAME_HERO_CHEST_RARE", "Grand Knight Chest", "고급 기사 상자", "高級騎士宝箱", "高級騎士寶箱", "高级骑士宝箱", "Große Ritterkiste", "Большой сундук рыцарей")
e("SHOP_NAME_WEAPON_CHEST_AD", "Free Weapon Chest", "무료 무기 상자", "無料武器宝箱", "免費武器寶箱", "免费武器宝箱", "Gratis-Waffenkiste", "Бесплатный сундук оружия")
e("SHOP_NAME_WEAPON_CHEST_NORMAL", "Weapon Chest", "무기 상자", "武器宝箱", "武器寶箱", "武器宝箱", "Waffenkiste", "Сундук оружия")
e("SHOP_NAME_WEAPON_CHEST_RARE", "Grand Weapon Chest", "고급 무기 상자", "高級武器宝箱", "高級武器寶箱", "高级武器宝箱", "Große Waffenkiste", "Большой сундук оружия")
e("SHOP_NAME_RING_CHEST_AD", "Free Ring Chest", "무료 반지 상자", "無料指輪宝箱", "免費戒指寶箱", "免费戒指宝箱", "Gratis-Ringkiste", "Бесплатный сундук колец")
e("SHOP_NAME_RING_CHEST_NORMAL", "Ring Chest", "반지 상자", "指輪宝箱", "戒指寶箱", "戒指宝箱", "Ringkiste", "Сундук колец")
e("SHOP_NAME_RING_CHEST_RARE", "Grand Ring Chest", "고급 반지 상자", "高級指輪宝箱", "高級戒指寶箱", "高级戒指宝箱", "Große Ringkiste", "Большой сундук колец")
e("SHOP_NAME_AD_REMOVE", "Remove Ads", "광고 제거", "広告削除", "移除廣告", "移除广告", "Werbung entfernen", "Отключение рекламы")
e("SHOP_NAME_AWAKEN_AUTO", "Auto Awaken", "자동 각성", "自動覚醒", "自動覺醒", "自动觉醒", "Auto-Erwachen", "Автопробуждение")
e("SHOP_NAME_BOOST_30_DAYS", "30-Day Super Boost", "30일 슈퍼 부스트", "30日間スーパーブースト", "30天超級加成", "30天超级加成", "30-Tage-Superboost", "Суперускорение на 30 дней")

e("SHOP_DESC_HERO_CHEST_AD", "Watch an ad to summon knights for free.", "광고를 보고 무료로 기사를 소환합니다.", "広告を見て無料で騎士を召喚します。", "觀看廣告即可免費召喚騎士。", "观看广告即可免费召唤骑士。", "Sieh dir Werbung an und beschwöre gratis Ritter.", "Посмотрите рекламу и призовите рыцарей бесплатно.")
e("SHOP_DESC_HERO_CHEST_NORMAL", "Summon knights with jewels.", "보석으로 기사를 소환합니다.", "宝石で騎士を召喚します。", "使用寶石召喚騎士。", "使用宝石召唤骑士。", "Beschwöre Ritter mit Juwelen.", "Призыв рыцарей за самоцветы.")
e("SHOP_DESC_HERO_CHEST_RARE", "Summon many knights at once with jewels.", "보석으로 많은 기사를 한 번에 소환합니다.", "宝石でたくさんの騎士を一度に召喚します。", "使用寶石一次召喚大量騎士。", "使用宝石一次召唤大量骑士。", "Beschwöre mit Juwelen viele Ritter auf einmal.", "Призыв множества рыцарей за самоцветы за один раз.")
e("SHOP_DESC_WEAPON_CHEST_AD", "Watch an ad to summon weapons for free.", "광고를 보고 무료로 무기를 소환합니다.", "広告を見て無料で武器を召喚します。", "觀看廣告即可免費召喚武器。", "观看广告即可免费召唤武器。", "Sieh dir Werbung an und beschwöre gratis Waffen.", "Посмотрите рекламу и призовите оружие бесплатно.")
e("SHOP_DESC_WEAPON_CHEST_NORMAL", "Summon weapons with jewels.", "보석으로 무기를 소환합니다.", "宝石で武器を召喚します。", "使用寶石召喚武器。", "使用宝石召唤武器。", "Beschwöre Waffen mit Juwelen.", "Призыв оружия за самоцветы.")
e("SHOP_DESC_WEAPON_CHEST_RARE", "Summon many weapons at once with jewels.", "보석으로 많은 무기를 한 번에 소환합니다.", "宝石でたくさんの武器を一度に召喚します。", "使用寶石一次召喚大量武器。", "使用宝石一次召唤大量武器。", "Beschwöre mit Juwelen viele Waffen auf einmal.", "Призыв множества единиц оружия за самоцветы за один раз.")
e("SHOP_DESC_RING_CHEST_AD", "Watch an ad to summon rings for free.", "광고를 보고 무료로 반지를 소환합니다.", "広告を見て無料で指輪を召喚します。", "觀看廣告即可免費召喚戒指。", "观看广告即可免费召唤戒指。", "Sieh dir Werbung an und beschwöre gratis Ringe.", "Посмотрите рекламу и призовите кольца бесплатно.")
e("SHOP_DESC_RING_CHEST_NORMAL", "Summon rings with jewels.", "보석으로 반지를 소환합니다.", "宝石で指輪を召喚します。", "使用寶石召喚戒指。", "使用宝石召唤戒指。", "Beschwöre Ringe mit Juwelen.", "Призыв колец за самоцветы.")
e("SHOP_DESC_RING_CHEST_RARE", "Summon many rings at once with jewels.", "보석으로 많은 반지를 한 번에 소환합니다.", "宝石でたくさんの指輪を一度に召喚します。", "使用寶石一次召喚大量戒指。", "使用宝石一次召唤大量戒指。", "Beschwöre mit Juwelen viele Ringe auf einmal.", "Призыв множества колец за самоцветы за один раз.")
e("SHOP_DESC_AD_REMOVE", "Get every ad reward without watching ads.", "광고 시청 없이 모든 광고 보상을 받습니다.", "広告を見ずにすべての広告報酬を獲得できます。", "無需觀看廣告即可獲得所有廣告獎勵。", "无需观看广告即可获得所有广告奖励。", "Erhalte alle Werbebelohnungen, ohne Werbung anzusehen.", "Получайте все награды за рекламу без её просмотра.")
e("SHOP_DESC_AWAKEN_AUTO", "Awakening activates automatically as soon as it is ready.", "각성이 준비되면 자동으로 발동합니다.", "覚醒の準備ができると自動で発動します。", "覺醒準備就緒時自動發動。", "觉醒准备就绪时自动发动。", "Das Erwachen wird automatisch ausgelöst, sobald es bereit ist.", "Пробуждение срабатывает автоматически, как только готово.")
e("SHOP_DESC_BOOST_30_DAYS", "Multiplies the gold, EXP and ore you earn for 30 days.", "30일 동안 획득하는 골드, 경험치, 광석이 배로 늘어납니다.", "30日間、獲得するゴールド・経験値・鉱石が倍増します。", "30天內獲得的金幣、經驗值和礦石倍增。", "30天内获得的金币、经验值和矿石倍增。", "Vervielfacht 30 Tage lang dein Gold, deine EP und dein Erz.", "Умножает получаемые золото, опыт и руду на 30 дней.")

# ---- 320001 ... : missions and promotion ----
e("DUNGEON_MISSION_TITLE", "Missions", "미션", "ミッション", "試煉", "试炼", "Missionen", "Миссии")
e("DUNGEON_PROMOTION_TITLE", "Promotion Battle", "승급전", "昇級戦", "晉升戰", "晋升战", "Beförderungskampf", "Бой за повышение")
e("MISSION_REWARD_NAME", "Clear Rewards", "클리어 보상", "クリア報酬", "通關獎勵", "通关奖励", "Belohnungen", "Награды за прохождение")
e("MISSION_SCROLL_INFO", "Each clear costs 1 scroll.", "클리어할 때마다 두루마리 1개가 소모됩니다.", "クリアするたびに巻物を1個消費します。", "每次通關消耗1個卷軸。", "每次通关消耗1个卷轴。", "Jeder Abschluss kostet 1 Schriftrolle.", "Каждое прохождение стоит 1 свиток.")
e("MISSION_INFO",
  "Defeat the boss within the time limit to clear a step. Clear all 10 steps to move on to the next mission.",
  "제한 시간 안에 보스를 처치하면 단계를 클리어합니다. 10단계를 모두 클리어하면 다음 미션으로 넘어갑니다.",
  "制限時間内にボスを倒すとステップクリアです。10ステップすべてクリアすると次のミッションに進みます。",
  "在限制時間內擊敗首領即可通過該階段。通過全部10個階段後即可前往下一個試煉。",
  "在限制时间内击败首领即可通过该阶段。通过全部10个阶段后即可前往下一个试炼。",
  "Besiege den Boss innerhalb des Zeitlimits, um einen Abschnitt abzuschließen. Schließe alle 10 Abschnitte ab, um zur nächsten Mission zu gelangen.",
  "Победите босса за отведённое время, чтобы пройти шаг. Пройдите все 10 шагов, чтобы перейти к следующей миссии.")
e("MISSION_START", "Start Mission", "미션 시작", "ミッション開始", "開始試煉", "开始试炼", "Mission starten", "Начать миссию")
e("MISSION_CATEGORY_NAME", "Chapter 1", "챕터 1", "チャプター1", "第1章", "第1章", "Kapitel 1", "Глава 1")
e("MISSION_CATEGORY_NAME_2", "Chapter 2", "챕터 2", "チャプター2", "第2章", "第2章", "Kapitel 2", "Глава 2")
e("PROMOTION_GRADE_1", "Iron", "아이언", "アイアン", "黑鐵", "黑铁", "Eisen", "Железо")
e("PROMOTION_GRADE_2", "Bronze", "브론즈", "ブロンズ", "青銅", "青铜", "Bronze", "Бронза")
e("PROMOTION_GRADE_3", "Silver", "실버", "シルバー", "白銀", "白银", "Silber", "Серебро")
e("PROMOTION_GRADE_4", "Gold", "골드", "ゴールド", "黃金", "黄金", "Gold", "Золото")
e("PROMOTION_GRADE_5", "Platinum", "플래티넘", "プラチナ", "白金", "白金", "Platin", "Платина")
e("PROMOTION_STAT_TITLE", "Promotion Bonus", "승급 효과", "昇級効果", "晉升效果", "晋升效果", "Beförderungsbonus", "Бонус повышения")
e("PROMOTION_INFO", "Defeat the promotion boss to raise your class.", "승급 보스를 처치하고 등급을 올리세요.", "昇級ボスを倒してクラスを上げましょう。", "擊敗晉升首領來提升階級。", "击败晋升首领来提升阶级。", "Besiege den Beförderungsboss, um deine Klasse zu steigern.", "Победите босса повышения, чтобы поднять класс.")
e("PROMOTION_DESC", "Each promotion multiplies your party's attack and health.", "승급할 때마다 파티의 공격력과 체력이 배로 증가합니다.", "昇級するたびにパーティーの攻撃力とHPが倍増します。", "每次晉升都會使隊伍的攻擊力和生命值倍增。", "每次晋升都会使队伍的攻击力和生命值倍增。", "Jede Beförderung vervielfacht Angriff und Leben deiner Gruppe.", "Каждое повышение умножает атаку и здоровье отряда.")
e("PROMOTION_HELP",
  "A promotion battle can be started only during a stage battle. Defeat the boss before time runs out.",
  "승급전은 스테이지 전투 중에만 시작할 수 있습니다. 시간이 다 되기 전에 보스를 처치하세요.",
  "昇級戦はステージ戦闘中のみ開始できます。時間切れになる前にボスを倒しましょう。",
  "晉升戰僅能在關卡戰鬥中開始。請在時間結束前擊敗首領。",
  "晋升战仅能在关卡战斗中开始。请在时间结束前击败首领。",
  "Ein Beförderungskampf kann nur während eines Stage-Kampfs gestartet werden. Besiege den Boss, bevor die Zeit abläuft.",
  "Бой за повышение можно начать только во время боя на этапе. Победите босса, пока не вышло время.")
e("PROMOTION_PLACE", "Promotion Arena", "승급의 전장", "昇級の闘技場", "晉升競技場", "晋升竞技场", "Beförderungsarena", "Арена повышения")
e("PROMOTION_START", "Challenge", "도전", "挑戦", "挑戰", "挑战", "Herausfordern", "Бросить вызов")
e("PROMOTION_MISSION_NAME_1", "Iron Trial", "아이언 시험", "アイアンの試練", "黑鐵考驗", "黑铁考验", "Eisenprüfung", "Испытание железа")
e("PROMOTION_MISSION_NAME_2", "Bronze Trial", "브론즈 시험", "ブロンズの試練", "青銅考驗", "青铜考验", "Bronzeprüfung", "Испытание бронзы")
e("PROMOTION_MISSION_NAME_3", "Silver Trial", "실버 시험", "シルバーの試練", "白銀考驗", "白银考验", "Silberprüfung", "Испытание серебра")
e("PROMOTION_MISSION_NAME_4", "Gold Trial", "골드 시험", "ゴールドの試練", "黃金考驗", "黄金考验", "Goldprüfung", "Испытание золота")
e("PROMOTION_MISSION_NAME_5", "Platinum Trial", "플래티넘 시험", "プラチナの試練", "白金考驗", "白金考验", "Platinprüfung", "Испытание платины")
e("PROMOTION_MISSION_NAME_6", "Platinum Trial I", "플래티넘 시험 I", "プラチナの試練 I", "白金考驗 I", "白金考验 I", "Platinprüfung I", "Испытание платины I")
e("PROMOTION_MISSION_NAME_7", "Platinum Trial II", "플래티넘 시험 II", "プラチナの試練 II", "白金考驗 II", "白金考验 II", "Platinprüfung II", "Испытание платины II")
e("PROMOTION_MISSION_NAME_8", "Platinum Trial III", "플래티넘 시험 III", "プラチナの試練 III", "白金考驗 III", "白金考验 III", "Platinprüfung III", "Испытание платины III")
e("PROMOTION_MISSION_NAME_9", "Platinum Trial IV", "플래티넘 시험 IV", "プラチナの試練 IV", "白金考驗 IV", "白金考验 IV", "Platinprüfung IV", "Испытание платины IV")
e("PROMOTION_MISSION_NAME_10", "Platinum Trial V", "플래티넘 시험 V", "プラチナの試練 V", "白金考驗 V", "白金考验 V", "Platinprüfung V", "Испытание платины V")

# ---- 320401 ... : settings ----
e("SETTING_TITLE", "Settings", "설정", "設定", "設定", "设置", "Einstellungen", "Настройки")
e("SETTING_BGM", "Music", "배경음", "BGM", "背景音樂", "背景音乐", "Musik", "Музыка")
e("SETTING_SFX", "Sound Effects", "효과음", "効果音", "音效", "音效", "Soundeffekte", "Звуковые эффекты")
e("SETTING_CAMERA_SHAKE", "Camera Shake", "화면 흔들림", "画面の揺れ", "畫面震動", "画面震动", "Kamerawackeln", "Тряска камеры")
e("SETTING_LANGUAGE_CHANGE", "Change Language", "언어 변경", "言語変更", "變更語言", "更改语言", "Sprache ändern", "Сменить язык")
e("SETTING_DAMAGE_TEXT", "Damage Numbers", "피해량 표시", "ダメージ表示", "傷害數字", "伤害数字", "Schadenszahlen", "Цифры урона")
e("SETTING_LANGUAGE_SELECT", "Select Language", "언어 선택", "言語選択", "選擇語言", "选择语言", "Sprache wählen", "Выбор языка")
e("SETTING_VIBRATION", "Vibration", "진동", "振動", "震動", "振动", "Vibration", "Вибрация")
e("SETTING_INTRO_SHOW_AGAIN", "Replay Intro", "인트로 다시 보기", "イントロ再生", "重看開場動畫", "重看开场动画", "Intro erneut ansehen", "Повторить вступление")
e("SETTING_SKILL_READY", "Skill Ready Signal", "스킬 준비 알림", "スキル準備通知", "技能就緒提示", "技能就绪提示", "Signal: Fertigkeit bereit", "Сигнал готовности умения")
e("SETTING_GAME_FRAME", "Frame Rate", "프레임 설정", "フレームレート", "畫面幀率", "画面帧率", "Bildrate", "Частота кадров")
# Language names are shown in their own language, whatever the player's language.
e("SETTING_LANGUAGE_KOREAN", "한국어", "한국어", "한국어", "한국어", "한국어", "한국어", "한국어")
e("SETTING_LANGUAGE_ENGLISH", "English", "English", "English", "English", "English", "English", "English")
e("SETTING_LANGUAGE_CHINESE_TC", "繁體中文", "繁體中文", "繁體中文", "繁體中文", "繁體中文", "繁體中文", "繁體中文")
e("SETTING_LANGUAGE_CHINESE_SC", "简体中文", "简体中文", "简体中文", "简体中文", "简体中文", "简体中文", "简体中文")

# ---- 320601 ... : dungeons ----
e("DUNGEON_GOLD", "Gold Dungeon", "골드 던전", "ゴールドダンジョン", "金幣地下城", "金币地下城", "Gold-Dungeon", "Золотое подземелье")
e("DUNGEON_EXP", "EXP Dungeon", "경험치 던전", "経験値ダンジョン", "經驗值地下城", "经验值地下城", "EP-Dungeon", "Подземелье опыта")
e("DUNGEON_ORE", "Ore Dungeon", "광석 던전", "鉱石ダンジョン", "礦石地下城", "矿石地下城", "Erz-Dungeon", "Рудное подземелье")
e("DUNGEON_AD_CHARGE_INFO", "Watch an ad to recharge 1 entry.", "광고를 보고 입장 횟수 1회를 충전합니다.", "広告を見て入場回数を1回回復します。", "觀看廣告可補充1次進入次數。", "观看广告可补充1次进入次数。", "Sieh dir Werbung an, um 1 Zutritt aufzuladen.", "Посмотрите рекламу, чтобы восстановить 1 вход.")
e("DUNGEON_JEWEL_CHARGE_INFO", "Spend jewels to refill all 3 entries.", "보석을 사용해 입장 횟수 3회를 모두 충전합니다.", "宝石を使って入場回数を3回すべて回復します。", "使用寶石補滿全部3次進入次數。", "使用宝石补满全部3次进入次数。", "Setze Juwelen ein, um alle 3 Zutritte aufzufüllen.", "Потратьте самоцветы, чтобы восстановить все 3 входа.")

# ---- 320701 ... : coin double ----
e("COIN_DOUBLE_TITLE", "Double Gold", "코인 수급 2배", "ゴールド2倍", "金幣雙倍", "金币双倍", "Doppeltes Gold", "Двойное золото")
e("COIN_DOUBLE_DESC", "Watch an ad to earn double gold in battle for {0} minutes.", "광고를 시청하면 인게임에서 얻는 코인을 {0}분 동안 2배로 수급합니다.", "広告を見ると、バトルで得るゴールドが{0}分間2倍になります。", "觀看廣告後，戰鬥中獲得的金幣{0}分鐘內加倍。", "观看广告后，战斗中获得的金币{0}分钟内翻倍。", "Sieh dir Werbung an und erhalte {0} Minuten lang doppeltes Gold im Kampf.", "Посмотрите рекламу и получайте двойное золото в бою {0} мин.")
e("COIN_DOUBLE_WATCH_AD", "Watch Ad", "광고보기", "広告を見る", "觀看廣告", "观看广告", "Werbung ansehen", "Смотреть рекламу")
e("COIN_DOUBLE_ACTIVE", "Double gold is already active.", "코인 2배가 적용 중입니다.", "ゴールド2倍はすでに有効です。", "金幣雙倍已生效。", "金币双倍已生效。", "Doppeltes Gold ist bereits aktiv.", "Двойное золото уже действует.")

# ---- 900001 ... : end-of-service notice ----
e("END_TITLE_1", "End of Service", "서비스 종료 안내", "サービス終了のお知らせ", "停止營運公告", "停止运营公告", "Einstellung des Dienstes", "Завершение работы сервиса")
e("END_TITLE_2", "Purchases", "결제 안내", "購入について", "購買說明", "购买说明", "Käufe", "Покупки")
e("END_TITLE_3", "Refunds", "환불 안내", "返金について", "退款說明", "退款说明", "Erstattungen", "Возврат средств")
e("END_TITLE_4", "Thank You", "감사 인사", "ご挨拶", "致謝", "致谢", "Danke", "Благодарность")
e("END_CONTENT_1",
  "Thank you for playing Tavrinhold. After long consideration, we have decided to end the Tavrinhold service.",
  "Tavrinhold를 플레이해 주셔서 감사합니다. 오랜 고민 끝에 Tavrinhold 서비스를 종료하기로 결정했습니다.",
  "Tavrinholdをプレイしていただき、ありがとうございます。熟慮を重ねた結果、Tavrinholdのサービスを終了することを決定いたしました。",
  "感謝您遊玩Tavrinhold。經過慎重考慮，我們決定停止Tavrinhold的營運。",
  "感谢您游玩Tavrinhold。经过慎重考虑，我们决定停止Tavrinhold的运营。",
  "Danke, dass du Tavrinhold gespielt hast. Nach langer Überlegung haben wir beschlossen, den Dienst von Tavrinhold einzustellen.",
  "Спасибо, что играли в Tavrinhold. После долгих раздумий мы приняли решение завершить работу сервиса Tavrinhold.")
e("END_CONTENT_2",
  "In-app purchases are no longer available. Rewards from ads can still be received.",
  "더 이상 인앱 결제를 이용할 수 없습니다. 광고 보상은 계속 받을 수 있습니다.",
  "アプリ内課金はご利用いただけなくなりました。広告報酬は引き続き受け取れます。",
  "已無法再進行應用程式內購買。廣告獎勵仍可照常領取。",
  "已无法再进行应用内购买。广告奖励仍可照常领取。",
  "In-App-Käufe sind nicht mehr möglich. Werbebelohnungen kannst du weiterhin erhalten.",
  "Покупки в приложении больше недоступны. Награды за рекламу по-прежнему можно получать.")
e("END_CONTENT_3",
  "If you made purchases, you can request a refund. Tap the Request Refund button below to send us an e-mail with your account details.",
  "결제 내역이 있으시다면 환불을 신청하실 수 있습니다. 아래의 환불 신청 버튼을 눌러 계정 정보와 함께 메일을 보내 주세요.",
  "購入履歴がある方は返金を申請できます。下の返金申請ボタンを押して、アカウント情報と一緒にメールをお送りください。",
  "如有購買紀錄，可申請退款。請點擊下方的申請退款按鈕，連同帳號資訊寄送電子郵件給我們。",
  "如有购买记录，可申请退款。请点击下方的申请退款按钮，连同账号信息发送电子邮件给我们。",
  "Wenn du Käufe getätigt hast, kannst du eine Erstattung anfordern. Tippe unten auf „Erstattung anfordern“, um uns eine E-Mail mit deinen Kontodaten zu schicken.",
  "Если вы совершали покупки, вы можете запросить возврат. Нажмите кнопку «Запросить возврат» ниже, чтобы отправить нам письмо с данными аккаунта.")
e("END_CONTENT_4",
  "We are deeply grateful to every knight who shared this adventure with us. Thank you for your love and support.",
  "함께 모험해 주신 모든 기사님들께 진심으로 감사드립니다. 그동안 보내 주신 사랑과 성원에 감사드립니다.",
  "共に冒険してくださったすべての騎士の皆様に心より感謝申し上げます。これまでの温かいご支援、本当にありがとうございました。",
  "衷心感謝每一位與我們一同冒險的騎士。感謝您一直以來的喜愛與支持。",
  "衷心感谢每一位与我们一同冒险的骑士。感谢您一直以来的喜爱与支持。",
  "Wir danken jedem Ritter, der dieses Abenteuer mit uns geteilt hat, von Herzen. Danke für deine Treue und Unterstützung.",
  "Мы от всей души благодарим каждого рыцаря, разделившего с нами это приключение. Спасибо за вашу любовь и поддержку.")


if __name__ == "__main__":
    build()
