/*
 * Shows the score, the result and a new pair of display archers when enabled, and destroys the
 * pair when disabled. The texts are read once from the mode, so its counts and winSide must be
 * final before the screen is activated.
 */
#include "modes/TwoPlayersPostGameUI.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UILabel.h"
#include "modes/TwoPlayersMode.h"
#include "modes/TwoPlayersPregameUI.h"
#include "profile/GameData.h"
#include "services/VelmoraBridge.h"

namespace game {

namespace {
void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (engine::UILabel* l = label.get()) l->SetText(text);
}
}  // namespace

void TwoPlayersPostGameUI::OnEnable() { ShowResult(); }

void TwoPlayersPostGameUI::OnDisable() { HideDisplayArchers(shown_); }

void TwoPlayersPostGameUI::ShowResult() {
  TwoPlayersMode* mode = twoplayers.get();
  if (!mode) return;
  // ShowResult can be called again while the screen is up; without this the old pair would stay
  // behind the new one.
  HideDisplayArchers(shown_);
  shown_ = ShowDisplayArchers(*mode, posLeft.get(), posRight.get());
  SetText(lbKillLeft, "Kills: " + std::to_string(mode->leftKill));
  SetText(lbHeadShotLeft, "Headshots: " + std::to_string(mode->leftHeadshot));
  SetText(lbKillRight, "Kills: " + std::to_string(mode->rightKill));
  SetText(lbHeadShotRight, "Headshots: " + std::to_string(mode->rightHeadshot));
  SetText(lbResult, TwoPlayersMode::ResultText(mode->winSide));
}

void TwoPlayersPostGameUI::BackToMenu() {
  if (leaving_) return;
  GameData* data = GameData::instance();
  if (!data) return;
  leaving_ = true;
  data->LoadMenu();
}

void TwoPlayersPostGameUI::Replay() {
  if (leaving_) return;
  GameData* data = GameData::instance();
  if (!data) return;
  // Shared with BackToMenu so that only one scene load is asked for, and set only once GameData is
  // found, so a failed press can be repeated.
  leaving_ = true;
  data->LoadGame(2, 0, 0);
}

void TwoPlayersPostGameUI::Share() {
  if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->ShareGame();
}

}  // namespace game
