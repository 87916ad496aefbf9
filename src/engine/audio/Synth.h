#pragma once
// A small toolkit to make sounds from code at start-up, so the game ships no audio files:
// oscillators, ADSR envelopes, pitch sweeps, filters, mixing and level tools over mono
// sample buffers at 44100 Hz. Instrument.h builds notes from these and Sequencer.h plays
// them as music.
//
// Everything is deterministic: noise comes from a seeded generator, so the same calls give
// the same samples on every run and machine (same compiler and flags).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mono samples at AudioClip::kFrequency; nominal range -1..1.
using SampleBuffer = std::vector<float>;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack / decay / sustain / release. Times in seconds, sustain a level 0..1. The decay and
// release fall on a curve (fast first, like a struck or released string), the attack rises
// in a straight line.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  // Level at `t` seconds into a note held for `held` seconds (release begins there).
  float LevelAt(float t, float held) const;
};

// One oscillator note: a waveform with an optional pitch sweep and vibrato under an ADSR.
struct Tone {
  Waveform wave = Waveform::Sine;
  float frequency = 440;  // Hz at the start
  float endFrequency = 0;  // Hz reached at `sweepTime`; 0 keeps the pitch
  float sweepTime = 0;  // seconds; 0 sweeps over the held part
  bool linearSweep = false;  // false: exponential (even in pitch), true: even in Hz
  float held = 0.2f;  // seconds before the release starts
  Envelope envelope;
  float gain = 1;
  float pulseWidth = 0.5f;  // Square only: the high part of each cycle, 0..1
  float vibratoRate = 0;  // Hz
  float vibratoDepth = 0;  // semitones
  std::uint32_t seed = 1;  // Noise only
  // Seconds of output: held + release.
  float length() const { return held + envelope.release; }
};

// Seeded white noise (xorshift32), uniform in -1..1.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.f); }

 private:
  std::uint32_t state_;
};

class Synth {
 public:
  static constexpr int kRate = AudioClip::kFrequency;

  // Sample count for a duration (rounded to the nearest sample, never negative).
  static std::size_t Frames(double seconds);
  static SampleBuffer Silence(double seconds);
  // Frequency of a MIDI note number (69 = A4 = 440 Hz, 60 = middle C).
  static float NoteFrequency(float midiNote);

  // sin(2π · phase) for a phase in cycles (any real value), to about 1e-5: a ninth-order
  // polynomial after folding the phase into a quarter cycle. Cheap enough for every sample.
  static float FastSin(float phaseCycles) {
    float q = phaseCycles - static_cast<float>(static_cast<int>(phaseCycles));  // (-1, 1)
    q = q > 0.5f ? q - 1.f : q;
    q = q < -0.5f ? q + 1.f : q;  // [-0.5, 0.5]
    // sin(2π(½ − a)) = sin(2πa): fold into [-¼, ¼] without branches.
    const float a = std::fabs(q);
    const float b = 0.5f - a;
    const float r = std::copysign(a < b ? a : b, q);
    const float x = r * 6.28318530718f;
    const float x2 = x * x;
    return x * (1.f + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880)))));
  }

  // ---- oscillators --------------------------------------------------------------------
  // A tone under its envelope, tone.length() seconds long. Square and saw are band-limited
  // (PolyBLEP), so high notes do not alias into harshness.
  static SampleBuffer Render(const Tone& tone);
  // Plain noise of a duration, unshaped.
  static SampleBuffer Noise(double seconds, std::uint32_t seed, float gain = 1);

  // ---- shaping ------------------------------------------------------------------------
  static void ApplyEnvelope(SampleBuffer& buf, const Envelope& env, float held);
  // Exponential fade to -60 dB after `seconds` (a struck sound's natural decay).
  static void ExpDecay(SampleBuffer& buf, float seconds, float startAt = 0);
  static void FadeIn(SampleBuffer& buf, float seconds);
  static void FadeOut(SampleBuffer& buf, float seconds);
  static void Gain(SampleBuffer& buf, float gain);
  // Soft saturation (tanh) with `drive` ≥ 1; output is rescaled so a full-scale input
  // stays full-scale.
  static void Saturate(SampleBuffer& buf, float drive);
  // Reduces to `levels` amplitude steps per unit: the crunch of an impact.
  static void Crush(SampleBuffer& buf, float levels);

  // ---- filters (one-pole unless stated) -----------------------------------------------
  static void LowPass(SampleBuffer& buf, float cutoffHz);
  // Two one-poles in series (12 dB per octave), in one pass.
  static void LowPass2(SampleBuffer& buf, float cutoffHz);
  static void HighPass(SampleBuffer& buf, float cutoffHz);
  // Cutoff moving exponentially from `fromHz` to `toHz` over the buffer.
  static void LowPassSweep(SampleBuffer& buf, float fromHz, float toHz);
  // Two-pole state-variable filters with resonance `q` (0.5 gentle .. 10 ringing); the
  // centre moves exponentially from `fromHz` to `toHz` over the buffer (equal: fixed).
  static void BandPass(SampleBuffer& buf, float fromHz, float toHz, float q);
  static void ResonantLowPass(SampleBuffer& buf, float fromHz, float toHz, float q);
  // Removes any DC offset (a 20 Hz high-pass).
  static void RemoveDc(SampleBuffer& buf);

  // ---- mixing and levels --------------------------------------------------------------
  // Adds `src` × gain into `into` starting `atSeconds` in, growing `into` as needed.
  static void MixInto(SampleBuffer& into, const SampleBuffer& src, float gain = 1, double atSeconds = 0);
  // Feedback echo; the buffer grows by `tailSeconds` to hold the repeats.
  static void Echo(SampleBuffer& buf, float delaySeconds, float feedback, float wet, float tailSeconds);
  // Scales so the largest magnitude is `peak` (silence stays silent).
  static void Normalize(SampleBuffer& buf, float peak);
  static float Peak(const SampleBuffer& buf);
  static float Rms(const SampleBuffer& buf);

  // A mono clip from a buffer.
  static std::shared_ptr<AudioClip> ToClip(std::string name, SampleBuffer buf);
  // A stereo clip from two equally long channels (the shorter one is padded with silence).
  static std::shared_ptr<AudioClip> ToStereoClip(std::string name, const SampleBuffer& left, const SampleBuffer& right);
};

}  // namespace engine
