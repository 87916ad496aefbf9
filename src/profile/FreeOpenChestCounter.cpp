/*
 * Maps a chest kind to a preference key and a period in days, and works out the time left from the
 * stored tick text on each call, so nothing is cached. SetTimeForFirstTime relies on GetLastTime
 * turning both a missing and an unreadable text into -1.
 */
#include "profile/FreeOpenChestCounter.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "profile/StoredRecords.h"

namespace game {

namespace {
const std::string kCommon = "LastTimeCommonChest";
const std::string kRare = "LastTimeRareChest";
const std::string kEpic = "LastTimeEpicChest";

const std::string& KeyOf(int id) { return id == 0 ? kCommon : (id == 1 ? kRare : kEpic); }
}  // namespace

int FreeOpenChestCounter::PeriodDays(int id) { return id == 0 ? 1 : (id == 1 ? 3 : 7); }

std::int64_t FreeOpenChestCounter::GetLastTime(int id) {
  const std::string& key = KeyOf(id);
  std::string text = engine::Runtime::Current().prefs().GetString(key, "-1");
  if (auto v = ParseInt64Text(text)) return *v;
  LogUnreadablePreference(key, text, "-1");
  return -1;
}

std::int64_t FreeOpenChestCounter::GetTimeLeftChest(int id) {
  return GameUtils::GetTimeLeftInTicks(GetLastTime(id), PeriodDays(id));
}

void FreeOpenChestCounter::SetNewTimeChest(int id) {
  // KeyOf sends every id other than 0 and 1 to the epic key, so without this check a stray id
  // would restart the epic timer.
  if (id < 0 || id > 2) return;
  engine::Runtime::Current().prefs().SetString(KeyOf(id), std::to_string(GameUtils::GetTicksNow()));
}

void FreeOpenChestCounter::SetTimeForFirstTime() {
  for (int id = 0; id < 3; ++id)
    if (GetLastTime(id) < 0) SetNewTimeChest(id);
}

}  // namespace game
