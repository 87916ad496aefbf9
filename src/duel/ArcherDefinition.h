#pragma once
// What a match needs to know to make one archer: who it is, where and on which side it
// stands, and the three pieces of gear it wears. Game::SpawnStickman takes one of these; the
// modes fill it from the profile (the player) or from the level map (the enemies).
#include <string>

#include "duel/Player_Side.h"
#include "engine/core/Math.h"

namespace game {

// One piece of gear: a catalogue template id and its upgrade level (from 0, shown as level + 1).
struct GearPiece {
  int id = 0;
  int level = 0;
};

// The gear an archer wears. The outfit is the archer template itself; its level gives the base
// health. Id 0 of each kind is the basic piece every catalogue has.
struct ArcherLoadout {
  GearPiece outfit;
  GearPiece bow;
  GearPiece jewel;

  // The same levels on the basic pieces: the stand-in for gear the catalogue does not have.
  ArcherLoadout Basic() const { return {{0, outfit.level}, {0, bow.level}, {0, jewel.level}}; }
  // The basic piece of each kind, all at `level`.
  static ArcherLoadout AllBasic(int level) { return {{0, level}, {0, level}, {0, level}}; }
};

struct ArcherDefinition {
  std::string name;  // the archer object's name
  engine::Vector3 position;  // world position of its origin, world units
  Player_Side side = Player_Side::Left;  // facing, joint limits, the outfit's colour (blue: Left)
  int team = 0;  // 0 the player's team, anything else the enemies
  int playerLevel = 0;  // the player level: gives the base mana
  ArcherLoadout loadout;
  bool move = false;  // bobs up and down about y = 0 on a ping-pong tween
};

}  // namespace game
