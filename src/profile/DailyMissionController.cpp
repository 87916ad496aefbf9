/*
 * Picks the day's missions, or re-opens the stored ones, and passes match results and reward
 * claims on to them. Prepare decides once which of the two happens, and the operations that walk
 * todayMissions call it first, so they also work before Start has run. The vector holds only slots
 * and kinds; progress and collected marks go through to the preferences, as do the mission day and
 * the bonus flag.
 */
#include "profile/DailyMissionController.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"

namespace game {

namespace {
const std::string kMissionDay = "MissionDay";
const std::string kCollectAll = "IsCollectAllDailyMission";
}  // namespace

void DailyMissionController::Start() { Prepare(); }

void DailyMissionController::Prepare() {
  if (prepared_) return;
  // Set before the work, so later calls return at once and the list is built a single time.
  prepared_ = true;
  missionCount = std::clamp(missionCount, 0, kDailyMissionTypeCount);
  std::int64_t today = engine::DateTicks(GameUtils::GetTicksNow());
  // Strictly later: with the clock set back to an earlier day, the stored slots are re-opened and
  // nothing is redrawn.
  if (today > MissionDay().Ticks()) {
    GetNewMissionList();
    return;
  }
  todayMissions.clear();
  for (int i = 0; i < missionCount; ++i) todayMissions.emplace_back(i);
}

void DailyMissionController::GetNewMissionList() {
  // A direct call counts as preparation too; otherwise the next operation would run Prepare over
  // the fresh list.
  prepared_ = true;
  missionCount = std::clamp(missionCount, 0, kDailyMissionTypeCount);
  SetIsCollectAllMission(0);
  std::vector<DailyMissionType> pool;
  for (int k = 0; k < kDailyMissionTypeCount; ++k) pool.push_back(static_cast<DailyMissionType>(k));
  todayMissions.clear();
  for (int i = 0; i < missionCount; ++i) {
    // The upper bound must be exclusive, since the result indexes the pool. Each drawn kind is
    // erased, so none repeats; the clamp to seven slots leaves at least one kind for the last
    // draw.
    int at = engine::Random::Range(0, static_cast<int>(pool.size()));
    DailyMissionType kind = pool[static_cast<std::size_t>(at)];
    pool.erase(pool.begin() + at);
    todayMissions.emplace_back(i, kind);
  }
  SetMissionDay(DateFields::FromTicks(GameUtils::GetTicksNow()));
}

void DailyMissionController::AddMissionProgress(DailyMissionType type, float amount) {
  Prepare();
  for (auto& m : todayMissions)
    if (m.type == type && !m.IsDone()) {
      // The sum is not capped at the target: 18 of 20 plus 5 stores 23, which still counts as
      // done.
      m.SetCurrentProgress(m.CurrentProgress() + amount);
      return;
    }
}

bool DailyMissionController::CollectPrize(int slot) {
  Prepare();
  if (slot < 0 || slot >= static_cast<int>(todayMissions.size())) {
    engine::Log::Error("daily missions: no slot {}", slot);
    return false;
  }
  DailyMission& m = todayMissions[static_cast<std::size_t>(slot)];
  if (m.Collected() || !m.IsDone()) return false;
  // The gold and the collected mark land together: a process killed in between keeps neither,
  // so the mission is paid exactly once.
  engine::Preferences::Transaction tx(runtime().prefs());
  PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), m.Reward()));
  m.SetCollected(true);
  return tx.Commit();
}

// Asks for collected marks, so a finished but unpaid mission gives false; an empty list gives
// true.
bool DailyMissionController::IsAllMissionsDone() {
  Prepare();
  for (const auto& m : todayMissions)
    if (!m.Collected()) return false;
  return true;
}

bool DailyMissionController::HasMissionDoneButNotCollect() {
  Prepare();
  for (const auto& m : todayMissions)
    if (m.IsDone() && !m.Collected()) return true;
  return false;
}

int DailyMissionController::IsCollectAllMission() const { return runtime().prefs().GetInt(kCollectAll, 0); }

void DailyMissionController::SetIsCollectAllMission(int value) { runtime().prefs().SetInt(kCollectAll, value); }

DateFields DailyMissionController::MissionDay() const {
  std::string text = runtime().prefs().GetString(kMissionDay, std::string(MissionDayRecord::kDefaultText));
  auto r = MissionDayRecord::Salvage(text);
  if (!r.clean()) LogDamagedPreference(kMissionDay, text, r.badParts);
  return r.value.date;
}

void DailyMissionController::SetMissionDay(const DateFields& date) {
  MissionDayRecord r;
  r.date = date;
  // Runs before the write below, which replaces the stored text; the callback tells whether that
  // text still reads without damage.
  KeepDamagedOriginal(kMissionDay, [](std::string_view t) { return MissionDayRecord::Salvage(t).clean(); });
  runtime().prefs().SetString(kMissionDay, r.ToString());
}

}  // namespace game
