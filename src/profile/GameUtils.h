#pragma once
// Small helpers shared by the whole game: campaign ids, the local clock and countdown
// arithmetic, chance rolls, the visible world size, team colours and the summing of equipment
// effects. Static facade over the current runtime (clock, random numbers, catalogue).
//
// Time units: a tick is 100 ns of the local clock since 1 January of year 1; clock seconds are
// ticks / 10,000,000 (integer division).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "profile/Equipment_Effect.h"

namespace game {

class GameUtils {
 public:
  GameUtils() = delete;

  // Team colours: team 0 (the player's side, left) is blue, every other team red.
  static constexpr engine::Color32 BlueTeam{19, 46, 163, 255};
  static constexpr engine::Color32 RedTeam{163, 34, 19, 255};
  static constexpr engine::Color32 TeamColor(int team) { return team == 0 ? BlueTeam : RedTeam; }

  // Campaign id = world * 100 + level, both from 0; levels per world stay below 100.
  static int GetCampaignID(int world, int level) { return world * 100 + level; }
  // campaign / 100 in single precision, truncated toward zero (the world index).
  static int GetWordID(int campaign);
  // campaign mod 100 (the level index), the remainder taking the sign of the dividend.
  static int GetLevelID(int campaign) { return campaign % 100; }
  // Moves (world, level) to the next level in campaign order, over world ends, from the
  // catalogue's level map. At the last level of the last world (or with no level map, or a
  // world outside it) returns false and leaves both unchanged.
  static bool GetNextWorld(int& world, int& level);

  // A float drawn uniformly from 0 to 100 (both ends possible) is below `chance` percent.
  static bool CanTriggerThis(float chance);

  // Midnight ticks of the first three ":"-separated fields as year:month:day; nullopt when they
  // are not a date. Callers keep their own default for that case.
  static std::optional<std::int64_t> GetDate(std::string_view text);
  // ticks + dayCount days - now, in ticks; not positive once the period is over. Saturates at
  // the 64-bit limits instead of overflowing.
  static std::int64_t GetTimeLeftInTicks(std::int64_t ticks, int dayCount);
  // Parts of a time left, 64-bit divisions truncating toward zero: whole hours (may exceed
  // 23), then the minutes and seconds of the remainder. A negative time gives non-positive parts.
  static int GetHours(std::int64_t ticks);
  static int GetMinutes(std::int64_t ticks);
  static int GetSeconds(std::int64_t ticks);
  // "HH:MM:SS", at least two digits each ("26:03:04"); a negative time shows "00:00:00".
  static std::string FormatTimeLeft(std::int64_t ticks);

  static std::int64_t GetTicksNow();
  static std::int64_t GetTimeInSecondsNow();

  // Half width and half height of the main camera's view in world units, for the current
  // screen size. With no camera: (0, 0), logged once per runtime.
  static engine::Vector2 GetScreenWorldSize();
  // The same from any conversion: the world positions of the screen points (0, 0),
  // (screenWidth, 0) and (0, screenHeight) at depth 0, half of their distances.
  // `screenToWorld` maps screen pixels to world units.
  static engine::Vector2 GetScreenWorldSize(const std::function<engine::Vector3(engine::Vector3)>& screenToWorld,
                                            int screenWidth, int screenHeight);

  // One entry per effect kind, in the order the kinds are first seen over outfit, bow, jewel,
  // each with the summed amount (saturating at the int limits).
  static std::vector<Equipment_Effect> SumarizeEquipmentEffect(const std::vector<Equipment_Effect>& outfit,
                                                               const std::vector<Equipment_Effect>& bow,
                                                               const std::vector<Equipment_Effect>& jewel);
};

}  // namespace game
