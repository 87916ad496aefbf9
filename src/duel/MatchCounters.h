#pragma once
// What an archer achieved in its match, read by the modes (mission rules, the result screen,
// the daily missions). A revived player archer takes over its fallen self's counters whole, so
// that both lives count as one.
namespace game {

struct MatchCounters {
  int kills = 0;  // archers it killed (arrow, burn, poison or reflected damage)
  int headshots = 0;  // of those, killed by a hit on a head part
  int arrows = 0;  // volley arrows shot (not the arrow rain's)
  float time = 0;  // seconds alive, summed by physics step
  int streaks = 0;  // kills that brought the current streak to 2 or more
  int skill_use = 0;  // heal, shield, arrow rain or phase shift cast
  int skill_kill = 0;  // kills by an arrow of the arrow rain
  float damage_dealt = 0;  // hit points dealt, final amounts, overkill included
};

}  // namespace game
