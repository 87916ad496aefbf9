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
  void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::int64_t startFrame = 0);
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
  // The sum is limited to -1..1.
  void Mix(float* out, int frames);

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
  };
  Voice* FindLocked(VoiceId id);
  void MixVoice(Voice& v, float* out, int frames, float master);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> graveyard_;
  std::size_t maxVoices_;
  float master_ = 1;
  float currentMaster_ = 1;
  bool paused_ = false;
};

}  // namespace engine
