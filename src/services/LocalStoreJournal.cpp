/*
 * Keeps the last state of each purchase in memory and, given a folder, in an append-only file of
 * JSON lines. The constructor replays the file, Record adds to both, and Unfinished picks what
 * still has to be reported. Nothing is rewritten in place, so a later line overrides earlier ones.
 */
#include "services/LocalStoreJournal.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

LocalStoreJournal::LocalStoreJournal(const std::string& dataDir) {
  if (dataDir.empty()) return;
  path_ = (std::filesystem::path(dataDir) / kFileName).string();
  bool tornTail = false;
  {
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    int skipped = 0;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.is_object() || !j.contains("tx") || !j["tx"].is_string() || !j.contains("state") ||
          !j["state"].is_string()) {
        ++skipped;
        continue;
      }
      const std::string tx = j["tx"];
      // Only the first line of a transaction sets its place in order_; later ones just update the
      // entry, and a line without a product keeps the earlier one.
      if (!entries_.count(tx)) order_.push_back(tx);
      Entry& e = entries_[tx];
      if (j.contains("product") && j["product"].is_string()) e.productId = j["product"];
      e.state = j["state"];
    }
    if (skipped > 0) engine::Log::Warn("store: {} unreadable line(s) in {} skipped", skipped, path_);
    // A killed process may have left half a line without its end: the next line starts fresh.
    in.clear();
    // Reading to the end set the stream's fail state, hence the clear() before seeking. An absent
    // or empty file gives no position above 0 and so no torn tail.
    in.seekg(0, std::ios::end);
    if (in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      tornTail = in.get() != '\n';
    }
  }
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) engine::Log::Error("store: cannot write the purchase journal {}", path_);
  if (file_ && tornTail) std::fputc('\n', file_);
}

LocalStoreJournal::~LocalStoreJournal() {
  if (file_) std::fclose(file_);
}

bool LocalStoreJournal::Record(const std::string& transactionId, const std::string& productId,
                               const std::string& state) {
  if (!entries_.count(transactionId)) order_.push_back(transactionId);
  // Memory is updated first, so the new state holds for this run even when false is returned.
  entries_[transactionId] = {productId, state};
  if (path_.empty()) return true;
  if (!file_) return false;
  std::string line = nlohmann::json{{"tx", transactionId}, {"product", productId}, {"state", state}}.dump() + "\n";
  // fflush hands the line to the system and fsync puts it on the disk; the record counts as
  // written only if both succeed.
  if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) return false;
  return ::fsync(::fileno(file_)) == 0;
}

std::vector<std::string> LocalStoreJournal::Unfinished() const {
  std::vector<std::string> out;
  for (const std::string& tx : order_) {
    const Entry& e = entries_.at(tx);
    if (e.state == "confirmed" || e.state == "deferred") out.push_back(tx);
  }
  return out;
}

}  // namespace game
