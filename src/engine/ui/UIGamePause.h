#pragma once
// Put on the object of an overlay that stops the game while it is up (a full-screen
// advertisement, a purchase sheet): while the component is enabled and its object active, the
// game's scaled time, physics and scaled waits stand still and the music plays lowered. When
// it goes (hidden, disabled or destroyed) the game resumes exactly where it was, and the time
// scale the game set meanwhile (pause, slow motion) is the one that applies.
//
// Several may be up at once; the game runs again when the last one goes. Code that cannot put
// a component anywhere takes the holds itself: Time::Hold/Release, AudioSystem::LowerMusic/
// RestoreMusic, always in pairs.
#include "engine/core/Component.h"

namespace engine {

class UIGamePause : public Component {
 public:
  // This overlay holds the game now.
  bool holding() const { return holding_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Take();
  void Give();
  bool holding_ = false;
};

}  // namespace engine
