"""Localised names and phrases of the sample content.

Every entry is a tuple of seven texts in the column order of the Language
table: en, kr, jp, tc, sc, de, ru.  Used by generate_spec.py only.
"""

LANGS = ("en", "kr", "jp", "tc", "sc", "de", "ru")


def T(en, kr, jp, tc, sc, de, ru):
    return (en, kr, jp, tc, sc, de, ru)


# ---------------------------------------------------------------- stats
STAT = {
    "attack": T("Attack", "공격력", "攻撃力", "攻擊力", "攻击力", "Angriff", "Атака"),
    "attack_speed": T("Attack Speed", "공격 속도", "攻撃速度", "攻擊速度", "攻击速度", "Angriffstempo", "Скорость атаки"),
    "crit_dmg": T("Critical Damage", "치명타 피해", "クリティカルダメージ", "暴擊傷害", "暴击伤害", "Kritischer Schaden", "Критический урон"),
    "crit_rate": T("Critical Chance", "치명타 확률", "クリティカル率", "暴擊率", "暴击率", "Kritische Chance", "Шанс крита"),
    "super_crit": T("Super Critical Chance", "초치명타 확률", "超クリティカル率", "超暴擊率", "超暴击率", "Superkritische Chance", "Шанс суперкрита"),
    "hp": T("Health", "체력", "体力", "生命值", "生命值", "Lebenspunkte", "Здоровье"),
    "hp_regen": T("Health Regen", "체력 회복", "体力回復", "生命恢復", "生命恢复", "Lebensregeneration", "Восстановление здоровья"),
    "mana": T("Mana", "마나", "マナ", "法力", "法力", "Mana", "Мана"),
    "mana_regen": T("Mana Regen", "마나 회복", "マナ回復", "法力恢復", "法力恢复", "Manaregeneration", "Восстановление маны"),
    "gold": T("Gold Gain", "골드 획득", "ゴールド獲得", "金幣獲取", "金币获取", "Goldertrag", "Добыча золота"),
    "exp": T("EXP Gain", "경험치 획득", "経験値獲得", "經驗獲取", "经验获取", "EP-Ertrag", "Получение опыта"),
    "ore": T("Ore Gain", "광석 획득", "鉱石獲得", "礦石獲取", "矿石获取", "Erzertrag", "Добыча руды"),
    "skill_dmg": T("Skill Damage", "스킬 피해", "スキルダメージ", "技能傷害", "技能伤害", "Fertigkeitsschaden", "Урон навыков"),
    "move_spd": T("Move Speed", "이동 속도", "移動速度", "移動速度", "移动速度", "Laufgeschwindigkeit", "Скорость передвижения"),
    "cool": T("Cooldown Reduction", "재사용 대기시간 감소", "クールタイム短縮", "冷卻縮減", "冷却缩减", "Abklingzeitverkürzung", "Сокращение перезарядки"),
    "avoid": T("Evasion", "회피", "回避", "閃避", "闪避", "Ausweichen", "Уклонение"),
    "dmg_red": T("Damage Reduction", "피해 감소", "ダメージ軽減", "傷害減免", "伤害减免", "Schadensminderung", "Снижение урона"),
    "awaken_might": T("Awakened Might", "각성 위력", "覚醒の力", "覺醒威力", "觉醒威力", "Erwachte Macht", "Сила пробуждения"),
    "awaken_time": T("Awakening Duration", "각성 지속시간", "覚醒持続時間", "覺醒持續時間", "觉醒持续时间", "Erwachensdauer", "Длительность пробуждения"),
    "awaken_cool": T("Awakening Recharge", "각성 재충전", "覚醒チャージ短縮", "覺醒充能", "觉醒充能", "Erwachensaufladung", "Перезарядка пробуждения"),
}


def compose(templates, *args):
    """Fill one template per language with per-language arguments."""
    out = []
    for i, tpl in enumerate(templates):
        vals = [a[i] if isinstance(a, tuple) else a for a in args]
        out.append(tpl.format(*vals))
    return tuple(out)


MASTERY_NAME = T("{0} Mastery", "{0} 숙련", "{0}の極意", "{0}精通", "{0}精通", "Meisterschaft: {0}", "Мастерство: {0}")
GOLD_TRAIN_NAME = T("{0} Training", "{0} 훈련", "{0}訓練", "{0}訓練", "{0}训练", "Training: {0}", "Тренировка: {0}")
BOOK_NAME = T("Tome of {0}", "{0}의 서", "{0}の書", "{0}之書", "{0}之书", "Folio: {0}", "Книга: {0}")
RUNE_NAME = T("Rune of {0}", "{0}의 룬", "{0}のルーン", "{0}符文", "{0}符文", "Rune: {0}", "Руна: {0}")
RAISES = T("Raises {0}.", "{0} 증가", "{0}上昇", "提升{0}", "提升{0}", "Erhöht: {0}.", "Повышает: {0}.")
OWN_DESC = T("{0} +{{0}}", "{0} +{{0}}", "{0} +{{0}}", "{0} +{{0}}", "{0} +{{0}}", "{0} +{{0}}", "{0} +{{0}}")
HONOR_NAME = T("Honor: {0}", "명예: {0}", "名誉: {0}", "榮譽：{0}", "荣誉：{0}", "Ehre: {0}", "Честь: {0}")
AWAKEN_NAME = T("Awakening: {0}", "각성: {0}", "覚醒: {0}", "覺醒：{0}", "觉醒：{0}", "Erwachen: {0}", "Пробуждение: {0}")

# ---------------------------------------------------------------- heroes
HERO_NAME = {
    10001: T("Tavrin", "타브린", "タヴリン", "塔夫林", "塔夫林", "Tavrin", "Таврин"),
    10002: T("Oathsworn Knight", "서약의 기사", "誓約の騎士", "誓約騎士", "誓约骑士", "Eidritter", "Рыцарь клятвы"),
    10003: T("Reed Blade", "갈대 검객", "葦の剣客", "蘆葦劍客", "芦苇剑客", "Schilfklinge", "Клинок тростника"),
    10004: T("Ember Acolyte", "불씨 사제", "残り火の侍祭", "餘燼侍祭", "余烬侍祭", "Glutakolythin", "Послушница углей"),
    10005: T("Anvil Smith", "모루 대장장이", "鉄床の鍛冶師", "鐵砧鍛匠", "铁砧锻匠", "Ambossschmied", "Кузнец наковальни"),
    10006: T("Whisker Squire", "수염 종자", "ヒゲの従者", "鬍鬚侍從", "胡须侍从", "Schnurrbart-Knappe", "Усатый оруженосец"),
    11001: T("Crimson Countess", "진홍의 백작", "深紅の伯爵", "緋紅伯爵", "绯红伯爵", "Purpurgräfin", "Багровая графиня"),
    11002: T("Dawn Cleric", "새벽의 성직자", "暁の聖職者", "黎明祭司", "黎明祭司", "Morgenklerikerin", "Жрица рассвета"),
    11003: T("Alley Shade", "골목의 그림자", "路地の影", "暗巷之影", "暗巷之影", "Gassenschatten", "Тень переулков"),
    11004: T("Tusk Raider", "엄니 약탈자", "牙の略奪者", "獠牙掠奪者", "獠牙掠夺者", "Hauerplünderer", "Клыкастый налётчик"),
    11005: T("Lantern Warden", "등불의 수호자", "灯火の守護者", "燈火守護者", "灯火守护者", "Laternenwächter", "Страж фонаря"),
    12001: T("Thunder Sage", "천둥 현자", "雷鳴の賢者", "雷鳴賢者", "雷鸣贤者", "Donnerweiser", "Мудрец грома"),
    12002: T("Cinder Witch", "잿불 마녀", "燼の魔女", "燼火女巫", "烬火女巫", "Aschenhexe", "Пепельная ведьма"),
    12003: T("Moss Shepherd", "이끼 목자", "苔の牧者", "青苔牧者", "青苔牧者", "Moosschäfer", "Моховой пастырь"),
    12004: T("Twin-Edge Dancer", "쌍날 무희", "双刃の舞姫", "雙刃舞姬", "双刃舞姬", "Zwillingsklingen-Tänzerin", "Танцовщица двух клинков"),
    12005: T("Flask Tinker", "플라스크 기술자", "フラスコ技師", "燒瓶技師", "烧瓶技师", "Phiolentüftler", "Мастер склянок"),
    13001: T("Gravebell Warlock", "무덤종 흑마법사", "墓鐘の黒魔術師", "墓鐘術士", "墓钟术士", "Grabglocken-Hexer", "Чернокнижник могильного колокола"),
    13002: T("Nightfall Vanguard", "황혼의 선봉", "夜帳の先鋒", "夜幕先鋒", "夜幕先锋", "Nachtfall-Vorhut", "Авангард сумерек"),
    13003: T("Crowned Tavrin", "왕관의 타브린", "王冠のタヴリン", "加冕塔夫林", "加冕塔夫林", "Gekrönter Tavrin", "Коронованный Таврин"),
    13004: T("Gale Stalker", "질풍 추적자", "疾風の追跡者", "疾風追獵者", "疾风追猎者", "Böenpirscher", "Охотник шквала"),
    13005: T("Tidecaller", "조류술사", "潮呼びの術師", "喚潮術士", "唤潮术士", "Gezeitenruferin", "Призывательница приливов"),
    13006: T("Hollow Sentinel", "공허의 파수꾼", "虚ろの番人", "空洞哨兵", "空洞哨兵", "Hohler Wächter", "Полый страж"),
}

# skill family of each hero and the skill's name
HERO_SKILL = {
    10001: ("strike", T("Wayfarer's Cut", "방랑자의 베기", "旅人の斬撃", "旅人斬", "旅人斩", "Wandererhieb", "Удар странника")),
    10002: ("buff_spd", T("Rallying Oath", "결속의 맹세", "鼓舞の誓い", "激勵誓言", "激励誓言", "Sammelschwur", "Клятва сплочения")),
    10003: ("strike", T("Reedwind Draw", "갈대바람 발도", "葦風抜刀", "蘆風拔刀", "芦风拔刀", "Schilfwind-Zug", "Выпад тростникового ветра")),
    10004: ("buff_atk", T("Kindled Zeal", "타오르는 열의", "燃える熱意", "熾熱之志", "炽热之志", "Entfachter Eifer", "Разожжённое рвение")),
    10005: ("area", T("Molten Hammer", "용융 망치", "溶鉄の槌", "熔鐵之錘", "熔铁之锤", "Glühender Hammer", "Расплавленный молот")),
    10006: ("strike", T("Whisker Flurry", "수염 연타", "ヒゲ連撃", "鬍鬚連擊", "胡须连击", "Schnurrhaarwirbel", "Усатый шквал")),
    11001: ("strike", T("Crimson Sip", "진홍의 흡혈", "深紅の吸血", "緋紅吸取", "绯红吸取", "Purpurner Schluck", "Багровый глоток")),
    11002: ("heal", T("Dawnlight Prayer", "새벽빛 기도", "暁光の祈り", "晨光祈禱", "晨光祈祷", "Morgenlichtgebet", "Молитва рассвета")),
    11003: ("strike", T("Back-Alley Strike", "뒷골목 일격", "路地裏の一撃", "暗巷一擊", "暗巷一击", "Gassenstoß", "Удар из переулка")),
    11004: ("count_spd", T("Tusk Frenzy", "엄니 광란", "牙の狂乱", "獠牙狂亂", "獠牙狂乱", "Hauerrausch", "Клыкастое безумие")),
    11005: ("strike", T("Lantern Verdict", "등불의 심판", "灯火の裁き", "燈火審判", "灯火审判", "Laternenurteil", "Приговор фонаря")),
    12001: ("area", T("Thunderveil", "천둥 장막", "雷の帳", "雷霆之幕", "雷霆之幕", "Donnerschleier", "Громовая завеса")),
    12002: ("area", T("Cinderfall", "잿불 낙하", "燼の落下", "燼火墜落", "烬火坠落", "Aschenfall", "Пеплопад")),
    12003: ("strike", T("Mossbind", "이끼 속박", "苔縛り", "青苔束縛", "青苔束缚", "Moosfessel", "Моховые путы")),
    12004: ("count_atk", T("Blade Waltz", "칼날 왈츠", "刃のワルツ", "刀刃圓舞", "刀刃圆舞", "Klingenwalzer", "Вальс клинков")),
    12005: ("mana", T("Brimming Flask", "넘치는 플라스크", "満ちるフラスコ", "滿溢燒瓶", "满溢烧瓶", "Überlaufende Phiole", "Полная склянка")),
    13001: ("count_curse", T("Thirteenth Toll", "열세 번째 종소리", "十三の鐘", "第十三聲鐘", "第十三声钟", "Dreizehnter Glockenschlag", "Тринадцатый удар")),
    13002: ("window", T("Nightfall Charge", "황혼 돌격", "夜帳突撃", "夜幕突擊", "夜幕突击", "Nachtfall-Sturm", "Натиск сумерек")),
    13003: ("area", T("Crown's Decree", "왕관의 칙령", "王冠の勅令", "王冠敕令", "王冠敕令", "Erlass der Krone", "Указ короны")),
    13004: ("window", T("Gale Veil", "질풍의 장막", "疾風の帳", "疾風之幕", "疾风之幕", "Böenschleier", "Завеса шквала")),
    13005: ("area", T("Tidal Frost", "조수 서리", "潮の霜", "潮汐寒霜", "潮汐寒霜", "Gezeitenfrost", "Приливный иней")),
    13006: ("strike", T("Hollow Thrust", "공허 찌르기", "虚ろの突き", "空洞突刺", "空洞突刺", "Hohler Stoß", "Полый выпад")),
}

SKILL_DESC = {
    "strike": T("Deals {0} of attack as damage to the nearest enemies.", "가장 가까운 적에게 공격력의 {0} 피해를 줍니다.",
                "最も近い敵に攻撃力の{0}のダメージを与える。", "對最近的敵人造成攻擊力{0}的傷害。", "对最近的敌人造成攻击力{0}的伤害。",
                "Fügt den nächsten Feinden {0} des Angriffs als Schaden zu.", "Наносит ближайшим врагам урон, равный {0} атаки."),
    "area": T("Strikes every enemy for {0} of attack.", "모든 적에게 공격력의 {0} 피해를 줍니다.", "全ての敵に攻撃力の{0}のダメージを与える。",
              "對所有敵人造成攻擊力{0}的傷害。", "对所有敌人造成攻击力{0}的伤害。", "Trifft alle Feinde mit {0} des Angriffs.",
              "Поражает всех врагов на {0} атаки."),
    "buff_spd": T("Raises the party's attack speed by {0} for 4 seconds.", "4초 동안 파티의 공격 속도가 {0} 증가합니다.",
                  "4秒間、パーティの攻撃速度が{0}上昇する。", "4秒內隊伍攻擊速度提升{0}。", "4秒内队伍攻击速度提升{0}。",
                  "Erhöht 4 Sekunden lang das Angriffstempo der Gruppe um {0}.", "Повышает скорость атаки отряда на {0} на 4 секунды."),
    "buff_atk": T("Raises the party's attack by {0} for 4 seconds.", "4초 동안 파티의 공격력이 {0} 증가합니다.",
                  "4秒間、パーティの攻撃力が{0}上昇する。", "4秒內隊伍攻擊力提升{0}。", "4秒内队伍攻击力提升{0}。",
                  "Erhöht 4 Sekunden lang den Angriff der Gruppe um {0}.", "Повышает атаку отряда на {0} на 4 секунды."),
    "heal": T("Restores {0} of the party's maximum health.", "파티 최대 체력의 {0}를 회복합니다.", "パーティの最大体力の{0}を回復する。",
              "恢復隊伍最大生命值的{0}。", "恢复队伍最大生命值的{0}。", "Stellt {0} der maximalen Lebenspunkte der Gruppe wieder her.",
              "Восстанавливает {0} максимального здоровья отряда."),
    "mana": T("Restores {0} of the party's maximum mana.", "파티 최대 마나의 {0}를 회복합니다.", "パーティの最大マナの{0}を回復する。",
              "恢復隊伍最大法力的{0}。", "恢复队伍最大法力的{0}。", "Stellt {0} des maximalen Manas der Gruppe wieder her.",
              "Восстанавливает {0} максимальной маны отряда."),
    "count_spd": T("Every third blow raises the party's attack speed by {0}.", "세 번째 공격마다 파티의 공격 속도가 {0} 증가합니다.",
                   "3回攻撃するごとにパーティの攻撃速度が{0}上昇する。", "每第三次攻擊提升隊伍攻擊速度{0}。", "每第三次攻击提升队伍攻击速度{0}。",
                   "Jeder dritte Schlag erhöht das Angriffstempo der Gruppe um {0}.", "Каждый третий удар повышает скорость атаки отряда на {0}."),
    "count_curse": T("Every sixth blow lays a curse that grows by {0} each time.", "여섯 번째 공격마다 {0}씩 강해지는 저주를 겁니다.",
                     "6回攻撃するごとに、{0}ずつ強まる呪いをかける。", "每第六次攻擊施加詛咒，每次增強{0}。", "每第六次攻击施加诅咒，每次增强{0}。",
                     "Jeder sechste Schlag wirkt einen Fluch, der jedes Mal um {0} wächst.", "Каждый шестой удар накладывает проклятие, усиливающееся на {0}."),
    "count_atk": T("Every seventh blow raises the party's attack by {0}.", "일곱 번째 공격마다 파티의 공격력이 {0} 증가합니다.",
                   "7回攻撃するごとにパーティの攻撃力が{0}上昇する。", "每第七次攻擊提升隊伍攻擊力{0}。", "每第七次攻击提升队伍攻击力{0}。",
                   "Jeder siebte Schlag erhöht den Angriff der Gruppe um {0}.", "Каждый седьмой удар повышает атаку отряда на {0}."),
    "window": T("For a few seconds every blow deals {0} of attack to all enemies.", "몇 초 동안 모든 공격이 적 전체에게 공격력의 {0} 피해를 줍니다.",
                "数秒間、全ての攻撃が敵全体に攻撃力の{0}のダメージを与える。", "數秒內每次攻擊對所有敵人造成攻擊力{0}的傷害。",
                "数秒内每次攻击对所有敌人造成攻击力{0}的伤害。", "Einige Sekunden lang trifft jeder Schlag alle Feinde mit {0} des Angriffs.",
                "Несколько секунд каждый удар наносит всем врагам {0} атаки."),
}

# ---------------------------------------------------------------- bosses, regions
BOSS_NAME = {
    30000: T("Shadow of Tavrin", "타브린의 그림자", "タヴリンの影", "塔夫林之影", "塔夫林之影", "Tavrins Schatten", "Тень Таврина"),
    30001: T("Ash Imp", "잿빛 임프", "灰の小鬼", "灰燼小鬼", "灰烬小鬼", "Aschenkobold", "Пепельный бес"),
    30002: T("Bone Marshal", "해골 원수", "骨の元帥", "白骨元帥", "白骨元帅", "Knochenmarschall", "Костяной маршал"),
    30003: T("Rotting Squire", "썩은 종자", "腐れ従者", "腐朽侍從", "腐朽侍从", "Verrottender Knappe", "Гниющий оруженосец"),
    30004: T("Boar Captain", "멧돼지 대장", "猪の隊長", "野豬隊長", "野猪队长", "Eberhauptmann", "Капитан-вепрь"),
    30005: T("Wailing Abbess", "통곡의 수녀원장", "嘆きの修道院長", "哀嚎院長", "哀嚎院长", "Klagende Äbtissin", "Стенающая аббатиса"),
    30006: T("Rivet Colossus", "리벳 거상", "鋲の巨像", "鉚釘巨像", "铆钉巨像", "Nietenkoloss", "Клёпаный колосс"),
    30007: T("Stitched Horror", "꿰맨 공포", "継ぎ接ぎの怪物", "縫合怪物", "缝合怪物", "Genähtes Grauen", "Сшитый ужас"),
    30008: T("Pale Lancer", "창백한 창기병", "蒼白の槍騎兵", "蒼白槍騎", "苍白枪骑", "Bleicher Lanzenreiter", "Бледный улан"),
    30009: T("Iron Warden", "강철 감시자", "鋼の監視者", "鋼鐵看守", "钢铁看守", "Eiserner Aufseher", "Железный надзиратель"),
    30010: T("The Hollow King", "공허의 왕", "虚ろの王", "空洞之王", "空洞之王", "Der Hohle König", "Полый король"),
}

REGION = [
    T("Meadow Road", "초원길", "草原の道", "草原之路", "草原之路", "Wiesenweg", "Луговая дорога"),
    T("Mossy Hollow", "이끼 골짜기", "苔の窪地", "青苔谷", "青苔谷", "Moosmulde", "Моховая лощина"),
    T("Old Mill", "낡은 방앗간", "古い水車小屋", "舊磨坊", "旧磨坊", "Alte Mühle", "Старая мельница"),
    T("Ashen Ridge", "잿빛 능선", "灰の尾根", "灰燼山脊", "灰烬山脊", "Aschengrat", "Пепельный хребет"),
    T("Sunken Chapel", "가라앉은 예배당", "沈んだ礼拝堂", "沉沒禮拜堂", "沉没礼拜堂", "Versunkene Kapelle", "Затонувшая часовня"),
    T("Bramble Woods", "가시덤불 숲", "茨の森", "荊棘森林", "荆棘森林", "Dornenwald", "Терновый лес"),
    T("Salt Marsh", "소금 습지", "塩の沼地", "鹽沼", "盐沼", "Salzmarsch", "Солёное болото"),
    T("Cinder Pass", "잿불 고개", "燼の峠", "燼火隘口", "烬火隘口", "Glutpass", "Пепельный перевал"),
    T("Frostmere", "서리 호수", "霜の湖", "霜湖", "霜湖", "Frostsee", "Морозное озеро"),
    T("Bell Tower Ruins", "종탑 폐허", "鐘楼の廃墟", "鐘樓廢墟", "钟楼废墟", "Glockenturmruinen", "Руины колокольни"),
    T("Gloomfen", "음울한 늪", "陰鬱な沼", "幽暗沼澤", "幽暗沼泽", "Düstermoor", "Сумрачная топь"),
    T("Iron Quarry", "철 채석장", "鉄の採石場", "鐵礦場", "铁矿场", "Eisensteinbruch", "Железный карьер"),
    T("Wailing Cliffs", "통곡의 절벽", "嘆きの断崖", "哀嚎懸崖", "哀嚎悬崖", "Klagende Klippen", "Стенающие утёсы"),
    T("Pale Citadel", "창백한 성채", "蒼白の城砦", "蒼白城塞", "苍白城塞", "Bleiche Zitadelle", "Бледная цитадель"),
    T("Starfall Crater", "유성 분화구", "星落ちの火口", "星墜坑", "星坠坑", "Sternfallkrater", "Кратер звездопада"),
    T("Hollow Throne", "공허의 왕좌", "虚ろの玉座", "空洞王座", "空洞王座", "Hohler Thron", "Полый трон"),
]

# ---------------------------------------------------------------- equipment
RARITY = [  # en, kr, jp, tc, sc, de stem, (ru m, ru n, ru pl)
    ("Common", "일반", "コモン", "普通", "普通", "Gewöhnlich", ("Обычный", "Обычное", "Обычные")),
    ("Rare", "희귀", "レア", "稀有", "稀有", "Selten", ("Редкий", "Редкое", "Редкие")),
    ("Epic", "에픽", "エピック", "史詩", "史诗", "Episch", ("Эпический", "Эпическое", "Эпические")),
    ("Heroic", "영웅", "ヒーロー", "英雄", "英雄", "Heroisch", ("Героический", "Героическое", "Героические")),
    ("Legendary", "전설", "レジェンド", "傳說", "传说", "Legendär", ("Легендарный", "Легендарное", "Легендарные")),
    ("Mythic", "신화", "ミシック", "神話", "神话", "Mythisch", ("Мифический", "Мифическое", "Мифические")),
    ("Ancient", "고대", "エンシェント", "遠古", "远古", "Uralt", ("Древний", "Древнее", "Древние")),
]
# en, kr, jp, tc, sc, de noun, de ending, ru noun, ru form index
EQUIP_TYPE = {
    1: ("Sword", "검", "剣", "劍", "剑", "Schwert", "es", "меч", 0),
    2: ("Ring", "반지", "指輪", "戒指", "戒指", "Ring", "er", "кольцо", 1),
    3: ("Gauntlets", "장갑", "手袋", "手套", "手套", "Handschuhe", "e", "перчатки", 2),
    4: ("Boots", "장화", "ブーツ", "長靴", "长靴", "Stiefel", "e", "сапоги", 2),
    5: ("Belt", "허리띠", "ベルト", "腰帶", "腰带", "Gürtel", "er", "пояс", 0),
}
ROMAN = ["I", "II", "III", "IV"]


def de_adjective(stem, ending):
    base = stem.lower()
    if base == "uralt":
        base = "uralt"
    return (base + ending).capitalize()


def equipment_name(etype, rarity, grade):
    r = RARITY[rarity - 1]
    t = EQUIP_TYPE[etype]
    g = ROMAN[grade - 1]
    return (
        f"{r[0]} {t[0]} {g}",
        f"{r[1]} {t[1]} {g}",
        f"{r[2]}の{t[2]} {g}",
        f"{r[3]}{t[3]} {g}",
        f"{r[4]}{t[4]} {g}",
        f"{de_adjective(r[5], t[6])} {t[5]} {g}",
        f"{r[6][t[8]]} {t[7]} {g}",
    )


SET_NAME = T("{0} Set {1}", "{0} 세트 {1}", "{0}セット {1}", "{0}套裝 {1}", "{0}套装 {1}", "Set: {0} {1}", "Комплект «{0}» {1}")


def set_name(rarity, grade):
    r = RARITY[rarity - 1]
    vals = (r[0], r[1], r[2], r[3], r[4], r[5], r[6][0])
    return tuple(SET_NAME[i].format(vals[i], ROMAN[grade - 1]) for i in range(7))


# ---------------------------------------------------------------- chests and shop
CHEST_KIND = {
    "hero": T("Hero", "영웅", "英雄", "英雄", "英雄", "Helden", "герои"),
    "weapon": T("Weapon", "무기", "武器", "武器", "武器", "Waffen", "оружие"),
    "ring": T("Ring", "반지", "指輪", "戒指", "戒指", "Ring", "кольца"),
    "glove": T("Gauntlet", "장갑", "手袋", "手套", "手套", "Handschuh", "перчатки"),
    "shoe": T("Boot", "장화", "ブーツ", "長靴", "长靴", "Stiefel", "сапоги"),
    "belt": T("Belt", "허리띠", "ベルト", "腰帶", "腰带", "Gürtel", "пояса"),
    "book": T("Tome", "마법서", "魔導書", "魔法書", "魔法书", "Folianten", "книги"),
}
CHEST_TIER = [
    T("Free", "무료", "無料", "免費", "免费", "Gratis", "бесплатный"),
    T("Standard", "일반", "通常", "普通", "普通", "Standard", "обычный"),
    T("Grand", "고급", "高級", "高級", "高级", "Groß", "большой"),
]
CHEST_NAME = T("{1} {0} Chest", "{1} {0} 상자", "{1}{0}宝箱", "{1}{0}寶箱", "{1}{0}宝箱", "{0}truhe ({1})", "Сундук: {0} ({1})")
CHEST_DESC = T("Opens to {0} rewards.", "보상 {0}개를 획득합니다.", "報酬を{0}個獲得する。", "獲得{0}個獎勵。", "获得{0}个奖励。",
               "Enthält {0} Belohnungen.", "Содержит наград: {0}.")

JEWELS_N = T("{0} Jewels", "보석 {0}개", "ジュエル{0}個", "寶石{0}個", "宝石{0}个", "{0} Juwelen", "Самоцветы ×{0}")
STONES_N = T("{0} Stones", "강화석 {0}개", "強化石{0}個", "強化石{0}個", "强化石{0}个", "{0} Steine", "Камни ×{0}")
FREE_GOODS_DESC = T("Free after a short video.", "짧은 영상을 보면 무료입니다.", "短い動画を見ると無料。", "觀看短片即可免費領取。",
                    "观看短片即可免费领取。", "Gratis nach einem kurzen Video.", "Бесплатно после короткого видео.")
GOODS_DESC = T("A pouch of shining currency.", "반짝이는 재화 꾸러미입니다.", "輝く通貨の袋。", "一袋閃亮的貨幣。", "一袋闪亮的货币。",
               "Ein Beutel glänzender Währung.", "Мешочек сверкающей валюты.")

PACKAGE_TEXT = {
    10001: (T("Starter Bundle", "시작 꾸러미", "スターターパック", "新手禮包", "新手礼包", "Startpaket", "Набор новичка"),
            T("Everything a new party needs.", "새 파티에게 필요한 모든 것.", "新しいパーティに必要な全て。", "新隊伍所需的一切。", "新队伍所需的一切。",
              "Alles, was eine neue Gruppe braucht.", "Всё, что нужно новому отряду.")),
    10002: (T("Daily Supply", "일일 보급", "デイリー補給", "每日補給", "每日补给", "Tagesvorrat", "Ежедневный запас"),
            T("A small supply, once a day.", "하루 한 번 받는 작은 보급품.", "1日1回の小さな補給。", "每天一次的小補給。", "每天一次的小补给。",
              "Ein kleiner Vorrat, einmal am Tag.", "Небольшой запас раз в день.")),
    10003: (T("Legendary Sword Bundle", "전설 검 꾸러미", "レジェンド剣パック", "傳說劍禮包", "传说剑礼包", "Legendäres Schwertpaket", "Набор легендарного меча"),
            T("A legendary sword and jewels.", "전설 검과 보석.", "レジェンドの剣とジュエル。", "傳說之劍與寶石。", "传说之剑与宝石。",
              "Ein legendäres Schwert und Juwelen.", "Легендарный меч и самоцветы.")),
    10004: (T("Legendary Ring Bundle", "전설 반지 꾸러미", "レジェンド指輪パック", "傳說戒指禮包", "传说戒指礼包", "Legendäres Ringpaket", "Набор легендарного кольца"),
            T("A legendary ring and jewels.", "전설 반지와 보석.", "レジェンドの指輪とジュエル。", "傳說戒指與寶石。", "传说戒指与宝石。",
              "Ein legendärer Ring und Juwelen.", "Легендарное кольцо и самоцветы.")),
    10005: (T("Legendary Hero Bundle", "전설 영웅 꾸러미", "レジェンド英雄パック", "傳說英雄禮包", "传说英雄礼包", "Legendäres Heldenpaket", "Набор легендарного героя"),
            T("A random legendary hero joins you.", "무작위 전설 영웅이 합류합니다.", "ランダムなレジェンド英雄が仲間になる。", "隨機傳說英雄加入隊伍。", "随机传说英雄加入队伍。",
              "Ein zufälliger legendärer Held schließt sich an.", "К вам присоединится случайный легендарный герой.")),
    10006: (T("Hero Growth Bundle I", "영웅 성장 꾸러미 I", "英雄成長パック I", "英雄成長禮包 I", "英雄成长礼包 I", "Heldenwachstumspaket I", "Набор роста героя I"), None),
    10007: (T("Hero Growth Bundle II", "영웅 성장 꾸러미 II", "英雄成長パック II", "英雄成長禮包 II", "英雄成长礼包 II", "Heldenwachstumspaket II", "Набор роста героя II"), None),
    10008: (T("Hero Growth Bundle III", "영웅 성장 꾸러미 III", "英雄成長パック III", "英雄成長禮包 III", "英雄成长礼包 III", "Heldenwachstumspaket III", "Набор роста героя III"), None),
    10009: (T("Hero Growth Bundle IV", "영웅 성장 꾸러미 IV", "英雄成長パック IV", "英雄成長禮包 IV", "英雄成长礼包 IV", "Heldenwachstumspaket IV", "Набор роста героя IV"), None),
    20001: (T("Heroic Armory", "영웅 무기고", "ヒーロー武器庫", "英雄軍械庫", "英雄军械库", "Heroische Waffenkammer", "Героический арсенал"), None),
    20002: (T("Legendary Armory", "전설 무기고", "レジェンド武器庫", "傳說軍械庫", "传说军械库", "Legendäre Waffenkammer", "Легендарный арсенал"), None),
    20003: (T("Epic Armory I", "에픽 무기고 I", "エピック武器庫 I", "史詩軍械庫 I", "史诗军械库 I", "Epische Waffenkammer I", "Эпический арсенал I"), None),
    20004: (T("Epic Armory II", "에픽 무기고 II", "エピック武器庫 II", "史詩軍械庫 II", "史诗军械库 II", "Epische Waffenkammer II", "Эпический арсенал II"), None),
}
GROWTH_DESC = T("Stones and legendary heroes for faster growth.", "빠른 성장을 위한 강화석과 전설 영웅.", "素早い成長のための強化石とレジェンド英雄。",
                "助力成長的強化石與傳說英雄。", "助力成长的强化石与传说英雄。", "Steine und legendäre Helden für schnelleres Wachstum.",
                "Камни и легендарные герои для быстрого роста.")
ARMORY_DESC = T("A full equipment set for a limited time.", "기간 한정 장비 세트 한 벌.", "期間限定の装備一式。", "限時的一整套裝備。",
                "限时的一整套装备。", "Ein ganzes Ausrüstungsset für kurze Zeit.", "Полный комплект снаряжения на ограниченное время.")

SPECIAL_TEXT = {
    91000: (T("Ad Removal", "광고 제거", "広告削除", "移除廣告", "移除广告", "Werbefrei", "Без рекламы"),
            T("Rewards without watching videos.", "영상 시청 없이 보상을 받습니다.", "動画を見ずに報酬を受け取れる。", "無需觀看影片即可領取獎勵。",
              "无需观看视频即可领取奖励。", "Belohnungen ohne Videos.", "Награды без просмотра видео.")),
    91001: (T("Auto Awakening", "자동 각성", "自動覚醒", "自動覺醒", "自动觉醒", "Automatisches Erwachen", "Автопробуждение"),
            T("The party awakens by itself when ready.", "준비되면 파티가 자동으로 각성합니다.", "準備が整うとパーティが自動で覚醒する。",
              "準備就緒時隊伍自動覺醒。", "准备就绪时队伍自动觉醒。", "Die Gruppe erwacht von selbst, sobald es bereit ist.",
              "Отряд пробуждается сам, когда готов.")),
    91002: (T("30-Day Boost", "30일 부스트", "30日ブースト", "30天加成", "30天加成", "30-Tage-Boost", "Усиление на 30 дней"),
            T("Multiplies gold and EXP for 30 days.", "30일 동안 골드와 경험치가 배로 늘어납니다.", "30日間ゴールドと経験値が倍増する。",
              "30天內金幣與經驗倍增。", "30天内金币与经验倍增。", "Vervielfacht 30 Tage lang Gold und EP.",
              "Умножает золото и опыт на 30 дней.")),
    91003: (T("Stage Rewards I", "스테이지 보상 I", "ステージ報酬 I", "關卡獎勵 I", "关卡奖励 I", "Stufenbelohnungen I", "Награды этапов I"),
            T("Jewels for every milestone you reach.", "도달한 구간마다 보석을 받습니다.", "到達した節目ごとにジュエルを獲得。",
              "每達成一個里程碑即可獲得寶石。", "每达成一个里程碑即可获得宝石。", "Juwelen für jeden erreichten Meilenstein.",
              "Самоцветы за каждый достигнутый рубеж.")),
    91004: (T("Stage Rewards II", "스테이지 보상 II", "ステージ報酬 II", "關卡獎勵 II", "关卡奖励 II", "Stufenbelohnungen II", "Награды этапов II"), None),
    30001: (T("Bandit Pass", "산적 패스", "山賊パス", "山賊通行證", "山贼通行证", "Banditenpass", "Пропуск разбойников"),
            T("Extra rewards for the season's raids.", "이번 시즌 습격의 추가 보상.", "シーズン襲撃の追加報酬。", "本季突襲的額外獎勵。",
              "本季突袭的额外奖励。", "Zusätzliche Belohnungen für die Raubzüge der Saison.", "Дополнительные награды за налёты сезона.")),
}

MILEAGE_TEXT = {
    1: T("Gold Pouch", "골드 주머니", "ゴールド袋", "金幣袋", "金币袋", "Goldbeutel", "Кошель золота"),
    2: T("Scroll Bundle", "두루마리 묶음", "巻物の束", "卷軸捆", "卷轴捆", "Schriftrollenbündel", "Связка свитков"),
    3: T("Ore Crate", "광석 상자", "鉱石の箱", "礦石箱", "矿石箱", "Erzkiste", "Ящик руды"),
    4: T("Stone Sack", "강화석 자루", "強化石の袋", "強化石袋", "强化石袋", "Steinsack", "Мешок камней"),
    5: T("Torch", "횃불", "松明", "火炬", "火炬", "Fackel", "Факел"),
    6: T("Legendary Hero Summon", "전설 영웅 소환", "レジェンド英雄召喚", "傳說英雄召喚", "传说英雄召唤", "Legendäre Heldenbeschwörung", "Призыв легендарного героя"),
}

# ---------------------------------------------------------------- quests, achievements, guide
QUEST_PHRASE = {
    0: T("Open stage chests", "스테이지 상자 열기", "ステージ宝箱を開ける", "開啟關卡寶箱", "开启关卡宝箱", "Stufentruhen öffnen", "Открыть сундуки этапов"),
    1: T("Summon heroes", "영웅 소환", "英雄を召喚", "召喚英雄", "召唤英雄", "Helden beschwören", "Призвать героев"),
    2: T("Obtain weapons", "무기 획득", "武器を入手", "獲得武器", "获得武器", "Waffen erhalten", "Получить оружие"),
    3: T("Obtain rings", "반지 획득", "指輪を入手", "獲得戒指", "获得戒指", "Ringe erhalten", "Получить кольца"),
    4: T("Watch videos", "영상 시청", "動画を視聴", "觀看影片", "观看视频", "Videos ansehen", "Посмотреть видео"),
    5: T("Train with gold", "골드 훈련", "ゴールド訓練", "金幣訓練", "金币训练", "Mit Gold trainieren", "Тренироваться за золото"),
    6: T("Merge weapons", "무기 합성", "武器を合成", "合成武器", "合成武器", "Waffen verschmelzen", "Объединить оружие"),
    7: T("Merge rings", "반지 합성", "指輪を合成", "合成戒指", "合成戒指", "Ringe verschmelzen", "Объединить кольца"),
    8: T("Complete daily quests", "일일 퀘스트 완료", "デイリークエスト達成", "完成每日任務", "完成每日任务", "Tagesquests abschließen", "Выполнить ежедневные задания"),
    9: T("Defeat monsters", "몬스터 처치", "モンスターを倒す", "擊敗怪物", "击败怪物", "Monster besiegen", "Победить монстров"),
    10: T("Level up the party", "파티 레벨 업", "パーティをレベルアップ", "隊伍升級", "队伍升级", "Gruppe aufleveln", "Повысить уровень отряда"),
    11: T("Promote heroes", "영웅 승급", "英雄を昇格", "英雄升星", "英雄升星", "Helden befördern", "Повысить героев"),
    12: T("Upgrade equipment", "장비 강화", "装備を強化", "強化裝備", "强化装备", "Ausrüstung verbessern", "Улучшить снаряжение"),
    13: T("Defeat stage bosses", "스테이지 보스 처치", "ステージボスを倒す", "擊敗關卡首領", "击败关卡首领", "Stufenbosse besiegen", "Победить боссов этапов"),
    14: T("Clear mission steps", "미션 단계 클리어", "ミッションをクリア", "完成任務關卡", "完成任务关卡", "Missionsschritte abschließen", "Пройти этапы миссий"),
}
QUEST_DONE_N = T("Finish {0} quests", "퀘스트 {0}개 완료", "クエストを{0}個達成", "完成{0}個任務", "完成{0}个任务", "{0} Quests abschließen", "Выполнить заданий: {0}")

GUIDE_PHRASE = {
    10001: T("Gold Training", "골드 훈련", "ゴールド訓練", "金幣訓練", "金币训练", "Goldtraining", "Тренировка за золото"),
    10002: T("Party Level Up", "파티 레벨 업", "パーティのレベルアップ", "隊伍升級", "队伍升级", "Gruppen-Levelaufstieg", "Повышение уровня отряда"),
    10003: T("Mastery Training", "숙련 훈련", "極意訓練", "精通訓練", "精通训练", "Meisterschaftstraining", "Тренировка мастерства"),
    10004: T("Place a Hero", "영웅 배치", "英雄を配置", "配置英雄", "配置英雄", "Helden aufstellen", "Поставить героя"),
    10005: T("Use a Skill", "스킬 사용", "スキルを使う", "使用技能", "使用技能", "Fertigkeit einsetzen", "Применить навык"),
    10006: T("Auto Skills", "자동 스킬", "オートスキル", "自動技能", "自动技能", "Auto-Fertigkeiten", "Автонавыки"),
    10007: T("Defeat a Boss", "보스 처치", "ボスを倒す", "擊敗首領", "击败首领", "Einen Boss besiegen", "Победить босса"),
    10008: T("Promote a Hero", "영웅 승급", "英雄を昇格", "英雄升星", "英雄升星", "Helden befördern", "Повысить героя"),
    10009: T("Hero Skill Up", "영웅 스킬 강화", "英雄スキル強化", "強化英雄技能", "强化英雄技能", "Heldenfertigkeit verbessern", "Улучшить навык героя"),
    10010: T("Equip an Item", "장비 장착", "装備する", "裝備物品", "装备物品", "Gegenstand anlegen", "Надеть предмет"),
    10011: T("Upgrade Equipment", "장비 강화", "装備強化", "強化裝備", "强化装备", "Ausrüstung verbessern", "Улучшить снаряжение"),
    10012: T("Merge Equipment", "장비 합성", "装備合成", "合成裝備", "合成装备", "Ausrüstung verschmelzen", "Объединить снаряжение"),
    10013: T("Claim a Quest Reward", "퀘스트 보상 받기", "クエスト報酬を受け取る", "領取任務獎勵", "领取任务奖励", "Questbelohnung abholen", "Забрать награду задания"),
    10014: T("Check In", "출석 체크", "出席チェック", "簽到", "签到", "Anwesenheit", "Отметиться"),
    10015: T("Use a Boost", "부스트 사용", "ブーストを使う", "使用加成", "使用加成", "Boost nutzen", "Включить усиление"),
    10016: T("Awaken the Party", "파티 각성", "パーティを覚醒", "隊伍覺醒", "队伍觉醒", "Gruppe erwecken", "Пробудить отряд"),
    10017: T("Attack Training", "공격력 훈련", "攻撃力訓練", "攻擊力訓練", "攻击力训练", "Angriffstraining", "Тренировка атаки"),
    10018: T("Health Training", "체력 훈련", "体力訓練", "生命值訓練", "生命值训练", "Lebenstraining", "Тренировка здоровья"),
    10019: T("Critical Damage Training", "치명타 피해 훈련", "クリティカルダメージ訓練", "暴擊傷害訓練", "暴击伤害训练", "Training für kritischen Schaden", "Тренировка крит. урона"),
    10020: T("Summon Heroes", "영웅 소환", "英雄召喚", "召喚英雄", "召唤英雄", "Helden beschwören", "Призыв героев"),
    10021: T("Summon Weapons", "무기 소환", "武器召喚", "召喚武器", "召唤武器", "Waffen beschwören", "Призыв оружия"),
    10022: T("Summon Rings", "반지 소환", "指輪召喚", "召喚戒指", "召唤戒指", "Ringe beschwören", "Призыв колец"),
    10023: T("Clear Mission Steps", "미션 단계 클리어", "ミッション段階クリア", "完成任務階段", "完成任务阶段", "Missionsschritte schaffen", "Пройти этапы миссий"),
    10024: T("Reach a Stage", "스테이지 도달", "ステージ到達", "到達關卡", "到达关卡", "Stufe erreichen", "Достичь этапа"),
    10025: T("Upgrade a Sword", "검 강화", "剣を強化", "強化劍", "强化剑", "Schwert verbessern", "Улучшить меч"),
    10026: T("Upgrade a Ring", "반지 강화", "指輪を強化", "強化戒指", "强化戒指", "Ring verbessern", "Улучшить кольцо"),
    10027: T("Total Mastery", "숙련 합계", "極意合計", "精通總計", "精通总计", "Gesamtmeisterschaft", "Общее мастерство"),
    10028: T("Reach a Party Level", "파티 레벨 도달", "パーティレベル到達", "達到隊伍等級", "达到队伍等级", "Gruppenstufe erreichen", "Достичь уровня отряда"),
    10029: T("Attack Mastery", "공격력 숙련", "攻撃力の極意", "攻擊力精通", "攻击力精通", "Angriffsmeisterschaft", "Мастерство атаки"),
    10030: T("Health Mastery", "체력 숙련", "体力の極意", "生命值精通", "生命值精通", "Lebensmeisterschaft", "Мастерство здоровья"),
    10031: T("Regeneration Mastery", "회복 숙련", "回復の極意", "恢復精通", "恢复精通", "Regenerationsmeisterschaft", "Мастерство восстановления"),
    10032: T("Critical Chance Mastery", "치명타 확률 숙련", "クリティカル率の極意", "暴擊率精通", "暴击率精通", "Meisterschaft: Kritische Chance", "Мастерство шанса крита"),
    10033: T("Critical Damage Mastery", "치명타 피해 숙련", "クリティカルダメージの極意", "暴擊傷害精通", "暴击伤害精通", "Meisterschaft: Kritischer Schaden", "Мастерство крит. урона"),
    10034: T("Gold Mastery", "골드 숙련", "ゴールドの極意", "金幣精通", "金币精通", "Goldmeisterschaft", "Мастерство золота"),
    10035: T("Win a Promotion", "승급전 승리", "昇格戦に勝利", "贏得晉升戰", "赢得晋升战", "Beförderung gewinnen", "Победить в повышении"),
    10036: T("Gold Vault", "황금 금고", "黄金の金庫", "黃金寶庫", "黄金宝库", "Goldgewölbe", "Золотое хранилище"),
    10037: T("Sage's Library", "현자의 서고", "賢者の書庫", "賢者書庫", "贤者书库", "Bibliothek des Weisen", "Библиотека мудреца"),
    10038: T("Deep Mine", "깊은 광산", "深き鉱山", "深層礦坑", "深层矿坑", "Tiefe Mine", "Глубокая шахта"),
    10039: T("Hero Training", "영웅 훈련", "英雄訓練", "英雄訓練", "英雄训练", "Heldentraining", "Тренировка героев"),
    10040: T("Hero Promotions", "영웅 승급 합계", "英雄昇格合計", "英雄升星總計", "英雄升星总计", "Heldenbeförderungen", "Повышения героев"),
    10041: T("Attempt Missions", "미션 도전", "ミッションに挑戦", "挑戰任務", "挑战任务", "Missionen versuchen", "Попытки миссий"),
}
GUIDE_DESC = T("Goal: {0}", "목표: {0}", "目標: {0}", "目標：{0}", "目标：{0}", "Ziel: {0}", "Цель: {0}")

# ---------------------------------------------------------------- modes
MISSION_NAME = T("Trial {0}-{1}", "시련 {0}-{1}", "試練 {0}-{1}", "試煉 {0}-{1}", "试炼 {0}-{1}", "Prüfung {0}-{1}", "Испытание {0}-{1}")
DUNGEON_NAME = [GUIDE_PHRASE[10036], GUIDE_PHRASE[10037], GUIDE_PHRASE[10038]]
LEVEL_SUFFIX = T("{0} Lv.{1}", "{0} Lv.{1}", "{0} Lv.{1}", "{0} Lv.{1}", "{0} Lv.{1}", "{0} St.{1}", "{0} ур.{1}")
CLASSUP_NAME = T("Promotion Trial {0}", "승급 시험 {0}", "昇格試験 {0}", "晉升試煉 {0}", "晋升试炼 {0}", "Beförderungsprüfung {0}", "Испытание повышения {0}")
PROLOGUE = T("Prologue", "프롤로그", "プロローグ", "序章", "序章", "Prolog", "Пролог")
