#pragma once
// Audio playback (to be completed by the audio module).
namespace engine {

class Runtime;

class AudioSystem {
 public:
  explicit AudioSystem(Runtime& rt);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Runtime hook, every frame, with the unscaled frame length.
  void Update(float unscaledDeltaSeconds);

 private:
  Runtime& rt_;
};

}  // namespace engine
