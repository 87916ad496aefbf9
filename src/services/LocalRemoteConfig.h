#pragma once
// Local stand-in for the remote configuration service. The in-app defaults are
// <content>/remote_config.json; the "server" is those defaults overridden key by key by
// <data-dir>/remote_config.json when that file exists. A fetch reads the files on a thread of
// its own and answers on the main thread (Tick) after a short random while, with the states of
// the real service:
//   completed + success    the files were read; Activate makes the values active
//   faulted + failure      the override file is broken, or `--remote-config fail`
//   faulted + throttled    more than `throttleFetches` fetches within the throttle window
//   completed + pending    asked again while a fetch is still running
// Values are texts: numbers and other non-text JSON values are given as their JSON text.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "services/DeferredCalls.h"
#include "services/RemoteConfigService.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalRemoteConfig final : public RemoteConfigService {
 public:
  using Values = std::map<std::string, std::string>;

  explicit LocalRemoteConfig(engine::Runtime& rt);
  ~LocalRemoteConfig() override;

  void Fetch(std::function<void(FetchTaskState)> done) override;
  RemoteConfigInfo info() const override { return info_; }
  bool Activate() override;
  std::string GetValue(const std::string& key) const override;
  void Tick() override;

  // Reads a remote configuration file into `out` (over what is there). False with a message
  // when the file is not a JSON object of scalar values.
  static bool ReadFile(const std::string& path, Values& out, std::string& error);
  // The same for the file's text; `fileLabel` names the file in the message.
  static bool ParseText(std::string_view jsonText, const std::string& fileLabel, Values& out, std::string& error);

  static constexpr const char* kFileName = "remote_config.json";

 private:
  // One fetch in flight: written by its reader thread until `finished`, then read by the main
  // thread only.
  struct Job {
    std::thread thread;
    std::atomic<bool> finished{false};
    bool ok = false;
    Values values;
    std::string error;
    double due = 0;  // unscaled seconds: the answer comes no earlier
    std::function<void(FetchTaskState)> done;
  };
  void Finish(Job& job);

  engine::Runtime& rt_;  // owner
  engine::RandomGenerator random_;
  Values defaults_;
  Values fetched_;
  Values active_;
  bool fetchedNew_ = false;
  RemoteConfigInfo info_;
  std::unique_ptr<Job> job_;
  std::deque<std::int64_t> recentFetches_;  // clock ticks of the fetches within the window
  DeferredCalls later_;
};

}  // namespace game
