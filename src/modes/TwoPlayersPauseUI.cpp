/*
 * Points the inherited pause screen at the two-player mode.
 */
#include "modes/TwoPlayersPauseUI.h"

#include "modes/TwoPlayersMode.h"

namespace game {

Game* TwoPlayersPauseUI::Mode() const { return twoplayers.get(); }

}  // namespace game
