/*
 * Turns the values the match reports into bar widths and clock text, and passes the pause button
 * on to the mode. It keeps no match state of its own.
 */
#include "modes/TwoPlayersIngameUI.h"

#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "modes/TwoPlayersMode.h"
#include "profile/GameData.h"

namespace game {

namespace {
// With a full width of 286, a fraction of 0.5 gives 143, 1.2 is clamped to 286 and -0.1 gives 0.
void SetBar(engine::UISprite* bar, float fraction, float fullWidth) {
  if (!bar) return;
  // Not a number draws empty rather than poisoning the layout.
  const float f = fraction > 0 ? engine::Mathf::Clamp01(fraction) : 0.f;
  bar->SetWidth(f * fullWidth);
}
}  // namespace

void TwoPlayersIngameUI::ShowPlayerHealthLeft(float amount) { SetBar(playerHealthLeft.get(), amount, kHealthWidth); }
void TwoPlayersIngameUI::ShowPlayerManaLeft(float amount) { SetBar(playerManaLeft.get(), amount, kManaWidth); }
void TwoPlayersIngameUI::ShowPlayerHealthRight(float amount) { SetBar(playerHealthRight.get(), amount, kHealthWidth); }
void TwoPlayersIngameUI::ShowPlayerManaRight(float amount) { SetBar(playerManaRight.get(), amount, kManaWidth); }

void TwoPlayersIngameUI::ShowTime(int timeLeft) {
  if (engine::UILabel* l = timeText.get()) l->SetText(TwoPlayersMode::ClockText(timeLeft));
}

void TwoPlayersIngameUI::PauseGame() {
  TwoPlayersMode* mode = twoplayers.get();
  // A press outside Ingame, or after the result is decided, is dropped before the click sound, so
  // the sound means the pause was passed on.
  if (!mode || mode->state() != Gameplay_State::Ingame || mode->ended()) return;
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  mode->PauseGame();
}

}  // namespace game
