#pragma once
// The local analytics file: every event as one JSON object on its own line,
//   {"time":"2025-03-01T18:04:05.250","t":12.5,"name":"play_campaign","params":{}}
// appended to <data-dir>/analytics.jsonl (time: the local clock; t: unscaled seconds since the
// runtime started) and written to the log. Each line is flushed as it is written, so a killed
// process loses no finished line. Without a data folder, or when the file cannot be opened
// (logged once), events go to the log only. Main thread only.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "services/AnalyticsService.h"

namespace engine {
class Runtime;
}

namespace game {

class AnalyticsJournal {
 public:
  explicit AnalyticsJournal(engine::Runtime& rt);
  void Write(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  // "" without a data folder.
  const std::string& path() const { return path_; }
  std::int64_t linesWritten() const { return lines_; }

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  engine::Runtime& rt_;  // the runtime that owns this journal
  std::string path_;
  std::ofstream out_;
  bool opened_ = false;
  bool failed_ = false;
  std::int64_t lines_ = 0;
};

}  // namespace game
