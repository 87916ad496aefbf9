#pragma once
// The local store's own record of every purchase it confirmed, kept apart from the game's
// preferences as a real store keeps its records on its servers: one JSON object a line in
// `<data-dir>/local_store.jsonl`, appended and flushed to the disk before the store tells the
// game anything, so a purchase it confirmed survives the game being killed at any moment.
//
//   {"tx":"ls-3-9f2c41d0","product":"qivo_quorvel_diamond_099","state":"confirmed"}
//   {"tx":"ls-3-9f2c41d0","product":"qivo_quorvel_diamond_099","state":"completed"}
//
// States: "confirmed" (paid, reported to the game), "deferred" (paid, reported at the next
// start: the `pending` mode), "completed" (the game granted it). The last line of a
// transaction says its state. A line cut short by a killed process is skipped.
//
// Without a data folder (tests) the journal lives in memory. Main thread only.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace game {

class LocalStoreJournal {
 public:
  static constexpr const char* kFileName = "local_store.jsonl";

  struct Entry {
    std::string productId;
    std::string state;
  };

  // `dataDir` empty: in memory only.
  explicit LocalStoreJournal(const std::string& dataDir);
  ~LocalStoreJournal();
  LocalStoreJournal(const LocalStoreJournal&) = delete;
  LocalStoreJournal& operator=(const LocalStoreJournal&) = delete;

  // Appends a state change and flushes it to the disk; false when it could not be written.
  bool Record(const std::string& transactionId, const std::string& productId, const std::string& state);
  // Every transaction the journal knows, with its last state.
  const std::map<std::string, Entry>& entries() const { return entries_; }
  // Transactions paid for and not completed, in the order they were first written.
  std::vector<std::string> Unfinished() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::map<std::string, Entry> entries_;
  std::vector<std::string> order_;
};

}  // namespace game
