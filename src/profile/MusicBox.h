#pragma once
// Playlist player a scene may carry: plays its music clips one after the other while the music
// setting is on, starting from a random clip, and follows PlayerData.OnMusicChange.
//
// Binding: the scene sets `audioSource` (leave its `loop` off, or the list never moves on) and
// `musicClips` (typically SoundLibrary tracks). Without a source it stays silent.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MusicBox : public engine::Component {
 public:
  static constexpr float kVolume = 0.35f;

  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // scene data; shared with the library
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
