/*
 * Synthesises sounds as mono float buffers that end up as audio clips. A caller gets a buffer from
 * the tone or noise generator, reshapes it in place with envelopes, filters, saturation and echo,
 * may mix it into another at a time offset, then has it wrapped as a one- or two-channel clip.
 * Nothing is remembered between calls: filter memories, delay lines and phases start from zero, so
 * the arguments and the order of calls decide the result. Times in seconds become sample counts
 * through one rounding helper, which keeps buffers and envelope segments aligned.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Band-limiting correction for a discontinuity at phase 0 (t, dt in cycles).
inline float PolyBlep(float t, float dt) {
  // First sample after the wrap. At t = 0 this gives -1, so the saw there becomes 2*0 - 1 + 1 = 0,
  // the midpoint of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  // Last sample before the wrap, the mirror case; further than one increment from the edge the
  // waveform is left as it is.
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

// Share of the distance to the input that a one-pole filter covers per sample; 1000 Hz gives about
// 0.133. The clamp keeps it between 0 and 1, so the filter can't overshoot its input.
inline float OnePoleCoefficient(float cutoffHz) {
  cutoffHz = std::clamp(cutoffHz, 1.f, 0.49f * Synth::kRate);
  return 1.f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / Synth::kRate);
}

enum class SvfOut { Low, Band };

void StateVariable(SampleBuffer& buf, float fromHz, float toHz, float q, SvfOut out) {
  if (buf.empty()) return;
  // The Chamberlin form is stable below about a sixth of the rate; keep well inside it.
  const float maxHz = Synth::kRate / 7.f;
  fromHz = std::clamp(fromHz, 10.f, maxHz);
  toHz = std::clamp(toHz, 10.f, maxHz);
  // Damping is the inverse of resonance; the floor on q caps it at 2 and avoids dividing by zero.
  const float damp = 1.f / std::max(0.5f, q);
  // Per-sample factor that takes the cutoff from fromHz to toHz over the whole buffer in equal
  // musical steps; it is 1 when the two are equal.
  const double ratio = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / static_cast<double>(buf.size()));
  double hz = fromHz;
  float low = 0, band = 0;
  // The coefficient is refreshed every 32 samples: sweeps stay smooth at a fraction of the cost.
  float f = 0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    if ((i & 31) == 0) f = 2.f * std::sin(static_cast<float>(kTwoPi * 0.5 * hz / Synth::kRate));
    // The order matters: low uses the previous band, while high and band use the values just
    // updated. Computing all three from old values would change the filter's response and its
    // stability limit.
    low += f * band;
    const float high = buf[i] - low - damp * band;
    band += f * high;
    buf[i] = out == SvfOut::Low ? low : band;
    hz *= ratio;
  }
}
}  // namespace

float Envelope::LevelAt(float t, float held) const {
  if (t < 0) return 0;
  auto attackDecay = [this](float x) {
    if (x < attack) return attack > 0 ? x / attack : 1.f;
    x -= attack;
    if (x < decay && decay > 0) {
      float k = 1.f - x / decay;
      // Squared fall, fast at first: with sustain 0.4, halfway through the decay gives 0.4 + 0.6 *
      // 0.25 = 0.55.
      return sustain + (1.f - sustain) * k * k;
    }
    return sustain;
  };
  if (t < held) return attackDecay(t);
  // The release starts from the level actually reached, so a note let go early doesn't jump. With
  // attack 0.1 and held 0.05 it falls from 0.5.
  const float start = attackDecay(held);
  if (release <= 0) return 0;
  const float x = (t - held) / release;
  if (x >= 1) return 0;
  const float k = 1.f - x;
  return start * k * k;
}

std::size_t Synth::Frames(double seconds) {
  // Written as a negated test so that NaN also yields 0, as zero and negative times do.
  if (!(seconds > 0)) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

SampleBuffer Synth::Silence(double seconds) { return SampleBuffer(Frames(seconds), 0.f); }

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractional notes work
// too.
float Synth::NoteFrequency(float midiNote) { return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f); }

SampleBuffer Synth::Render(const Tone& tone) {
  SampleBuffer out(Frames(tone.length()), 0.f);
  if (out.empty()) return out;
  const float invRate = 1.f / kRate;
  const float nyquistInc = 0.49f;
  const double f0 = std::max(1.f, tone.frequency);
  // An end frequency of zero or less means no sweep.
  const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
  // Without a sweep time the glide lasts as long as the note is held, at least 1 ms so there is
  // something to divide by.
  const double sweep = tone.sweepTime > 0 ? tone.sweepTime : std::max(tone.held, 1e-3f);
  const std::size_t sweepFrames = f1 == f0 ? 0 : std::max<std::size_t>(1, Frames(sweep));
  const double mul = sweepFrames ? std::pow(f1 / f0, 1.0 / static_cast<double>(sweepFrames)) : 1.0;
  const double add = sweepFrames ? (f1 - f0) / static_cast<double>(sweepFrames) : 0.0;
  const float pw = std::clamp(tone.pulseWidth, 0.05f, 0.95f);
  const bool vibrato = tone.vibratoRate > 0 && tone.vibratoDepth != 0;
  // Depth is in semitones. For small depths 1 + depth * ln2 / 12 stands in for the power of two:
  // one semitone gives 1.0578 instead of 1.0595.
  const float vibK = static_cast<float>(tone.vibratoDepth * std::log(2.0) / 12.0);
  const float vibInc = tone.vibratoRate * invRate;

  // One loop per waveform so the inner loop has no switch in it. Pitch (sweep and vibrato)
  // is updated every kBlock samples (0.7 ms): far finer than the ear follows, and the
  // per-sample work is just the oscillator.
  constexpr std::size_t kBlock = 32;
  const double blockMul = std::pow(mul, static_cast<double>(kBlock));
  const double blockAdd = add * kBlock;
  auto run = [&](auto osc) {
    double freq = f0;
    float phase = 0, vibPhase = 0;
    const std::size_t n = out.size();
    for (std::size_t start = 0; start < n; start += kBlock) {
      // Pitch at the middle of the block.
      double f = freq;
      if (start < sweepFrames) {
        f = tone.linearSweep ? freq + add * (kBlock / 2) : freq * std::pow(mul, kBlock / 2.0);
        freq = tone.linearSweep ? freq + blockAdd : freq * blockMul;
        // Lands exactly on the target, since whole blocks would overshoot when the sweep isn't a
        // multiple of 32 samples.
        if (start + kBlock >= sweepFrames) freq = f1;
      }
      float inc = static_cast<float>(f) * invRate;
      if (vibrato) {
        inc *= 1.f + vibK * FastSin(vibPhase);
        vibPhase += vibInc * kBlock;
        // Drops the whole cycles, keeping the phase small and precise on long notes.
        vibPhase -= static_cast<float>(static_cast<int>(vibPhase));
      }
      // Stays just under half a cycle per sample. This also keeps the two PolyBlep zones apart and
      // lets a single subtraction wrap the phase.
      inc = std::min(inc, nyquistInc);
      const std::size_t end = std::min(n, start + kBlock);
      for (std::size_t i = start; i < end; ++i) {
        out[i] = osc(phase, inc);
        phase += inc;
        phase = phase >= 1.f ? phase - 1.f : phase;
      }
    }
  };
  switch (tone.wave) {
    case Waveform::Sine: run([](float t, float) { return FastSin(t); }); break;
    case Waveform::Saw: run([](float t, float dt) { return 2.f * t - 1.f - PolyBlep(t, dt); }); break;
    case Waveform::Square:
      run([pw](float t, float dt) {
        float s = t < pw ? 1.f : -1.f;
        s += PolyBlep(t, dt);
        // Shifts the phase so the falling edge at pw lands on 0, where PolyBlep expects it: with
        // pw 0.25, t = 0.25 becomes 1 and wraps to 0. That edge falls, hence the subtraction
        // below.
        float t2 = t + 1.f - pw;
        if (t2 >= 1.f) t2 -= 1.f;
        return s - PolyBlep(t2, dt);
      });
      break;
    // No correction here, because a triangle jumps only in slope, not in value.
    case Waveform::Triangle: run([](float t, float) { return t < 0.5f ? 4.f * t - 1.f : 3.f - 4.f * t; }); break;
    // Noise has no pitch, so frequency, sweep and vibrato don't affect it.
    case Waveform::Noise: {
      NoiseGenerator noise(tone.seed);
      for (float& s : out) s = noise.Next();
      break;
    }
  }
  ApplyEnvelope(out, tone.envelope, tone.held);
  if (tone.gain != 1.f) Gain(out, tone.gain);
  return out;
}

SampleBuffer Synth::Noise(double seconds, std::uint32_t seed, float gain) {
  SampleBuffer out(Frames(seconds));
  NoiseGenerator n(seed);
  for (float& s : out) s = n.Next() * gain;
  return out;
}

void Synth::ApplyEnvelope(SampleBuffer& buf, const Envelope& env, float held) {
  // Segment by segment (the same curve as Envelope::LevelAt, without a call per sample).
  const std::size_t n = buf.size();
  const std::size_t heldEnd = std::min(n, Frames(std::max(0.f, held)));
  const std::size_t attackEnd = std::min(heldEnd, Frames(std::max(0.f, env.attack)));
  const std::size_t decayEnd = std::min(heldEnd, Frames(std::max(0.f, env.attack + env.decay)));
  // The full attack length, not the part cut off by heldEnd, so a short note keeps the same slope:
  // 2205 held frames of a 4410-frame attack climb to about 0.5.
  const float attackLen = static_cast<float>(Frames(std::max(0.f, env.attack)));
  const float decayLen = static_cast<float>(Frames(std::max(0.f, env.decay)));
  std::size_t i = 0;
  for (; i < attackEnd; ++i) buf[i] *= static_cast<float>(i) / attackLen;
  const std::size_t decayStart = i;
  for (; i < decayEnd; ++i) {
    const float k = 1.f - static_cast<float>(i - decayStart) / decayLen;
    buf[i] *= env.sustain + (1.f - env.sustain) * k * k;
  }
  if (i < heldEnd && env.sustain != 1.f)
    for (std::size_t j = i; j < heldEnd; ++j) buf[j] *= env.sustain;
  i = heldEnd;
  // Sampled a hair before the release to pick up the level the held part ended on.
  const float start = env.LevelAt(static_cast<float>(heldEnd) / kRate - 1e-7f, held);
  const float releaseLen = static_cast<float>(Frames(std::max(0.f, env.release)));
  for (std::size_t j = 0; i < n; ++i, ++j) {
    // With no release, x is 1 at once and the rest of the buffer becomes silent.
    const float x = releaseLen > 0 ? static_cast<float>(j) / releaseLen : 1.f;
    const float k = x >= 1.f ? 0.f : 1.f - x;
    buf[i] *= start * k * k;
  }
}

// Samples before startAt are untouched. The fall goes on past `seconds` rather than being cut to
// zero, and a non-positive time leaves the buffer alone.
void Synth::ExpDecay(SampleBuffer& buf, float seconds, float startAt) {
  if (!(seconds > 0)) return;
  const std::size_t start = std::min(buf.size(), Frames(startAt));
  // -60 dB (×0.001) after `seconds`.
  const double k = std::pow(0.001, 1.0 / (static_cast<double>(seconds) * kRate));
  double g = 1;
  for (std::size_t i = start; i < buf.size(); ++i) {
    buf[i] = static_cast<float>(buf[i] * g);
    g *= k;
  }
}

void Synth::FadeIn(SampleBuffer& buf, float seconds) {
  const std::size_t n = std::min(buf.size(), Frames(seconds));
  for (std::size_t i = 0; i < n; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::FadeOut(SampleBuffer& buf, float seconds) {
  const std::size_t n = std::min(buf.size(), Frames(seconds));
  const std::size_t start = buf.size() - n;
  // The i + 1 makes the last sample exactly 0: four samples get 0.75, 0.5, 0.25, 0.
  for (std::size_t i = 0; i < n; ++i) buf[start + i] *= 1.f - static_cast<float>(i + 1) / static_cast<float>(n);
}

void Synth::Gain(SampleBuffer& buf, float gain) {
  for (float& s : buf) s *= gain;
}

void Synth::Saturate(SampleBuffer& buf, float drive) {
  drive = std::max(1.f, drive);
  // Scales the curve so that ±1 still maps to ±1 while quieter samples rise: at drive 2, 0.5
  // becomes about 0.79.
  const float norm = 1.f / std::tanh(drive);
  for (float& s : buf) s = std::tanh(s * drive) * norm;
}

void Synth::Crush(SampleBuffer& buf, float levels) {
  if (!(levels > 0)) return;
  // Rounds to steps of 1/levels: with 4 levels, 0.3 becomes 0.25.
  for (float& s : buf) s = std::round(s * levels) / levels;
}

void Synth::LowPass(SampleBuffer& buf, float cutoffHz) {
  const float a = OnePoleCoefficient(cutoffHz);
  float y = 0;
  for (float& s : buf) {
    y += a * (s - y);
    s = y;
  }
}

// Two equal one-pole stages in series, for twice the slope of LowPass; at the cutoff itself the
// loss doubles as well.
void Synth::LowPass2(SampleBuffer& buf, float cutoffHz) {
  const float a = OnePoleCoefficient(cutoffHz);
  float y1 = 0, y2 = 0;
  for (float& s : buf) {
    y1 += a * (s - y1);
    y2 += a * (y1 - y2);
    s = y2;
  }
}

void Synth::HighPass(SampleBuffer& buf, float cutoffHz) {
  const float a = OnePoleCoefficient(cutoffHz);
  float y = 0;
  for (float& s : buf) {
    y += a * (s - y);
    // What remains after taking away the low-passed signal is the high part.
    s -= y;
  }
}

void Synth::LowPassSweep(SampleBuffer& buf, float fromHz, float toHz) {
  if (buf.empty()) return;
  fromHz = std::max(1.f, fromHz);
  toHz = std::max(1.f, toHz);
  const double ratio = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / static_cast<double>(buf.size()));
  double hz = fromHz;
  float y = 0, a = 0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    // The coefficient is recomputed every 32 samples to save the exponential, while hz moves on
    // each sample so the sweep still ends at toHz.
    if ((i & 31) == 0) a = OnePoleCoefficient(static_cast<float>(hz));
    y += a * (buf[i] - y);
    buf[i] = y;
    hz *= ratio;
  }
}

void Synth::BandPass(SampleBuffer& buf, float fromHz, float toHz, float q) {
  StateVariable(buf, fromHz, toHz, q, SvfOut::Band);
}

void Synth::ResonantLowPass(SampleBuffer& buf, float fromHz, float toHz, float q) {
  StateVariable(buf, fromHz, toHz, q, SvfOut::Low);
}

void Synth::RemoveDc(SampleBuffer& buf) { HighPass(buf, 20.f); }

void Synth::MixInto(SampleBuffer& into, const SampleBuffer& src, float gain, double atSeconds) {
  const std::size_t at = Frames(atSeconds);
  // Grows the target to fit the source. The data pointer must be taken after this, as resizing may
  // move the storage.
  if (into.size() < at + src.size()) into.resize(at + src.size(), 0.f);
  float* d = into.data() + at;
  for (std::size_t i = 0; i < src.size(); ++i) d[i] += src[i] * gain;
}

void Synth::Echo(SampleBuffer& buf, float delaySeconds, float feedback, float wet, float tailSeconds) {
  const std::size_t d = std::max<std::size_t>(1, Frames(delaySeconds));
  // The tail is added before the loop, giving the repeats silent input to ring out over.
  buf.resize(buf.size() + Frames(tailSeconds), 0.f);
  // Staying below 1 makes the repeats die away instead of building up.
  feedback = std::clamp(feedback, 0.f, 0.95f);
  // The repeats are darkened a little each time, as a room would.
  SampleBuffer line(d, 0.f);
  std::size_t pos = 0;
  float lp = 0;
  for (float& s : buf) {
    const float delayed = line[pos];
    lp += 0.5f * (delayed - lp);
    // The slot is read before it is overwritten, so it holds the input of d samples ago. It must
    // also store s before the wet signal is added below; otherwise wet would feed back too.
    line[pos] = s + lp * feedback;
    s += lp * wet;
    pos = pos + 1 == d ? 0 : pos + 1;
  }
}

void Synth::Normalize(SampleBuffer& buf, float peak) {
  const float p = Peak(buf);
  // A silent buffer has peak 0 and is left alone, avoiding a division by zero.
  if (p > 0) Gain(buf, peak / p);
}

float Synth::Peak(const SampleBuffer& buf) {
  float p = 0;
  for (float s : buf) p = std::max(p, std::fabs(s));
  return p;
}

float Synth::Rms(const SampleBuffer& buf) {
  if (buf.empty()) return 0;
  // Summed in double so that long buffers don't lose small squares to rounding.
  double sum = 0;
  for (float s : buf) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(buf.size())));
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, SampleBuffer buf) {
  return AudioClip::FromSamples(std::move(name), std::move(buf), 1);
}

std::shared_ptr<AudioClip> Synth::ToStereoClip(std::string name, const SampleBuffer& left, const SampleBuffer& right) {
  const std::size_t n = std::max(left.size(), right.size());
  // Sized for the longer side; the shorter one stays at the zeros filled in here.
  std::vector<float> inter(n * 2, 0.f);
  for (std::size_t i = 0; i < left.size(); ++i) inter[2 * i] = left[i];
  for (std::size_t i = 0; i < right.size(); ++i) inter[2 * i + 1] = right[i];
  return AudioClip::FromSamples(std::move(name), std::move(inter), 2);
}

}  // namespace engine
