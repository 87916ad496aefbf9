#pragma once
// The content check: every file of the content folder that the game reads (templates, level
// map, tips, effects, daily reward cycle, service settings, remote configuration defaults),
// by the same readers the game uses. `quorvel --check-content` runs it, and so does every
// start: broken content stops the start with the same one line, naming the file and the
// entry, e.g.
//   content/levelmap.json: [0].levels[3]: "bat_dau" is 1000, expected 1 to 50
#include <ostream>
#include <string>
#include <string_view>

namespace game {

// "" when every file validates; otherwise the first problem, one line.
std::string FindContentProblem(const std::string& contentDir);

// 0 when all content validates; otherwise writes the problem's line to `err` and returns 3.
int CheckContent(const std::string& contentDir, std::ostream& err);

// The checks of one file's text (`fileLabel` names it in the message): true when it is good,
// else false with `error` set. The templates, level map, tips and effects are ContentLoader's.
bool CheckDailyRewardsText(std::string_view text, const std::string& fileLabel, std::string& error);
bool CheckServicesText(std::string_view text, const std::string& fileLabel, std::string& error);
// The in-app remote configuration defaults: an object of plain values, holding the keys the
// game applies with values it accepts, so a fetch that changes nothing still applies them.
bool CheckRemoteConfigText(std::string_view text, const std::string& fileLabel, std::string& error);

}  // namespace game
