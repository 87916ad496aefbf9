#pragma once
// One daily mission slot. The object holds only its slot number and kind; progress, target and
// collected state are read from and written to the preferences on every use:
//   "DailyMissionType"+n (int), "DailyMissionAmount"+n (float), "DailyMissionProgress"+n
//   (float), "DailyMissionCollect"+n (int), all defaulting to 0.
//
// Per kind: the target is a whole number drawn uniformly (both ends included) and the gold
// reward is the target times a factor, rounded half to even:
//   Kill 18..29 x50, Shoot 120/150/180 x1.5, Win 5..11 x150, DealDamage 2000..8000 by 1000
//   x0.12, PlaySurvival 4..8 x50, PlayCampaign 3..5 x50, Headshot 30..59 x25.
// A kind outside the seven has an empty text and reward 0.
#include <string>

#include "profile/DailyMissionType.h"

namespace game {

class DailyMission {
 public:
  // A new mission of `type` in slot `order`: progress 0, a fresh target, not collected.
  DailyMission(int order, DailyMissionType type);
  // Re-opens slot `order`, taking its kind from the stored type.
  explicit DailyMission(int order);

  int missionOrder = 0;
  DailyMissionType type = DailyMissionType::Kill;

  const std::string& PrefKeyType() const { return keyType_; }
  const std::string& PrefKeyAmount() const { return keyAmount_; }
  const std::string& PrefKeyProgress() const { return keyProgress_; }
  const std::string& PrefKeyCollect() const { return keyCollect_; }

  float CurrentProgress() const;
  void SetCurrentProgress(float value);
  float Amount() const;  // target
  void SetAmount(float value);
  int IntType() const;
  void SetIntType(int value);
  bool Collected() const;
  // False is always stored; true only when the mission is done (otherwise nothing changes).
  void SetCollected(bool value);
  bool IsDone() const { return CurrentProgress() >= Amount(); }
  // "Kill 20 enemies" etc.
  std::string Description() const;
  // Gold paid on collection.
  int Reward() const;

  // The kind's rules, usable without a slot.
  static std::string DescriptionFor(DailyMissionType type, float target);
  static int RewardFor(DailyMissionType type, float target);
  // A target drawn with the current runtime's generator; nullopt-like -1 for an unknown kind.
  static int DrawTarget(DailyMissionType type);

 private:
  void MakeKeys();
  std::string keyType_, keyAmount_, keyProgress_, keyCollect_;
};

}  // namespace game
