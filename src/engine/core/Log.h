#pragma once
// The engine log: spdlog, to stderr and to quorvel.log in the data folder, with a capture sink
// for tests. Each runtime owns its logger; the static helpers write to the current runtime's
// (or to a fallback stderr logger when no runtime exists, e.g. in command-line tools).
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace engine {

// Keeps every formatted message; tests read it to check that a failure was logged.
class LogCapture final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  struct Entry {
    spdlog::level::level_enum level;
    std::string text;
  };
  std::vector<Entry> entries() {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
  }
  bool Contains(const std::string& fragment);
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}

 private:
  std::vector<Entry> entries_;
};

struct Log {
  static spdlog::logger& logger();
  template <class... Args>
  static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().debug(fmt, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().info(fmt, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().warn(fmt, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().error(fmt, std::forward<Args>(args)...);
  }
  // Logs a warning the first time `key` is seen in this runtime, and nothing afterwards.
  static void WarnOnce(const std::string& key, const std::string& message);

  // A stored text (a preference the game could not read) as it goes into a log line: cut at
  // kMaxStoredText characters, with its full length after the cut, and control characters
  // shown as '?', so a damaged value of any size stays one short line.
  static constexpr std::size_t kMaxStoredText = 500;
  static std::string StoredText(std::string_view text);
};

// Builds a logger with the given sinks (stderr when `toStderr`, a file when `filePath` is set).
// The file and the capture get every line from debug up; stderr from `stderrLevel` up.
std::shared_ptr<spdlog::logger> MakeLogger(const std::string& name, bool toStderr, const std::string& filePath,
                                           std::shared_ptr<LogCapture> capture = nullptr,
                                           spdlog::level::level_enum stderrLevel = spdlog::level::debug);

}  // namespace engine
