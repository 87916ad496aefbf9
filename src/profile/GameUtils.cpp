/*
 * Stateless helpers that turn campaign ids, tick counts, screen points and effect lists into
 * values the game can use. The clock, random numbers, catalogue and main camera are looked up on
 * each call, so nothing is cached between calls. The time helpers build on one another:
 * GetTicksNow feeds the countdown, whose result can be split into hours, minutes and seconds or
 * formatted as text. A missing catalogue or camera is logged and answered with a fallback result.
 */
#include "profile/GameUtils.h"

#include <cstdio>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "profile/GameData.h"
#include "profile/StoredRecords.h"

namespace game {

int GameUtils::GetWordID(int campaign) { return static_cast<int>(static_cast<float>(campaign) / 100.0f); }

// Both arguments are read first and written only once a next level is known. With 10 levels in
// world 0 and a world 1 present, (0, 3) becomes (0, 4) and (0, 9) becomes (1, 0).
bool GameUtils::GetNextWorld(int& world, int& level) {
  GameData* data = GameData::instance();
  if (!data) {
    engine::Log::Error("GetNextWorld: the catalogue is not loaded");
    return false;
  }
  const World* w = data->GetWorld(world);
  if (!w) return false;
  if (level < w->LevelCount() - 1) {
    level += 1;
    return true;
  }
  if (world >= data->GetWorldCount() - 1) return false;
  world += 1;
  level = 0;
  return true;
}

// The comparison is strict, so a chance of 0 never triggers, while a draw of exactly 100 fails
// even at chance 100.
bool GameUtils::CanTriggerThis(float chance) { return engine::Random::Range(0.0f, 100.0f) < chance; }

std::optional<std::int64_t> GameUtils::GetDate(std::string_view text) {
  auto d = ParseDatePrefix(text);
  if (!d) return std::nullopt;
  return d->Ticks();
}

std::int64_t GameUtils::GetTimeLeftInTicks(std::int64_t ticks, int dayCount) {
  // ticks + dayCount days - now, kept in range: any stored number may come in here.
  __int128 left = static_cast<__int128>(ticks) + static_cast<__int128>(dayCount) * engine::kTicksPerDay -
                  static_cast<__int128>(GetTicksNow());
  // The range checks must come before the narrowing cast: a large dayCount times the ticks of a
  // day alone can exceed 64 bits.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  if (left > kMax) return kMax;
  if (left < kMin) return kMin;
  return static_cast<std::int64_t>(left);
}

int GameUtils::GetHours(std::int64_t ticks) { return static_cast<int>(ticks / engine::kTicksPerHour); }

int GameUtils::GetMinutes(std::int64_t ticks) {
  return static_cast<int>((ticks % engine::kTicksPerHour) / engine::kTicksPerMinute);
}

// For 26 h 3 min 4 s, removing whole hours leaves 184 s, and removing whole minutes from that
// leaves 4.
int GameUtils::GetSeconds(std::int64_t ticks) {
  return static_cast<int>(((ticks % engine::kTicksPerHour) % engine::kTicksPerMinute) / engine::kTicksPerSecond);
}

std::string GameUtils::FormatTimeLeft(std::int64_t ticks) {
  // Without this clamp each negative part would print its own minus sign.
  if (ticks < 0) ticks = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", GetHours(ticks), GetMinutes(ticks), GetSeconds(ticks));
  return buf;
}

std::int64_t GameUtils::GetTicksNow() { return engine::Runtime::Current().clock().NowTicks(); }

std::int64_t GameUtils::GetTimeInSecondsNow() { return GetTicksNow() / engine::kTicksPerSecond; }

engine::Vector2 GameUtils::GetScreenWorldSize(const std::function<engine::Vector3(engine::Vector3)>& screenToWorld,
                                              int screenWidth, int screenHeight) {
  engine::Vector3 origin = screenToWorld({0, 0, 0});
  engine::Vector3 right = screenToWorld({static_cast<float>(screenWidth), 0, 0});
  engine::Vector3 top = screenToWorld({0, static_cast<float>(screenHeight), 0});
  // Each distance spans a full screen edge, so an edge 20 units long gives 10.
  return {0.5f * engine::Vector3::Distance(origin, right), 0.5f * engine::Vector3::Distance(origin, top)};
}

engine::Vector2 GameUtils::GetScreenWorldSize() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::WarnOnce("screen-world-size-no-camera", "GetScreenWorldSize: no camera; the view counts as empty");
    return {0, 0};
  }
  const engine::Runtime& rt = camera->runtime();
  return GetScreenWorldSize([camera](engine::Vector3 screen) { return camera->ScreenToWorldPoint(screen); },
                            rt.screenWidth(), rt.screenHeight());
}

std::vector<Equipment_Effect> GameUtils::SumarizeEquipmentEffect(const std::vector<Equipment_Effect>& outfit,
                                                                 const std::vector<Equipment_Effect>& bow,
                                                                 const std::vector<Equipment_Effect>& jewel) {
  std::vector<Equipment_Effect> result;
  result.reserve(outfit.size() + bow.size() + jewel.size());
  auto add = [&result](const std::vector<Equipment_Effect>& list) {
    for (const auto& e : list) {
      Equipment_Effect* same = nullptr;
      for (auto& r : result)
        if (r.eType == e.eType) same = &r;
      if (!same) {
        result.push_back(e);
        continue;
      }
      // Added in 64 bits so that the sum itself cannot overflow before it is clamped. Clamping
      // happens at each addition, so a later negative amount lowers an already saturated total.
      long long sum = static_cast<long long>(same->Effect_Amount) + e.Effect_Amount;
      if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
      if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
      same->Effect_Amount = static_cast<int>(sum);
    }
  };
  // The order of these calls sets the order of the result. Repeats within one list merge as well.
  add(outfit);
  add(bow);
  add(jewel);
  return result;
}

}  // namespace game
