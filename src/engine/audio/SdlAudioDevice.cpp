/*
 * Connects SDL's audio output to an AudioMixer. Open prepares the device and starts playback,
 * after which SDL calls Callback on its own thread for each block and Mix fills it.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{};
  want.freq = AudioClip::kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // 1024 frames: about 23 ms per block, short enough for a bow release to feel immediate.
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = dev.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    // The destructor skips its cleanup while device_ is 0, so this path has to balance the
    // SDL_InitSubSystem call itself.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  dev->device_ = id;
  if (const char* d = SDL_GetCurrentAudioDriver()) dev->driver_ = d;
  // SDL opens devices paused, so no block is requested until this call.
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int len) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  // SDL passes len in bytes, and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  const int frames = len / static_cast<int>(2 * sizeof(float));
  self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
