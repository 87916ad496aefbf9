/*
 * Serves configuration values as texts, starting from in-app defaults and replacing them in two
 * steps, fetch and activate. Fetch starts a worker that fills a heap-held Job; Tick, on the main
 * thread, joins it once due and passes it to Finish, which parks the values in fetched_. GetValue
 * reads active_ alone, so fetched values show only after Activate. One job runs at a time, and the
 * caller's callback comes from Tick, not from inside Fetch.
 */
#include "services/LocalRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "services/LocalProviderModes.h"
#include "services/ServiceSettings.h"

namespace game {

// A failed read leaves defaults_ empty, since ParseText writes its output only on success. active_
// starts as a copy so that GetValue can answer before the first fetch.
LocalRemoteConfig::LocalRemoteConfig(engine::Runtime& rt) : rt_(rt), random_(rt.options().seed ^ 0x5EC0F16ull) {
  if (!rt.contentDir().empty()) {
    const std::string path = (std::filesystem::path(rt.contentDir()) / kFileName).string();
    std::string error;
    if (!ReadFile(path, defaults_, error)) rt.logger().error("remote config: in-app defaults: {}", error);
  }
  active_ = defaults_;
}

// Destroying a joinable std::thread ends the program, and the worker still writes into the Job, so
// it is joined first. The callback of that fetch is not called.
LocalRemoteConfig::~LocalRemoteConfig() {
  if (job_ && job_->thread.joinable()) job_->thread.join();
}

bool LocalRemoteConfig::ReadFile(const std::string& path, Values& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseText(text, path, out, error);
}

bool LocalRemoteConfig::ParseText(std::string_view jsonText, const std::string& fileLabel, Values& out,
                                  std::string& error) {
  nlohmann::json root = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = fileLabel + ": not a JSON object";
    return false;
  }
  // The merge runs on a copy, so a bad key halfway leaves `out` untouched: over a=1, b=2 the text
  // {"b":3} gives a=1, b=3, while {"b":3,"c":null} returns false and keeps a=1, b=2.
  Values values = out;
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it->is_object() || it->is_array() || it->is_null()) {
      error = fileLabel + ": \"" + it.key() + "\" must be a text, a number or true/false";
      return false;
    }
    // dump() would keep the quotes around a string, so strings go through get; 3 becomes "3" and
    // true becomes "true".
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  out = std::move(values);
  return true;
}

void LocalRemoteConfig::Fetch(std::function<void(FetchTaskState)> done) {
  const double now = rt_.time().unscaledTimeAsDouble();
  if (job_) {
    // The service does not start a second fetch; this task ends at once with the status of the
    // one still running.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    later_.At(now, [done = std::move(done)] {
      if (done) done(FetchTaskState::Completed);
    });
    return;
  }

  const auto& settings = ServiceSettings::Of(rt_).localRemoteConfig;
  const std::int64_t ticks = rt_.clock().NowTicks();
  const auto window = static_cast<std::int64_t>(settings.throttleWindowSeconds * engine::kTicksPerSecond);
  while (!recentFetches_.empty() && ticks - recentFetches_.front() >= window) recentFetches_.pop_front();
  // A sliding window: with 5 fetches per 60 seconds, started at 0, 10, 20, 30 and 40, one at 50 is
  // refused with throttledEndTicks at 60; at 60 the oldest has left the deque and a fetch is let
  // through. Refused fetches are not recorded, so retrying does not lengthen the wait.
  if (static_cast<int>(recentFetches_.size()) >= settings.throttleFetches) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTicks = recentFetches_.front() + window;
    later_.At(now, [done = std::move(done)] {
      if (done) done(FetchTaskState::Faulted);
    });
    return;
  }
  recentFetches_.push_back(ticks);

  info_.lastFetchStatus = LastFetchStatus::Pending;
  job_ = std::make_unique<Job>();
  job_->due = now + random_.Range(settings.fetchSecondsMin, settings.fetchSecondsMax);
  job_->done = std::move(done);
  const bool forcedFailure = rt_.Service<LocalProviderModes>().remoteConfig == "fail";
  const std::string overridePath =
      rt_.dataDir().empty() ? std::string() : (std::filesystem::path(rt_.dataDir()) / kFileName).string();
  Job* job = job_.get();
  // The worker touches only its own copies and the Job, whose heap address stays the same when
  // Tick moves the pointer out of job_.
  job->thread = std::thread([job, defaults = defaults_, forcedFailure, overridePath]() mutable {
    if (forcedFailure) {
      job->error = "the server did not answer (--remote-config fail)";
    } else {
      std::error_code ec;
      job->values = std::move(defaults);
      // No data folder or no override file counts as success with the defaults alone. The
      // error_code overload keeps a file system error from throwing, which would end the program
      // on this thread.
      job->ok = overridePath.empty() || !std::filesystem::exists(overridePath, ec) ||
                ReadFile(overridePath, job->values, job->error);
    }
    job->finished.store(true, std::memory_order_release);
  });
}

void LocalRemoteConfig::Finish(Job& job) {
  if (job.ok) {
    // Only a success touches fetched_ and fetchedNew_; after a failure, values from an earlier
    // fetch can still be activated.
    fetched_ = std::move(job.values);
    fetchedNew_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTicks = rt_.clock().NowTicks();
  } else {
    rt_.logger().warn("remote config: fetch failed: {}", job.error);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  }
  if (job.done) job.done(job.ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
}

void LocalRemoteConfig::Tick() {
  const double now = rt_.time().unscaledTimeAsDouble();
  // Answers queued earlier (pending, throttled) go first: they describe the state they saw.
  later_.Run(now);
  // Headless frames run far faster than real time: there the answer waits for the worker when
  // it is due, so a fetch ends at its game time however busy the machine is.
  const bool waitForWorker = rt_.options().headless || rt_.Service<LocalProviderModes>().lockstep;
  if (job_ && now >= job_->due && (waitForWorker || job_->finished.load(std::memory_order_acquire))) {
    job_->thread.join();
    // job_ is emptied before the callback runs, so a Fetch made from inside it starts a new job
    // instead of being answered as pending.
    std::unique_ptr<Job> job = std::move(job_);
    Finish(*job);
  }
}

// True once per successful fetch: a second call without a new one returns false and changes
// nothing. The whole map is replaced, not merged.
bool LocalRemoteConfig::Activate() {
  if (!fetchedNew_) return false;
  active_ = fetched_;
  fetchedNew_ = false;
  return true;
}

std::string LocalRemoteConfig::GetValue(const std::string& key) const {
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

}  // namespace game
