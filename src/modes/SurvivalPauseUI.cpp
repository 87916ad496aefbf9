/*
 * Points the campaign's pause screen at the survival match's mode.
 */
#include "modes/SurvivalPauseUI.h"

#include "modes/SurvivalMode.h"

namespace game {

Game* SurvivalPauseUI::Mode() const { return survival.get(); }

}  // namespace game
