/*
 * Builds audio clips and measures or exports them. The factories check the channel count before
 * constructing, which the frame division relies on; FromSamples also cleans the data first. A
 * silent clip carries a frame count but no samples, so the level checks return 0 for it and
 * SaveWav writes a header with an empty data chunk.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

// Public so that std::make_shared can call it, while the private Key keeps outside code on the
// factories. The frame count reads `samples_`, which is declared before `frames_` and so already
// filled; the parameter has been moved from.
AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(static_cast<std::int64_t>(samples_.size()) / channels),
      channels_(channels) {}

// A negative frame count becomes 0, and such a clip does not report itself as silent().
AudioClip::AudioClip(Key, std::string name, std::int64_t frames, int channels)
    : name_(std::move(name)), frames_(std::max<std::int64_t>(0, frames)), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, std::int64_t frames, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Warn("audio clip '{}': {} channels is not supported (1 or 2)", name, channels);
    return nullptr;
  }
  return std::make_shared<AudioClip>(Key{}, std::move(name), frames, channels);
}

std::shared_ptr<AudioClip> AudioClip::SilentLike(const AudioClip& clip) {
  return Silent(clip.name(), clip.frames(), clip.channels());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Warn("audio clip '{}': {} channels is not supported (1 or 2)", name, channels);
    return nullptr;
  }
  // Integer division drops the partial frame: 7 stereo samples become 7 / 2 * 2 = 6.
  samples.resize(samples.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
  std::size_t bad = 0;
  for (float& s : samples)
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
  if (bad)
    Log::WarnOnce("audio-clip-nan:" + name,
                  "audio clip '" + name + "': " + std::to_string(bad) + " samples were not finite and were silenced");
  return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels);
}

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  // Summed in double, since a float total would lose small terms over a long clip.
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

float AudioClip::Mean() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += s;
  return static_cast<float>(sum / static_cast<double>(samples_.size()));
}

namespace {
void PutU32(std::FILE* f, std::uint32_t v) {
  // Low byte first, as WAV requires, whatever the host's byte order: 44100 is written as 44 AC 00
  // 00 in hex.
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, std::uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool AudioClip::SaveWav(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  PutU32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutU32(f, 16);
  PutU16(f, 1);  // integer PCM
  PutU16(f, static_cast<std::uint16_t>(channels_));
  PutU32(f, kFrequency);
  PutU32(f, static_cast<std::uint32_t>(kFrequency * channels_ * 2));
  PutU16(f, static_cast<std::uint16_t>(channels_ * 2));
  PutU16(f, 16);
  std::fwrite("data", 1, 4, f);
  PutU32(f, dataBytes);
  for (float s : samples_) {
    // Clamping first keeps the value within 16 bits: 1.5 is written as 32767 and -1 as -32767.
    long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    PutU16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  bool ok = std::ferror(f) == 0;
  // fclose stands first in the expression so the file is closed even after a write error; it can
  // also fail itself while flushing buffered data.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace engine
