#pragma once
// Sound playback of one runtime (rt.audio()).
//
// Two back ends share one voice model. The silent one (always there; the only one in
// headless runs and tests) keeps every voice's playback position on the unscaled frame time,
// so a clip stops "playing" when its length has passed and loops keep looping, exactly as
// with a device. OpenDevice() adds the real output (an SDL device fed by our AudioMixer);
// the positions that AudioSource reports stay those of the frame clock either way, so game
// logic behaves the same with and without a sound card.
//
// Everything here runs on the main thread; the device's audio thread only ever talks to
// the mixer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;
class AudioSource;
class SdlAudioDevice;

class AudioSystem {
 public:
  using VoiceId = std::uint32_t;
  // Voices that may sound at once; one more cuts the oldest.
  static constexpr int kMaxVoices = 48;
  // Entries kept by recentPlayed().
  static constexpr int kHistorySize = 32;

  explicit AudioSystem(Runtime& rt);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Window runs call this once at start. Opens the default output device; on failure logs
  // one warning and returns false, and playback stays silent (nothing else changes).
  bool OpenDevice();
  void CloseDevice();
  bool deviceOpen() const { return device_ != nullptr; }
  // True when a device is open on a driver whose output is heard or kept: SDL's "dummy" driver
  // plays to nobody; its "disk" driver keeps the mix in a file, so it counts as heard.
  bool audible() const;

  // Linear, 0..1, over everything (the settings' sound and music switches are the game's).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Holds on the music's level (a game-pausing overlay is up: UIGamePause). While any is
  // taken, music sources play at kLoweredMusicGain of their volume; effects are untouched.
  static constexpr float kLoweredMusicGain = 0.3f;
  void LowerMusic() { ++musicLowered_; }
  void RestoreMusic() {
    if (musicLowered_ > 0) --musicLowered_;
  }
  bool musicLowered() const { return musicLowered_ > 0; }

  // While paused there is no output and no voice moves. Runtime::SetApplicationPaused
  // drives it; it may also be set directly.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // What started playing since the runtime began (Play and PlayOneShot, muted or not), by
  // clip name, for tests and bots.
  int playedCount(std::string_view clipName) const;
  int totalPlayed() const { return totalPlayed_; }
  // Name of the clip that started most recently; empty before the first.
  const std::string& lastPlayed() const;
  // Up to kHistorySize most recent clip names, oldest first.
  std::vector<std::string> recentPlayed() const;
  void ClearPlayHistory();

  // Voices sounding now (main clips and one-shots).
  int activeVoiceCount() const { return static_cast<int>(voices_.size()); }

  // Runtime hook, every frame after the tweens, with the unscaled frame length in seconds.
  void Update(float unscaledDeltaSeconds);

 private:
  friend class AudioSource;
  // `main` marks the source's main clip, whose loop flag follows the source.
  VoiceId StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main);
  void StopVoice(VoiceId id);
  void StopVoicesOf(const AudioSource& source);
  bool IsVoicePlaying(VoiceId id) const;
  float VoiceTime(VoiceId id) const;
  void SetVoiceTime(VoiceId id, float seconds);

  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    double time = 0;  // seconds into the clip
    float volumeScale = 1;
    float gain = 0;  // last gain sent to the mixer
    bool main = false;
    bool loop = false;
    bool music = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Record(const std::string& clipName);
  float GainOf(const AudioSource& s, float volumeScale) const;

  Runtime& rt_;
  AudioMixer mixer_{kMaxVoices};
  std::unique_ptr<SdlAudioDevice> device_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
  int musicLowered_ = 0;

  std::unordered_map<std::string, int> counts_;
  std::array<std::string, kHistorySize> history_;
  int historyHead_ = 0;  // next slot to write
  int totalPlayed_ = 0;
};

}  // namespace engine
