#pragma once
// The local game services: each board's best score is a preference "LocalLeaderboard.<board>"
// holding "value:ticks" (the score and the clock ticks of the moment it was first reached); the
// leaderboard screen is LocalLeaderboardPanel. A stored entry that does not read is logged and
// treated as no entry (the next score replaces it).
#include <memory>

#include "services/GameServicesService.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalGameServices : public GameServicesService {
 public:
  explicit LocalGameServices(engine::Runtime& rt) : rt_(rt) {}

  void SubmitScore(const std::string& board, std::int64_t value) override;
  std::optional<Entry> PlayerEntry(const std::string& board) const override;
  void ShowLeaderboards(const std::vector<Board>& boards) override;
  bool LeaderboardsShown() const override;
  void CloseLeaderboards() override;

  static std::string KeyOf(const std::string& board) { return "LocalLeaderboard." + board; }

 private:
  engine::Runtime& rt_;  // the runtime whose preferences and screens it uses
};

}  // namespace game
