/*
 * Builds spdlog loggers from optional terminal, file and capture sinks, and sends each log call to
 * the current runtime's logger or, when there is none, to a shared fallback. Keyed warnings first
 * pass through the runtime's set of seen keys. StoredText only prepares a string and logs nothing
 * itself.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/Runtime.h"

namespace engine {

bool LogCapture::Contains(const std::string& fragment) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

// base_sink already holds mutex_ when it calls this, so locking it here again would deadlock.
void LogCapture::sink_it_(const spdlog::details::log_msg& msg) {
  entries_.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
}

std::shared_ptr<spdlog::logger> MakeLogger(const std::string& name, bool toStderr, const std::string& filePath,
                                           std::shared_ptr<LogCapture> capture, spdlog::level::level_enum stderrLevel) {
  std::vector<spdlog::sink_ptr> sinks;
  if (toStderr) {
    auto terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    terminal->set_level(stderrLevel);
    sinks.push_back(std::move(terminal));
  }
  if (!filePath.empty()) {
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
    } catch (const spdlog::spdlog_ex&) {
      // An unwritable data folder must not stop the game; stderr still gets everything.
    }
  }
  if (capture) sinks.push_back(capture);
  auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
  // A new spdlog logger starts at info and would drop debug lines before any sink saw them.
  logger->set_level(spdlog::level::debug);
  logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  logger->flush_on(spdlog::level::warn);
  return logger;
}

spdlog::logger& Log::logger() {
  if (Runtime* rt = Runtime::TryCurrent()) return rt->logger();
  static std::shared_ptr<spdlog::logger> fallback = MakeLogger("quorvel", true, "");
  return *fallback;
}

void Log::WarnOnce(const std::string& key, const std::string& message) {
  // Without a runtime there is no key set, so each call warns.
  if (Runtime* rt = Runtime::TryCurrent()) {
    if (!rt->onceKeys().insert(key).second) return;
  }
  // Passed as an argument, so braces in the message are not read as format fields.
  logger().warn("{}", message);
}

std::string Log::StoredText(std::string_view text) {
  std::string shown(text.substr(0, kMaxStoredText));
  // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
  // characters.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (text.size() > kMaxStoredText) shown += "... (" + std::to_string(text.size()) + " characters)";
  return shown;
}

}  // namespace engine
