/*
 * Lets the players choose a world, stands a display archer on each side and hands the start to the
 * mode. The choice lives in the mode's currentWorld: the arrows step from it and SelectWorld wraps
 * the result, stores it and updates what is shown.
 */
#include "modes/TwoPlayersPregameUI.h"

#include <algorithm>

#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "menus/AnimatedBackgroundController.h"
#include "modes/TwoPlayersMode.h"
#include "profile/GameData.h"

namespace game {

// A missing anchor or an archer that could not be made is skipped, so the list holds from none to
// two entries.
std::vector<engine::Ref<Stickman>> ShowDisplayArchers(TwoPlayersMode& mode, engine::GameObject* posLeft,
                                                      engine::GameObject* posRight) {
  std::vector<engine::Ref<Stickman>> out;
  engine::UISystem& ui = mode.runtime().ui();
  for (auto [anchor, side] : {std::pair{posLeft, Player_Side::Left}, std::pair{posRight, Player_Side::Right}}) {
    if (!anchor) continue;
    if (auto* a = anchor->GetComponent<engine::UIAnchor>()) a->UpdateAnchor();  // placed before its own OnEnable
    const engine::Vector2 virtualAt(anchor->transform().position());
    // The anchor's position is in the UI's virtual units, so it passes through screen coordinates
    // on its way to a world position.
    const engine::Vector2 screen = ui.VirtualToScreen(virtualAt);
    engine::Vector3 world = PlayerController::ScreenToWorld({screen.x, screen.y, 0});
    world.z = 0;
    if (Stickman* s = mode.MakeDisplayArcher(side, world)) out.emplace_back(s);
  }
  return out;
}

void HideDisplayArchers(std::vector<engine::Ref<Stickman>>& shown) {
  // An archer may already be gone, hence the check; the cleared list makes a second call harmless.
  for (auto& r : shown)
    if (Stickman* s = r.get()) s->runtime().Destroy(&s->gameObject());
  shown.clear();
}

int TwoPlayersPregameUI::WorldChoiceCount() const {
  const GameData* data = GameData::instance();
  const int worlds = data ? data->GetWorldCount() : 0;
  // Five pictures and three worlds give 3; without GameData the count is 0.
  return std::min(static_cast<int>(backgrounds.size()), worlds);
}

void TwoPlayersPregameUI::SelectWorld(int i) {
  const int n = WorldChoiceCount();
  // In C++ the remainder keeps the sign, so n is added before the second one. With n = 4, -1
  // becomes -1, then 3, and 4 becomes 0. An n of 0 skips the division.
  i = n > 0 ? ((i % n) + n) % n : 0;
  const GameData* data = GameData::instance();
  if (engine::UILabel* l = lbWorldName.get()) {
    const World* w = data ? data->GetWorld(i) : nullptr;
    l->SetText(w ? w->name : "");
  }
  if (TwoPlayersMode* mode = controller.get()) mode->currentWorld = i;
  // The arena behind the screen follows the choice, so the players see where they will fight.
  if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance(); bg && n > 0) bg->ShowBackground(i);
  // With n above 0, i is below n and n is at most backgrounds.size(), so the index is in range.
  if (engine::UISprite* bg = bgImage.get(); bg && n > 0) bg->SetSpriteName(backgrounds[static_cast<std::size_t>(i)]);
}

void TwoPlayersPregameUI::NextWorld() {
  if (TwoPlayersMode* mode = controller.get()) SelectWorld(mode->currentWorld + 1);
}

void TwoPlayersPregameUI::PrevWorld() {
  if (TwoPlayersMode* mode = controller.get()) SelectWorld(mode->currentWorld - 1);
}

void TwoPlayersPregameUI::StartGame() {
  if (TwoPlayersMode* mode = controller.get()) mode->StartGame();
}

void TwoPlayersPregameUI::BackToMenu() {
  if (leaving_) return;
  GameData* data = GameData::instance();
  if (!data) return;
  // Set only after GameData is found, so a press that could not load the menu can be tried again.
  leaving_ = true;
  data->LoadMenu();
}

void TwoPlayersPregameUI::OnEnable() {
  TwoPlayersMode* mode = controller.get();
  if (!mode) return;
  // Shows the mode's present choice again and brings it into range if it was outside.
  SelectWorld(mode->currentWorld);
  HideDisplayArchers(shown_);
  shown_ = ShowDisplayArchers(*mode, posLeft.get(), posRight.get());
}

void TwoPlayersPregameUI::OnDisable() { HideDisplayArchers(shown_); }

}  // namespace game
