#include "engine/audio/AudioSystem.h"

namespace engine {
AudioSystem::AudioSystem(Runtime& rt) : rt_(rt) {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}
}  // namespace engine
