#pragma once
// The persistent player profile: currencies, energy, campaign progress, survival level,
// equipped items, settings, offer flags and life-time counters.
//
// There is no state in memory: every property reads or writes one entry of the current
// runtime's preferences each time it is used, so the stored value is always the current value
// and nothing needs loading or saving. Main thread only.
//
// Storage rules:
// - Large counts (gold, diamonds, mana potions, life-time totals) are 64-bit here but stored
//   as single-precision floats: a write rounds to the nearest float, a read truncates toward
//   zero, so values above 2^24 are not always exact. They live in 0..kMaxCount: a write is
//   clamped into it, and a stored value outside it (edited storage) reads as the nearest end,
//   logged once. Callers add to them with engine::SaturatingAdd, never a plain +.
// - Int counters (energy, play count, levels, video allowances, gift counter) never read below
//   0, and MaxEnergy never below 1; an out-of-range stored value reads clamped, logged once.
// - A single text value (the energy time stamp) that cannot be read (edited storage) reads as
//   its key's default; the problem is logged once and no other key changes.
// - Texts with parts (campaign progress, daily reward, deal of the day; elsewhere today's try
//   and the mission day) keep every part that reads; only the bad parts take their defaults
//   (logged once). Before the first write that replaces such a damaged text, the original is
//   kept under "KEY.bak" (see KeepDamagedOriginal).
// - Events are raised synchronously inside the write, after the value is stored, with the new
//   value and the difference to the value read just before the write. Inside a preferences
//   transaction (a grant of several keys) they are raised once per key after its commit, with
//   the final value and the difference to the value before the transaction.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "profile/CampaignProgress.h"
#include "profile/StoredRecords.h"

namespace game {

class PlayerData {
 public:
  PlayerData() = delete;

  // Preference keys of the profile.
  struct Keys {
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Diamond = "Diamond";
    static constexpr const char* ManaPotion = "ManaPotion";
    static constexpr const char* MaxEnergy = "MaxEnergy";
    static constexpr const char* Energy = "Energy";
    static constexpr const char* LastTimeChangeEnergy = "LastTimeChangeEnergy";
    static constexpr const char* CharacterLevel = "CharacterLevel";
    static constexpr const char* UsingBowID = "UsingBowID";
    static constexpr const char* UsingOutfitID = "UsingOutfitID";
    static constexpr const char* UsingJewelID = "UsingJewelID";
    static constexpr const char* UnlockedCampaign = "UnlockedCampaign";
    static constexpr const char* LevelSurvival = "LevelSurvival";
    static constexpr const char* LastPlayedCampaign = "LastPlayedCampaign";
    static constexpr const char* DailyReward = "DailyReward";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Music = "Music";
    static constexpr const char* Language = "Language";
    static constexpr const char* Blood = "Blood";
    static constexpr const char* WinCount = "WinCount";
    static constexpr const char* IsBuyStarterPack = "IsBuyStarterPack";
    static constexpr const char* IsBuyFirstTimePack = "IsBuyFirstTimePack";
    static constexpr const char* IsBuyChristmasPack = "IsBuyChristmasPack";
    static constexpr const char* IsBuyEternalWar = "IsBuyEternalWar";
    static constexpr const char* IsXmasActive = "IsXmasActive";
    static constexpr const char* IsHollidayActive = "IsHollidayActive";
    static constexpr const char* PlayerRateGame = "PlayerRateGame";
    static constexpr const char* PlayCount = "PlayCount";
    static constexpr const char* ShowIAPPackage = "ShowIAPPackage";
    static constexpr const char* LastSeenArmoryCount = "LastSeenArmoryCount";
    static constexpr const char* PlayerTotalKills = "PlayerTotalKills";
    static constexpr const char* PlayerTotalHeadshots = "PlayerTotalHeadshots";
    static constexpr const char* PlayerTotalWins = "PlayerTotalWins";
    static constexpr const char* NumVideoCoinLeft = "NumVideoCoinLeft";
    static constexpr const char* NumVideoDiamondLeft = "NumVideoDiamondLeft";
    // Keys owned by other components, listed here so that the whole store is in one place.
    static constexpr const char* MyItemInventory = "MyItemInventory";  // InventorySystem
    static constexpr const char* TodayTryData = "TodayTryData";  // GameData
    static constexpr const char* LastTimeCommonChest = "LastTimeCommonChest";  // FreeOpenChestCounter
    static constexpr const char* LastTimeRareChest = "LastTimeRareChest";
    static constexpr const char* LastTimeEpicChest = "LastTimeEpicChest";
    static constexpr const char* MissionDay = "MissionDay";  // DailyMissionController
    static constexpr const char* IsCollectAllDailyMission = "IsCollectAllDailyMission";
    // DailyMission slot n: these prefixes followed by n in decimal.
    static constexpr const char* DailyMissionTypePrefix = "DailyMissionType";
    static constexpr const char* DailyMissionAmountPrefix = "DailyMissionAmount";
    static constexpr const char* DailyMissionProgressPrefix = "DailyMissionProgress";
    static constexpr const char* DailyMissionCollectPrefix = "DailyMissionCollect";
    static constexpr const char* LastDealDate = "LastDealDate";  // the deal of the day
    static constexpr const char* CanShowAd = "CanShowAd";  // advertisement switches
    static constexpr const char* TimeShowAOA = "TimeShowAOA";
    static constexpr const char* Vant_TimeShowAds = "Vant_TimeShowAds";
    static constexpr const char* RateType = "RateType";  // analytics
  };

  // The largest count: 2^53, where doubles (and the display) still step by one.
  static constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;
  static constexpr int kDefaultMaxEnergy = 60;

  // ---- currencies (64-bit, stored as floats) ----
  static std::int64_t Coin();
  static void SetCoin(std::int64_t value);  // raises OnCoinChange
  static std::int64_t Diamond();
  static void SetDiamond(std::int64_t value);  // raises OnDiamondChange
  static std::int64_t ManaPotion();
  static void SetManaPotion(std::int64_t value);

  // ---- energy ----
  static int MaxEnergy();  // default 60
  // Stores a new cap; when the energy is above it, the energy is lowered to it through
  // SetEnergy (time stamp and event included). Writing the current cap does nothing.
  static void SetMaxEnergy(int value);
  static int Energy();  // default 60
  // Keeps the value within 0..MaxEnergy, stamps LastTimeChangeEnergy with now's clock seconds
  // and raises OnEnergyChange (value, value - old).
  static void SetEnergy(int value);
  // Clock seconds of the last energy write; -1 = never.
  static std::int64_t LastTimeChangeEnergy();
  static void SetLastTimeChangeEnergy(std::int64_t clockSeconds);

  // ---- player and equipment ----
  static int PlayerLevel();  // "CharacterLevel"
  static void SetPlayerLevel(int value);
  static int UsingBowUniqueID();
  static void SetUsingBowUniqueID(int uniqueId);
  static int UsingOutfitUniqueID();
  static void SetUsingOutfitUniqueID(int uniqueId);
  static int UsingJewelUniqueID();
  static void SetUsingJewelUniqueID(int uniqueId);

  // ---- campaign and survival ----
  static int LevelSurvival();
  static void SetLevelSurvival(int value);
  static int LastPlayedCampaign();  // campaign id
  static void SetLastPlayedCampaign(int campaignId);
  // Campaign ids of every unlocked level, in unlock order.
  static std::vector<int> GetCampaignUnlocked();
  // Best stars of the level; -1 when it is not unlocked.
  static int GetCampaignStar(int world, int level);
  static bool IsCampaignUnlocked(int world, int level);
  // Unlocks a locked level with 0 stars (the star argument is then not used), or raises the
  // stars of an unlocked one (stars never decrease). Stars are kept within 0..3; a negative
  // world or a level outside 0..99 is refused (it cannot be written in the progress text).
  static void UpdateCampaignProgress(int world, int level, int star);

  // ---- daily reward ----
  static std::string DailyReward();  // "year:month:day:order", default "2017:12:20:0"
  static void SetDailyReward(const std::string& text);
  // The record read from DailyReward (its default when the stored text cannot be read).
  static DailyRewardRecord ReadDailyReward();
  static void WriteDailyReward(const DailyRewardRecord& record);

  // ---- deal of the day record (its screen owns the rules) ----
  // The record read from "LastDealDate" (its default when the stored text cannot be read).
  static DealRecord ReadLastDealDate();
  static void WriteLastDealDate(const DealRecord& record);

  // ---- advertisement and analytics settings (their components own the rules) ----
  static int CanShowAd();  // 1 (default): interstitial and app-open advertisements may show
  static void SetCanShowAd(int value);
  static float TimeShowAOA();  // seconds in the background before an app-open ad; default 15
  static void SetTimeShowAOA(float seconds);
  static float Vant_TimeShowAds();  // minimum seconds between interstitials; default 45
  static void SetVant_TimeShowAds(float seconds);
  static int RateType();  // rating-dialog variant from remote configuration; default 0
  static void SetRateType(int value);

  // ---- settings ----
  static int Sound();  // 1 on (default), 0 off
  static void SetSound(int value);
  static int Music();  // 1 on (default), 0 off
  static void SetMusic(int value);  // raises OnMusicChange (value == 1)
  static int Language();
  static void SetLanguage(int value);
  static int Blood();  // 0 low, 1 medium, 2 high (default)
  static void SetBlood(int value);

  // ---- post-game gift counter ----
  static int WinCount();
  // Adds 1 while WinCount <= 1, so it stops at 2.
  static void AddWinCount();
  static bool IsRewardedHere();  // WinCount > 1
  static void ResetWinCount();

  // ---- offers and flags (0/1 unless noted) ----
  static int IsBuyStarterPack();
  static void SetIsBuyStarterPack(int value);
  static int IsBuyFirstTimePack();
  static void SetIsBuyFirstTimePack(int value);
  static int IsBuyChristmasPack();
  static void SetIsBuyChristmasPack(int value);
  static int IsBuyEternalWar();
  static void SetIsBuyEternalWar(int value);
  static int IsXmasActive();
  static void SetIsXmasActive(int value);
  static int IsHollidayActive();
  static void SetIsHollidayActive(int value);
  static int PlayerRateGame();
  static void SetPlayerRateGame(int value);
  static int PlayCount();
  static void SetPlayCount(int value);
  static int ShowIAPPackage();  // 1 first-time pack, 2 starter pack, 3 seasonal, other: deal
  static void SetShowIAPPackage(int value);
  static int LastSeenArmoryCount();
  static void SetLastSeenArmoryCount(int value);
  static int NumVideoCoinLeft();
  static void SetNumVideoCoinLeft(int value);
  static int NumVideoDiamondLeft();
  static void SetNumVideoDiamondLeft(int value);

  // ---- life-time totals (64-bit, stored as floats) ----
  static std::int64_t PlayerTotalKills();
  static void SetPlayerTotalKills(std::int64_t value);
  static std::int64_t PlayerTotalHeadshots();
  static void SetPlayerTotalHeadshots(std::int64_t value);
  static std::int64_t PlayerTotalWins();
  static void SetPlayerTotalWins(std::int64_t value);

  // ---- events of the current runtime (listeners live as long as it; nobody needs to
  // unsubscribe, but Unsubscribe works at any time, also from inside a listener) ----
  static engine::Event<std::int64_t, std::int64_t>& OnCoinChange();  // (new value, difference)
  static engine::Event<std::int64_t, std::int64_t>& OnDiamondChange();  // (new value, difference)
  static engine::Event<int, int>& OnEnergyChange();  // (new value, difference)
  static engine::Event<bool>& OnMusicChange();  // (music on)

  // The stored-count conversions, exposed for the code that stores counts of its own.
  static float CountToStored(std::int64_t value);
  // Truncates toward zero; not-a-number reads as 0 and values beyond the 64-bit range saturate.
  static std::int64_t StoredToCount(float stored);

 private:
  static CampaignProgress ReadCampaignProgress();
};

// Logs once per runtime that a stored text could not be read and its default is used.
void LogUnreadablePreference(const std::string& key, const std::string& stored, std::string_view defaultText);
// Logs once per runtime and stored value that a text with parts held parts the game did not
// write (those read as their defaults, the others are kept).
void LogDamagedPreference(const std::string& key, const std::string& stored, const std::vector<std::string>& badParts);

// The suffix of the key that keeps a damaged original: "UnlockedCampaign.bak".
inline constexpr std::string_view kBackupSuffix = ".bak";
// Call before a write that replaces the text with parts under `key`. When the value stored now
// does not read cleanly (`readsClean` false for its text, or a value of another kind), it is
// kept under key + ".bak" first, as it is, so the damaged original can still be looked at or
// put back by hand; the write then goes ahead. An empty text, a missing key and an original
// already kept are not written again. Main thread; uses the current runtime's preferences.
void KeepDamagedOriginal(const std::string& key, bool (*readsClean)(std::string_view text));

}  // namespace game
