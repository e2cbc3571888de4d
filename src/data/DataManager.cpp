/*
 * Holds the player's progress in memory, brings it into line with the spec tables at load and
 * sends it back by category. SetServerData either builds a new account or passes each category
 * through its setter, whose true result asks for a save of that category. Game code then reads
 * through the static getters, changes balances with the Add and Use methods and calls SaveData
 * with a mask. Categories that could not be sent collect in pendingSaveMask and join the next
 * save. The user record must be set first, because other categories read or write it.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "base/Log.h"
#include "base/NumberText.h"
#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "engine/Engine.h"
#include "platform/InAppUpdate.h"
#include "platform/NetworkReachability.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/LobbyInfo.h"
#include "server/MainUI.h"
#include "server/NetworkManager.h"
#include "server/SaveRequest.h"

namespace {

// Result codes of a save reply. They are compared only when the network state is NORMAL.
constexpr int32_t kSaveSuccessCode = 200;
constexpr int32_t kDuplicatedDeviceCode = 70000;

// The corrected UTC time as a date-time text, e.g. "2024-05-01T12:34:56Z".
std::string NowText() { return NetworkManager::UtcNow().ToString() + "Z"; }

// Adds without wrapping round. An overflow can only happen in the direction of b, so its sign
// picks the limit: the int32 maximum plus 1 stays at the maximum.
template <class I>
I SaturatingAdd(I a, I b) {
  I r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

// The sign test is the reverse of the one for adding: taking away a negative number moves up, so
// an overflow with b below zero ends at the maximum.
template <class I>
I SaturatingSub(I a, I b) {
  I r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

// Removes the records whose key names no row of `table` and relinks the rest. True when some
// record was removed.
template <class Rec, class Row, class RecKey, class RowKey>
bool PruneAndRelink(std::vector<Rec>& list, const std::vector<Row>& table, RecKey recKey,
                    RowKey rowKey) {
  // The table's keys go into a set first, so each record costs one lookup. Records are relinked
  // only after the erase, so UpdateSpecData runs just for those that still have a row.
  std::unordered_set<int32_t> keys;
  for (const Row& row : table) keys.insert(rowKey(row));
  const size_t before = list.size();
  std::erase_if(list, [&](const Rec& rec) { return !keys.contains(recKey(rec)); });
  for (Rec& rec : list) rec.UpdateSpecData();
  return list.size() != before;
}

// Appends a record made from every row (in table order) that no record stands for yet. True when
// one was appended.
template <class Rec, class Row, class RecKey, class RowKey, class Make>
bool AddMissing(std::vector<Rec>& list, const std::vector<Row>& table, RecKey recKey, RowKey rowKey,
                Make make) {
  // With records 1 and 3 and rows 1, 2, 3, the record for 2 is appended after 3: the list keeps
  // its own order and is not sorted by the table.
  std::unordered_set<int32_t> keys;
  for (const Rec& rec : list) keys.insert(recKey(rec));
  bool changed = false;
  for (const Row& row : table) {
    // The insert tests and marks the key in one step, so two rows with the same key add only one
    // record.
    if (!keys.insert(rowKey(row)).second) continue;
    list.push_back(make(row));
    changed = true;
  }
  return changed;
}

auto ById = [](const auto& x) { return x.id; };

// The level of the LevelExp row whose range holds `amount`; when none does, the row nearest to it.
// Absent when the table is empty.
std::optional<int32_t> LevelForExp(const base::Decimal& amount) {
  // A row covers the amounts from `last` up to but not including `exp`, as the distances below
  // show. For a row from 100 to 200, an amount of 70 is 30 away and an amount of 250 is 50 away.
  if (const LevelExpMetaData* row = SpecDataManager::Current().GetLevelExpMetaDataForExp(amount)) return row->lv;
  const LevelExpMetaData* nearest = nullptr;
  base::Decimal best;
  for (const LevelExpMetaData& row : SpecDataManager::Current().LevelExp()) {
    const base::Decimal distance = amount < row.last ? row.last - amount
                                   : amount >= row.exp ? amount - row.exp
                                                       : base::Decimal();
    // The strict comparison keeps the earlier row when two are equally near.
    if (!nearest || distance < best) {
      nearest = &row;
      best = distance;
    }
  }
  if (!nearest) return std::nullopt;
  return nearest->lv;
}

// Decides whether a save mask includes a category. A mask of 0 has no bits to test, so it picks a
// category only through the essential flag: 0 selects Hero, which is passed with true, but not
// Rune, which is passed with false.
template <class T>
bool Selected(int32_t type, eDataType bit, bool essential) {
  return type == static_cast<int32_t>(eDataType::All) || (type & static_cast<int32_t>(bit)) != 0 ||
         (type == 0 && essential);
}

// The category bits a mask selects: ESSENTIAL (0) names the nine essential categories; All holds
// every bit already.
int32_t CategoryBits(int32_t type) {
  // This list must agree with the true flags passed to Selected in SaveData. Otherwise the mask
  // that is held back or cleared would differ from the categories really sent.
  constexpr int32_t essential = eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Equip |
                                eDataType::Purchase | eDataType::Quest | eDataType::Achievement |
                                eDataType::Training | eDataType::Mission;
  return type == static_cast<int32_t>(eDataType::ESSENTIAL) ? essential : type;
}

}  // namespace

// ---- start-up -----------------------------------------------------------------------------------------

void DataManager::Start() { isWaitingForSpec = true; }

// Loads the device settings, with the defaults given here for a first run, and applies the frame
// rate and the volumes. Update calls it once the spec tables are loaded.
void DataManager::Init() {
  isAutoPlay = Preference::LoadPreference(Pref::AUTO_PLAY, false);
  isContinueBoss = Preference::LoadPreference(Pref::CONTINUE_BOSS, false);
  isContinueMission = Preference::LoadPreference(Pref::CONTINUE_MISSION, false);
  isSettingBGM = Preference::LoadPreference(Pref::SETTING_BGM, true);
  isSettingSFX = Preference::LoadPreference(Pref::SETTING_SFX, true);
  isSettingCameraShake = Preference::LoadPreference(Pref::SETTING_CAMERA_SHAKE, true);
  isSettingDamageText = Preference::LoadPreference(Pref::SETTING_DAMAGE_TEXT, true);
  isSettingVibration = Preference::LoadPreference(Pref::SETTING_VIBRATION, false);
  isSettingSkillReady = Preference::LoadPreference(Pref::SETTING_SKILL_READY, false);
  settingFrameIdx = Preference::LoadPreference(Pref::SETTING_FRAME, int32_t{1});
  // Must follow the loading of settingFrameIdx, from which the rate is chosen.
  SetFrame();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->SetBGMVolume(isSettingBGM ? 1.0f : 0.0f);
    sound->SetSFXVolume(isSettingSFX ? 1.0f : 0.0f);
  }
}

// Polls until the spec tables are ready. The flag is dropped before Init runs, so the settings are
// loaded once for each Start.
void DataManager::Update() {
  if (!isWaitingForSpec) return;
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (spec && spec->IsDataLoaded()) {
    isWaitingForSpec = false;
    Init();
  }
}

// ---- getters -----------------------------------------------------------------------------------------

UserData* DataManager::User() { return Instance() && Instance()->userData ? &*Instance()->userData : nullptr; }
// Like the other record getters, this gives nullptr while there is no manager or the category has
// not been set. The pointer leads into the manager's own storage, so callers change the live data
// and must not keep the pointer across a new load.
TimeData* DataManager::Time() { return Instance() && Instance()->timeData ? &*Instance()->timeData : nullptr; }
std::vector<HeroData>* DataManager::HeroList() {
  return Instance() && Instance()->heroData ? &Instance()->heroData->ListHero : nullptr;
}
// The caller gets a list it can change, so the cached equipment figures are dropped on every call,
// before any change is made.
std::vector<EquipData>* DataManager::EquipList() {
  DataManager* manager = Instance();
  if (!manager || !manager->equipData) return nullptr;
  manager->equipStats.Invalidate();
  return &*manager->equipData;
}
// For code that kept the list from EquipList and changed it later, after the figures may have been
// worked out again.
void DataManager::EquipChanged() {
  if (DataManager* manager = Instance()) manager->equipStats.Invalidate();
}
std::vector<QuestData>* DataManager::QuestList() {
  return Instance() && Instance()->questData ? &Instance()->questData->ListQuest : nullptr;
}
std::vector<AchievementData>* DataManager::AchievementList() {
  return Instance() && Instance()->achievementData ? &Instance()->achievementData->ListAchievement
                                                   : nullptr;
}
std::vector<TrainingData>* DataManager::TrainingList() {
  return Instance() && Instance()->trainingData ? &Instance()->trainingData->ListTraining : nullptr;
}
std::vector<MissionData>* DataManager::Mission() {
  return Instance() && Instance()->missionData ? &*Instance()->missionData : nullptr;
}
std::vector<RuneData>* DataManager::Rune() {
  return Instance() && Instance()->runeData ? &*Instance()->runeData : nullptr;
}
std::vector<BookData>* DataManager::Book() {
  return Instance() && Instance()->bookData ? &*Instance()->bookData : nullptr;
}
std::vector<SetBonusData>* DataManager::SetBonus() {
  return Instance() && Instance()->setBonusData ? &*Instance()->setBonusData : nullptr;
}
std::vector<PurchaseData>* DataManager::Purchases() {
  return Instance() && Instance()->purchases ? &*Instance()->purchases : nullptr;
}
std::vector<HonorData>* DataManager::Honor() {
  return Instance() && Instance()->honorData ? &*Instance()->honorData : nullptr;
}
std::vector<MileageShopData>* DataManager::MileageShop() {
  return Instance() && Instance()->mileageShopData ? &*Instance()->mileageShopData : nullptr;
}
PassEventData* DataManager::PassEvent() {
  return Instance() && Instance()->passEventData ? &*Instance()->passEventData : nullptr;
}
bool DataManager::IsDataLoaded() { return Instance() && Instance()->isDataLoaded; }

// Searches the owned list by id, and gives nullptr both before the heroes are loaded and when the
// list has no such hero.
HeroData* DataManager::TavrinData() {
  std::vector<HeroData>* heroes = HeroList();
  if (!heroes) return nullptr;
  for (HeroData& hero : *heroes) {
    if (hero.id == TAVRIN_HERO_ID) return &hero;
  }
  return nullptr;
}

// ---- load and reconciliation -----------------------------------------------------------------------

bool DataManager::SetServerData(const LobbyInfo& data) {
  // Three cases follow. No player data, or an empty record, means a new account; a user record
  // means a normal load; categories without a user record are refused, because treating them as a
  // new account would replace the player's progress with fresh data.
  const UserServerData* server = data.UserData ? &*data.UserData : nullptr;
  if (server && !server->user && !server->IsEmpty()) {
    base::Log::Error("Player data: the lobby reply has categories but no user record; nothing loaded");
    return false;
  }
  if (!server || !server->user) {
    CreateAllData(data);
    // Until the server holds the new account's record, every save carries every category: a save
    // of some categories alone would leave an account that no launch can load.
    pendingSaveMask = static_cast<int32_t>(eDataType::All);
    // The mask is set before this call so that a failed first upload still leaves every category
    // marked for the next one.
    SaveData(eDataType::All);
  } else {
    // The reply is const, so it is copied once, and each category is then moved out of the copy.
    UserServerData categories = *server;
    int32_t mask = 0;
    // The user comes first: SetHeroData may build its list from the user's deck, and
    // SetMissionData writes the cleared total into the user record. Each setter that reports a
    // change adds its bit, so if only Hero and Rune were adjusted, only those two are saved.
    if (SetUserData(std::move(*categories.user))) mask |= static_cast<int32_t>(eDataType::User);
    if (SetHeroData(std::move(categories.hero))) mask |= static_cast<int32_t>(eDataType::Hero);
    if (SetTimeData(std::move(categories.time))) mask |= static_cast<int32_t>(eDataType::Time);
    if (SetEquipData(std::move(categories.equipment))) mask |= static_cast<int32_t>(eDataType::Equip);
    if (SetQuestData(std::move(categories.quest))) mask |= static_cast<int32_t>(eDataType::Quest);
    if (SetAchievementData(std::move(categories.achievement))) {
      mask |= static_cast<int32_t>(eDataType::Achievement);
    }
    if (SetTrainingData(std::move(categories.training))) mask |= static_cast<int32_t>(eDataType::Training);
    if (SetMissionData(std::move(categories.mission))) mask |= static_cast<int32_t>(eDataType::Mission);
    if (SetPurchaseData(std::move(categories.purchases))) mask |= static_cast<int32_t>(eDataType::Purchase);
    if (SetBookData(std::move(categories.book))) mask |= static_cast<int32_t>(eDataType::Book);
    if (SetRuneData(std::move(categories.rune))) mask |= static_cast<int32_t>(eDataType::Rune);
    if (SetSetBonusData(std::move(categories.setBonus))) mask |= static_cast<int32_t>(eDataType::SetBonus);
    if (SetHonorData(std::move(categories.honor))) mask |= static_cast<int32_t>(eDataType::Honor);
    if (SetMileageShopData(std::move(categories.mileageShop))) {
      mask |= static_cast<int32_t>(eDataType::MileageShop);
    }
    // Runs after SetUserData, which has installed the saved guide mission or the first one. A
    // replacement made here does not add a bit to the mask.
    CheckGuideMissionID();
    CheckEquipTimePackage(false);
    // One save carries all adjusted categories together; a load that changed nothing sends
    // nothing.
    if (mask != 0) SaveData(mask);
  }
  if (userData->guideMission) userData->guideMission->UpdateData();
  CheckAttainmentPack();
  // A level 1 player starts with the automatic play switches off. They are device preferences and
  // would otherwise carry over from an earlier account on the same device.
  if (userData->level == 1) {
    isContinueBoss = false;
    isContinueMission = false;
    isAutoPlay = false;
    Preference::SavePreference(Pref::CONTINUE_BOSS, false);
    Preference::SavePreference(Pref::CONTINUE_MISSION, false);
    Preference::SavePreference(Pref::AUTO_PLAY, false);
  }
  // Set last, so that code asking IsDataLoaded does not see a half-filled state.
  isDataLoaded = true;
  return true;
}

// Fills every category from the spec tables. The user must be created before the heroes, because
// CreateHeroDataList reads the deck to decide which heroes start out owned.
void DataManager::CreateAllData(const LobbyInfo&) {
  userData = CreateUserData();
  timeData = CreateTimeData();
  heroData = CreateHeroDataList();
  equipData = CreateEquipDataList();
  equipStats.Invalidate();
  questData = CreateQuestDataList();
  achievementData = CreateAchievementDataList();
  trainingData = CreateTrainingDataList();
  missionData = CreateMissionData();
  runeData = CreateRuneData();
  bookData = CreateBookData();
  setBonusData = CreateSetBonusData();
  honorData = CreateHonorData();
  mileageShopData = CreateMileageShopData();
  purchases.emplace();
  // No pass event exists until SetPassEvent supplies one.
  passEventData.reset();
}

// The starting state of an account: level 1, 1000 coins, a deck with the one title hero and the
// first guide mission. With an empty guide table the mission stays absent, which the later checks
// allow for.
UserData DataManager::CreateUserData() const {
  UserData user;
  user.uid = NetworkManager::CurrentUid();
  user.createdTime = NowText();
  user.jewel = 0;
  user.coin = 1000;
  user.stone = 0;
  user.exp = base::Decimal();
  user.accExp = base::Decimal();
  user.level = 1;
  user.deck = {TAVRIN_HERO_ID};
  const auto& guide = SpecDataManager::Current().GuideMission();
  if (!guide.empty()) user.guideMission = GuideMissionData(&guide.front());
  user.accMissionCount = 0;
  user.lan = base::EnumName(LanguageManager::PlayerLanguage());
  return user;
}

TimeData DataManager::CreateTimeData() const {
  TimeData time;
  for (const TimeEventMetaData& row : SpecDataManager::Current().TimeEvent()) time.listTimeEvent.emplace_back(row.id);
  return time;
}

// Makes a record for every hero in the table, not just the owned ones.
HeroWrapperData DataManager::CreateHeroDataList() const {
  HeroWrapperData heroes;
  const std::vector<int32_t>* deck = userData ? &userData->deck : nullptr;
  for (const HeroMetaData& row : SpecDataManager::Current().Hero()) {
    HeroData hero(row);
    hero.name = row.GetName();
    hero.CreateNew();
    // Heroes in the deck start at level 1 with one star. SaveRewards takes a star of 0 to mean not
    // yet owned, so a deck hero needs its star here.
    if (deck && std::find(deck->begin(), deck->end(), hero.id) != deck->end()) {
      hero.level = 1;
      hero.star = 1;
    }
    heroes.ListHero.push_back(std::move(hero));
  }
  return heroes;
}

std::vector<EquipData> DataManager::CreateEquipDataList() const {
  std::vector<EquipData> list;
  for (const EquipMetaData& row : SpecDataManager::Current().Equip()) list.emplace_back(row);
  return list;
}

QuestWrapperData DataManager::CreateQuestDataList() const {
  QuestWrapperData quests;
  for (const QuestMetaData& row : SpecDataManager::Current().Quest()) quests.ListQuest.emplace_back(row);
  return quests;
}

AchievementWrapperData DataManager::CreateAchievementDataList() const {
  AchievementWrapperData achievements;
  for (const AchievementMetaData& row : SpecDataManager::Current().Achievement()) {
    achievements.ListAchievement.emplace_back(row);
  }
  return achievements;
}

TrainingWrapperData DataManager::CreateTrainingDataList() const {
  TrainingWrapperData training;
  for (const TrainingMetaData& row : SpecDataManager::Current().Training()) training.ListTraining.emplace_back(row);
  return training;
}

// Mission progress is kept per stage, while the table may hold several rows for one stage. Rows
// for stages 1, 1 and 2 give two records, in the order in which the stages first appear.
std::vector<MissionData> DataManager::CreateMissionData() const {
  std::vector<MissionData> list;
  std::unordered_set<int32_t> seen;
  for (const MissionMetaData& row : SpecDataManager::Current().Mission()) {
    if (seen.insert(row.stage_id).second) list.emplace_back(row.stage_id);
  }
  return list;
}

std::vector<RuneData> DataManager::CreateRuneData() const {
  std::vector<RuneData> list;
  for (const RuneMetaData& row : SpecDataManager::Current().Rune()) list.emplace_back(row.id);
  return list;
}

std::vector<BookData> DataManager::CreateBookData() const {
  std::vector<BookData> list;
  for (const BookMetaData& row : SpecDataManager::Current().Book()) list.emplace_back(row.id);
  return list;
}

std::vector<SetBonusData> DataManager::CreateSetBonusData() const {
  std::vector<SetBonusData> list;
  for (const SetBonusMetaData& row : SpecDataManager::Current().SetBonus()) list.emplace_back(row.id);
  return list;
}

std::vector<HonorData> DataManager::CreateHonorData() const {
  std::vector<HonorData> list;
  for (const HonorMetaData& row : SpecDataManager::Current().Honor()) list.emplace_back(row.id);
  return list;
}

std::vector<MileageShopData> DataManager::CreateMileageShopData() const {
  std::vector<MileageShopData> list;
  for (const MileageShopMetaData& row : SpecDataManager::Current().MileageShop()) list.emplace_back(row.id);
  return list;
}

// Installs the loaded user record and repairs it against the tables. The result is true when a
// repair should be saved; some adjustments below are made without asking for a save, since the
// next load would make them again.
bool DataManager::SetUserData(UserData data) {
  bool changed = false;
  userData = std::move(data);
  UserData& user = *userData;

  if (user.lan.empty()) {
    user.lan = base::EnumName(LanguageManager::PlayerLanguage());
    changed = true;
  }
  // The leader must be the title hero. A deck that starts with anyone else is cut down to that
  // hero alone, even if he stands further back in it.
  if (user.deck.empty() || user.deck.front() != TAVRIN_HERO_ID) {
    user.deck = {TAVRIN_HERO_ID};
    changed = true;
  }
  if (!user.guideMission) {
    const auto& guide = SpecDataManager::Current().GuideMission();
    if (!guide.empty()) user.guideMission = GuideMissionData(&guide.front());
  } else {
    user.guideMission->UpdateSpecData();
  }

  // Brings a stage beyond the table down to the highest one. An empty table is skipped, since it
  // gives no limit to compare with.
  const auto& stages = SpecDataManager::Current().Stage();
  if (!stages.empty()) {
    int32_t maxStage = stages.front().stage_id;
    for (const StageMetaData& row : stages) maxStage = std::max(maxStage, row.stage_id);
    if (user.stage > maxStage) {
      user.stage = maxStage;
      changed = true;
    }
  }

  // The level follows from experience: accExp is the lifetime total and exp the part gained within
  // the present level, so their difference is where the level begins.
  const auto& levels = SpecDataManager::Current().LevelExp();
  if (!levels.empty()) {
    int32_t maxLevel = levels.front().lv;
    for (const LevelExpMetaData& row : levels) maxLevel = std::max(maxLevel, row.lv);
    if (user.level > maxLevel) {
      if (auto lv = LevelForExp(user.accExp - user.exp)) user.level = *lv;
      changed = true;
    }
    // Rebuilds a missing lifetime total from the level. For level 5 starting at 1000 with exp 30
    // it becomes 1030. This must come before the last level lookup: that one then sees 1030 - 30 =
    // 1000 and finds level 5 again, where an unrepaired total would give -30 and the lowest row.
    if (user.accExp == base::Decimal() && user.level >= 2) {
      if (const LevelExpMetaData* row = SpecDataManager::Current().GetLevelExpMetaData(user.level)) {
        user.accExp = row->last + user.exp;
        changed = true;
      }
    }
    // The level is worked out anew on every load, so a changed experience table takes effect even
    // when the saved level is within range. This step alone does not ask for a save.
    if (auto lv = LevelForExp(user.accExp - user.exp)) user.level = *lv;
  }

  // A negative count stands for one never set and is taken over from the cleared total.
  if (user.accMissionCount < 0) user.accMissionCount = user.accMissionClear;
  // The best score is never left below the stage already reached.
  if (user.bestScore < static_cast<float>(user.stage)) user.bestScore = static_cast<float>(user.stage);
  return changed;
}

bool DataManager::SetHeroData(std::optional<HeroWrapperData> data) {
  // An empty list is treated as a missing one, so the deck's heroes are owned.
  if (!data || data->ListHero.empty()) {
    // Needs userData to be set already: without it no hero would be marked as owned.
    heroData = CreateHeroDataList();
    return true;
  }
  heroData = std::move(data);
  std::vector<HeroData>& list = heroData->ListHero;
  const auto& table = SpecDataManager::Current().Hero();
  bool changed = PruneAndRelink(list, table, ById, ById);
  const int32_t maxStar = HeroData::MaxStar();
  // A limit of 0 or less is ignored. Without this test every hero above that limit would lose its
  // levels.
  if (maxStar > 0) {
    for (HeroData& hero : list) {
      if (hero.level <= maxStar) continue;
      // Levels above the limit are moved, not lost: level 12 with a limit of 10 becomes level 10,
      // and overLevel grows by 2. It adds to what was there, so a later clamp keeps earlier
      // surplus.
      hero.overLevel = SaturatingAdd<int64_t>(hero.overLevel, int64_t{hero.level} - maxStar);
      hero.overLevelDate = NowText();
      hero.level = maxStar;
      changed = true;
    }
  }
  changed |= AddMissing(list, table, ById, ById, [](const HeroMetaData& row) { return HeroData(row); });
  return changed;
}

// Unlike most setters, this one keeps entries whose row has left the table; it only relinks the
// entries and adds the missing ones.
bool DataManager::SetTimeData(std::optional<TimeData> data) {
  if (!data) {
    timeData = CreateTimeData();
    return true;
  }
  timeData = std::move(data);
  std::vector<TimeEventData>& list = timeData->listTimeEvent;
  for (TimeEventData& entry : list) entry.UpdateSpecData();
  return AddMissing(list, SpecDataManager::Current().TimeEvent(), ById, ById,
                    [](const TimeEventMetaData& row) { return TimeEventData(row.id); });
}

// An empty list is rebuilt like a missing one. Both ways replace the whole list, so each has to
// drop the cached equipment figures.
bool DataManager::SetEquipData(std::optional<std::vector<EquipData>> data) {
  if (!data || data->empty()) {
    equipData = CreateEquipDataList();
  equipStats.Invalidate();
    return true;
  }
  equipData = std::move(data);
  equipStats.Invalidate();
  const auto& table = SpecDataManager::Current().Equip();
  bool changed = PruneAndRelink(*equipData, table, ById, ById);
  changed |= AddMissing(*equipData, table, ById, ById, [](const EquipMetaData& row) { return EquipData(row); });
  return changed;
}

// Only a missing category is rebuilt. An empty list inside the wrapper passes through the normal
// steps, where AddMissing fills it from the table.
bool DataManager::SetQuestData(std::optional<QuestWrapperData> data) {
  if (!data) {
    questData = CreateQuestDataList();
    return true;
  }
  questData = std::move(data);
  const auto& table = SpecDataManager::Current().Quest();
  bool changed = PruneAndRelink(questData->ListQuest, table, ById, ById);
  changed |= AddMissing(questData->ListQuest, table, ById, ById,
                        [](const QuestMetaData& row) { return QuestData(row); });
  return changed;
}

bool DataManager::SetAchievementData(std::optional<AchievementWrapperData> data) {
  if (!data) {
    achievementData = CreateAchievementDataList();
    return true;
  }
  achievementData = std::move(data);
  const auto& table = SpecDataManager::Current().Achievement();
  bool changed = PruneAndRelink(achievementData->ListAchievement, table, ById, ById);
  changed |= AddMissing(achievementData->ListAchievement, table, ById, ById,
                        [](const AchievementMetaData& row) { return AchievementData(row); });
  return changed;
}

bool DataManager::SetTrainingData(std::optional<TrainingWrapperData> data) {
  if (!data) {
    trainingData = CreateTrainingDataList();
    return true;
  }
  trainingData = std::move(data);
  std::vector<TrainingData>& list = trainingData->ListTraining;
  const auto& table = SpecDataManager::Current().Training();
  // Relinking has to come before the clamp below, which reads each record's limit through
  // MetaData.
  bool changed = PruneAndRelink(list, table, ById, ById);
  // The clamp alone does not ask for a save.
  for (TrainingData& training : list) {
    const TrainingMetaData* row = training.MetaData();
    // A record without a row has no limit to compare with and is left alone.
    if (!row || training.lv <= row->train_maxLv) continue;
    // For example, lv 105 with a limit of 100 becomes 100, and overLevel grows by 5.
    training.overLevel =
        SaturatingAdd<int64_t>(training.overLevel, int64_t{training.lv} - row->train_maxLv);
    training.overLevelDate = NowText();
    training.lv = row->train_maxLv;
  }
  changed |= AddMissing(list, table, ById, ById, [](const TrainingMetaData& row) { return TrainingData(row); });
  return changed;
}

// Reconciles the records by stage id rather than by a record id, and recounts the user's cleared
// total from the progress that is left after pruning.
bool DataManager::SetMissionData(std::optional<std::vector<MissionData>> data) {
  if (!data || data->empty()) {
    missionData = CreateMissionData();
    return true;
  }
  missionData = std::move(data);
  std::vector<MissionData>& list = *missionData;
  const auto& table = SpecDataManager::Current().Mission();
  auto byStage = [](const MissionData& m) { return m.stageId; };
  auto rowStage = [](const MissionMetaData& row) { return row.stage_id; };
  bool changed = PruneAndRelink(list, table, byStage, rowStage);

  // Sorting pointers leaves the saved order of the records unchanged. The pointers lead into the
  // list, so they must be finished with before AddMissing appends to it and perhaps moves its
  // storage.
  std::vector<const MissionData*> sorted;
  for (const MissionData& m : list) sorted.push_back(&m);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const MissionData* a, const MissionData* b) { return a->stageId < b->stageId; });
  int64_t clear = 0;
  for (const MissionData* m : sorted) {
    // Counting ends at the first stage without progress: 3, 2, 0, 4 gives 5, and the 4 behind the
    // gap does not count.
    if (m->progress == 0) break;
    clear = SaturatingAdd<int64_t>(clear, m->progress);
  }
  // The total belongs to the user record. A change is reported under the mission category, because
  // that is the setter whose result carries it.
  if (userData && clear != userData->accMissionClear) {
    userData->accMissionClear = clear;
    changed = true;
  }
  changed |= AddMissing(list, table, byStage, rowStage,
                        [](const MissionMetaData& row) { return MissionData(row.stage_id); });
  return changed;
}

// Purchases have no spec table to check against, so a loaded list is taken as it is. Only a
// missing list becomes an empty one and asks for a save.
bool DataManager::SetPurchaseData(std::optional<std::vector<PurchaseData>> data) {
  if (!data) {
    purchases.emplace();
    return true;
  }
  purchases = std::move(data);
  return false;
}

// Books, and the rune, set bonus, honor and mileage shop setters below, follow one pattern:
// rebuild a missing or empty list, otherwise drop records without a row, relink the rest and add
// the missing ones. True means that the stored list no longer matches.
bool DataManager::SetBookData(std::optional<std::vector<BookData>> data) {
  if (!data || data->empty()) {
    bookData = CreateBookData();
    return true;
  }
  bookData = std::move(data);
  const auto& table = SpecDataManager::Current().Book();
  bool changed = PruneAndRelink(*bookData, table, ById, ById);
  changed |= AddMissing(*bookData, table, ById, ById, [](const BookMetaData& row) { return BookData(row.id); });
  return changed;
}

bool DataManager::SetRuneData(std::optional<std::vector<RuneData>> data) {
  if (!data || data->empty()) {
    runeData = CreateRuneData();
    return true;
  }
  runeData = std::move(data);
  const auto& table = SpecDataManager::Current().Rune();
  bool changed = PruneAndRelink(*runeData, table, ById, ById);
  changed |= AddMissing(*runeData, table, ById, ById, [](const RuneMetaData& row) { return RuneData(row.id); });
  return changed;
}

bool DataManager::SetSetBonusData(std::optional<std::vector<SetBonusData>> data) {
  if (!data || data->empty()) {
    setBonusData = CreateSetBonusData();
    return true;
  }
  setBonusData = std::move(data);
  const auto& table = SpecDataManager::Current().SetBonus();
  bool changed = PruneAndRelink(*setBonusData, table, ById, ById);
  changed |= AddMissing(*setBonusData, table, ById, ById,
                        [](const SetBonusMetaData& row) { return SetBonusData(row.id); });
  return changed;
}

bool DataManager::SetHonorData(std::optional<std::vector<HonorData>> data) {
  if (!data || data->empty()) {
    honorData = CreateHonorData();
    return true;
  }
  honorData = std::move(data);
  const auto& table = SpecDataManager::Current().Honor();
  bool changed = PruneAndRelink(*honorData, table, ById, ById);
  changed |= AddMissing(*honorData, table, ById, ById, [](const HonorMetaData& row) { return HonorData(row.id); });
  return changed;
}

bool DataManager::SetMileageShopData(std::optional<std::vector<MileageShopData>> data) {
  if (!data || data->empty()) {
    mileageShopData = CreateMileageShopData();
    return true;
  }
  mileageShopData = std::move(data);
  const auto& table = SpecDataManager::Current().MileageShop();
  bool changed = PruneAndRelink(*mileageShopData, table, ById, ById);
  changed |= AddMissing(*mileageShopData, table, ById, ById,
                        [](const MileageShopMetaData& row) { return MileageShopData(row.id); });
  return changed;
}

// Replaces a guide mission whose id has left the table. With rows 1, 2 and 5, a player on 4 goes
// back to 2, and one on 0 starts at the first row. An id that still has a row is left alone.
void DataManager::CheckGuideMissionID() {
  if (!userData || !userData->guideMission) return;
  const auto& table = SpecDataManager::Current().GuideMission();
  if (table.empty()) return;
  const int32_t current = userData->guideMission->id;
  if (SpecDataManager::Current().GetGuideMissionMetaData(current)) return;
  // Stepping down one id at a time ends on the largest id below the current one that has a row;
  // without one, on the first row.
  const GuideMissionMetaData* below = nullptr;
  for (const GuideMissionMetaData& row : table) {
    if (row.id < current && (!below || row.id > below->id)) below = &row;
  }
  userData->guideMission = below ? GuideMissionData(below->id) : GuideMissionData(&table.front());
}

// Builds a fresh pass for the running event, with one reward step for each row of the event's set.
// With no event running it gives an empty pass.
PassEventData DataManager::CreatePassEvent() const {
  const PassEventMetaData* current = GetCurrentPassEventData();
  if (!current) return PassEventData();
  PassEventData pass(current->id);
  // The list is emptied first, so it holds exactly the rows chosen here whatever the constructor
  // put in it.
  pass.listReward.clear();
  for (const PassRewardMetaData& row : SpecDataManager::Current().PassReward()) {
    if (row.set_id == current->set_id) pass.listReward.emplace_back(row.id);
  }
  return pass;
}

// Keeps the saved pass only while its id is that of the running event. In that case the steps are
// relinked and missing ones added, and true means that some were added.
bool DataManager::SetPassEvent(std::optional<PassEventData> _data) {
  passEventData = std::move(_data);
  const PassEventMetaData* current = GetCurrentPassEventData();
  if (passEventData && current && passEventData->id == current->id) {
    passEventData->UpdateSpecData();
    for (PassRewardData& step : passEventData->listReward) step.UpdateSpecData();
    // Only the steps of this event's own set: another set's rows belong to another season.
    bool changed = false;
    for (const PassRewardMetaData& row : SpecDataManager::Current().PassReward()) {
      if (row.set_id != current->set_id) continue;
      // Steps already in the list keep their state; only rows without a step are appended.
      const bool present = std::any_of(passEventData->listReward.begin(), passEventData->listReward.end(),
                                        [&row](const PassRewardData& step) { return step.id == row.id; });
      if (present) continue;
      passEventData->listReward.emplace_back(row.id);
      changed = true;
    }
    return changed;
  }
  // A missing pass or one from another event is replaced, and the season's medal count starts
  // again from 0, so medals earned earlier do not count towards the new steps.
  passEventData = CreatePassEvent();
  if (userData) userData->accSeasonGetMedal = 0;
  return true;
}

// ---- saving by category ------------------------------------------------------------------------------

void DataManager::SaveData(int32_t requested, SaveCompleteCallback onComplete) {
  if (!userData) {
    // Nothing is loaded: a save now would overwrite the server's data with empty categories.
    base::Log::Error("Save refused: the player's data is not loaded");
    return;
  }
  // With nothing held back the request is used as it stands. Otherwise it is first turned into
  // bits: ESSENTIAL is 0, and 0 combined with a held-back Rune would send Rune alone instead of
  // the nine essential categories and Rune.
  const int32_t type = pendingSaveMask == 0 ? requested : CategoryBits(requested) | pendingSaveMask;
  const int32_t uid = NetworkManager::CurrentUid();
  // All chosen categories are gathered in one list and uploaded together, so one result decides
  // about all of them.
  SaveItemList items;
  auto object = [&](const char* key, const auto& record) {
    using T = std::decay_t<decltype(*record)>;
    items.push_back(std::make_shared<SaveObjectRequest<T>>(uid, key, record));
  };
  auto list = [&](const char* key, const auto& records) {
    using T = typename std::decay_t<decltype(*records)>::value_type;
    // A list category that is not loaded is sent as an empty list, whereas the object and wrapped
    // forms hand over the optional itself.
    items.push_back(std::make_shared<SaveListRequest<T>>(uid, key, records.value_or(std::vector<T>{})));
  };
  auto wrapped = [&](const char* key, const auto& record) {
    using T = std::decay_t<decltype(*record)>;
    items.push_back(std::make_shared<SaveObjectRequest<T>>(uid, key, record));
  };

  // The last argument tells whether an ESSENTIAL request includes the category; the first nine do,
  // and the five after Mission and the pass event are named by their bit or by All.
  if (Selected<void>(type, eDataType::User, true)) {
    object("user", userData);
  }
  if (Selected<void>(type, eDataType::Hero, true)) wrapped("hero", heroData);
  if (Selected<void>(type, eDataType::Time, true)) object("time", timeData);
  if (Selected<void>(type, eDataType::Equip, true)) list("equipment", equipData);
  if (Selected<void>(type, eDataType::Purchase, true)) list("purchases", purchases);
  if (Selected<void>(type, eDataType::Quest, true)) wrapped("quest", questData);
  if (Selected<void>(type, eDataType::Achievement, true)) wrapped("achievement", achievementData);
  if (Selected<void>(type, eDataType::Training, true)) wrapped("training", trainingData);
  if (Selected<void>(type, eDataType::Mission, true)) list("mission", missionData);
  if (Selected<void>(type, eDataType::Rune, false)) list("rune", runeData);
  if (Selected<void>(type, eDataType::Book, false)) list("book", bookData);
  if (Selected<void>(type, eDataType::SetBonus, false)) list("setBonus", setBonusData);
  if (Selected<void>(type, eDataType::Honor, false)) list("honor", honorData);
  if (Selected<void>(type, eDataType::MileageShop, false)) list("mileageShop", mileageShopData);
  if (Selected<void>(type, eDataType::PassEvent, false)) object("passEvent", passEventData);

  if (!platform::NetworkReachability::IsReachable()) {
    // Held back: sent with the next save, or when the network comes back.
    pendingSaveMask |= CategoryBits(type);
    base::Log::Error("Save Error");
    return;
  }
  // The reply comes later, so the callback holds a Ref it can test instead of a bare pointer. It
  // carries two masks: the requested one is used for a retry, and the one really sent decides
  // which bits are cleared or held back.
  engine::Ref<DataManager> self(this);
  NetworkManager::UploadSave(std::move(items), [self, requested, type, onComplete](NetworkState state, int32_t result) {
    // The manager may be gone (a restart); its saves end with it.
    if (DataManager* manager = self.Get()) manager->OnSaveResult(requested, type, onComplete, state, result);
  });
  // Runs as soon as the upload has been handed over, without waiting for its result.
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->UpdateRedDot();
}

void DataManager::SavePendingData() {
  // With nothing held back there must be no call: a mask of 0 would mean ESSENTIAL and send nine
  // categories.
  if (pendingSaveMask == 0 || !userData) return;
  base::Log::Info("Save: sending the categories held back (mask " + std::to_string(pendingSaveMask) + ")");
  SaveData(pendingSaveMask);
}

void DataManager::OnApplicationQuit() { SavePendingData(); }

// Sorts a save's outcome: a duplicated request is ignored, an account in use elsewhere leads to a
// restart notice, success clears the held-back bits, and anything else is retried or given up.
void DataManager::OnSaveResult(int32_t type, int32_t sent, const SaveCompleteCallback& onComplete,
                               NetworkState state, int32_t result) {
  // Ends without a retry, a callback or any change to the counter and the mask.
  if (state == NetworkState::DUPLICATED) return;
  if (state == NetworkState::NORMAL && result == kDuplicatedDeviceCode) {
    saveRetryCount = 0;
    base::Log::Error("Save: the account is in use on another device");
    const LanguageManager* lan = LanguageManager::Instance();
    // The restart runs from the notice's callback. This save is not tried again.
    PopupOpener::ShowNotice(lan ? lan->GetDuplicatedDeviceText() : std::string(), [] { MainUI::RestartGame(); });
    return;
  }
  if (state == NetworkState::NORMAL && result == kSaveSuccessCode) {
    saveRetryCount = 0;
    // Only the bits that were sent are cleared. If Rune was sent and Book has been held back
    // since, Book stays marked.
    pendingSaveMask &= ~CategoryBits(sent);
    if (onComplete) onComplete(true);
    return;
  }
  // A network failure, or a reply with any other code.
  ++saveRetryCount;
  base::Log::Warning("Save failed (state " + std::to_string(static_cast<int>(state)) + ", result " +
                     std::to_string(result) + "), failure " + std::to_string(saveRetryCount));
  // Failures up to the limit are tried again, each after a longer wait: the first after one
  // SAVE_RETRY_STEP, the second after two. The callback travels with the retry and is not called
  // yet.
  if (saveRetryCount <= SAVE_RETRY_MAX) {
    // Real time: a faster battle does not hurry the retries.
    Invoke(saveRetryCount * SAVE_RETRY_STEP, [this, type, onComplete] { SaveData(type, onComplete); },
           engine::TimeMode::Real);
    return;
  }
  // Given up: the categories stay held back for the next save, the network's return or the quit.
  pendingSaveMask |= CategoryBits(sent);
  base::Log::Error("Save given up (mask " + std::to_string(sent) + "); held back for a later save");
  LanguageManager* lan = LanguageManager::Instance();
  ToastPop::Show(lan ? lan->GetSaveFailedText() : std::string("Save failed."));
  if (onComplete) onComplete(false);
}

// ---- device settings ---------------------------------------------------------------------------------

bool DataManager::IsSettingBGM() { return Instance() ? Instance()->isSettingBGM : true; }
// Without a manager these switches read as on, so effects work in a scene that has none.
bool DataManager::IsSettingSFX() { return Instance() ? Instance()->isSettingSFX : true; }
bool DataManager::IsSettingCameraShake() { return Instance() ? Instance()->isSettingCameraShake : true; }
bool DataManager::IsSettingDamageText() { return Instance() ? Instance()->isSettingDamageText : true; }
bool DataManager::IsSettingVibration() { return Instance() ? Instance()->isSettingVibration : true; }
bool DataManager::IsSettingSkillReady() { return Instance() ? Instance()->isSettingSkillReady : true; }
// Gives -1 without a manager, which is none of the indices that GetFrame names.
int32_t DataManager::SettingFrameIdx() { return Instance() ? Instance()->settingFrameIdx : -1; }

// Stores the preference and then updates the copy in memory that the getters read. A preference
// without a case here is stored only. The sound volumes are not touched; Init sets those from the
// flags.
void DataManager::SetSetting(Pref _pref, bool _isOn) {
  Preference::SavePreference(_pref, _isOn);
  switch (_pref) {
    case Pref::SETTING_BGM: isSettingBGM = _isOn; break;
    case Pref::SETTING_SFX: isSettingSFX = _isOn; break;
    case Pref::SETTING_CAMERA_SHAKE: isSettingCameraShake = _isOn; break;
    case Pref::SETTING_DAMAGE_TEXT: isSettingDamageText = _isOn; break;
    case Pref::SETTING_VIBRATION: isSettingVibration = _isOn; break;
    case Pref::SETTING_SKILL_READY: isSettingSkillReady = _isOn; break;
    default: break;
  }
}

void DataManager::SetSettingFrame(int32_t _changeIdx) {
  // Choosing the current index again neither writes the preference nor resets the frame rate.
  if (_changeIdx == settingFrameIdx) return;
  settingFrameIdx = _changeIdx;
  SetFrame();
  Preference::SavePreference(Pref::SETTING_FRAME, _changeIdx);
}

void DataManager::SetFrame() {
  if (engine::Engine* engine = engine::Engine::Current()) engine->SetTargetFrameRate(GetFrame());
}

// Index 0 means 30 frames a second, 1 means 45 and 2 means 60. Index 1, the default in Init,
// shares the last branch with any unknown value.
int32_t DataManager::GetFrame() const {
  switch (settingFrameIdx) {
    case 0: return 30;
    case 2: return 60;
    default: return 45;
  }
}

// Asks the platform for update details and starts the immediate update from the reply. A failed
// query, or one without an update, ends silently, and the result of the update itself is ignored.
void DataManager::ShowInAppUpdate() {
  platform::InAppUpdate::Current().RequestUpdateInfo([](const platform::AppUpdateInfo& info) {
    if (!info.succeeded || !info.updateAvailable) return;
    platform::InAppUpdate::Current().StartImmediateUpdate(info, false, [](bool) {});
  });
}

// ---- server configuration values -------------------------------------------------------------------

void DataManager::SetConfig(std::vector<ConfigData> configList) { listConfig = std::move(configList); }

// Goes through the rows in order, so the first one wins if a key appears twice. It gives nullptr
// both before SetConfig has been called and when no row matches.
const ConfigData* DataManager::FindConfig(ConfigType type) const {
  if (!listConfig) return nullptr;
  const std::string_view name = base::EnumName(type);
  for (const ConfigData& row : *listConfig) {
    if (row.key && *row.key == name) return &row;
  }
  return nullptr;
}

// An absent result means that no row has the key, which ParseConfig treats differently from a row
// with unreadable text.
std::optional<std::string> DataManager::GetConfig(ConfigType type) const {
  const ConfigData* row = FindConfig(type);
  if (!row) return std::nullopt;
  return row->value ? *row->value : std::string();
}

namespace {
// Shared by the number readers below. A missing key gives zero without a message, while text that
// does not parse also logs a warning. Callers get zero either way and cannot tell these cases from
// a real 0.
template <class T, class Parse>
T ParseConfig(const std::optional<std::string>& text, ConfigType type, Parse parse, T zero) {
  if (!text) return zero;
  if (auto value = parse(*text)) return *value;
  base::Log::Warning(std::string("Config ") + base::EnumName(type) + ": \"" + *text +
                     "\" is not a number of the kind asked for; using 0");
  return zero;
}
}  // namespace

int32_t DataManager::GetIntConfig(ConfigType type) const {
  return ParseConfig<int32_t>(GetConfig(type), type, base::ParseInt32, 0);
}

int64_t DataManager::GetLongConfig(ConfigType type) const {
  return ParseConfig<int64_t>(GetConfig(type), type, base::ParseInt64, 0);
}

float DataManager::GetFloatConfig(ConfigType type) const {
  return ParseConfig<float>(GetConfig(type), type, base::ParseFloat, 0.0f);
}

base::Decimal DataManager::GetDecimalConfig(ConfigType type) const {
  return ParseConfig<base::Decimal>(GetConfig(type), type, base::Decimal::Parse, base::Decimal());
}

// ---- currencies and counters ---------------------------------------------------------------------

int64_t DataManager::Coin() { return Instance() ? Instance()->Wallet().coin : 0; }
// Like the other balance getters, this reads 0 without a manager. They read through Wallet(), as
// the Add and Use methods do, so both sides see the same balance.
int64_t DataManager::Jewel() { return Instance() ? Instance()->Wallet().jewel : 0; }
int64_t DataManager::Stone() { return Instance() ? Instance()->Wallet().stone : 0; }
int64_t DataManager::Ore() { return Instance() ? Instance()->Wallet().ore : 0; }
int64_t DataManager::Scroll() { return Instance() ? Instance()->Wallet().scroll : 0; }

namespace {
// Checks before it subtracts, so a refused payment leaves the balance as it was: 50 against a
// price of 80 gives false and stays 50, while a price of 50 succeeds and leaves 0.
template <class I>
bool Spend(I& balance, I amount) {
  if (balance < amount) return false;
  balance = SaturatingSub(balance, amount);
  return true;
}
}  // namespace

void DataManager::AddCoin(int64_t _amount) { Wallet().coin = SaturatingAdd(Wallet().coin, _amount); }
bool DataManager::UseCoin(int64_t _amount) { return Spend(Wallet().coin, _amount); }

// Raises the balance and the lifetime total of jewels received. The total is not lowered by
// spending and lives in the user record, so it is skipped while none is loaded.
void DataManager::AddJewel(int64_t _amount) {
  Wallet().jewel = SaturatingAdd(Wallet().jewel, _amount);
  if (userData) userData->accGetJewel = SaturatingAdd(userData->accGetJewel, _amount);
}

bool DataManager::UseJewel(int64_t _amount) {
  // The lifetime total of jewels used grows only after the payment has succeeded.
  if (!Spend(Wallet().jewel, _amount)) return false;
  if (userData) userData->accUseJewel = SaturatingAdd(userData->accUseJewel, _amount);
  return true;
}

void DataManager::AddStone(int64_t _amount) { Wallet().stone = SaturatingAdd(Wallet().stone, _amount); }
bool DataManager::UseStone(int64_t _amount) { return Spend(Wallet().stone, _amount); }
void DataManager::AddOre(int64_t _amount) { Wallet().ore = SaturatingAdd(Wallet().ore, _amount); }
bool DataManager::UseOre(int64_t _amount) { return Spend(Wallet().ore, _amount); }
void DataManager::AddScroll(int64_t _amount) { Wallet().scroll = SaturatingAdd(Wallet().scroll, _amount); }
bool DataManager::UseScroll(int64_t _amount) { return Spend(Wallet().scroll, _amount); }

// Both figures must grow by the same amount. SetUserData derives the level from accExp minus exp,
// and this difference stays the same when experience is only gained.
void DataManager::AddExp(const base::Decimal& _amount) {
  if (!userData) return;
  userData->exp += _amount;
  userData->accExp += _amount;
}

void DataManager::AddMastery(int32_t _amount) {
  if (userData) userData->mastery = SaturatingAdd(userData->mastery, _amount);
}

// Without a user record the payment is refused, so callers do not hand out goods for nothing.
bool DataManager::UseMastery(int32_t _amount) { return userData && Spend(userData->mastery, _amount); }

void DataManager::AddTorch(int32_t _amount) {
  if (!userData) return;
  userData->torch = SaturatingAdd(userData->torch, _amount);
  // The torch balance is 32 bits wide and its lifetime total 64, so the type is named to add in
  // the wider one.
  userData->accGetTorch = SaturatingAdd<int64_t>(userData->accGetTorch, _amount);
}

bool DataManager::UseTorch(int32_t _amount) {
  if (!userData || !Spend(userData->torch, _amount)) return false;
  userData->accUseTorch = SaturatingAdd<int64_t>(userData->accUseTorch, _amount);
  return true;
}

void DataManager::AddMedal(int64_t _amount) {
  if (!userData) return;
  userData->medal = SaturatingAdd(userData->medal, _amount);
  userData->accGetMedal = SaturatingAdd(userData->accGetMedal, _amount);
}

// Refuses without a user record or enough medals, and otherwise records the amount as used.
bool DataManager::UseMedal(int64_t _amount) {
  if (!userData || !Spend(userData->medal, _amount)) return false;
  userData->accUseMedal = SaturatingAdd(userData->accUseMedal, _amount);
  return true;
}

// Kept apart from AddMedal, so a caller that grants season medals has to call this as well.
// SetPassEvent sets the count back to 0 for a new event.
void DataManager::AddSeasonAccMedal(int64_t _amount) {
  if (userData) userData->accSeasonGetMedal = SaturatingAdd(userData->accSeasonGetMedal, _amount);
}

void DataManager::AddMileage(int64_t _amount) {
  if (!userData) return;
  userData->mileage = SaturatingAdd(userData->mileage, _amount);
  userData->accGetMileage = SaturatingAdd(userData->accGetMileage, _amount);
}

bool DataManager::UseMileage(int64_t _amount) {
  if (!userData || !Spend(userData->mileage, _amount)) return false;
  userData->accUseMileage = SaturatingAdd(userData->accUseMileage, _amount);
  return true;
}

// Grants equipment by id. A piece the player already has gains _amount in its count, held at the
// limit of the type.
void DataManager::AddEquip(int32_t _id, int32_t _amount) {
  if (!equipData) return;
  for (EquipData& equip : *equipData) {
    if (equip.id != _id) continue;
    // Level -1 marks a piece not yet owned. The first grant makes it owned instead of raising its
    // count, and since that can change the cached equipment figures, they are dropped.
    if (equip.lv == -1) {
      equip.SetNewEquipData();
      equipStats.Invalidate();
      CheckEquipTimePackage(true);
      return;
    }
    equip.count = SaturatingAdd<int64_t>(equip.count, _amount);
    return;
  }
  base::Log::Warning("AddEquip: no equipment " + std::to_string(_id));
}

// Adds one copy of the book. An unknown id is logged and changes nothing.
void DataManager::AddBook(int32_t _id) {
  if (!bookData) return;
  for (BookData& book : *bookData) {
    if (book.id != _id) continue;
    book.count = SaturatingAdd(book.count, 1);
    return;
  }
  base::Log::Warning("AddBook: no book " + std::to_string(_id));
}

// Uses up one copy. False means that the books are not loaded, the id is unknown or no copy is
// left, and nothing has changed then.
bool DataManager::UseBook(int32_t _id) {
  if (!bookData) return false;
  for (BookData& book : *bookData) {
    if (book.id != _id) continue;
    if (book.count <= 0) return false;
    --book.count;
    return true;
  }
  return false;
}

// The pointer leads into the hero vector, so fetch it again after a load, which replaces that
// vector.
HeroData* DataManager::GetHeroData(int32_t _id) {
  if (!heroData) return nullptr;
  for (HeroData& hero : heroData->ListHero) {
    if (hero.id == _id) return &hero;
  }
  return nullptr;
}

// Applies the rewards to the data in memory and returns the mask of the categories touched; it
// does not save, so the caller has to pass the mask to SaveData. User is in the mask from the
// start, because the currencies and experience count under it.
int32_t DataManager::SaveRewards(std::vector<RewardData>& rewards) {
  int32_t mask = static_cast<int32_t>(eDataType::User);
  for (RewardData& reward : rewards) {
    switch (reward.type) {
      case eRewardType::COIN: AddCoin(reward.count.ToInt64()); break;
      case eRewardType::ORE: AddOre(reward.count.ToInt64()); break;
      case eRewardType::SCROLL: AddScroll(reward.count.ToInt64()); break;
      case eRewardType::JEWEL: AddJewel(reward.count.ToInt32()); break;
      case eRewardType::STONE: AddStone(reward.count.ToInt32()); break;
      case eRewardType::EXP: AddExp(base::Decimal(reward.count.ToInt64())); break;
      case eRewardType::HERO: {
        HeroData* hero = GetHeroData(reward.rewardID);
        if (!hero) {
          base::Log::Warning("SaveRewards: no hero " + std::to_string(reward.rewardID));
          // This leaves the switch only: the unknown reward is skipped, Hero is not marked for it,
          // and the loop goes on.
          break;
        }
        // The first copy unlocks a hero that has no star, and the rest become its exp: a count of
        // 5 unlocks the hero and adds 4. The reduction is made in the caller's own reward entry,
        // so a count shown afterwards is the reduced one.
        if (hero->star == 0) {
          hero->SetNewHeroData();
          reward.count -= base::Decimal(int32_t{1});
        }
        hero->exp = SaturatingAdd(hero->exp, reward.count.ToInt32());
        mask |= static_cast<int32_t>(eDataType::Hero);
        break;
      }
      case eRewardType::EQUIP: {
        EquipData* found = nullptr;
        if (equipData) {
          for (EquipData& equip : *equipData) {
            if (equip.id == reward.rewardID) {
              found = &equip;
              break;
            }
          }
        }
        if (!found) {
          base::Log::Warning("SaveRewards: no equipment " + std::to_string(reward.rewardID));
          break;
        }
        // The same rule as for heroes: a reward of 3 for a piece not yet owned unlocks it with the
        // first and adds 2 to its count. One for an owned piece adds all 3.
        if (found->lv == -1) {
          found->SetNewEquipData();
          equipStats.Invalidate();
          reward.count -= base::Decimal(int32_t{1});
        }
        found->count = SaturatingAdd<int64_t>(found->count, reward.count.ToInt32());
        mask |= static_cast<int32_t>(eDataType::Equip);
        break;
      }
      // Reward types without a case above change nothing here.
      default: break;
    }
  }
  // Checked once after the loop, when all the equipment of this batch is in place.
  CheckEquipTimePackage(true);
  return mask;
}
