/*
 * Keeps daily missions in the preferences, one set of four keys for each order number. One
 * constructor draws a new mission and overwrites the set, the other reopens what is stored.
 * Progress, target and collected state are read from the preferences at each call, while the type
 * is held in the object. Targets, rewards and texts come from one table of rules.
 */
#include "profile/DailyMission.h"

#include <cmath>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"

namespace game {

namespace {
// For arrows the draw is 4 to 6 and the step 30, so the target is 120, 150 or 180 and the reward
// 180, 225 or 270.
struct KindRule {
  int lo, hi;  // drawn whole number, both ends included
  int step;  // target = draw * step
  float factor;  // reward = target * factor
  std::string_view text;
};

// Rows are found by the number of the mission type, so they must stay in the order of the enum.
constexpr KindRule kRules[kDailyMissionTypeCount] = {
    {18, 29, 1, 50.0f, "Kill {0} enemies"},
    {4, 6, 30, 1.5f, "Shoot {0} arrows"},
    {5, 11, 1, 150.0f, "Win {0} matchs"},
    {2, 8, 1000, 0.12f, "Deal {0} damage"},
    {4, 8, 1, 50.0f, "Play Survival Mode {0} times"},
    {3, 5, 1, 50.0f, "Play Campaign Mode {0} times"},
    {30, 59, 1, 25.0f, "Perform {0} headshots"},
};

// Null for a number outside the table, which a stored type can be; callers test for it.
const KindRule* RuleOf(DailyMissionType type) {
  int v = static_cast<int>(type);
  return v >= 0 && v < kDailyMissionTypeCount ? &kRules[v] : nullptr;
}

engine::Preferences& Prefs() { return engine::Runtime::Current().prefs(); }
}  // namespace

DailyMission::DailyMission(int order, DailyMissionType missionType) : missionOrder(order), type(missionType) {
  // Must come first, as the setters below write under these keys.
  MakeKeys();
  SetCurrentProgress(0);
  SetIntType(static_cast<int>(type));
  int target = DrawTarget(type);
  if (target >= 0) SetAmount(static_cast<float>(target));
  SetCollected(false);
}

// Writes nothing. With no stored type the mission gets type 0.
DailyMission::DailyMission(int order) : missionOrder(order) {
  MakeKeys();
  type = static_cast<DailyMissionType>(IntType());
}

void DailyMission::MakeKeys() {
  std::string n = std::to_string(missionOrder);
  keyType_ = "DailyMissionType" + n;
  keyAmount_ = "DailyMissionAmount" + n;
  keyProgress_ = "DailyMissionProgress" + n;
  keyCollect_ = "DailyMissionCollect" + n;
}

float DailyMission::CurrentProgress() const { return Prefs().GetFloat(keyProgress_, 0); }
void DailyMission::SetCurrentProgress(float value) { Prefs().SetFloat(keyProgress_, value); }
float DailyMission::Amount() const { return Prefs().GetFloat(keyAmount_, 0); }
void DailyMission::SetAmount(float value) { Prefs().SetFloat(keyAmount_, value); }
int DailyMission::IntType() const { return Prefs().GetInt(keyType_, 0); }
void DailyMission::SetIntType(int value) { Prefs().SetInt(keyType_, value); }
bool DailyMission::Collected() const { return Prefs().GetInt(keyCollect_, 0) == 1; }

void DailyMission::SetCollected(bool value) {
  if (!value) {
    Prefs().SetInt(keyCollect_, 0);
    return;
  }
  // Marking an unfinished mission as collected is silently ignored.
  if (IsDone()) Prefs().SetInt(keyCollect_, 1);
}

std::string DailyMission::Description() const { return DescriptionFor(type, Amount()); }
int DailyMission::Reward() const { return RewardFor(type, Amount()); }

std::string DailyMission::DescriptionFor(DailyMissionType missionType, float target) {
  const KindRule* rule = RuleOf(missionType);
  if (!rule) return {};
  std::string out(rule->text);
  double whole = std::isfinite(target) ? std::trunc(static_cast<double>(target)) : 0.0;
  // Each text in the table must contain "{0}", or find gives npos and replace throws.
  out.replace(out.find("{0}"), 3, std::to_string(static_cast<long long>(whole)));
  return out;
}

int DailyMission::RewardFor(DailyMissionType missionType, float target) {
  const KindRule* rule = RuleOf(missionType);
  if (!rule || !std::isfinite(target)) return 0;
  double reward = engine::Mathf::RoundHalfEven(static_cast<double>(target * rule->factor));
  // Clamped before the cast, since converting a double outside int's range is undefined.
  if (reward > 2147483647.0) return 2147483647;
  if (reward < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(reward);
}

int DailyMission::DrawTarget(DailyMissionType missionType) {
  const KindRule* rule = RuleOf(missionType);
  if (!rule) return -1;
  // Range leaves out its upper end, hence the + 1.
  return rule->step * engine::Random::Range(rule->lo, rule->hi + 1);
}

}  // namespace game
