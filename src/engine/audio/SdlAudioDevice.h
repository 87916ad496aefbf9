#pragma once
// The real sound output: an SDL audio device whose callback pulls from an AudioMixer.
//
// We open the device with SDL's own callback (not SDL_mixer): our clips are float PCM and
// the mixer sums them directly, so nothing is converted or copied per clip, any number of
// one-shots can overlap without a channel table, volume changes ramp without clicks, and
// the device voices follow the same model as the silent back end that tests use. SDL
// converts our 44100 Hz float stereo stream when the hardware wants something else.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class SdlAudioDevice {
 public:
  // Opens the default output device and starts pulling from `mixer`, which must outlive the
  // device. Null, with `error` set, when no device can be opened.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string* error);
  // Closes the device; the audio callback has stopped when this returns.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void SetPaused(bool paused);
  // The SDL driver in use ("pulseaudio", "alsa", "dummy"...).
  const std::string& driver() const { return driver_; }

 private:
  SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  static void Callback(void* user, std::uint8_t* stream, int len);

  AudioMixer& mixer_;
  std::uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace engine
