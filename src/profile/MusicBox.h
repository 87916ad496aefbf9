#pragma once
// Playlist player a scene may carry: plays its music clips one after the other while the music
// setting is on, starting from a random clip, and follows PlayerData.OnMusicChange.
//
// Binding: it plays through a SoundPlayer (see SoundPlayer.h) that the scene sets; when the
// engine's audio source lands, that source is bound here. Without one it stays silent.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "profile/SoundPlayer.h"

namespace game {

class MusicBox : public engine::Component {
 public:
  static constexpr float kVolume = 0.35f;

  std::shared_ptr<SoundPlayer> audioSource;
  std::vector<std::string> musicClips;  // clip names (scene data)
  int currentIndex = 0;

  // Subscribes to OnMusicChange; with music on, plays a clip chosen uniformly.
  void Start() override;
  // With music on and nothing playing, plays the next clip (wrapping to the first).
  void Update() override;

  // Music turned on: a clip chosen uniformly; off: stop.
  void OnMusicChange(bool on);

  // The clip after `current` in a list of `count` (0 after the last).
  static int NextIndex(int current, int count) { return count <= 0 ? 0 : (current + 1) % count; }

 private:
  void PlayRandom();
  void PlayCurrent();
};

}  // namespace game
