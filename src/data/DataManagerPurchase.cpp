// Purchases of the data manager: the purchase records and their queries, the ad-free and
// auto-awaken products, the time-limited equipment offers, the stage-attainment offers and the
// pass event running now. "Now" is the server clock.
#include <algorithm>
#include <limits>
#include <optional>

#include "base/DateTime.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/PackAttainmentMetaData.h"
#include "data/spec/PackageMetaData.h"
#include "data/spec/PassEventMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "popups/PopupManager.h"
#include "server/NetworkManager.h"

namespace {

// The last record of the product (and of the set when one is given), or nullptr.
const PurchaseData* LastRecord(const std::string& id, std::optional<int32_t> setId = std::nullopt) {
  const std::vector<PurchaseData>* list = DataManager::Purchases();
  if (!list) return nullptr;
  // AddPurchaseRecord appends, so walking backwards meets the newest record first. The pointer
  // returned leads into the live list and must not be kept across an added purchase.
  for (auto it = list->rbegin(); it != list->rend(); ++it) {
    if (it->id == id && (!setId || it->sid == *setId)) return &*it;
  }
  return nullptr;
}

// A record's time; a text that does not parse reads as the first day of year 1.
base::DateTime RecordTime(const PurchaseData& record) {
  // The earliest possible time makes a record without a usable date look long past, so it fails
  // the day and week tests instead of passing them.
  if (!record.time) return base::DateTime::MinValue();
  return base::DateTime::Parse(*record.time).value_or(base::DateTime::MinValue());
}

// Records hold the product as text, so an enumerator must be spelled exactly like the product id.
// Renaming one would stop its stored purchases from matching.
std::string Name(ProductID id) { return base::EnumName(id); }

}  // namespace

// Reads the flag on the player's record; the purchase list is not consulted.
bool DataManager::IsAdFree() {
  const UserData* user = User();
  return user && user->isAdFree;
}

// Any record of the product counts, however old, so this unlock does not run out.
bool DataManager::IsAwakenAuto() { return HasPurchaseRecord(ProductID::tv_awaken_auto); }

bool DataManager::HasPurchaseRecord(ProductID id) { return HasPurchaseRecord(Name(id)); }

// The set id is the one AddPurchaseRecord stamped on the record, so a purchase made under one pass
// event does not count for another.
bool DataManager::HasPurchaseRecord(ProductID id, int32_t setId) {
  const std::vector<PurchaseData>* list = Purchases();
  if (!list) return false;
  const std::string name = Name(id);
  return std::any_of(list->begin(), list->end(),
                     [&](const PurchaseData& p) { return p.id == name && p.sid == setId; });
}

bool DataManager::HasPurchaseRecord(const std::string& id) {
  const std::vector<PurchaseData>* list = Purchases();
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const PurchaseData& p) { return p.id == id; });
}

bool DataManager::HasAnyPurchaseRecord() {
  const std::vector<PurchaseData>* list = Purchases();
  return list && !list->empty();
}

bool DataManager::HasPurchaseRecordToday(ProductID id) {
  const PurchaseData* record = LastRecord(Name(id));
  if (!record) return false;
  const base::DateTime bought = RecordTime(*record);
  const base::DateTime now = NetworkManager::UtcNow();
  // Compares calendar days, not 24 hours: a purchase at 23:50 no longer counts at 00:10. The year
  // is needed because day numbers repeat every year.
  return bought.Year() == now.Year() && bought.DayOfYear() == now.DayOfYear();
}

bool DataManager::HasPurchaseRecordInDays(ProductID id, int32_t days) {
  const PurchaseData* record = LastRecord(Name(id));
  if (!record) return false;
  // A rolling window that includes its end: with 3 days, a purchase made at noon on the 1st counts
  // until noon on the 4th.
  return RecordTime(*record).AddDays(days) >= NetworkManager::UtcNow();
}

// The same rolling window fixed at seven days, measured from the newest record of this product in
// this set. A later purchase under another set is ignored.
bool DataManager::HasPurchaseRecordInWeek(ProductID id, int32_t setId) {
  const PurchaseData* record = LastRecord(Name(id), setId);
  if (!record) return false;
  return RecordTime(*record).AddDays(7) >= NetworkManager::UtcNow();
}

void DataManager::AddPurchaseRecord(const std::string& productID, const std::string& receipt) {
  // The list may not exist yet, so the first purchase creates it.
  if (!purchases) purchases.emplace();
  PurchaseData record(productID, NetworkManager::UtcNow().ToString(), receipt);
  const PassEventMetaData* pass = GetCurrentPassEventData();
  // Ties the purchase to the pass event running at this moment, whatever the product is. Zero
  // marks a purchase made while none was running.
  record.sid = pass ? pass->set_id : 0;
  purchases->push_back(std::move(record));
}

const PassEventMetaData* DataManager::GetCurrentPassEventData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return nullptr;
  const base::DateTime now = NetworkManager::UtcNow();
  for (const PassEventMetaData& row : spec->PassEvent()) {
    const std::optional<base::DateTime> start = base::DateTime::Parse(row.start);
    const std::optional<base::DateTime> end = base::DateTime::Parse(row.end);
    // Both ends are exclusive, and a row with an unreadable date is skipped. If two events
    // overlap, the earlier row in the table wins.
    if (start && end && *start < now && *end > now) return &row;
  }
  return nullptr;
}

void DataManager::CheckEquipTimePackage(bool _forcePopupShow) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const std::vector<EquipData>* equips = EquipList();
  TimeData* time = Time();
  if (!spec || !equips || !time) return;

  // Starts below every real rarity so that the first owned item replaces it. If nothing is owned,
  // no item passes the second loop and the method ends without an offer.
  int32_t topRarity = std::numeric_limits<int32_t>::min();
  for (const EquipData& equip : *equips) {
    if (equip.Own() && equip.MetaData()) topRarity = std::max(topRarity, equip.MetaData()->rarity);
  }
  const EquipMetaData* best = nullptr;
  for (const EquipData& equip : *equips) {
    const EquipMetaData* item = equip.MetaData();
    // Rarity outranks grade: owning rarity 3 grade 4 and rarity 4 grade 1 selects the latter.
    // Items of grade zero or less do not count, and there is no fallback to a lower rarity.
    if (!equip.Own() || !item || item->rarity != topRarity || item->grade <= 0) continue;
    if (!best || item->grade > best->grade) best = item;
  }
  if (!best) return;
  const SetBonusMetaData* set = spec->GetSetBonusMetaData(best->rarity, best->grade);
  if (!set) return;  // a tier without a set bonus opens no offer
  const int32_t setId = set->id;

  std::vector<TimePackage>& packs = time->listEquipEventPack;
  const size_t before = packs.size();
  for (const PackageMetaData& row : spec->Package()) {
    // Reaching a set opens the offers of the lower set ids too: with set 5, conditions 1 to 5 pass
    // and 6 waits. This needs set ids to rise with the tier.
    if (row.condition_id <= 0 || row.condition_id > setId || row.set_id <= 0 || row.use != "Y") continue;
    // An offer already listed keeps its end time and reward state, so repeated calls do not
    // restart its countdown.
    const bool known = std::any_of(packs.begin(), packs.end(),
                                   [&](const TimePackage& p) { return p.id == row.pid; });
    if (known) continue;
    TimePackage pack;
    pack.id = row.pid;
    // Stored as an absolute server time in seconds, so the countdown goes on while the game is
    // closed.
    pack.endTime = NetworkManager::NowSeconds() + row.limit_time;
    pack.rewarded = false;
    packs.push_back(pack);
  }
  std::stable_sort(packs.begin(), packs.end(),
                   [](const TimePackage& a, const TimePackage& b) { return a.id > b.id; });
  const UserData* user = User();
  // The size can only have grown, so a difference means that this call added an offer. The popup
  // also needs the caller's consent and a player who is not in the intro.
  if (packs.size() != before && _forcePopupShow && user && !user->isIntroView) {
    PopupManager::Show(ePopupType::LimitPack, false);
  }
}

void DataManager::CheckAttainmentPack() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  TimeData* time = Time();
  if (!spec || !time) return;
  std::vector<AttainmentPackage>& packs = time->listAttainmentPack;
  // Existing records are refreshed first; the loop below then adds one for each row id not yet
  // listed. Known records stay in place and keep their progress.
  for (AttainmentPackage& pack : packs) pack.UpdateData();
  for (const PackAttainmentMetaData& row : spec->PackageAttainment()) {
    const bool known = std::any_of(packs.begin(), packs.end(),
                                   [&](const AttainmentPackage& p) { return p.id == row.id; });
    if (!known) packs.emplace_back(row.id);
  }
}

bool DataManager::CanShowAttainmentPack(int32_t _pid) const {
  const TimeData* time = Time();
  const UserData* user = User();
  if (!time || !user) return false;
  std::optional<int32_t> low;
  bool anyOpen = false;
  for (const AttainmentPackage& pack : time->listAttainmentPack) {
    const PackAttainmentMetaData* row = pack.MetaData();
    if (!row || row->package_id != _pid) continue;
    // Only positive attainments set the gate, and the lowest one counts. The package appears once
    // the player is within 20 stages of it: a lowest step of 50 hides it through stage 30 and
    // shows it from 31.
    if (row->attainment > 0 && (!low || row->attainment < *low)) low = row->attainment;
    if (!pack.rewarded) anyOpen = true;
  }
  // A package with no step rows has no stage gate.
  if (low && *low - 20 >= user->stage) return false;
  // False when every step has been rewarded, and also when no record belongs to the package.
  return anyOpen;
}

std::vector<EquipData> DataManager::GetSetEquipmentData(int32_t _setId) {
  std::vector<EquipData> result;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const std::vector<EquipData>* equips = EquipList();
  if (!spec || !equips) return result;
  const SetBonusMetaData* set = spec->GetSetBonusMetaData(_setId);
  if (!set) return result;
  for (const EquipData& equip : *equips) {
    const EquipMetaData* item = equip.MetaData();
    // Uses the same rarity and grade match as CanReleaseSetBonus but keeps items the player does
    // not own. The results are copies, so changing them leaves the player's equipment as it is.
    if (item && item->rarity == set->rarity && item->grade == set->grade) result.push_back(equip);
  }
  return result;
}
