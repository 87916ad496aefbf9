#pragma once
// Reads and writes the level map, the campaign's worlds, levels and missions, in exactly the
// format the content uses:
//
//   [ { "id": int, "ten": name, "gia": price,
//       "levels": [ { "do_kho": "min-max", "bat_dau": startEnemies,
//                     "boss": "flag-bow-outfit-jewel",
//                     "nhiem_vu": [ { "noi_dung": "type-amount", "phan_thuong": "rtype-ramount" } ] } ] } ]
//
// The dash texts are split at every "-" and each piece must be plain decimal digits (so no
// number in them is negative). The boss flag 1 means a boss; any other number means none.
// This reader checks the format only; the content validator (ContentLoader) adds the game's
// rules (first mission Kill, ranges, boss templates present). Pure, no runtime, no logging.
#include <string>
#include <string_view>
#include <vector>

#include "profile/World.h"

namespace game {

struct LevelMapResult {
  std::vector<World> worlds;
  // Empty on success; otherwise one line naming the entry, e.g.
  // `[0].levels[3]: "do_kho" is "1-x", expected two whole numbers joined by "-"`.
  std::string error;
  bool ok() const { return error.empty(); }
};

class LevelMapReader {
 public:
  static LevelMapResult Read(std::string_view jsonText);
  // The same format; Read(Write(w)) gives w back.
  static std::string Write(const std::vector<World>& worlds);
};

}  // namespace game
