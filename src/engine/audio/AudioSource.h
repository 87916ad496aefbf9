#pragma once
// Plays clips from a GameObject, as audio sources do in common 2D engines.
//
// Audio runs on real (unscaled) time: a time scale of 0 does not hold it, pausing the app
// (Runtime::SetApplicationPaused) does. Sounds are not positioned: every source plays at its
// volume on both speakers.
//
// The main clip (`clip`, Play, Stop, isPlaying, time) and one-shots (PlayOneShot) are apart:
// one-shots overlap freely and never change `clip`, isPlaying or time. Stop() silences both.
// Disabling the source, deactivating its object or destroying it stops everything it plays.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  // The main clip; changing it does not stop what is playing (as in common engines) but the
  // next Play() uses the new one.
  std::shared_ptr<AudioClip> clip;
  // Linear, 0..1; changes apply to what is playing at the next frame.
  float volume = 1;
  // The main clip starts over when it ends; changes apply at the next frame.
  bool loop = false;
  // Plays `clip` each time the source becomes enabled and active (the first time included).
  bool playOnAwake = false;
  // Silences the source without stopping it (playback positions keep moving).
  bool mute = false;
  // The source plays music: the mix lowers it under a game-pausing overlay and ducks it a
  // little under a burst of effects (AudioSystem), so effects stay on top.
  bool music = false;

  // Starts the main clip from the beginning (restarting it when it already plays). Ignored,
  // with one warning, when the source is disabled or inactive; nothing happens without a clip.
  void Play();
  // Plays `oneShot` once at volume × volumeScale, alongside anything else the source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // The main clip is playing (it ends by itself unless it loops).
  bool isPlaying() const;
  // Seconds into the main clip; 0 when it does not play.
  float time() const;
  // Moves the playing main clip to `seconds` (clamped to its length).
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what);
  std::uint32_t mainVoice_ = 0;
};

}  // namespace engine
