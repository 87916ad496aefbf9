#pragma once
// The day's three missions (component on the GameData object): draws a new list on the first
// start of a new day, adds match results, pays single rewards and keeps the all-missions bonus
// flag. Its own keys: "MissionDay" (day:month:year, default "1:1:1970"; unreadable text reads
// as the default, so a new list is drawn) and "IsCollectAllDailyMission" (int 0/1).
#include <vector>

#include "engine/core/Component.h"
#include "profile/DailyMission.h"
#include "profile/StoredRecords.h"

namespace game {

class DailyMissionController : public engine::Component {
 public:
  // Number of slots (the screens show three); at most the seven kinds.
  int missionCount = 3;
  std::vector<DailyMission> todayMissions;

  // Once before the first frame: a new list on a day later than MissionDay, else the stored
  // slots re-opened. The other operations do this first when called earlier.
  void Start() override;

  // A new list for today: bonus flag cleared, kinds all different, MissionDay := today.
  void GetNewMissionList();
  // Adds to the first not-done slot of that kind; other kinds and done missions get nothing.
  void AddMissionProgress(DailyMissionType type, float amount);
  // Pays the slot's reward once it is done and not yet collected, in one preferences
  // transaction with the collected mark; false otherwise (a slot that is not done pays nothing,
  // so a stray call cannot pay it twice).
  bool CollectPrize(int slot);
  // Every slot collected.
  bool IsAllMissionsDone();
  // Some slot done and not collected (lights the menu's mission badge).
  bool HasMissionDoneButNotCollect();
  int IsCollectAllMission() const;
  void SetIsCollectAllMission(int value);
  void CollectAllDoneReward() { SetIsCollectAllMission(1); }

  DateFields MissionDay() const;
  void SetMissionDay(const DateFields& date);

 private:
  void Prepare();
  bool prepared_ = false;
};

}  // namespace game
