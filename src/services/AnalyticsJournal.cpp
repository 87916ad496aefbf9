/*
 * Turns an event into one line of JSON, logs it, then appends it to the journal file. The file is
 * opened on the first write, and the first failure to open or write ends file output for this
 * object while logging goes on.
 */
#include "services/AnalyticsJournal.h"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace game {

AnalyticsJournal::AnalyticsJournal(engine::Runtime& rt) : rt_(rt) {
  if (!rt.dataDir().empty()) path_ = (std::filesystem::path(rt.dataDir()) / kFileName).string();
}

void AnalyticsJournal::Write(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  // Each value keeps its own JSON type; a repeated name overwrites the earlier value.
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);

  const std::int64_t ticks = rt_.clock().NowTicks();
  const engine::CivilTime c = engine::CivilFromTicks(ticks);
  // There are 10,000 ticks in a millisecond: a remainder of 2,500,000 prints as .250.
  const int millis = static_cast<int>((ticks % engine::kTicksPerSecond) / 10000);
  char time[40];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                c.second, millis);

  nlohmann::json line = {
      {"time", time}, {"t", rt_.time().unscaledTimeAsDouble()}, {"name", name}, {"params", std::move(params)}};
  // Replacement of bad UTF-8 keeps one broken text from turning the line into invalid JSON.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  rt_.logger().info("analytics: {}", text);

  if (path_.empty() || failed_) return;
  if (!opened_) {
    // Set before the attempt, so opening is tried only once.
    opened_ = true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    // A line cut short by a killed process must not swallow the next one.
    bool needsNewline = false;
    {
      std::ifstream last(path_, std::ios::binary | std::ios::ate);
      if (last && last.tellg() > 0) {
        // Reads just the last byte, so the check costs the same however long the journal is.
        last.seekg(-1, std::ios::end);
        needsNewline = last.get() != '\n';
      }
    }
    out_.open(path_, std::ios::app | std::ios::binary);
    if (out_ && needsNewline) out_ << '\n';
    if (!out_) {
      failed_ = true;
      rt_.logger().error("analytics: cannot open {}; events go to the log only", path_);
      return;
    }
  }
  out_ << text << '\n';
  out_.flush();
  if (!out_) {
    failed_ = true;
    rt_.logger().error("analytics: cannot write {}; events go to the log only", path_);
    return;
  }
  // Reached only after a successful flush, so log-only events are not counted.
  ++lines_;
}

}  // namespace game
