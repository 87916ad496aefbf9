#pragma once
// The content check behind `quorvel --check-content`: validates every content file of
// `contentDir` (templates, level map against the templates, tips, effects).
#include <ostream>
#include <string>

namespace game {

// 0 when all content validates; otherwise writes one line naming the file and the entry to
// `err` and returns 3.
int CheckContent(const std::string& contentDir, std::ostream& err);

}  // namespace game
