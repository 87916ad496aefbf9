#pragma once
// The software mixer behind the sound device: sums the playing voices into a stereo float
// stream at 44100 Hz. It knows nothing of SDL, so the mixing itself is testable headless.
//
// Threads: the main thread sends commands (Start, Stop, SetGain...), the device's audio
// thread calls Mix(). One mutex guards the voice table; every critical section is short and
// allocation-free (the table is reserved up front). Clips are released only on the main
// thread, in CollectFinished(), never inside the audio callback.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
 public:
  using VoiceId = std::uint32_t;

  // `maxVoices`: how many voices may sound at once; starting one more cuts the oldest.
  explicit AudioMixer(int maxVoices = 64);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Main thread. `gain` is linear (1 = as recorded); `startFrame` is where in the clip to
  // begin. A voice that ends on its own (not looping) goes silent and waits for
  // CollectFinished().
  // `music`: the voice plays on the music bus, which ducks under loud effects.
  void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::int64_t startFrame = 0,
             bool music = false);
  // Fades the voice out over one mix block (a few milliseconds) to avoid a click.
  void Stop(VoiceId id);
  void StopAll();
  // Gain changes ramp across the next mix block, for the same reason.
  void SetGain(VoiceId id, float gain);
  void SetLoop(VoiceId id, bool loop);
  void Seek(VoiceId id, std::int64_t frame);
  // Linear, 0..1, applied to the sum; ramps over one block when something is sounding.
  void SetMasterVolume(float volume);
  // While paused Mix() writes silence and no voice moves.
  void SetPaused(bool paused);

  // Audio thread (or a test): writes `frames` interleaved stereo frames (L R) to `out`.
  //
  // The mix: effects over the music, which ducks by up to kMusicDuck while effects are loud;
  // then the master volume; then a limiter. The limiter looks one block ahead (the block is
  // mixed before any of it goes out): when the block's peak would pass kLimiterCeiling the
  // gain glides down to what keeps it under, and comes back over kLimiterRelease seconds. A
  // soft knee above kKneeStart rounds whatever a glide leaves, so no sample reaches full scale
  // and a burst of arrows and hits never hard-clips.
  static constexpr float kLimiterCeiling = 0.89f;  // about -1 dBFS
  static constexpr float kKneeStart = 0.8f;
  static constexpr float kLimiterRelease = 0.3f;  // seconds from full reduction back to unity
  static constexpr float kMusicDuck = 0.35f;  // music level taken off under loud effects
  static constexpr int kAttackFrames = 64;  // the limiter's glide down, about 1.5 ms
  static constexpr int kMaxBlock = 4096;  // frames mixed at once; longer calls run in pieces
  void Mix(float* out, int frames);
  // The limiter's gain now (1: not limiting), for tests.
  float limiterGain() const;

  // Main thread: forgets voices that ended, releasing their clips here.
  void CollectFinished();
  // Main thread, with no device pulling: forgets every voice at once.
  void Clear();
  int voiceCount() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::int64_t frame = 0;
    float gain = 1;  // target
    float currentGain = 1;  // where the ramp is
    bool loop = false;
    bool stopping = false;
    bool finished = false;
    bool music = false;
  };
  void MixBlock(float* out, int frames);
  Voice* FindLocked(VoiceId id);
  void MixVoice(Voice& v, float* out, int frames, float master);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> graveyard_;
  std::size_t maxVoices_;
  float master_ = 1;
  float currentMaster_ = 1;
  bool paused_ = false;
  std::vector<float> musicBus_;  // scratch of one block, reserved up front
  float limiterGain_ = 1;
  float duck_ = 0;  // 0..1, how far the music is ducked now
};

}  // namespace engine
