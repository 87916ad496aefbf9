/*
 * Ties one time hold and one lowering of the music to the component's callbacks, with a flag
 * keeping them paired.
 */
#include "engine/ui/UIGamePause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

void UIGamePause::Take() {
  if (holding_) return;
  holding_ = true;
  runtime().time().Hold();
  runtime().audio().LowerMusic();
}

void UIGamePause::Give() {
  // Disable followed by destroy releases only once.
  if (!holding_) return;
  holding_ = false;
  runtime().time().Release();
  runtime().audio().RestoreMusic();
}

void UIGamePause::OnEnable() { Take(); }
void UIGamePause::OnDisable() { Give(); }
void UIGamePause::OnDestroy() { Give(); }

}  // namespace engine
