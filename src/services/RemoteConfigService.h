#pragma once
// The remote configuration service: a fetch that finishes later with a task state, the status
// of the last fetch, activation of the fetched values and text values by key.
// `LocalRemoteConfig` reads content/remote_config.json and <data-dir>/remote_config.json.
// Main thread only; Fetch's continuation runs on the main thread (from Tick).
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// How the fetch task ended.
enum class FetchTaskState : std::uint8_t { Completed, Faulted, Canceled };
// What the service says about its latest fetch.
enum class LastFetchStatus : std::uint8_t { Success, Failure, Pending };
enum class FetchFailureReason : std::uint8_t { None, Error, Throttled };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::int64_t throttledEndTicks = 0;  // local clock ticks (engine/core/Clock.h)
  std::int64_t fetchTicks = 0;  // when the last successful fetch finished
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void Fetch(std::function<void(FetchTaskState)> done) = 0;
  virtual RemoteConfigInfo info() const = 0;
  // Makes the last fetched values the active ones; false when there was nothing new.
  virtual bool Activate() = 0;
  // The active value of a key as text ("" when the key is unknown).
  virtual std::string GetValue(const std::string& key) const = 0;
  virtual void Tick() {}
};

}  // namespace game
