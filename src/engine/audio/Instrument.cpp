#include "engine/audio/Instrument.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Band-limiting correction for a saw's jump at phase 0 (t, dt in cycles).
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

SampleBuffer Pluck(float freq, float held, float velocity, std::uint32_t seed) {
  // A string rings up to about 1.6 s at middle pitches, shorter higher up; short notes are
  // damped sooner (the player's hand), which also keeps fast arpeggios from smearing.
  const float ring = std::min(std::clamp(1.6f - freq / 900.f, 0.45f, 1.6f), 0.45f + 2.f * held);
  SampleBuffer out(Synth::Frames(ring), 0.f);
  const double period = static_cast<double>(Synth::kRate) / freq;
  // The two-point average in the loop adds half a sample of delay.
  const double delay = std::max(2.0, period - 0.5);
  const std::size_t exciteLen = static_cast<std::size_t>(period);
  // Loop gain for the ring time at this pitch.
  const float g = static_cast<float>(std::pow(0.001, 1.0 / (freq * ring)));
  NoiseGenerator noise(seed);
  // A softer pick (lower velocity) excites fewer high harmonics.
  const float pickA = 0.25f + 0.6f * velocity;
  float pick = 0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    float x = 0;
    if (n < exciteLen) {
      pick += pickA * (noise.Next() - pick);
      x = pick;
    }
    const double pos = static_cast<double>(n) - delay;
    float fb = 0;
    if (pos >= 1.0) {
      const std::size_t i = static_cast<std::size_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(i));
      const float a = out[i] + (out[i + 1] - out[i]) * frac;  // y[n - d]
      const float b = out[i - 1] + (out[i] - out[i - 1]) * frac;  // y[n - d - 1]
      fb = 0.5f * (a + b) * g;
    }
    out[n] = x + fb;
  }
  Synth::RemoveDc(out);
  Synth::FadeIn(out, 0.001f);
  Synth::FadeOut(out, 0.08f);
  // The noise burst makes the level vary from note to note; the pick sets it instead.
  Synth::Normalize(out, 0.8f * velocity);
  return out;
}

SampleBuffer Bell(float freq, float held, float velocity) {
  const float ring = std::min(std::clamp(2.4f - freq / 1500.f, 0.8f, 2.4f), 0.8f + 2.f * held);
  SampleBuffer out(Synth::Frames(ring), 0.f);
  // Carrier and modulator at 1 : 3.5 give the inharmonic partials of a bell; the modulation
  // index decays faster than the sound, so the strike is bright and the ring pure.
  const double rate = Synth::kRate;
  const double kc = std::pow(0.001, 1.0 / (ring * rate));
  const double km = std::pow(0.001, 1.0 / (0.35 * ring * rate));
  float ac = 1, am = 1;
  float pc = 0;
  const float dc = static_cast<float>(freq / rate);
  const float kcf = static_cast<float>(kc), kmf = static_cast<float>(km);
  const float index = (1.2f + 1.5f * velocity) / 6.2831853f;  // in cycles
  // The modulator and the octave partial are steady sines: rotating phasors, no sin() per
  // sample (renormalised now and then against rounding drift).
  const double wm = 6.283185307179586 * 3.5 * freq / rate, w2 = 6.283185307179586 * 2.0 * freq / rate;
  const float cm = static_cast<float>(std::cos(wm)), sm = static_cast<float>(std::sin(wm));
  const float c2 = static_cast<float>(std::cos(w2)), s2 = static_cast<float>(std::sin(w2));
  float mx = 1, my = 0, ox = std::cos(0.6f), oy = std::sin(0.6f);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float mod = my * index * am;
    // A second, quieter partial an octave up gives shimmer; it fades with the strike.
    out[n] = (Synth::FastSin(pc + mod) + 0.25f * am * oy) * ac;
    pc += dc;
    pc = pc >= 1.f ? pc - 1.f : pc;
    const float mx2 = mx * cm - my * sm, my2 = mx * sm + my * cm;
    mx = mx2, my = my2;
    const float ox2 = ox * c2 - oy * s2, oy2 = ox * s2 + oy * c2;
    ox = ox2, oy = oy2;
    if ((n & 1023) == 1023) {
      const float km2 = 1.f / std::sqrt(mx * mx + my * my), ko = 1.f / std::sqrt(ox * ox + oy * oy);
      mx *= km2, my *= km2, ox *= ko, oy *= ko;
    }
    ac *= kcf;
    am *= kmf;
  }
  Synth::FadeIn(out, 0.002f);
  Synth::FadeOut(out, 0.1f);
  Synth::Gain(out, 0.6f * velocity);
  return out;
}

SampleBuffer Pad(float freq, float held, float velocity, std::uint32_t seed) {
  const Envelope env{std::min(0.6f, 0.4f * held + 0.05f), 0.5f, 0.8f, 0.7f};
  SampleBuffer out(Synth::Frames(held + env.release), 0.f);
  // Two saws a tenth of a semitone apart, each with its own slow vibrato: the beating
  // between them is the warmth. Pads are the longest notes of a track, so both voices share
  // one loop, with pitch updated every 32 samples.
  NoiseGenerator n(seed);
  const float inc0 = freq * std::pow(2.f, -0.05f / 12.f) / Synth::kRate;
  const float inc1 = freq * std::pow(2.f, 0.06f / 12.f) / Synth::kRate;
  const float vr0 = (0.3f + 0.4f * n.Unit()) / Synth::kRate * 32.f,
              vr1 = (0.3f + 0.4f * n.Unit()) / Synth::kRate * 32.f;
  const float depth = 0.05f * 0.05776f;  // semitones to a frequency ratio (ln 2 / 12)
  float p0 = 0, p1 = 0.37f, v0 = 0, v1 = 0.5f;
  for (std::size_t start = 0; start < out.size(); start += 32) {
    const float d0 = std::min(0.49f, inc0 * (1.f + depth * Synth::FastSin(v0)));
    const float d1 = std::min(0.49f, inc1 * (1.f + depth * Synth::FastSin(v1)));
    v0 += vr0;
    v1 += vr1;
    const std::size_t end = std::min(out.size(), start + 32);
    for (std::size_t i = start; i < end; ++i) {
      out[i] = 0.5f * ((2.f * p0 - 1.f - PolyBlep(p0, d0)) + (2.f * p1 - 1.f - PolyBlep(p1, d1)));
      p0 += d0;
      p0 = p0 >= 1.f ? p0 - 1.f : p0;
      p1 += d1;
      p1 = p1 >= 1.f ? p1 - 1.f : p1;
    }
  }
  Synth::ApplyEnvelope(out, env, held);
  // Warm, not buzzy: a 12 dB/octave low-pass a couple of octaves above the note.
  Synth::LowPass2(out, std::min(4.f * freq + 400.f, 3500.f));
  Synth::Gain(out, 0.9f * velocity);
  return out;
}

SampleBuffer Bass(float freq, float held, float velocity) {
  Tone saw;
  saw.wave = Waveform::Saw;
  saw.frequency = freq;
  saw.held = held;
  saw.envelope = {0.004f, 0.25f, 0.6f, 0.08f};
  SampleBuffer out = Synth::Render(saw);
  Synth::ResonantLowPass(out, 1800.f + 1500.f * velocity, 250.f, 1.4f);
  Tone sub = saw;
  sub.wave = Waveform::Sine;
  Synth::MixInto(out, Synth::Render(sub), 0.8f);
  Synth::Gain(out, 0.7f * velocity);
  return out;
}

SampleBuffer Lead(float freq, float held, float velocity) {
  Tone t;
  t.wave = Waveform::Square;
  t.pulseWidth = 0.35f;
  t.frequency = freq;
  t.held = held;
  t.envelope = {0.015f, 0.15f, 0.75f, 0.12f};
  t.vibratoRate = 5.5f;
  t.vibratoDepth = held > 0.25f ? 0.15f : 0.f;
  SampleBuffer out = Synth::Render(t);
  Synth::LowPass(out, std::min(6.f * freq, 5000.f));
  Synth::Gain(out, 0.45f * velocity);
  return out;
}

SampleBuffer Flute(float freq, float held, float velocity, std::uint32_t seed) {
  Tone t;
  t.wave = Waveform::Triangle;
  t.frequency = freq;
  t.held = held;
  t.envelope = {0.06f, 0.2f, 0.85f, 0.15f};
  t.vibratoRate = 5.f;
  t.vibratoDepth = held > 0.3f ? 0.12f : 0.03f;
  SampleBuffer out = Synth::Render(t);
  SampleBuffer breath = Synth::Noise(t.length(), seed, 1.f);
  Synth::BandPass(breath, freq * 2.f, freq * 2.f, 2.f);
  Synth::ApplyEnvelope(breath, t.envelope, held);
  Synth::MixInto(out, breath, 0.08f);
  Synth::LowPass(out, std::min(5.f * freq, 6000.f));
  Synth::Gain(out, 0.6f * velocity);
  return out;
}

SampleBuffer Kick(float velocity) {
  Tone t;
  t.frequency = 150;
  t.endFrequency = 42;
  t.sweepTime = 0.09f;
  t.held = 0.02f;
  t.envelope = {0.001f, 0.f, 1.f, 0.3f};
  SampleBuffer out = Synth::Render(t);
  SampleBuffer click = Synth::Noise(0.006, 7, 0.4f);
  Synth::LowPass(click, 3000.f);
  Synth::FadeOut(click, 0.006f);
  Synth::MixInto(out, click);
  Synth::Gain(out, 0.8f * velocity);
  return out;
}

SampleBuffer Snare(float velocity, std::uint32_t seed) {
  SampleBuffer noise = Synth::Noise(0.22, seed, 1.f);
  Synth::BandPass(noise, 2500.f, 1500.f, 0.8f);
  Synth::ExpDecay(noise, 0.2f);
  Tone body;
  body.frequency = 190;
  body.endFrequency = 160;
  body.held = 0.01f;
  body.envelope = {0.001f, 0.f, 1.f, 0.12f};
  SampleBuffer out = Synth::Render(body);
  Synth::Gain(out, 0.6f);
  Synth::MixInto(out, noise, 0.8f);
  Synth::FadeIn(out, 0.001f);
  Synth::FadeOut(out, 0.02f);
  Synth::Gain(out, 0.7f * velocity);
  return out;
}

SampleBuffer HiHat(float held, float velocity, std::uint32_t seed) {
  const float len = held > 0.2f ? 0.3f : 0.06f;
  SampleBuffer out = Synth::Noise(len, seed, 1.f);
  Synth::HighPass(out, 7000.f);
  Synth::HighPass(out, 5000.f);
  Synth::ExpDecay(out, len);
  Synth::FadeIn(out, 0.0005f);
  Synth::FadeOut(out, 0.01f);
  Synth::Gain(out, 0.5f * velocity);
  return out;
}

SampleBuffer Shaker(float velocity, std::uint32_t seed) {
  SampleBuffer out = Synth::Noise(0.09, seed, 1.f);
  Synth::BandPass(out, 5500.f, 5500.f, 1.2f);
  Synth::ApplyEnvelope(out, {0.02f, 0.f, 1.f, 0.07f}, 0.02f);
  Synth::Gain(out, 0.35f * velocity);
  return out;
}

SampleBuffer Tom(float freq, float velocity, std::uint32_t seed) {
  Tone t;
  t.frequency = freq * 1.5f;
  t.endFrequency = freq;
  t.sweepTime = 0.05f;
  t.held = 0.01f;
  t.envelope = {0.001f, 0.f, 1.f, 0.28f};
  SampleBuffer out = Synth::Render(t);
  SampleBuffer slap = Synth::Noise(0.03, seed, 0.5f);
  Synth::BandPass(slap, 1200.f, 800.f, 1.f);
  Synth::FadeOut(slap, 0.03f);
  Synth::MixInto(out, slap);
  Synth::Gain(out, 0.8f * velocity);
  return out;
}

}  // namespace

SampleBuffer RenderNote(Instrument instrument, int midi, float held, float velocity, std::uint32_t seed) {
  const float freq = Synth::NoteFrequency(static_cast<float>(midi));
  velocity = std::clamp(velocity, 0.f, 1.f);
  held = std::max(held, 0.01f);
  switch (instrument) {
    case Instrument::Pluck: return Pluck(freq, held, velocity, seed);
    case Instrument::Bell: return Bell(freq, held, velocity);
    case Instrument::Pad: return Pad(freq, held, velocity, seed);
    case Instrument::Bass: return Bass(freq, held, velocity);
    case Instrument::Lead: return Lead(freq, held, velocity);
    case Instrument::Flute: return Flute(freq, held, velocity, seed);
    case Instrument::Kick: return Kick(velocity);
    case Instrument::Snare: return Snare(velocity, seed);
    case Instrument::HiHat: return HiHat(held, velocity, seed);
    case Instrument::Shaker: return Shaker(velocity, seed);
    case Instrument::Tom: return Tom(freq, velocity, seed);
  }
  return {};
}

}  // namespace engine
