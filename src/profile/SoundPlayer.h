#pragma once
// A player of sound clips, as the game's components use one. It mirrors the engine audio
// source the audio module is building (`clip`, `volume`, `Play()`, `Stop()`, `isPlaying()`,
// `PlayOneShot(clip)`); until that lands, GameData's two interface sources and MusicBox talk to
// this interface and the scenes bind it. A source that is not bound plays nothing.
// Clips are named by their content name.
#include <string>

namespace game {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  std::string clip;     // the clip Play() starts
  float volume = 1.0f;  // 0..1

  // Plays `clip` from its start, once, at `volume`.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
  // Plays a clip once over whatever is playing, at `volume`.
  virtual void PlayOneShot(const std::string& oneShotClip) = 0;
};

}  // namespace game
