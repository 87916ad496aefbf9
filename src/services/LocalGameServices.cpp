/*
 * Keeps the player's best score per board as text in the preferences. PlayerEntry reads and checks
 * that text, SubmitScore compares against it before writing a new one, and the leaderboard calls
 * pass on to the runtime's LocalLeaderboardPanel, which reads the entries back through
 * PlayerEntry.
 */
#include "services/LocalGameServices.h"

#include <charconv>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "services/LocalLeaderboardPanel.h"

namespace game {

namespace {

// Takes the text only as a whole: "12" reads, while "12x", an empty text or a number too large for
// 64 bits fails.
bool ReadNumber(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<GameServicesService::Entry> LocalGameServices::PlayerEntry(const std::string& board) const {
  const std::string key = KeyOf(board);
  const std::string text = rt_.prefs().GetString(key, "");
  if (text.empty()) return std::nullopt;
  const std::size_t colon = text.find(':');
  Entry e;
  e.board = board;
  // With "1500:42" the value is 1500 and the ticks are 42; "1500:4:2" fails, as everything after
  // the first colon must be one number.
  if (colon == std::string::npos || !ReadNumber(std::string_view(text).substr(0, colon), e.value) ||
      !ReadNumber(std::string_view(text).substr(colon + 1), e.reachedTicks) || e.value < 0 || e.reachedTicks < 0) {
    engine::Log::Warn("game services: stored entry {} does not read; treated as none", key);
    return std::nullopt;
  }
  return e;
}

void LocalGameServices::SubmitScore(const std::string& board, std::int64_t value) {
  // PlayerEntry would reject a negative value, so none is stored.
  if (value < 0) return;
  const auto old = PlayerEntry(board);
  // Only a better score moves the entry, so its date stays the day the best was first reached.
  if (old && old->value >= value) return;
  rt_.prefs().SetString(KeyOf(board), std::to_string(value) + ":" + std::to_string(rt_.clock().NowTicks()));
}

void LocalGameServices::ShowLeaderboards(const std::vector<Board>& boards) {
  LocalLeaderboardPanel::Of(rt_).Show(boards, *this);
}

bool LocalGameServices::LeaderboardsShown() const { return LocalLeaderboardPanel::Of(rt_).showing(); }

void LocalGameServices::CloseLeaderboards() { LocalLeaderboardPanel::Of(rt_).Close(); }

}  // namespace game
