#pragma once
// What a run tells whoever records it, beyond its input: the answers the outside services
// gave (an ad shown or not, a video watched to the end, a purchase, the consent form) and the
// moments worth making durable (a match settled). The app's replay recorder listens; with no
// listener every call is a no-op. Reached per runtime: `rt.Service<engine::SessionRecord>()`.
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct SessionRecord {
  // `what` names the question ("ad.interstitial", "video", "store", "consent"), `answer` what
  // came back ("shown", "completed", ...). Both short and free of control characters.
  std::function<void(std::string_view what, std::string_view answer)> onAnswer;
  // A match's result was stored: its mode ("campaign", "survival"), whether the player won,
  // which level (campaign "W-L", survival its level number) and how well (campaign stars,
  // survival the level).
  struct Match {
    std::string_view mode;
    bool win = false;
    std::string level;
    int score = 0;
  };
  std::function<void(const Match&)> onMatchSettled;

  void Answer(std::string_view what, std::string_view answer) const {
    if (onAnswer) onAnswer(what, answer);
  }
  void MatchSettled(const Match& match) const {
    if (onMatchSettled) onMatchSettled(match);
  }
};

}  // namespace engine
