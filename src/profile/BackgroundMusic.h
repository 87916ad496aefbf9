#pragma once
// What the match start (GameData) asks of the menus' animated background, which sits above
// the profile: re-evaluate its music, so the track of the match's world plays. The background
// (AnimatedBackgroundController) registers itself here when it becomes its runtime's instance;
// `instance()` is null while there is none.
#include "engine/core/Singleton.h"

namespace game {

class BackgroundMusic {
 public:
  static BackgroundMusic* instance(engine::Runtime& rt) { return engine::EntryPoint<BackgroundMusic>(rt); }
  static BackgroundMusic* instance() { return engine::EntryPoint<BackgroundMusic>(); }

  // Re-evaluates the music for the music setting `on`.
  virtual void PlayerData_OnMusicChange(bool on) = 0;

 protected:
  ~BackgroundMusic() = default;
};

}  // namespace game
