#pragma once
// The platform's game services as the game uses them: leaderboards the game posts scores to,
// and the platform's own leaderboard screen. The local provider (LocalGameServices) keeps the
// player's best score on each board with the date it was reached, and shows them on a screen of
// its own; a wrapper over a real platform service would post the same scores there.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameServicesService {
 public:
  // One board's entry for this player.
  struct Entry {
    std::string board;  // the board's id
    std::int64_t value = 0;  // the best score posted
    std::int64_t reachedTicks = 0;  // local clock ticks of the day it was first reached
  };

  virtual ~GameServicesService() = default;

  // Posts a score; a board keeps the player's highest, with the time it was first posted.
  virtual void SubmitScore(const std::string& board, std::int64_t value) = 0;
  // The player's entry on a board, if any score was posted.
  virtual std::optional<Entry> PlayerEntry(const std::string& board) const = 0;
  // Opens the platform's leaderboard screen on the given boards (with their titles, in order).
  struct Board {
    std::string id, title;
  };
  virtual void ShowLeaderboards(const std::vector<Board>& boards) = 0;
  virtual bool LeaderboardsShown() const = 0;
  virtual void CloseLeaderboards() = 0;
  // Main-thread work once a frame.
  virtual void Tick() {}
};

}  // namespace game
