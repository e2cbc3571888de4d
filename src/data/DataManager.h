#pragma once
// Holds the player's state: the account and time records, the per-item lists, the five live
// balances, the device settings and the server configuration rows. It loads and repairs the
// player's data from the lobby reply, saves it by category (with bounded retries), and owns every
// earn and spend operation.
//
// A scene singleton under the keep-alive root: Start begins the wait for the spec, each frame's
// Update reads the device settings once the spec is loaded. Save retries are delayed calls owned
// by this component, so they end with it (a restart never runs an old manager's retry).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Event.h"
#include "data/SceneSingleton.h"
#include "data/ConfigType.h"
#include "data/EquipStats.h"
#include "data/GuideMissionType.h"
#include "data/Pref.h"
#include "data/ProductID.h"
#include "data/eDataType.h"
#include "data/records/AchievementWrapperData.h"
#include "data/records/BookData.h"
#include "data/records/ConfigData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroWrapperData.h"
#include "data/records/HonorData.h"
#include "data/records/MileageShopData.h"
#include "data/records/MissionData.h"
#include "data/records/PassEventData.h"
#include "data/records/PurchaseData.h"
#include "data/records/QuestWrapperData.h"
#include "data/records/RewardData.h"
#include "data/records/RuneData.h"
#include "data/records/SetBonusData.h"
#include "data/records/TimeData.h"
#include "data/records/TrainingWrapperData.h"
#include "data/records/UserData.h"
#include "data/spec/SpecEnums.h"
#include "server/NetworkState.h"

class LobbyInfo;
class PassEventMetaData;

class DataManager : public SceneSingleton<DataManager> {
  ENGINE_COMPONENT_NO_COPY(DataManager)

 public:
  // ---- fixed constants --------------------------------------------------------------------------
  static constexpr float SUPPY_FREE_TIME = 3600;
  static constexpr float COIN_DOUBLE_TIME = 1200;
  static constexpr float REBIRTH_HP_RATE = 0.05f;
  static constexpr float REBIRTH_ATK_RATE = 0.01f;
  static constexpr float REBIRTH_CRITICAL_RATE = 0.01f;
  static constexpr int32_t REBIRTH_LEVEL_UP_COST = 100;
  static constexpr float SHOP_ADS_REMAIN_TIME = 3600;
  static constexpr float SHOP_FREE_GOODS_REMAIN_TIME = 1200;
  static constexpr int32_t SHOP_DAILY_ADS_CHEST_COUNT = 5;
  static constexpr int32_t SHOP_FREE_ADS_COUNT = 5;
  static constexpr int32_t BOOST_ADS_SHOW_COUNT = 3;
  static constexpr int32_t BOOST_ADS_TIME = 3600;
  static constexpr int32_t DUNGEON_ENTER_MAX_COUNT = 3;
  static constexpr int32_t DUNGEON_AD_CHARGE_COUNT = 3;

  // Saves: the failures after which a failing save gives up, and the retry step in seconds.
  static constexpr int32_t SAVE_RETRY_MAX = 10;
  static constexpr double SAVE_RETRY_STEP = 0.5;
  static constexpr int32_t TAVRIN_HERO_ID = 10001;

  using SaveCompleteCallback = std::function<void(bool)>;

  DataManager() = default;

  // ---- start-up ------------------------------------------------------------------------------------
  // Begins the start-up: the settings are read once the spec is loaded (checked every frame).
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  // Reads the device settings, applies the frame rate and the volumes.
  void Init();

  // ---- the player's data (absent before a load) --------------------------------------------------
  static UserData* User();
  static TimeData* Time();
  static std::vector<HeroData>* HeroList();
  // Writable, so every call drops the equipment's cached stat sums; code that changes an item
  // through a pointer kept from an earlier call says so with EquipChanged.
  static std::vector<EquipData>* EquipList();
  static std::vector<EquipData>* Equip() { return EquipList(); }
  static void EquipChanged();
  static std::vector<QuestData>* QuestList();
  static std::vector<AchievementData>* AchievementList();
  static std::vector<TrainingData>* TrainingList();
  static std::vector<MissionData>* Mission();
  static std::vector<RuneData>* Rune();
  static std::vector<BookData>* Book();
  static std::vector<SetBonusData>* SetBonus();
  static std::vector<PurchaseData>* Purchases();
  static std::vector<HonorData>* Honor();
  static std::vector<MileageShopData>* MileageShop();
  static PassEventData* PassEvent();
  static bool IsDataLoaded();
  // The title hero's record (the first hero with id 10001), or nullptr.
  static HeroData* TavrinData();
  // The equipped belt's stat (0 without one).
  static float GetBeltRate();

  // ---- load and reconciliation -------------------------------------------------------------------
  // Adopts the lobby reply of a successful lobby call. Returns false, creating and saving nothing,
  // when the reply holds categories but no account record (the caller offers to try again).
  bool SetServerData(const LobbyInfo& data);
  void CreateAllData(const LobbyInfo& data);

  bool SetUserData(UserData data);
  bool SetHeroData(std::optional<HeroWrapperData> data);
  bool SetTimeData(std::optional<TimeData> data);
  bool SetEquipData(std::optional<std::vector<EquipData>> data);
  bool SetQuestData(std::optional<QuestWrapperData> data);
  bool SetAchievementData(std::optional<AchievementWrapperData> data);
  bool SetTrainingData(std::optional<TrainingWrapperData> data);
  bool SetMissionData(std::optional<std::vector<MissionData>> data);
  bool SetPurchaseData(std::optional<std::vector<PurchaseData>> data);
  bool SetBookData(std::optional<std::vector<BookData>> data);
  bool SetRuneData(std::optional<std::vector<RuneData>> data);
  bool SetSetBonusData(std::optional<std::vector<SetBonusData>> data);
  bool SetHonorData(std::optional<std::vector<HonorData>> data);
  bool SetMileageShopData(std::optional<std::vector<MileageShopData>> data);

  UserData CreateUserData() const;
  TimeData CreateTimeData() const;
  HeroWrapperData CreateHeroDataList() const;
  std::vector<EquipData> CreateEquipDataList() const;
  QuestWrapperData CreateQuestDataList() const;
  AchievementWrapperData CreateAchievementDataList() const;
  TrainingWrapperData CreateTrainingDataList() const;
  std::vector<MissionData> CreateMissionData() const;
  std::vector<RuneData> CreateRuneData() const;
  std::vector<BookData> CreateBookData() const;
  std::vector<SetBonusData> CreateSetBonusData() const;
  std::vector<HonorData> CreateHonorData() const;
  std::vector<MileageShopData> CreateMileageShopData() const;

  // Moves the current guide mission down to the nearest id the spec has (the first row when
  // there is none below).
  void CheckGuideMissionID();
  // Package checks run by the load and the grants (defined in DataManagerPurchase.cpp): opens the
  // equipment offers of the best owned set tier, and adds an entry for every attainment row.
  void CheckEquipTimePackage(bool _forcePopupShow);
  void CheckAttainmentPack();
  // The pass event (no flow calls these): the running event's record with one step per reward row
  // of its set (id 0 and no steps when none runs); and its adoption, which keeps a record of the
  // running event (relinked, its set's missing steps added: true when any was) and replaces any
  // other by a new one, clearing the season's medal count (true).
  PassEventData CreatePassEvent() const;
  bool SetPassEvent(std::optional<PassEventData> _data);

  // ---- saving by category ------------------------------------------------------------------------
  // Saves the categories of `type` together with those still held back (PendingSaveMask). The
  // lobby's red dots are refreshed once the save is handed to the server client.
  void SaveData(int32_t type, SaveCompleteCallback onComplete = nullptr);
  void SaveData(eDataType type, SaveCompleteCallback onComplete = nullptr) {
    SaveData(static_cast<int32_t>(type), std::move(onComplete));
  }
  int32_t SaveRetryCount() const { return saveRetryCount; }
  // The categories whose latest state may not be on the server, as bits (All for every one): a
  // new account's until its first save succeeds, and those of a save that was given up or had no
  // network. Each later save carries them; a success takes off what it carried.
  int32_t PendingSaveMask() const { return pendingSaveMask; }
  // Saves the held-back categories, when there are any (the network came back; the game quits).
  void SavePendingData();

  // ---- device settings ---------------------------------------------------------------------------
  static bool IsSettingBGM();
  static bool IsSettingSFX();
  static bool IsSettingCameraShake();
  static bool IsSettingDamageText();
  static bool IsSettingVibration();
  static bool IsSettingSkillReady();
  static int32_t SettingFrameIdx();
  void SetSetting(Pref _pref, bool _isOn);
  void SetSettingFrame(int32_t _changeIdx);
  void SetFrame();
  int32_t GetFrame() const;
  void ShowInAppUpdate();

  // ---- server configuration values ---------------------------------------------------------------
  void SetConfig(std::vector<ConfigData> configList);
  // The value text of the first row whose key is the member's name; absent without one.
  std::optional<std::string> GetConfig(ConfigType type) const;
  // The value parsed (locale-free); 0 without a row, 0 with a warning when the text is malformed.
  int32_t GetIntConfig(ConfigType type) const;
  int64_t GetLongConfig(ConfigType type) const;
  float GetFloatConfig(ConfigType type) const;
  base::Decimal GetDecimalConfig(ConfigType type) const;

  // ---- currencies and counters -------------------------------------------------------------------
  // Adds saturate at the type's limits; a refused spend returns false and changes nothing.
  static int64_t Coin();
  static int64_t Jewel();
  static int64_t Stone();
  static int64_t Ore();
  static int64_t Scroll();

  void AddCoin(int64_t _amount);
  bool UseCoin(int64_t _amount);
  void AddJewel(int64_t _amount);
  bool UseJewel(int64_t _amount);
  void AddStone(int64_t _amount);
  bool UseStone(int64_t _amount);
  void AddOre(int64_t _amount);
  bool UseOre(int64_t _amount);
  void AddScroll(int64_t _amount);
  bool UseScroll(int64_t _amount);
  void AddExp(const base::Decimal& _amount);
  void AddMastery(int32_t _amount);
  bool UseMastery(int32_t _amount);
  void AddTorch(int32_t _amount);
  bool UseTorch(int32_t _amount);
  void AddMedal(int64_t _amount);
  bool UseMedal(int64_t _amount);
  void AddSeasonAccMedal(int64_t _amount);
  void AddMileage(int64_t _amount);
  bool UseMileage(int64_t _amount);
  void AddEquip(int32_t _id, int32_t _amount);
  void AddBook(int32_t _id);
  bool UseBook(int32_t _id);
  // Grants a reward list; a newly unlocked hero or item lowers that reward's count by one in place.
  // Returns the save mask of what it credited: User always, Hero and Equip when it paid those.
  int32_t SaveRewards(std::vector<RewardData>& rewards);
  HeroData* GetHeroData(int32_t _id);

  // ---- guide-mission chain ------------------------------------------------------------------------
  // Replaces the current guide mission with the next id that has a spec row (reaching missions
  // start from the player's present state); at the last row of the table nothing changes.
  void NextGuideMissionData();

  // ---- stage progress: stage advance, content unlock notices, the weekly ranking, mission-mode ---
  // attempts, guide-mission tests, play time and the play toggles (defined in DataManagerStage.cpp).
  static constexpr float RANKING_SCORE_MULTIPLE = 100;

  // Moves to the next stage (the last reachable one is the table's top id - 1), announces what
  // the cleared stage opens, raises StageClearEvent and posts a new best to the weekly ranking.
  void AddStage();
  // The unlock notice of the first content (book, rune, set bonus, bandit) whose open stage is
  // `_prevStage`; nothing without a match.
  void CheckUnlockContents(int32_t _prevStage);
  // Posts a boss-progress score after a give-up with `_rate` of the boss's health left (only for
  // a rate strictly between 0 and 1 and a score above the best).
  void CheckRequestRanking(float _rate);
  // Counts one mission-mode attempt and reports the total to the guide-mission chain.
  void AddTryMissionCount();
  // The first mission record not cleared yet (nullptr when all are), and its stage (1 then).
  static MissionData* GetMissionData();
  static int32_t GetMissionStage();
  // True when the current guide mission is open, unrewarded, of `type` and, with `isGuideCheck`,
  // the HUD is guiding.
  static bool IsGuideMission(GuideMissionType type, bool isGuideCheck);
  // Counts this frame's (scaled) time into today's play time.
  void CheckTimeEvent();
  static bool CanGetTimeEventReward();
  // Whether the account was created after the progress reports began (false without a readable
  // creation time).
  static bool CheckUserProgress();
  // Reports the progress step of the current guide mission to the in-house event reporter.
  static void ReportQuilEvent();
  // The play toggles, kept in the preference store.
  static bool Auto();
  static bool IsContinueBoss();
  static bool IsContinueMission();
  void SetAutoPlay(bool _isAuto);
  void SetContinueBossToggle();
  void SetContinueMissionToggle();
  // ---- end of stage progress --------------------------------------------------------------------

  // ---- state of the manager ------------------------------------------------------------------------
  bool isAutoPlay = false;
  bool isContinueBoss = false;
  bool isContinueMission = false;
  bool isSettingBGM = true;
  bool isSettingSFX = true;
  bool isSettingCameraShake = true;
  bool isSettingDamageText = true;
  bool isSettingVibration = true;
  bool isSettingSkillReady = true;
  int32_t settingFrameIdx = -1;
  std::optional<std::vector<ConfigData>> listConfig;
  // Raised after every stage advance.
  base::Event<> StageClearEvent;

  // ---- growth and purchases: relic upgrades, growth checks, purchase records, packages and ----
  // the pass event (defined in DataManagerGrowth.cpp and DataManagerPurchase.cpp).
  // Book upgrade: one draw; true (and a level more) on success. The caller spends the copy first.
  bool UpgradeBook(BookData& _data);
  // Rune upgrade: spends the current cost row's materials and raises the level; false (and
  // nothing changed) when they are short.
  bool UpgradeRune(RuneData& _data);
  void UpdateRuneData();
  // Red dots of the relic tab's pages and of the promotion.
  bool CanBookUpgrade() const;
  bool CanRuneUpgrade() const;
  bool CanSetBonusUpgrade() const;
  // Every equipment item of the set's rarity and grade is owned (a set without items never is).
  static bool CanReleaseSetBonus(const SetBonusData& _data);
  static bool CanPromotion();
  // Mastery lookups: 0 / false when no training line carries the type or id asked for.
  static int32_t GetMasteryLevel(eTrainingType _type);
  static bool IsMasteryMaxLevel(int32_t _id);
  static int64_t GetMasteryTotalCount();
  static int32_t GetHeroEvolutionCount();
  static int32_t GetHeroTrainingCount();

  static bool IsAdFree();
  static bool IsAwakenAuto();
  static bool HasPurchaseRecord(ProductID id);
  static bool HasPurchaseRecord(ProductID id, int32_t setId);
  static bool HasPurchaseRecord(const std::string& id);
  static bool HasAnyPurchaseRecord();
  // Time-window queries on the last record of the product (server clock, UTC).
  static bool HasPurchaseRecordToday(ProductID id);
  static bool HasPurchaseRecordInDays(ProductID id, int32_t days);
  static bool HasPurchaseRecordInWeek(ProductID id, int32_t setId);
  // Appends a record stamped with the server time and the running pass event's set; saves nothing.
  void AddPurchaseRecord(const std::string& productID, const std::string& receipt);
  // The first pass event row running now (start and end excluded), or nullptr.
  static const PassEventMetaData* GetCurrentPassEventData();
  void CheckChangePassEvent() {}
  bool CanShowAttainmentPack(int32_t _pid) const;
  // Copies of the equipment rows of the set bonus's rarity and grade (empty without that row).
  static std::vector<EquipData> GetSetEquipmentData(int32_t _setId);
  // ---- end of growth and purchases --------------------------------------------------------------

  // ---- economy: shop, boost and dungeon timers, earnings and offline reward, stat sums ----------
  // (defined in DataManagerEconomy.cpp). "Now" is the server clock (NetworkManager::NowSeconds).
  static constexpr double THIRTY_DAYS_BOOST_TIME = 2592000;
  static constexpr double OFFLINE_MIN_TIME = 300;
  static constexpr double OFFLINE_MAX_TIME = 36000;
  static constexpr int64_t BOOST_RATE = 2;
  static constexpr int32_t SUPER_BOOST_SHOP_ID = 91002;

  // Advertisement chests of the shop: waiting for the cool-down, and today's chests left.
  static bool IsWaitHeroAds();
  static bool IsWaitWeaponAds();
  static bool IsWaitRingAds();
  static bool IsWaitGloveAds();
  static bool IsWaitShoeAds();
  static bool IsWaitBeltAds();
  static bool IsWaitBookAds();
  static bool CanGetHeroAds();
  static bool CanGetWeaponAds();
  static bool CanGetRingAds();
  static bool CanGetGloveAds();
  static bool CanGetShoeAds();
  static bool CanGetBeltAds();
  static bool CanGetBookAds();
  static bool CanGetFreeJewel();
  static bool CanGetFreeStone();
  static bool IsWaitFreeJewel();
  static bool IsWaitFreeStone();
  // Boosts: running, advertisement boosts left today, never taken.
  static bool IsBoostGold();
  static bool IsBoostExp();
  static bool IsBoostOre();
  static bool CanGetBoostGoldAds();
  static bool CanGetBoostExpAds();
  static bool CanGetBoostOreAds();
  static bool IsThirtyDaysBoost();
  static bool IsFirstBoostGold();
  static bool IsFirstBoostExp();
  static bool IsFirstBoostOre();
  static int32_t GetFirstBoostCount();
  static int64_t SupplyLeftTime();

  // Each counts one use and starts the cool-down (none after the day's last use).
  void AddShopHeroTime();
  void AddShopWeaponTime();
  void AddShopRingTime();
  void AddShopGloveTime();
  void AddShopShoeTime();
  void AddShopBeltTime();
  void AddShopBookTime();
  void AddFreeJewelTime();
  void AddFreeStoneTime();
  // One advertisement boost: an hour more of play time, at most three a day per kind.
  void AddBoostGold();
  void AddBoostExp();
  void AddBoostOre();
  void Add30DaysBoost();
  void AddCoinDoubleTime();
  void AddSuppyTime();
  // False when the dungeon has no entry left; a type that is no dungeon is always allowed.
  bool UseDungeonCount(eDungeonType _type);
  // One ad recharge spent for one more entry; false (nothing changed) with none left.
  bool AddDungeonAdsCount(eDungeonType _type);
  void AddDungeonChargeCount(eDungeonType _type);
  // Today's counters of a dungeon: entries left, ad recharges left, jewel recharges made (0 for
  // no dungeon or before a load).
  static int32_t DungeonEnterCount(eDungeonType _type);
  static int32_t DungeonAdCharge(eDungeonType _type);
  static int32_t DungeonJewelCharge(eDungeonType _type);
  // The daily resets, run by the day roll-over.
  void InitChestAdsCount();
  void InitBoostAdsCount();
  void InitFreeShopAdsCount();
  void InitDungeonData();
  void InitTimeEventData();
  void InitBanditData();
  void InitMileageShopData();

  // Stage prices (each draws its own random multiplier in [0.8, 1.2]) and earning bonuses.
  int32_t GetStageCoinReward() const;
  int32_t GetStageOreReward() const;
  base::Decimal GetStageExpReward() const;
  static float GetEarnCoinRate();
  static float GetEarnExpRate();
  static float GetEarnOreRate();
  static int64_t GetBoostCoinRate();
  static int64_t GetBoostExpRate();
  static int64_t GetBoostOreRate();
  static int64_t GetSuperBoostMultiple();
  static int64_t GetEarnCoin(int64_t _coin);
  static base::Decimal GetEarnExp(const base::Decimal& _exp);
  static int64_t GetEarnOre(int64_t _ore);
  static int64_t GetEarnStone(int64_t _stone) { return _stone; }
  static bool CanDoubleCoin();

  // Offline reward: computed by CanOfflineReward, granted by the offline-reward popup, which then
  // calls InitOfflineData.
  bool CanOfflineReward();
  static double GetConvertOfflineTime();
  double GetOfflineTime() const;  // minutes, with the fraction
  bool CanOfflineTimeSave() const { return offlineTime == 0; }
  void InitOfflineData();
  int64_t OfflineCoin() const { return offlineCoin; }
  const base::Decimal& OfflineExp() const { return offlineExp; }
  int64_t OfflineOre() const { return offlineOre; }

  // Stat sums for the battle; 0 (or the neutral value) when nothing matches. The equipment's are
  // kept between calls (see EquipList), the others walked afresh on every call.
  static base::Decimal GetTrainingStat(eTrainingType type);
  static float GetTrainingDataStat(eTrainingType _type);
  static float GetHonorStat(eHonorType _type);
  static float GetOwnHeroRate(eOwnKey _key);
  static float GetOwnEquipRate(eEquipStatType _type);
  // The equipped item's bonus of each slot; 0 in the intro battle.
  static float GetWeaponRate();
  static float GetRingRate();
  static float GetGloveRate();
  static float GetShoesRate();
  static float GetBookStatRate(int32_t _type);
  static float GetRuneStatRate(int32_t _type);
  static float GetSynergyStatRate(eSetBonusType _type);
  static float GetAwakenDataStat(eAwakenType _type);
  static float GetPromotionMultiple();

 private:
  static float EquippedRate(eEquipType type, int32_t UserData::*equipped);

  double offlineTime = 0;
  int64_t offlineCoin = 0;
  base::Decimal offlineExp;
  int64_t offlineOre = 0;
  // ---- end of economy ---------------------------------------------------------------------------

 private:
  // `sent`: the mask the upload carried (`type` joined with what was pending).
  void OnSaveResult(int32_t type, int32_t sent, const SaveCompleteCallback& onComplete, NetworkState state,
                    int32_t result);
  const ConfigData* FindConfig(ConfigType type) const;

  // The live balances are the account record's own fields (one copy, saved as they stand);
  // without an account they are the stand-in's, which the first loaded account replaces.
  UserData& Wallet() { return userData ? *userData : noAccount; }
  const UserData& Wallet() const { return userData ? *userData : noAccount; }
  UserData noAccount = [] {
    UserData u;
    u.coin = 1000;
    return u;
  }();
  bool isDataLoaded = false;
  int32_t saveRetryCount = 0;
  int32_t pendingSaveMask = 0;
  bool isWaitingForSpec = false;

  std::optional<UserData> userData;
  std::optional<TimeData> timeData;
  std::optional<HeroWrapperData> heroData;
  std::optional<std::vector<EquipData>> equipData;
  EquipStats equipStats;
  std::optional<QuestWrapperData> questData;
  std::optional<AchievementWrapperData> achievementData;
  std::optional<TrainingWrapperData> trainingData;
  std::optional<std::vector<MissionData>> missionData;
  std::optional<std::vector<RuneData>> runeData;
  std::optional<std::vector<BookData>> bookData;
  std::optional<std::vector<SetBonusData>> setBonusData;
  std::optional<std::vector<PurchaseData>> purchases;
  std::optional<std::vector<HonorData>> honorData;
  std::optional<std::vector<MileageShopData>> mileageShopData;
  std::optional<PassEventData> passEventData;
};
