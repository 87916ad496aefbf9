/*
 * Reads and writes the player's profile in the current runtime's preferences, without caching
 * values here. Getters repair on reading: counts and counters are clamped, and text records are
 * salvaged part by part, with a warning. Setters for coins, diamonds, energy and music write first
 * and queue their event with AfterCommit, so listeners hear of committed values. Before a text
 * record is overwritten, KeepDamagedOriginal copies a stored value that does not read clean to a
 * backup key.
 */
#include "profile/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "profile/GameUtils.h"
#include "profile/ProfileTuning.h"
#include "profile/RuntimeLocal.h"

namespace game {

namespace {
// Coin, diamond and energy events carry the new value and the difference from the old one; the
// music event carries whether music is now on.
struct ProfileEvents {
  engine::Event<std::int64_t, std::int64_t> coin;
  engine::Event<std::int64_t, std::int64_t> diamond;
  engine::Event<int, int> energy;
  engine::Event<bool> music;
};

// Looked up on each call, so the accessors follow whichever runtime is current; a reference kept
// in a static would stay with the first one.
engine::Preferences& Prefs() { return engine::Runtime::Current().prefs(); }

// Keys as strings made once: the getters run every frame in places, and a key longer than the
// short-string buffer would otherwise allocate on every read.
struct Key {
  // The conversion below lets a Key go wherever a const std::string& is expected without building
  // a new string.
  explicit Key(const char* k) : s(k) {}
  operator const std::string&() const { return s; }
  std::string s;
};

// QV_KEY(Coin) defines kCoin from PlayerData::Keys::Coin, so a key's text is spelled only in Keys.
#define QV_KEY(name) \
  const Key k##name { PlayerData::Keys::name }
QV_KEY(Coin);
QV_KEY(Diamond);
QV_KEY(ManaPotion);
QV_KEY(MaxEnergy);
QV_KEY(Energy);
QV_KEY(LastTimeChangeEnergy);
QV_KEY(CharacterLevel);
QV_KEY(UsingBowID);
QV_KEY(UsingOutfitID);
QV_KEY(UsingJewelID);
QV_KEY(UnlockedCampaign);
QV_KEY(LevelSurvival);
QV_KEY(LastPlayedCampaign);
QV_KEY(DailyReward);
QV_KEY(Sound);
QV_KEY(Music);
QV_KEY(Language);
QV_KEY(Blood);
QV_KEY(WinCount);
QV_KEY(IsBuyStarterPack);
QV_KEY(IsBuyFirstTimePack);
QV_KEY(IsBuyChristmasPack);
QV_KEY(IsBuyEternalWar);
QV_KEY(IsXmasActive);
QV_KEY(IsHollidayActive);
QV_KEY(PlayerRateGame);
QV_KEY(PlayCount);
QV_KEY(ShowIAPPackage);
QV_KEY(LastSeenArmoryCount);
QV_KEY(PlayerTotalKills);
QV_KEY(PlayerTotalHeadshots);
QV_KEY(PlayerTotalWins);
QV_KEY(NumVideoCoinLeft);
QV_KEY(NumVideoDiamondLeft);
QV_KEY(LastDealDate);
QV_KEY(CanShowAd);
QV_KEY(TimeShowAOA);
QV_KEY(Vant_TimeShowAds);
QV_KEY(RateType);
#undef QV_KEY

// A stored number outside the range the game ever writes for its key (edited or damaged
// storage) reads as the nearest end of that range; logged once per key and runtime.
template <class T>
T ReadClamped(const std::string& key, T value, T lo, T hi, const std::string& shown) {
  if (value >= lo && value <= hi) return value;
  const T clamped = value < lo ? lo : hi;
  engine::Log::WarnOnce("range-pref:" + key, "preference \"" + key + "\" holds " + shown + ", outside " +
                                                 std::to_string(lo) + ".." + std::to_string(hi) + "; it reads as " +
                                                 std::to_string(clamped));
  return clamped;
}

// Fractions are cut toward zero, so 2.7 reads as 2, and a negative count such as -5 reads as 0
// with a warning.
std::int64_t ReadCount(const std::string& key) {
  const float stored = Prefs().GetFloat(key, 0);
  // StoredToCount would turn NaN into a valid 0 and nothing would be logged. Passing -1 forces the
  // clamp to 0 together with its warning.
  if (std::isnan(stored)) return ReadClamped<std::int64_t>(key, -1, 0, PlayerData::kMaxCount, "not-a-number");
  return ReadClamped(key, PlayerData::StoredToCount(stored), std::int64_t{0}, PlayerData::kMaxCount,
                     fmt::format("{}", stored));
}
// A counter stored as an int: never below zero.
int ReadCounter(const std::string& key, int def) {
  const int stored = Prefs().GetInt(key, def);
  return ReadClamped(key, stored, 0, std::numeric_limits<int>::max(), std::to_string(stored));
}
// What a change event compares with: the value before the open transaction (the current value
// when none is open), so that a grant's listeners hear one difference for the whole grant.
std::int64_t CountBefore(const std::string& key) {
  // With 100 coins before a transaction that sets 150 and then 180, the second call still gets 100
  // here, so its event reports +80. A missing key, or one holding another type than float, counts
  // as 0.
  auto v = Prefs().GetBeforeTransaction(key);
  const float* f = v ? std::get_if<float>(&*v) : nullptr;
  return PlayerData::StoredToCount(f ? *f : 0);
}
// A missing key gives `def` rather than 0, so the first energy change is measured from the default
// energy and not from nothing.
int IntBefore(const std::string& key, int def) {
  auto v = Prefs().GetBeforeTransaction(key);
  const std::int32_t* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
  return i ? *i : def;
}
std::int64_t ClampCount(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, PlayerData::kMaxCount); }
void WriteCount(const std::string& key, std::int64_t v) {
  Prefs().SetFloat(key, PlayerData::CountToStored(ClampCount(v)));
}

// The old value is not clamped to the game's range, so a difference can exceed 64 bits: 5 minus
// the smallest int64 is 2^63 + 5, reported as the largest int64. The subtraction must therefore be
// done in 128 bits before it comes here.
std::int64_t Saturate(__int128 v) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  return v > kMax ? kMax : (v < kMin ? kMin : static_cast<std::int64_t>(v));
}

// The same for energy: 5 minus the smallest int is 2147483653, reported as 2147483647.
int SaturateInt(long long v) {
  constexpr long long kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  return static_cast<int>(v > kMax ? kMax : (v < kMin ? kMin : v));
}

// A stored text as a log line quotes it: 48 characters at most, control bytes as '?'.
std::string ShownStored(const std::string& stored) {
  std::string shown = stored.size() > 48 ? stored.substr(0, 48) + "..." : stored;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return shown;
}
}  // namespace

void LogUnreadablePreference(const std::string& key, const std::string& stored, std::string_view defaultText) {
  const std::string shown = ShownStored(stored);
  // Once per key and stored value; the value goes into the once-key as a hash (it may be long).
  engine::Log::WarnOnce("unreadable-pref:" + key + "#" + std::to_string(std::hash<std::string>{}(stored)),
                        "preference \"" + key + "\" holds \"" + shown +
                            "\", which the game did not write; using its default \"" + std::string(defaultText) + "\"");
}

// Lists at most three bad parts and ends with "..." when there are more. The once-key hashes the
// whole stored text, so a different damaged value under the same key is logged again even if its
// first 48 characters match.
void LogDamagedPreference(const std::string& key, const std::string& stored, const std::vector<std::string>& badParts) {
  const std::string shown = ShownStored(stored);
  std::string parts;
  for (std::size_t i = 0; i < badParts.size() && i < 3; ++i) parts += (i ? ", " : "") + badParts[i];
  if (badParts.size() > 3) parts += ", ...";
  engine::Log::WarnOnce("damaged-pref:" + key + "#" + std::to_string(std::hash<std::string>{}(stored)),
                        "preference \"" + key + "\" holds \"" + shown + "\" with parts the game did not write (" +
                            parts + "); those read as their defaults, the rest is kept");
}

// Must run before the new value is set, because it reads the stored one from the same key.
// `readsClean` is a plain function pointer, so callers can pass only lambdas without captures.
void KeepDamagedOriginal(const std::string& key, bool (*readsClean)(std::string_view text)) {
  engine::Preferences& prefs = Prefs();
  std::optional<engine::PrefValue> stored = prefs.Get(key);
  if (!stored) return;
  // A missing key, an empty text and a text that reads clean need no backup. A value of another
  // type than string has no text to test and is backed up as it is.
  if (const std::string* text = std::get_if<std::string>(&*stored); text && (text->empty() || readsClean(*text)))
    return;
  const std::string backup = key + std::string(kBackupSuffix);
  std::optional<engine::PrefValue> previous = prefs.Get(backup);
  // The same damaged value is already kept. A different older backup is replaced after a warning,
  // so there is one backup per key, the latest.
  if (previous == stored) return;
  if (previous) engine::Log::Warn("preference \"{}\": replacing an older backup under \"{}\"", key, backup);
  prefs.Set(backup, *stored);
  engine::Log::Warn("preference \"{}\": the damaged stored value is kept under \"{}\" before it is replaced", key,
                    backup);
}

// A float holds every whole number exactly only up to 2^24: 16777217 is stored as 16777216. Larger
// counts can therefore read back slightly different from what was set.
float PlayerData::CountToStored(std::int64_t value) { return static_cast<float>(value); }

// Casting a float outside the int64 range is undefined behaviour, so both ends and NaN are handled
// before the cast. The upper test uses >= because 2^63 itself does not fit, and the largest int64
// has no exact float.
std::int64_t PlayerData::StoredToCount(float stored) {
  constexpr float kLimit = 9.223372036854775808e18f;  // 2^63
  if (std::isnan(stored)) return 0;
  if (stored >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (stored <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(stored);
}

// ---- events ----
engine::Event<std::int64_t, std::int64_t>& PlayerData::OnCoinChange() { return RuntimeLocal<ProfileEvents>().coin; }
engine::Event<std::int64_t, std::int64_t>& PlayerData::OnDiamondChange() {
  return RuntimeLocal<ProfileEvents>().diamond;
}
engine::Event<int, int>& PlayerData::OnEnergyChange() { return RuntimeLocal<ProfileEvents>().energy; }
engine::Event<bool>& PlayerData::OnMusicChange() { return RuntimeLocal<ProfileEvents>().music; }

// ---- currencies ----
std::int64_t PlayerData::Coin() { return ReadCount(kCoin); }
// `old` has to be read before the write: with no transaction open, CountBefore returns the current
// value, and the difference would come out as 0. The lambda captures by value because it may run
// only at a later commit, after this call has returned.
void PlayerData::SetCoin(std::int64_t value) {
  value = ClampCount(value);
  const std::int64_t old = CountBefore(kCoin);
  WriteCount(kCoin, value);
  Prefs().AfterCommit(kCoin,
                      [value, old] { OnCoinChange().Invoke(value, Saturate(static_cast<__int128>(value) - old)); });
}
std::int64_t PlayerData::Diamond() { return ReadCount(kDiamond); }
void PlayerData::SetDiamond(std::int64_t value) {
  value = ClampCount(value);
  const std::int64_t old = CountBefore(kDiamond);
  WriteCount(kDiamond, value);
  Prefs().AfterCommit(kDiamond,
                      [value, old] { OnDiamondChange().Invoke(value, Saturate(static_cast<__int128>(value) - old)); });
}
std::int64_t PlayerData::ManaPotion() { return ReadCount(kManaPotion); }
// Clamped like the other currencies, but no change event is raised.
void PlayerData::SetManaPotion(std::int64_t value) { WriteCount(kManaPotion, value); }

// ---- energy ----
int PlayerData::MaxEnergy() {
  // A cap below one match's cost would lock the player out for good (energy never reaches it).
  const int stored = Prefs().GetInt(kMaxEnergy, kDefaultMaxEnergy);
  return ReadClamped(kMaxEnergy, stored, ProfileTuning::kMatchEnergyCost, std::numeric_limits<int>::max(),
                     std::to_string(stored));
}
void PlayerData::SetMaxEnergy(int value) {
  // Stored as it will read: a cap below one match's cost reads as that cost.
  value = std::max(value, ProfileTuning::kMatchEnergyCost);
  if (value == MaxEnergy()) return;
  // The cap and the energy cut down to it are committed together. Energy of 18 under a new cap of
  // 15 becomes 15, and SetEnergy then also restarts the energy clock; raising the cap leaves the
  // energy and its clock alone.
  engine::Preferences::Transaction tx(Prefs());
  Prefs().SetInt(kMaxEnergy, value);
  if (Energy() > value) SetEnergy(value);
  tx.Commit();
}
int PlayerData::Energy() { return ReadCounter(kEnergy, kDefaultMaxEnergy); }
void PlayerData::SetEnergy(int value) {
  // Clamped to the cap as it reads now, so a caller that changes both must set the cap first.
  value = std::clamp(value, 0, MaxEnergy());
  const int old = IntBefore(kEnergy, kDefaultMaxEnergy);
  engine::Preferences::Transaction tx(Prefs());
  Prefs().SetInt(kEnergy, value);
  // The time is stamped on each call, even when the energy stays the same. A caller that wants
  // another time must call SetLastTimeChangeEnergy after SetEnergy, or it is overwritten here.
  SetLastTimeChangeEnergy(GameUtils::GetTimeInSecondsNow());
  Prefs().AfterCommit(
      kEnergy, [value, old] { OnEnergyChange().Invoke(value, SaturateInt(static_cast<long long>(value) - old)); });
  tx.Commit();
}
// Kept as decimal text, since an int preference has 32 bits and a float would round the seconds. A
// result of -1 stands both for a key never written and for a text that does not parse.
std::int64_t PlayerData::LastTimeChangeEnergy() {
  std::string text = Prefs().GetString(kLastTimeChangeEnergy, "-1");
  if (auto v = ParseInt64Text(text)) return *v;
  LogUnreadablePreference(kLastTimeChangeEnergy, text, "-1");
  return -1;
}
void PlayerData::SetLastTimeChangeEnergy(std::int64_t clockSeconds) {
  Prefs().SetString(kLastTimeChangeEnergy, std::to_string(clockSeconds));
}

// ---- plain ints ----
#define QV_INT(Getter, key, def)                                \
  int PlayerData::Getter() { return Prefs().GetInt(key, def); } \
  void PlayerData::Set##Getter(int value) { Prefs().SetInt(key, value); }
// Counters: a negative stored value reads as 0.
#define QV_COUNTER(Getter, key, def)                         \
  int PlayerData::Getter() { return ReadCounter(key, def); } \
  void PlayerData::Set##Getter(int value) { Prefs().SetInt(key, value); }
// Each line defines a getter and its Set counterpart, with the default for a missing key last.
// Some stored names differ from the accessor, as here, where PlayerLevel lives under
// CharacterLevel. The setters write the value as given; for counters only the getter clamps.
QV_COUNTER(PlayerLevel, kCharacterLevel, 0)
QV_INT(UsingBowUniqueID, kUsingBowID, 0)
QV_INT(UsingOutfitUniqueID, kUsingOutfitID, 0)
QV_INT(UsingJewelUniqueID, kUsingJewelID, 0)
QV_COUNTER(LevelSurvival, kLevelSurvival, 0)
QV_INT(LastPlayedCampaign, kLastPlayedCampaign, 0)
QV_INT(Sound, kSound, 1)
QV_INT(Language, kLanguage, 0)
QV_INT(Blood, kBlood, 2)
QV_INT(IsBuyStarterPack, kIsBuyStarterPack, 0)
QV_INT(IsBuyFirstTimePack, kIsBuyFirstTimePack, 0)
QV_INT(IsBuyChristmasPack, kIsBuyChristmasPack, 0)
QV_INT(IsBuyEternalWar, kIsBuyEternalWar, 0)
QV_INT(IsXmasActive, kIsXmasActive, 0)
QV_INT(IsHollidayActive, kIsHollidayActive, 0)
QV_INT(PlayerRateGame, kPlayerRateGame, 0)
QV_COUNTER(PlayCount, kPlayCount, 0)
QV_INT(ShowIAPPackage, kShowIAPPackage, 0)
QV_COUNTER(LastSeenArmoryCount, kLastSeenArmoryCount, 0)
QV_COUNTER(NumVideoCoinLeft, kNumVideoCoinLeft, 0)
QV_COUNTER(NumVideoDiamondLeft, kNumVideoDiamondLeft, 0)
QV_INT(CanShowAd, kCanShowAd, 1)
QV_INT(RateType, kRateType, 0)
#undef QV_INT
#undef QV_COUNTER

float PlayerData::TimeShowAOA() { return Prefs().GetFloat(kTimeShowAOA, 15.0f); }
void PlayerData::SetTimeShowAOA(float seconds) { Prefs().SetFloat(kTimeShowAOA, seconds); }
float PlayerData::Vant_TimeShowAds() { return Prefs().GetFloat(kVant_TimeShowAds, 45.0f); }
void PlayerData::SetVant_TimeShowAds(float seconds) { Prefs().SetFloat(kVant_TimeShowAds, seconds); }

int PlayerData::Music() { return Prefs().GetInt(kMusic, 1); }
// Only 1 counts as on. The event is queued even when the value has not changed, so setting 1 again
// makes a listening MusicBox jump to a new random clip.
void PlayerData::SetMusic(int value) {
  Prefs().SetInt(kMusic, value);
  Prefs().AfterCommit(kMusic, [value] { OnMusicChange().Invoke(value == 1); });
}

// ---- gift counter ----
int PlayerData::WinCount() { return ReadCounter(kWinCount, 0); }
// The counter runs 0, 1, 2 and then stays at 2 until ResetWinCount. IsRewardedHere is therefore
// true from the second win on, however many more follow.
void PlayerData::AddWinCount() {
  int n = WinCount();
  if (n <= 1) Prefs().SetInt(kWinCount, n + 1);
}
bool PlayerData::IsRewardedHere() { return WinCount() > 1; }
void PlayerData::ResetWinCount() { Prefs().SetInt(kWinCount, 0); }

// ---- life-time totals ----
std::int64_t PlayerData::PlayerTotalKills() { return ReadCount(kPlayerTotalKills); }
void PlayerData::SetPlayerTotalKills(std::int64_t v) { WriteCount(kPlayerTotalKills, v); }
std::int64_t PlayerData::PlayerTotalHeadshots() { return ReadCount(kPlayerTotalHeadshots); }
void PlayerData::SetPlayerTotalHeadshots(std::int64_t v) { WriteCount(kPlayerTotalHeadshots, v); }
std::int64_t PlayerData::PlayerTotalWins() { return ReadCount(kPlayerTotalWins); }
void PlayerData::SetPlayerTotalWins(std::int64_t v) { WriteCount(kPlayerTotalWins, v); }

// ---- daily reward ----
std::string PlayerData::DailyReward() {
  return Prefs().GetString(kDailyReward, std::string(DailyRewardRecord::kDefaultText));
}
void PlayerData::SetDailyReward(const std::string& text) {
  // Has to come before SetString below, which destroys the stored text that the backup is made
  // from.
  KeepDamagedOriginal(kDailyReward, [](std::string_view t) { return DailyRewardRecord::Salvage(t).clean(); });
  Prefs().SetString(kDailyReward, text);
}
// Reading only warns about damaged parts and changes nothing in storage; the repaired record is
// stored when someone next writes it.
DailyRewardRecord PlayerData::ReadDailyReward() {
  std::string text = DailyReward();
  auto r = DailyRewardRecord::Salvage(text);
  if (!r.clean()) LogDamagedPreference(kDailyReward, text, r.badParts);
  return r.value;
}
void PlayerData::WriteDailyReward(const DailyRewardRecord& record) { SetDailyReward(record.ToString()); }

// ---- deal of the day ----
DealRecord PlayerData::ReadLastDealDate() {
  std::string text = Prefs().GetString(kLastDealDate, std::string(DealRecord::kDefaultText));
  auto r = DealRecord::Salvage(text);
  if (!r.clean()) LogDamagedPreference(kLastDealDate, text, r.badParts);
  return r.value;
}
void PlayerData::WriteLastDealDate(const DealRecord& record) {
  // The same order as for the daily reward: the backup is taken while the old text is still
  // stored.
  KeepDamagedOriginal(kLastDealDate, [](std::string_view t) { return DealRecord::Salvage(t).clean(); });
  Prefs().SetString(kLastDealDate, record.ToString());
}

// ---- campaign ----
CampaignProgress PlayerData::ReadCampaignProgress() {
  std::string text = Prefs().GetString(kUnlockedCampaign, std::string(CampaignProgress::kDefaultText));
  auto p = CampaignProgress::Salvage(text);
  if (!p.clean()) LogDamagedPreference(kUnlockedCampaign, text, p.badParts);
  // A member of a local is copied on return unless it is moved explicitly.
  return std::move(p.value);
}

std::vector<int> PlayerData::GetCampaignUnlocked() {
  CampaignProgress p = ReadCampaignProgress();
  std::vector<int> ids;
  ids.reserve(p.entries.size());
  for (const auto& e : p.entries) ids.push_back(e.id);
  return ids;
}

// Returns -1 when the level has no entry, which is different from 0, an unlocked level without
// stars.
int PlayerData::GetCampaignStar(int world, int level) {
  int id = GameUtils::GetCampaignID(world, level);
  // `entries` is a data member of the returned temporary, so the loop's reference keeps the whole
  // temporary alive. If it became an accessor function returning a reference, the list would be
  // destroyed before the first step.
  for (const auto& e : ReadCampaignProgress().entries)
    if (e.id == id) return e.stars;
  return -1;
}

// Parses the whole stored text on each call; for many levels at once, GetCampaignUnlocked reads it
// a single time.
bool PlayerData::IsCampaignUnlocked(int world, int level) {
  for (const auto& e : ReadCampaignProgress().entries)
    if (GameUtils::GetWordID(e.id) == world && GameUtils::GetLevelID(e.id) == level) return true;
  return false;
}

// The first call for a level only unlocks it, and later calls can raise its stars but not lower
// them. Calls with 3, 2 and 1 stars leave 0, then 2, then still 2.
void PlayerData::UpdateCampaignProgress(int world, int level, int star) {
  // A bad world or level is refused rather than clamped, because a clamped pair would record
  // progress for some other level. Stars name nothing, so they are clamped below.
  if (world < 0 || level < 0 || level > 99 || world > 20'000'000) {
    engine::Log::Error("UpdateCampaignProgress: world {} level {} cannot be recorded", world, level);
    return;
  }
  if (star < 0 || star > 3) {
    engine::Log::Warn("UpdateCampaignProgress: {} stars kept within 0..3", star);
    star = star < 0 ? 0 : 3;
  }
  CampaignProgress p = ReadCampaignProgress();
  int id = GameUtils::GetCampaignID(world, level);
  bool unlocked = false;
  for (const auto& e : p.entries)
    if (GameUtils::GetWordID(e.id) == world && GameUtils::GetLevelID(e.id) == level) unlocked = true;
  if (!unlocked) {
    p.entries.push_back({id, 0});  // a level is unlocked with 0 stars whatever `star` says
  } else {
    for (auto& e : p.entries)
      if (e.id == id && e.stars < star) e.stars = star;
  }
  // `p` holds just the entries that could be read, so writing it drops the damaged parts for good;
  // the original text must be backed up first.
  KeepDamagedOriginal(kUnlockedCampaign, [](std::string_view t) { return CampaignProgress::Salvage(t).clean(); });
  Prefs().SetString(kUnlockedCampaign, p.ToString());
}

}  // namespace game
