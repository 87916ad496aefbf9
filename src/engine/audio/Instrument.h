#pragma once
// The sequencer's instruments: each renders one note as a mono buffer at 44100 Hz.
#include <cstdint>

#include "engine/audio/Synth.h"

namespace engine {

enum class Instrument {
  Pluck,  // plucked string (Karplus-Strong): harp, guitar, oud
  Bell,  // FM bell: bright strike, long inharmonic ring
  Pad,  // three detuned saws, low-passed, slow swell
  Bass,  // saw and sub sine with a closing filter
  Lead,  // soft square with delayed vibrato
  Flute,  // triangle with breath noise and vibrato
  Kick,  // sine drop with a click
  Snare,  // tone plus band-passed noise
  HiHat,  // short high noise; longer when held
  Shaker,  // soft noise swell
  Tom,  // pitched hand drum
};

// Renders one note. `midi` is the pitch (69 = A4; drums use it to tune), `held` the seconds
// the note is held (struck instruments ring on past it, up to their own decay), `velocity`
// 0..1, `seed` the noise seed (same seed, same note). The buffer includes the release or
// ring-out tail, starts at 0 and ends at 0.
SampleBuffer RenderNote(Instrument instrument, int midi, float held, float velocity, std::uint32_t seed);

}  // namespace engine
