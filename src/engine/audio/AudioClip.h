#pragma once
// A sound in memory: 32-bit float PCM at 44100 Hz, mono or stereo (interleaved L R).
//
// Clips are immutable once made and shared (std::shared_ptr) between the sources that play
// them and the mixer; the mixer keeps a clip alive while a voice still reads it, so a clip
// may be dropped by its owner at any time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Every clip and the mixer run at this rate; the device converts if the hardware differs.
  static constexpr int kFrequency = 44100;

  // Makes a clip from interleaved samples (nominal range -1..1). `channels` is 1 or 2; a
  // trailing partial frame is dropped. Samples that are not finite become 0 (and are logged
  // once), so a faulty generator cannot poison the mix. Null for a channel count other than
  // 1 or 2.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels = 1);
  // A clip of `frames` frames that holds no samples: what plays where nobody listens (no sound
  // device). It lasts, loops and ends exactly as the sound it stands for; a mixer reads it as
  // silence. Null for a channel count other than 1 or 2.
  static std::shared_ptr<AudioClip> Silent(std::string name, std::int64_t frames, int channels = 1);
  // The same length, name and channels as `clip`, without its samples.
  static std::shared_ptr<AudioClip> SilentLike(const AudioClip& clip);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return kFrequency; }
  // Samples per channel.
  std::int64_t frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(frames()) / kFrequency; }
  // Interleaved samples, frames() * channels() of them; none for a silent clip.
  const std::vector<float>& samples() const { return samples_; }
  bool silent() const { return samples_.empty() && frames_ > 0; }

  // Level checks for tools and tests: largest magnitude, root mean square and mean (DC
  // offset) over all samples.
  float Peak() const;
  float Rms() const;
  float Mean() const;

  // Developer aid: writes the clip as 16-bit PCM WAV. False when the file cannot be written.
  bool SaveWav(const std::string& path) const;

 private:
  struct Key {};

 public:
  AudioClip(Key, std::string name, std::vector<float> samples, int channels);
  AudioClip(Key, std::string name, std::int64_t frames, int channels);

 private:
  std::string name_;
  std::vector<float> samples_;
  std::int64_t frames_ = 0;
  int channels_ = 1;
};

}  // namespace engine
