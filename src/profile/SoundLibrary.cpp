#include "profile/SoundLibrary.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/Instrument.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace game {

using engine::Envelope;
using engine::Instrument;
using engine::SampleBuffer;
using engine::Sequencer;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

namespace {

// ---- effects ----------------------------------------------------------------------------

// Every effect ends the same way: no DC, no click at either end, a chosen peak level (the
// levels balance loudness by ear-reasoning: clicks quieter than impacts and fanfares).
std::shared_ptr<engine::AudioClip> Finish(const char* name, SampleBuffer b, float peak) {
  // The order matters. Removing the offset shifts every sample, so it has to come before the fades
  // that bring both ends to silence. Normalising comes last because the fades can lower the peak;
  // plain scaling keeps the silent ends silent.
  Synth::RemoveDc(b);
  Synth::FadeIn(b, 0.0008f);
  Synth::FadeOut(b, 0.006f);
  Synth::Normalize(b, peak);
  return Synth::ToClip(name, std::move(b));
}

// Packs the usual settings into a Tone so that a recipe fits on one line: the pitch goes from f0
// to f1 over `sweep` seconds. Fields not set here, such as vibrato and pulse width, keep Tone's
// defaults, and callers change them afterwards when needed.
Tone Sweep(Waveform w, float f0, float f1, float sweep, float held, Envelope env, float gain = 1) {
  Tone t;
  t.wave = w;
  t.frequency = f0;
  t.endFrequency = f1;
  t.sweepTime = sweep;
  t.held = held;
  t.envelope = env;
  t.gain = gain;
  return t;
}

// A band of noise: `seconds` long, centre moving from `fromHz` to `toHz`, decaying to
// silence after `decay` seconds (0: left as is).
SampleBuffer NoiseBand(double seconds, std::uint32_t seed, float fromHz, float toHz, float q, float decay) {
  SampleBuffer n = Synth::Noise(seconds, seed);
  Synth::BandPass(n, fromHz, toHz, q);
  if (decay > 0) Synth::ExpDecay(n, decay);
  return n;
}

// A low sine drop: the body of every impact.
SampleBuffer Thump(float f0, float f1, float sweep, float decay) {
  // The note is held for only 2 ms at full level, so nearly all that is heard is the release, and
  // `decay` in effect sets the length of the thump.
  SampleBuffer t = Synth::Render(Sweep(Waveform::Sine, f0, f1, sweep, 0.002f, {0.001f, 0.f, 1.f, decay}));
  return t;
}

SampleBuffer ButtonClick() {
  SampleBuffer b = Synth::Render(Sweep(Waveform::Sine, 1500, 900, 0.03f, 0.045f, {0.001f, 0.044f, 0.f, 0.01f}));
  Synth::MixInto(b, Synth::Render(Sweep(Waveform::Triangle, 750, 700, 0.03f, 0.03f, {0.001f, 0.03f, 0.f, 0.01f})),
                 0.4f);
  SampleBuffer tick = NoiseBand(0.008, 11, 4200, 4200, 2.f, 0.006f);
  Synth::MixInto(b, tick, 0.25f);
  return b;
}

SampleBuffer ArrowShot() {
  // The string: a low plucked note cut short, and a triangle thump that drops as the limbs
  // settle.
  SampleBuffer b = engine::RenderNote(Instrument::Pluck, 47, 0.05f, 1.f, 21);
  // Fixes the length at 0.42 s whatever RenderNote returned, which also leaves room for the whoosh
  // that ends at 0.015 + 0.34 = 0.355 s.
  b.resize(Synth::Frames(0.42));
  Synth::ExpDecay(b, 0.3f);
  SampleBuffer twang = Synth::Render(Sweep(Waveform::Triangle, 190, 120, 0.12f, 0.02f, {0.001f, 0.f, 1.f, 0.2f}));
  Synth::LowPass(twang, 1200);
  Synth::MixInto(b, twang, 0.7f);
  // The arrow leaving: a band of noise sweeping down as it passes.
  SampleBuffer whoosh = NoiseBand(0.34, 22, 3200, 700, 1.2f, 0);
  // Held 0.29 s plus a release of 0.05 s makes 0.34 s, exactly the length of the noise. Change one
  // and the other has to follow, or the band is cut off or runs out early.
  Synth::ApplyEnvelope(whoosh, {0.06f, 0.2f, 0.f, 0.05f}, 0.29f);
  Synth::MixInto(b, whoosh, 0.55f, 0.015);
  return b;
}

// Serves both directions: leaving falls from 1100 to 140 Hz, arriving rises from 140 to 1100 Hz,
// and the shimmer band moves the same way. Sharing the code keeps the two effects mirror images.
SampleBuffer PhaseShift(bool out) {
  const float f0 = out ? 1100.f : 140.f, f1 = out ? 140.f : 1100.f;
  Tone t = Sweep(Waveform::Square, f0, f1, 0.55f, 0.5f, {0.01f, 0.1f, 0.8f, 0.15f});
  t.pulseWidth = 0.3f;
  t.vibratoRate = 14;
  t.vibratoDepth = 0.8f;
  SampleBuffer b = Synth::Render(t);
  Synth::LowPass(b, 2500);
  Tone s = t;
  // The second voice copies the first and runs a fifth above it, at 1.5 times the frequency: 1650
  // to 210 Hz when leaving. Its slower vibrato keeps the two from wobbling in step.
  s.wave = Waveform::Sine;
  s.frequency *= 1.5f;
  s.endFrequency *= 1.5f;
  s.vibratoRate = 9;
  Synth::MixInto(b, Synth::Render(s), 0.6f);
  SampleBuffer shimmer = NoiseBand(0.65, out ? 31u : 32u, out ? 5000.f : 800.f, out ? 800.f : 5000.f, 4.f, 0);
  Synth::ApplyEnvelope(shimmer, {0.1f, 0.2f, 0.6f, 0.2f}, 0.45f);
  Synth::MixInto(b, shimmer, 0.35f);
  // Arriving ends on a bright ding.
  if (!out) Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 88, 0.1f, 0.9f, 33), 1.2f, 0.45);
  // The min lets resize only shorten. A shorter buffer would otherwise be padded with zeros, and
  // the fade would be spent on that silence. The fade has to follow the cut, which can fall in the
  // middle of a ringing note.
  b.resize(std::min(b.size(), Synth::Frames(1.1)));
  Synth::FadeOut(b, 0.15f);
  return b;
}

// A brass-like note: saw under a low-pass, soft attack, a little vibrato when long.
SampleBuffer Brass(int midi, float held, float velocity) {
  Tone t;
  t.wave = Waveform::Saw;
  t.frequency = Synth::NoteFrequency(static_cast<float>(midi));
  t.held = held;
  t.envelope = {0.025f, 0.1f, 0.75f, 0.12f};
  t.vibratoRate = 5.5f;
  // Only notes held longer than 0.3 s waver: the 0.72 s chord of MatchWon does, while its 0.1 s
  // run and the 0.24 s notes of MatchLost stay straight.
  t.vibratoDepth = held > 0.3f ? 0.12f : 0.f;
  SampleBuffer b = Synth::Render(t);
  // The cutoffs follow the pitch so that low and high notes keep a similar colour, up to a
  // ceiling. Note 67, about 392 Hz, gets about 2740 and 3530 Hz; note 84, about 1047 Hz, hits both
  // caps, 4500 and 6000 Hz. Two passes cut the highs more steeply than one.
  Synth::LowPass(b, std::min(7.f * t.frequency, 4500.f));
  Synth::LowPass(b, std::min(9.f * t.frequency, 6000.f));
  Synth::Gain(b, velocity);
  return b;
}

SampleBuffer MatchWon() {
  SampleBuffer b;
  const int run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) Synth::MixInto(b, Brass(run[i], 0.1f, 0.8f), 1.f, 0.13 * i);
  for (int m : {72, 76, 79, 84}) Synth::MixInto(b, Brass(m, 0.72f, 0.6f), 1.f, 0.39);
  for (int i = 0; i < 3; ++i)
    Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 91 + 5 * i, 0.1f, 0.5f, 41), 0.35f, 0.4 + 0.08 * i);
  b.resize(std::min(b.size(), Synth::Frames(1.42)));
  Synth::FadeOut(b, 0.2f);
  return b;
}

// Steps down by semitones, 55, 54, 53, one every 0.3 s. The last note starts on the same grid at
// 0.9 s, from 52 towards 51. Held 0.36 s plus a release of 0.14 s, it is over at 1.4 s, just
// inside the 1.42 s cut.
SampleBuffer MatchLost() {
  SampleBuffer b;
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) Synth::MixInto(b, Brass(notes[i] - 12, 0.24f, 0.8f), 1.f, 0.3 * i);
  Tone last;
  last.wave = Waveform::Saw;
  last.frequency = Synth::NoteFrequency(64 - 12);
  last.endFrequency = Synth::NoteFrequency(63 - 12);
  last.held = 0.36f;
  last.envelope = {0.03f, 0.1f, 0.8f, 0.14f};
  last.vibratoRate = 6;
  last.vibratoDepth = 0.5f;  // the sad wobble
  SampleBuffer l = Synth::Render(last);
  Synth::LowPass(l, 1400);
  Synth::LowPass(l, 1800);
  Synth::MixInto(b, l, 0.9f, 0.9);
  b.resize(std::min(b.size(), Synth::Frames(1.42)));
  Synth::FadeOut(b, 0.1f);
  return b;
}

// The noise swells for 0.22 s, and the thump and the first pluck enter at exactly 0.22 s, so the
// rise leads into the landing. Changing the attack time means moving those offsets too.
SampleBuffer ArcherEnters() {
  SampleBuffer rise = Synth::Noise(0.3, 51);
  Synth::LowPassSweep(rise, 250, 3000);
  Synth::ApplyEnvelope(rise, {0.22f, 0.05f, 0.3f, 0.04f}, 0.25f);
  SampleBuffer b = rise;
  Synth::Gain(b, 0.8f);
  Synth::MixInto(b, Thump(110, 48, 0.1f, 0.3f), 1.f, 0.22);
  Synth::MixInto(b, engine::RenderNote(Instrument::Pluck, 67, 0.1f, 0.8f, 52), 0.45f, 0.22);
  Synth::MixInto(b, engine::RenderNote(Instrument::Pluck, 74, 0.1f, 0.7f, 53), 0.35f, 0.26);
  b.resize(std::min(b.size(), Synth::Frames(0.75)));
  Synth::FadeOut(b, 0.25f);
  return b;
}

// The two bells, 81 and 88, lie a fifth apart, and the hum climbs by the same interval, from 110
// to 165 Hz. The noise envelope, 0.3 s held and 0.3 s release, spans the 0.6 s of noise.
SampleBuffer ShieldUp() {
  SampleBuffer b = NoiseBand(0.6, 61, 700, 4500, 7.f, 0);
  Synth::ApplyEnvelope(b, {0.05f, 0.2f, 0.5f, 0.3f}, 0.3f);
  Synth::Gain(b, 0.6f);
  Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 81, 0.1f, 0.8f, 62), 0.7f, 0.04);
  Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 88, 0.1f, 0.6f, 63), 0.5f, 0.1);
  Tone hum = Sweep(Waveform::Square, 110, 165, 0.2f, 0.25f, {0.02f, 0.1f, 0.5f, 0.3f}, 0.5f);
  SampleBuffer h = Synth::Render(hum);
  Synth::LowPass(h, 700);
  Synth::MixInto(b, h, 0.6f);
  b.resize(std::min(b.size(), Synth::Frames(0.9)));
  Synth::FadeOut(b, 0.3f);
  return b;
}

// Four bells rise 70 ms apart over a breath of high noise. The buffer is set to 0.75 s first, and
// the echo is added after both layers are in, so that it repeats the noise as well as the bells.
SampleBuffer Restore() {
  SampleBuffer b;
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    Synth::MixInto(b, engine::RenderNote(Instrument::Bell, notes[i], 0.1f, 0.7f, 71), 0.6f, 0.07 * i);
  b.resize(Synth::Frames(0.75));
  SampleBuffer air = Synth::Noise(0.6, 72);
  Synth::HighPass(air, 6000);
  Synth::ApplyEnvelope(air, {0.15f, 0.2f, 0.4f, 0.25f}, 0.35f);
  Synth::MixInto(b, air, 0.2f);
  Synth::Echo(b, 0.09f, 0.3f, 0.35f, 0.25f);
  b.resize(std::min(b.size(), Synth::Frames(1.0)));
  Synth::FadeOut(b, 0.3f);
  return b;
}

SampleBuffer BowDraw() {
  // Stick-slip friction: clicks whose rate rises as the string stretches, each ringing
  // through the wood's resonances.
  const double length = 0.62;
  // The buffer has its full length from the start because the loop below adds clicks at computed
  // positions and never lengthens it.
  SampleBuffer pulses(Synth::Frames(length), 0.f);
  engine::NoiseGenerator jitter(81);
  double t = 0.02;
  // Starts no click in the last 50 ms. Each pass moves t forward by a positive gap, so the loop
  // ends.
  while (t < length - 0.05) {
    const double progress = t / length;
    // The rate climbs with time: about 30 clicks per second at t = 0.02 and about 79 near t =
    // 0.57.
    const double rate = 28 + 55 * progress;  // clicks per second
    const std::size_t at = Synth::Frames(t);
    const float amp = 0.6f + 0.4f * jitter.Unit();
    // One click is 40 samples whose sign flips each time while the size shrinks by e every 6
    // samples; by the last one about 0.15 percent is left, so the cut is not heard. The second
    // condition stops a late click from writing past the end.
    for (std::size_t k = 0; k < 40 && at + k < pulses.size(); ++k)
      pulses[at + k] += amp * std::exp(-static_cast<float>(k) / 6.f) * (k % 2 ? -1.f : 1.f);
    // The gap is the regular interval times 0.75 to 1.25. At 30 clicks per second that is 25 to 42
    // ms, which keeps the creak from sounding like a steady tone.
    t += (1.0 / rate) * (0.75 + 0.5 * jitter.Unit());
  }
  // BandPass works in place, so each resonance needs its own copy of the raw clicks. Filtering one
  // after the other would leave almost nothing, as the two bands do not overlap.
  SampleBuffer low = pulses, high = pulses;
  Synth::BandPass(low, 650, 950, 9.f);
  Synth::BandPass(high, 1700, 2200, 6.f);
  SampleBuffer b = low;
  Synth::MixInto(b, high, 0.6f);
  // Held time is the length less the 0.12 s release, 0.5 s, so the fall ends exactly with the
  // buffer.
  Synth::ApplyEnvelope(b, {0.12f, 0.1f, 0.9f, 0.12f}, static_cast<float>(length) - 0.12f);
  // The faint rising tension of the string.
  SampleBuffer tension = Synth::Render(Sweep(Waveform::Sine, 210, 320, 0.5f, 0.5f, {0.15f, 0.1f, 0.8f, 0.12f}));
  // Brought to full level before the tension goes in, so that 0.12 is a true ratio to the creak,
  // whatever level the two filters left.
  Synth::Normalize(b, 1.f);
  Synth::MixInto(b, tension, 0.12f);
  return b;
}

// A deep thump carries the weight, distorted noise the crunch, and a 20 ms burst the crack.
SampleBuffer HitHead() {
  SampleBuffer b = Thump(150, 50, 0.08f, 0.22f);
  SampleBuffer crunch = NoiseBand(0.14, 101, 2600, 1500, 1.f, 0.11f);
  // Saturation bends loud samples more than quiet ones, so its effect depends on the level coming
  // in. Normalising first makes the drive of 3 act the same if the noise settings change. The
  // low-pass after Crush then takes off the harshest of the added highs.
  Synth::Normalize(crunch, 1.f);
  Synth::Saturate(crunch, 3.f);
  Synth::Crush(crunch, 6.f);
  Synth::LowPass(crunch, 7000);
  Synth::MixInto(b, crunch, 0.55f);
  SampleBuffer crack = NoiseBand(0.02, 102, 5000, 3000, 2.f, 0.015f);
  Synth::Normalize(crack, 1.f);
  Synth::MixInto(b, crack, 0.4f);
  // Applied to the whole mix, it squashes the layers together so that they sound like a single
  // blow.
  Synth::Saturate(b, 1.5f);
  return b;
}

// Softer than HitHead: two low-pass passes leave the noise dull, with no crunch or crack layer.
// The noise is normalised before mixing so that 0.35 is its real share of the sound.
SampleBuffer HitBody() {
  SampleBuffer b = Thump(105, 45, 0.07f, 0.24f);
  SampleBuffer flesh = Synth::Noise(0.12, 111);
  Synth::LowPass(flesh, 900);
  Synth::LowPass(flesh, 1200);
  Synth::ExpDecay(flesh, 0.09f);
  Synth::Normalize(flesh, 1.f);
  Synth::MixInto(b, flesh, 0.35f);
  Synth::Saturate(b, 1.6f);
  return b;
}

SampleBuffer HitGround() {
  // A woody thunk, then the shaft quivering in the ground.
  SampleBuffer b = Thump(280, 150, 0.04f, 0.1f);
  SampleBuffer click = NoiseBand(0.03, 121, 1600, 1100, 2.f, 0.025f);
  Synth::Normalize(click, 1.f);
  Synth::MixInto(b, click, 0.5f);
  SampleBuffer dirt = Synth::Noise(0.15, 122);
  Synth::LowPass(dirt, 1500);
  Synth::ExpDecay(dirt, 0.12f);
  Synth::Normalize(dirt, 1.f);
  Synth::MixInto(b, dirt, 0.25f);
  // The quiver is held for 0.05 s and then takes 0.33 s to die away, outlasting the thunk, click
  // and dirt.
  SampleBuffer quiver = Synth::Render(Sweep(Waveform::Triangle, 95, 85, 0.35f, 0.05f, {0.005f, 0.f, 1.f, 0.33f}));
  // Swings the volume between 0.2 and 1.0, that is 0.6 plus or minus 0.4, so the shaft flutters
  // without ever falling fully silent.
  for (std::size_t i = 0; i < quiver.size(); ++i)
    quiver[i] *= 0.6f + 0.4f * Synth::FastSin(26.0 * static_cast<double>(i) / Synth::kRate);
  Synth::LowPass(quiver, 900);
  Synth::MixInto(b, quiver, 0.35f, 0.01);
  return b;
}

SampleBuffer ArcherDies() {
  // A short grunt (a buzzy voice through two formants), then the body falling.
  Tone voice = Sweep(Waveform::Saw, 155, 92, 0.3f, 0.22f, {0.02f, 0.05f, 0.85f, 0.1f});
  voice.vibratoRate = 7;
  voice.vibratoDepth = 0.3f;
  SampleBuffer src = Synth::Render(voice);
  // Both formant filters take the same untouched voice, side by side, so each needs a copy. The
  // plain voice is mixed in later at 0.05 to keep a trace of the buzz the filters remove.
  SampleBuffer f1 = src, f2 = src;
  Synth::BandPass(f1, 700, 600, 5.f);
  Synth::BandPass(f2, 1150, 1000, 6.f);
  SampleBuffer b = f1;
  Synth::MixInto(b, f2, 0.6f);
  Synth::MixInto(b, src, 0.05f);
  // Sets the level going into the saturation, so that the grunt's roughness does not depend on how
  // much the filters let through.
  Synth::Normalize(b, 0.7f);
  Synth::Saturate(b, 1.4f);
  SampleBuffer fall = Thump(90, 40, 0.08f, 0.25f);
  SampleBuffer dust = Synth::Noise(0.2, 131);
  Synth::LowPass(dust, 1100);
  Synth::ExpDecay(dust, 0.16f);
  Synth::Normalize(dust, 0.3f);
  Synth::MixInto(fall, dust);
  // The grunt lasts 0.22 s held plus 0.1 s release, so it is over before the fall lands at 0.38 s.
  // The same fall is mixed in again 0.2 s later at less than half strength, as a second, lighter
  // impact.
  Synth::MixInto(b, fall, 1.f, 0.38);
  Synth::MixInto(b, fall, 0.45f, 0.58);
  return b;
}

SampleBuffer SpinClick() {
  SampleBuffer b = NoiseBand(0.018, 141, 3300, 3000, 3.f, 0.012f);
  Synth::Normalize(b, 0.8f);
  Synth::MixInto(b, Synth::Render(Sweep(Waveform::Sine, 2300, 2100, 0.02f, 0.02f, {0.0005f, 0.02f, 0.f, 0.005f})),
                 0.5f);
  return b;
}

// A tick followed by two bells a fifth apart, 88 then 95, with 80 ms between them. Both would ring
// on, so the sound is cut at 0.55 s and faded over the last quarter second.
SampleBuffer UpgradeClick() {
  SampleBuffer b = NoiseBand(0.03, 151, 5200, 4500, 4.f, 0.02f);
  Synth::Normalize(b, 0.5f);
  Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 88, 0.1f, 0.8f, 152), 0.7f, 0.01);
  Synth::MixInto(b, engine::RenderNote(Instrument::Bell, 95, 0.1f, 0.8f, 153), 0.6f, 0.09);
  b.resize(std::min(b.size(), Synth::Frames(0.55)));
  Synth::FadeOut(b, 0.25f);
  return b;
}

// Two events 60 ms apart: a light click and then a heavier latch. The latch gets its own thump
// before it is mixed in, so that both layers move together if the 0.06 offset changes.
SampleBuffer EquipClick() {
  SampleBuffer b = NoiseBand(0.03, 161, 1900, 1700, 4.f, 0.02f);
  Synth::Normalize(b, 0.5f);
  Synth::MixInto(b, Synth::Render(Sweep(Waveform::Sine, 950, 850, 0.03f, 0.01f, {0.0005f, 0.f, 1.f, 0.03f})), 0.3f);
  SampleBuffer latch = NoiseBand(0.05, 162, 1300, 1100, 3.f, 0.035f);
  Synth::Normalize(latch, 0.8f);
  Synth::MixInto(latch, Thump(190, 100, 0.03f, 0.08f), 0.7f);
  Synth::MixInto(b, latch, 1.f, 0.06);
  return b;
}

// ---- music ------------------------------------------------------------------------------

struct Chord {
  int root;  // semitones above the key's root
  bool minor;
  // Semitones from root to third. The fifth is taken as 7 wherever chords are used, so only plain
  // major and minor triads can be expressed.
  int third() const { return minor ? 3 : 4; }
};

// In C++ the remainder takes the sign of the left operand, so -3 % 12 is -3; adding 12 and
// reducing again gives 9. Note distances here are often negative. m has to be positive.
int PositiveMod(int a, int m) { return ((a % m) + m) % m; }

// Compares pitch classes, so the octave does not matter. With key 60 and a major chord on 7, note
// 71 gives 71 - 60 - 7 = 4, the major third, and belongs to the chord.
bool InChord(const Chord& c, int keyRoot, int midi) {
  const int r = PositiveMod(midi - keyRoot - c.root, 12);
  return r == 0 || r == c.third() || r == 7;
}

// Small seeded generator for composition choices.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : n_(seed) {}
  // The final % n keeps the result under n even if the multiplication rounds up to n. For n of 1
  // or less it returns 0 without drawing, so the generator does not advance.
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(n_.Unit() * static_cast<float>(n)) % n; }
  // Each call uses up one draw. Adding, removing or reordering calls in AddPhrase changes the
  // notes that follow, and with them the tunes.
  bool Chance(float p) { return n_.Unit() < p; }

 private:
  engine::NoiseGenerator n_;
};

// What a track needs besides its notes: key, chords per bar, registers.
struct Song {
  int key = 60;  // MIDI note of the key's root
  std::vector<int> melodyScale;  // semitones used by the tune's passing notes
  std::vector<Chord> chords;  // one per bar, the whole loop
};

// Writes each bar's triad as a held chord, each voicing the closest to the one before.
void AddPad(Sequencer& seq, int track, const Song& song, int low, int high, float velocity) {
  // The previous bar's voicing, sorted from low to high. It is empty for the first bar, and again
  // after a bar in which no voicing fitted.
  std::vector<int> prev;
  const int perBar = seq.stepsPerBar();
  for (int bar = 0; bar < static_cast<int>(song.chords.size()); ++bar) {
    const Chord& c = song.chords[static_cast<std::size_t>(bar)];
    std::vector<int> best;
    int bestCost = 1 << 30;
    // Starts an octave below the range because an inversion lifts the lower notes. With low 55,
    // base 48 of a C major chord is too low as it stands, but its second inversion is 55, 60, 64
    // and fits.
    for (int base = low - 12; base <= high; ++base) {
      if (PositiveMod(base - song.key - c.root, 12) != 0) continue;
      for (int inv = 0; inv < 3; ++inv) {
        std::vector<int> v = {base, base + c.third(), base + 7};
        for (int k = 0; k < inv; ++k) v[static_cast<std::size_t>(k)] += 12;
        std::sort(v.begin(), v.end());
        if (v.front() < low || v.back() > high) continue;
        int cost = 0;
        // With nothing to follow, the first chord is the one whose middle note lies nearest the
        // centre. In the menu tune the range 55 to 72 has centre 63, so C major becomes 60, 64,
        // 67.
        if (prev.empty()) {
          cost = std::abs(v[1] - (low + high) / 2);
        } else {
          // Adds up how far each voice moves; sorting beforehand pairs lowest with lowest. From
          // 60, 64, 67 to G major, 59, 62, 67 costs 1 + 2 + 0 = 3 and beats 55, 59, 62 at 15 and
          // 62, 67, 71 at 9.
          for (std::size_t k = 0; k < 3; ++k) cost += std::abs(v[k] - prev[k]);
        }
        // The strict comparison keeps the first of equal voicings, the one found from the lower
        // base.
        if (cost < bestCost) bestCost = cost, best = v;
      }
    }
    for (int m : best) seq.AddNote(track, bar * perBar, m, perBar, velocity);
    prev = best;
  }
}

// Bass line from a one-bar pattern: 'r' root, 'f' fifth, 'o' octave, 't' third, '-' holds the
// previous note, anything else rests. `octaveBase` is the lowest root allowed.
void AddBass(Sequencer& seq, int track, const Song& song, std::string_view pattern, int octaveBase, float velocity,
             int fromBar = 0, int toBar = -1) {
  const int perBar = seq.stepsPerBar();
  if (toBar < 0) toBar = static_cast<int>(song.chords.size());
  for (int bar = fromBar; bar < toBar; ++bar) {
    const Chord& c = song.chords[static_cast<std::size_t>(bar)];
    int root = octaveBase + PositiveMod(song.key + c.root - octaveBase, 12);
    struct Pending {
      int step, midi, len;
      float vel;
    };
    std::vector<Pending> notes;
    for (int s = 0; s < perBar; ++s) {
      const char ch = pattern[static_cast<std::size_t>(s) % pattern.size()];
      int midi = -1;
      switch (ch) {
        case 'r': midi = root; break;
        case 'f': midi = root + 7; break;
        case 'o': midi = root + 12; break;
        case 't': midi = root + c.third(); break;
        case '-':
          if (!notes.empty() && notes.back().step + notes.back().len == s) ++notes.back().len;
          continue;
        default: continue;
      }
      notes.push_back({s, midi, 1, s % 4 == 0 ? velocity : velocity * 0.85f});
    }
    for (auto& n : notes) seq.AddNote(track, bar * perBar + n.step, n.midi, n.len, n.vel);
  }
}

// Broken chords: `order` lists chord-tone indices (0 root, 1 third, 2 fifth, 3 octave...),
// one per `every` steps, -1 a rest.
void AddArpeggio(Sequencer& seq, int track, const Song& song, const std::vector<int>& order, int every, int low,
                 int lengthSteps, float velocity, int fromBar = 0, int toBar = -1) {
  const int perBar = seq.stepsPerBar();
  if (toBar < 0) toBar = static_cast<int>(song.chords.size());
  for (int bar = fromBar; bar < toBar; ++bar) {
    const Chord& c = song.chords[static_cast<std::size_t>(bar)];
    const int root = low + PositiveMod(song.key + c.root - low, 12);
    const int tones[3] = {0, c.third(), 7};
    std::size_t k = 0;
    for (int s = 0; s < perBar; s += every, ++k) {
      const int idx = order[k % order.size()];
      if (idx < 0) continue;
      const int midi = root + tones[idx % 3] + 12 * (idx / 3);
      seq.AddNote(track, bar * perBar + s, midi, lengthSteps, s % 8 == 0 ? velocity : velocity * 0.8f);
    }
  }
}

// One bar of a tune's rhythm: onsets and lengths in sixteenths.
struct Beat {
  int step, length;
};
using Rhythm = std::vector<Beat>;

const std::vector<Rhythm>& FlowingRhythms() {
  static const std::vector<Rhythm> r = {
      {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},          {{0, 6}, {6, 2}, {8, 8}},
      {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}}, {{0, 4}, {4, 4}, {8, 8}},
      {{2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},         {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
  };
  return r;
}
const std::vector<Rhythm>& SparseRhythms() {
  static const std::vector<Rhythm> r = {
      {{0, 8}, {8, 8}},
      {{0, 12}, {12, 4}},
      {{0, 4}, {4, 4}, {8, 8}},
      {{4, 4}, {8, 8}},
  };
  return r;
}
const std::vector<Rhythm>& Endings() {
  static const std::vector<Rhythm> r = {
      {{0, 4}, {4, 12}},
      {{0, 2}, {2, 2}, {4, 12}},
      {{0, 16}},
  };
  return r;
}

// A four-bar phrase of tune over the chords of bars [firstBar, firstBar + 4): strong beats
// land on chord tones, the rest moves by scale steps, and the last note comes home to a
// chord tone (the root when `resolve`).
void AddPhrase(Sequencer& seq, int track, const Song& song, int firstBar, std::uint32_t seed,
               const std::vector<Rhythm>& rhythms, int low, int high, bool resolve, float velocity) {
  // All choices of the phrase come from this one generator, so the same seed over the same chords,
  // range and rhythms gives the same notes.
  Dice dice(seed);
  std::vector<int> pitches;
  // Lists the playable notes in rising order, so that moving one index is one scale step. The menu
  // tune, 67 to 86 in C major pentatonic, gets 67, 69, 72, 74, 76, 79, 81, 84, 86.
  for (int m = low; m <= high; ++m)
    for (int s : song.melodyScale)
      if (PositiveMod(m - song.key, 12) == s) pitches.push_back(m);
  if (pitches.empty()) return;
  auto nearestIndex = [&](int midi) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < pitches.size(); ++i)
      if (std::abs(pitches[i] - midi) < std::abs(pitches[best] - midi)) best = i;
    return best;
  };
  // Finds the chord note in range that is closest to `near`, with a coin toss on ties: over C
  // major, 74 is as far from 72 as from 76. The dice is drawn only on a tie. If the range holds no
  // fitting note, `near` comes back unchanged.
  auto chordTone = [&](const Chord& c, int near, bool rootOnly) {
    int best = -1;
    for (int m = low; m <= high; ++m) {
      if (!InChord(c, song.key, m)) continue;
      if (rootOnly && PositiveMod(m - song.key - c.root, 12) != 0) continue;
      if (best < 0 || std::abs(m - near) < std::abs(best - near) ||
          (std::abs(m - near) == std::abs(best - near) && dice.Chance(0.5f)))
        best = m;
    }
    return best < 0 ? near : best;
  };
  const int perBar = seq.stepsPerBar();
  // The tune starts from the middle of the list, 76 in the menu example, though the first note
  // played may already have moved on.
  int cur = pitches[pitches.size() / 2];
  int dir = dice.Chance(0.5f) ? 1 : -1;
  for (int b = 0; b < 4; ++b) {
    const int bar = firstBar + b;
    // Leaves out bars past the end of the chord list, so a form that is too long stops instead of
    // reading beyond it.
    if (bar >= static_cast<int>(song.chords.size())) break;
    const Chord& c = song.chords[static_cast<std::size_t>(bar)];
    const bool last = b == 3;
    const Rhythm& r = last ? Endings()[static_cast<std::size_t>(dice.Below(static_cast<int>(Endings().size())))]
                           : rhythms[static_cast<std::size_t>(dice.Below(static_cast<int>(rhythms.size())))];
    for (std::size_t i = 0; i < r.size(); ++i) {
      const Beat& beat = r[i];
      const bool finalNote = last && i + 1 == r.size();
      if (finalNote) {
        cur = chordTone(c, cur, resolve);
      } else if (beat.step % 8 == 0) {
        // A strong beat: a chord tone near where the tune is heading.
        cur = chordTone(c, cur + dir * (1 + dice.Below(3)), false);
      } else {
        // The current note may be a chord tone outside the scale: F, 77, over the F chord is not
        // in C major pentatonic. The walk then continues from the nearest scale note, 76.
        std::size_t idx = nearestIndex(cur);
        const int jump = dice.Chance(0.75f) ? 1 : 2;
        if (dice.Chance(0.25f)) dir = -dir;
        int next = static_cast<int>(idx) + dir * jump;
        // Turns round before reaching either end of the list. With nine pitches, going up from
        // index 7 would give 8, so the walk reverses to 6. The clamp below covers lists so short
        // that the reversed step also falls outside.
        if (next < 1 || next >= static_cast<int>(pitches.size()) - 1) {
          dir = -dir;
          next = static_cast<int>(idx) + dir * jump;
        }
        next = std::clamp(next, 0, static_cast<int>(pitches.size()) - 1);
        cur = pitches[static_cast<std::size_t>(next)];
      }
      // Drift back towards the middle of the range.
      if (cur > high - 3) dir = -1;
      if (cur < low + 3) dir = 1;
      const float vel = beat.step % 8 == 0 ? velocity : velocity * 0.85f;
      // Notes longer than two steps stop one step early, which leaves a small breath before the
      // next: 4 becomes 3 and 12 becomes 11, while 2 stays 2.
      seq.AddNote(track, bar * perBar + beat.step, cur, std::max(1, beat.length - (beat.length > 2 ? 1 : 0)), vel);
    }
  }
}

// A tune for the whole loop in sections (A A' B A'), where A' is A with a resolving end.
void AddTune(Sequencer& seq, int track, const Song& song, std::uint32_t seed, const std::vector<Rhythm>& rhythms,
             int low, int high, float velocity, const std::string& form) {
  // Each letter stands for four bars, so the form must line up with the one given to Repeat; a
  // repeated phrase comes back unchanged only over the same chords. A '.' leaves its four bars
  // empty for another instrument.
  for (std::size_t i = 0; i < form.size(); ++i) {
    const int bar = static_cast<int>(i) * 4;
    const char s = form[i];
    if (s == '.') continue;
    // Same letter, same seed: the phrase comes back note for note. Capitals resolve home.
    const std::uint32_t phraseSeed = seed * 31u + static_cast<std::uint32_t>(std::tolower(s));
    // `resolve` affects only the phrase's last note, which is also the last to be chosen, so upper
    // and lower case share everything before it.
    AddPhrase(seq, track, song, bar, phraseSeed, rhythms, low, high, std::isupper(s) != 0, velocity);
  }
}

// Lays out one chord per bar. 'b' or 'B' takes the second list and any other letter the first.
// Four-bar lists with "aaba" give 16 bars, which must agree with the bar count passed to the
// Sequencer.
std::vector<Chord> Repeat(const std::vector<Chord>& a, const std::vector<Chord>& b, const std::string& form) {
  std::vector<Chord> out;
  for (char s : form) {
    const auto& src = (s == 'b' || s == 'B') ? b : a;
    out.insert(out.end(), src.begin(), src.end());
  }
  return out;
}

// Scales are semitones above the key, each value once and between 0 and 11. AddPhrase compares
// them with a remainder of 12, so a larger value would never match, and a repeated one would list
// its pitches twice.
const std::vector<int> kMajorPentatonic = {0, 2, 4, 7, 9};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinorPentatonic = {0, 3, 5, 7, 10};
const std::vector<int> kNaturalMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 7, 9, 10};  // without the 4th: it clashes over I
const std::vector<int> kPhrygianDominant = {0, 1, 4, 5, 7, 8, 10};

// The finished loop, or where nobody listens a silent clip of its exact length (composing the
// notes costs next to nothing; synthesising them is what takes the time and the memory).
std::shared_ptr<engine::AudioClip> Out(const Sequencer& seq, const char* name, bool silent) {
  return silent ? seq.RenderSilent(name) : seq.Render(name);
}

// The main menu: bright, bouncy pop in C major.
std::shared_ptr<engine::AudioClip> MenuMusic(bool silent) {
  Sequencer seq(112, 16);
  seq.seed = 1001;
  seq.echo = {0.75f, 0.3f, 0.35f};
  Song song;
  song.key = 60;
  song.melodyScale = kMajorPentatonic;
  song.chords = Repeat({{0, false}, {7, false}, {9, true}, {5, false}},  // I V vi IV
                       {{5, false}, {7, false}, {4, true}, {9, true}},  // IV V iii vi
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.3f, 0, 0.2f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.55f);
  const int arp = seq.AddTrack(Instrument::Bell, 0.16f, 0.4f, 0.5f);
  const int tune = seq.AddTrack(Instrument::Pluck, 0.6f, -0.15f, 0.35f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.6f);
  const int snare = seq.AddTrack(Instrument::Snare, 0.4f, 0.05f, 0.1f);
  const int hat = seq.AddTrack(Instrument::HiHat, 0.22f, 0.25f);
  AddPad(seq, pad, song, 55, 72, 0.5f);
  AddBass(seq, bass, song, "r-..r.r-..f-r.o.", 36, 0.75f);
  AddArpeggio(seq, arp, song, {0, 1, 2, 3, 2, 1, 2, 1}, 2, 72, 2, 0.5f);
  AddTune(seq, tune, song, 11, FlowingRhythms(), 67, 86, 0.8f, "aAbA");
  seq.AddPattern(kick, "x.....x.x.......", 36, 0, 15);
  seq.AddPattern(kick, "x.....x.x...x.x.", 36, 15, 16);
  seq.AddPattern(snare, "....x.......x...", 38, 0, 15, 0.7f);
  seq.AddPattern(snare, "....x.......xxxx", 38, 15, 16, 0.6f);
  seq.AddPattern(hat, "x.x.x.x.x.x.x.x.", 42, 0, 16, 0.6f);
  return Out(seq, "Music_Menu", silent);
}

// The campaign map: an adventure march in G major, flute over harp.
std::shared_ptr<engine::AudioClip> MapMusic(bool silent) {
  Sequencer seq(100, 16);
  seq.seed = 2002;
  seq.echo = {0.5f, 0.3f, 0.3f};
  Song song;
  song.key = 55;
  song.melodyScale = kMajor;
  song.chords = Repeat({{0, false}, {5, false}, {9, true}, {7, false}},  // I IV vi V
                       {{5, false}, {7, false}, {4, true}, {9, true}},  // IV V iii vi
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.28f, 0, 0.2f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.5f);
  const int harp = seq.AddTrack(Instrument::Pluck, 0.35f, 0.35f, 0.3f);
  const int tune = seq.AddTrack(Instrument::Flute, 0.55f, -0.2f, 0.35f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.6f);
  const int snare = seq.AddTrack(Instrument::Snare, 0.3f, 0.1f, 0.15f);
  const int shaker = seq.AddTrack(Instrument::Shaker, 0.3f, -0.3f);
  AddPad(seq, pad, song, 55, 71, 0.45f);
  AddBass(seq, bass, song, "r---..r.f---r...", 31, 0.7f);
  AddArpeggio(seq, harp, song, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 55, 3, 0.6f);
  AddTune(seq, tune, song, 21, FlowingRhythms(), 67, 84, 0.75f, "aAbA");
  seq.AddPattern(kick, "x.......x.x.....", 36);
  seq.AddPattern(snare, "....x.......x..x", 38, 0, 15, 0.55f);
  seq.AddPattern(snare, "....x.....x.xxxx", 38, 15, 16, 0.5f);
  seq.AddPattern(shaker, "x.xxx.xxx.xxx.xx", 80, 0, 16, 0.6f);
  return Out(seq, "Music_Map", silent);
}

// World 0, the forest: pastoral D mixolydian, flute and harp, hand percussion.
std::shared_ptr<engine::AudioClip> ForestMusic(bool silent) {
  Sequencer seq(96, 16);
  seq.seed = 3003;
  seq.echo = {0.75f, 0.35f, 0.4f};
  Song song;
  song.key = 62;
  song.melodyScale = kMixolydian;
  song.chords = Repeat({{0, false}, {10, false}, {5, false}, {0, false}},  // I bVII IV I
                       {{5, false}, {7, true}, {10, false}, {0, false}},  // IV v bVII I
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.25f, 0, 0.3f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.4f);
  const int harp = seq.AddTrack(Instrument::Pluck, 0.4f, 0.3f, 0.4f);
  const int tune = seq.AddTrack(Instrument::Flute, 0.55f, -0.2f, 0.4f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.45f);
  const int tom = seq.AddTrack(Instrument::Tom, 0.35f, -0.2f, 0.1f);
  const int shaker = seq.AddTrack(Instrument::Shaker, 0.3f, 0.3f);
  AddPad(seq, pad, song, 57, 74, 0.4f);
  AddBass(seq, bass, song, "r-------f-------", 38, 0.6f);
  AddArpeggio(seq, harp, song, {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 3, 2, 1}, 1, 62, 2, 0.45f);
  AddTune(seq, tune, song, 31, FlowingRhythms(), 69, 86, 0.7f, "aAbA");
  seq.AddPattern(kick, "x.......x.......", 36);
  seq.AddPattern(tom, "............x.x.", 50, 0, 16, 0.5f);
  seq.AddPattern(shaker, "..x...x...x...x.", 80, 0, 16, 0.7f);
  return Out(seq, "Music_Forest", silent);
}

// World 1, the desert: E phrygian dominant, plucked oud and hand drums over a drone.
std::shared_ptr<engine::AudioClip> DesertMusic(bool silent) {
  Sequencer seq(104, 16);
  seq.seed = 4004;
  seq.echo = {0.75f, 0.3f, 0.35f};
  Song song;
  song.key = 64;
  song.melodyScale = kPhrygianDominant;
  song.chords = Repeat({{0, false}, {1, false}, {0, false}, {1, false}},  // I bII I bII
                       {{5, true}, {1, false}, {10, true}, {0, false}},  // iv bII bvii I
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.22f, 0, 0.2f);
  const int drone = seq.AddTrack(Instrument::Bass, 0.5f);
  const int oud = seq.AddTrack(Instrument::Pluck, 0.6f, -0.1f, 0.3f);
  const int ney = seq.AddTrack(Instrument::Flute, 0.45f, 0.25f, 0.45f);
  const int dum = seq.AddTrack(Instrument::Tom, 0.55f, -0.1f);
  const int tek = seq.AddTrack(Instrument::Tom, 0.3f, 0.2f);
  const int shaker = seq.AddTrack(Instrument::Shaker, 0.25f, 0.35f);
  AddPad(seq, pad, song, 56, 71, 0.35f);
  AddBass(seq, drone, song, "r-------r---f---", 40, 0.6f);
  // The oud carries the tune in the A sections; the ney answers over B.
  AddTune(seq, oud, song, 41, FlowingRhythms(), 64, 81, 0.85f, "aA.A");
  AddTune(seq, ney, song, 42, SparseRhythms(), 71, 88, 0.7f, "..b.");
  AddArpeggio(seq, oud, song, {0, -1, 2, -1, 1, -1, 2, 3}, 2, 52, 2, 0.45f, 8, 12);
  seq.AddPattern(dum, "x.......x.......", 45, 0, 16, 0.85f);
  seq.AddPattern(tek, "..x...x.....x...", 57, 0, 15, 0.6f);
  seq.AddPattern(tek, "..x...x.....xxxx", 57, 15, 16, 0.55f);
  seq.AddPattern(shaker, "x.x.x.x.x.x.x.x.", 80, 0, 16, 0.5f);
  return Out(seq, "Music_Desert", silent);
}

// World 2, the snow: slow and glassy, bells and a music box over a wide pad.
std::shared_ptr<engine::AudioClip> SnowMusic(bool silent) {
  Sequencer seq(84, 16);
  seq.seed = 5005;
  seq.echo = {0.75f, 0.45f, 0.5f};
  Song song;
  song.key = 60;
  song.melodyScale = kMajorPentatonic;
  song.chords = Repeat({{9, true}, {5, false}, {0, false}, {7, false}},  // vi IV I V
                       {{5, false}, {7, false}, {4, true}, {9, true}},  // IV V iii vi
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.4f, 0, 0.4f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.35f);
  const int box = seq.AddTrack(Instrument::Pluck, 0.28f, 0.4f, 0.5f);
  const int bells = seq.AddTrack(Instrument::Bell, 0.35f, -0.25f, 0.6f);
  const int hat = seq.AddTrack(Instrument::HiHat, 0.12f, 0.3f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.35f);
  AddPad(seq, pad, song, 57, 76, 0.5f);
  AddBass(seq, bass, song, "r---------------", 36, 0.55f);
  AddArpeggio(seq, box, song, {3, 4, 5, 4}, 2, 72, 2, 0.5f);
  AddTune(seq, bells, song, 51, SparseRhythms(), 72, 91, 0.7f, "aAbA");
  seq.AddPattern(hat, "....x.......x...", 42, 4, 16, 0.5f);
  seq.AddPattern(kick, "x...............", 36, 4, 16, 0.6f);
  return Out(seq, "Music_Snow", silent);
}

// World 3, the volcano: driving D minor rock at 132 bpm.
std::shared_ptr<engine::AudioClip> VolcanoMusic(bool silent) {
  Sequencer seq(132, 20);
  seq.seed = 6006;
  seq.echo = {0.5f, 0.25f, 0.25f};
  Song song;
  song.key = 62;
  song.melodyScale = kNaturalMinor;
  song.chords = Repeat({{0, true}, {8, false}, {10, false}, {9, false}},  // i VI VII V
                       {{5, true}, {0, true}, {8, false}, {9, false}},  // iv i VI V
                       "aabba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.25f, 0, 0.15f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.6f);
  const int lead = seq.AddTrack(Instrument::Lead, 0.5f, -0.1f, 0.3f);
  const int arp = seq.AddTrack(Instrument::Pluck, 0.25f, 0.4f, 0.2f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.65f);
  const int snare = seq.AddTrack(Instrument::Snare, 0.5f, 0.05f, 0.1f);
  const int hat = seq.AddTrack(Instrument::HiHat, 0.2f, 0.3f);
  const int tom = seq.AddTrack(Instrument::Tom, 0.45f, -0.3f);
  AddPad(seq, pad, song, 57, 74, 0.45f);
  AddBass(seq, bass, song, "r.r.r.r.r.r.o.r.", 38, 0.8f);
  AddArpeggio(seq, arp, song, {0, 2, 3, 2}, 2, 62, 2, 0.5f, 8, 16);
  AddTune(seq, lead, song, 61, FlowingRhythms(), 62, 81, 0.8f, "aAbBA");
  seq.AddPattern(kick, "x...x...x...x...", 36);
  seq.AddPattern(snare, "....x.......x...", 38, 0, 20, 0.75f);
  seq.AddPattern(hat, "x.x.x.x.x.x.x.x.", 42, 0, 8, 0.55f);
  seq.AddPattern(hat, "xxxxxxxxxxxxxxxx", 42, 8, 16, 0.45f);
  seq.AddPattern(hat, "x.x.x.x.x.x.x.x.", 42, 16, 20, 0.55f);
  for (int bar : {7, 15, 19}) {
    seq.AddNote(tom, bar * 16 + 12, 52, 1, 0.8f);
    seq.AddNote(tom, bar * 16 + 13, 50, 1, 0.8f);
    seq.AddNote(tom, bar * 16 + 14, 47, 1, 0.85f);
    seq.AddNote(tom, bar * 16 + 15, 45, 1, 0.9f);
  }
  return Out(seq, "Music_Volcano", silent);
}

// World 4, the night: a mysterious, unhurried A minor with echoing bells.
std::shared_ptr<engine::AudioClip> NightMusic(bool silent) {
  Sequencer seq(88, 16);
  seq.seed = 7007;
  seq.echo = {0.75f, 0.45f, 0.5f};
  Song song;
  song.key = 57;
  song.melodyScale = kMinorPentatonic;
  song.chords = Repeat({{0, true}, {10, false}, {8, false}, {10, false}},  // i VII VI VII
                       {{5, true}, {0, true}, {7, true}, {0, true}},  // iv i v i
                       "aaba");
  const int pad = seq.AddTrack(Instrument::Pad, 0.38f, 0, 0.35f);
  const int bass = seq.AddTrack(Instrument::Bass, 0.45f);
  const int pluck = seq.AddTrack(Instrument::Pluck, 0.3f, 0.35f, 0.4f);
  const int bells = seq.AddTrack(Instrument::Bell, 0.35f, -0.3f, 0.6f);
  const int kick = seq.AddTrack(Instrument::Kick, 0.5f);
  const int snare = seq.AddTrack(Instrument::Snare, 0.25f, 0.05f, 0.3f);
  const int hat = seq.AddTrack(Instrument::HiHat, 0.12f, 0.3f);
  AddPad(seq, pad, song, 52, 69, 0.45f);
  AddBass(seq, bass, song, "r-----r-f-------", 33, 0.6f);
  AddArpeggio(seq, pluck, song, {0, 2, 3, 1}, 4, 57, 3, 0.5f);
  AddTune(seq, bells, song, 71, SparseRhythms(), 69, 88, 0.65f, "aAbA");
  seq.AddPattern(kick, "x.......x.x.....", 36, 0, 16, 0.6f);
  seq.AddPattern(snare, "....x.......x...", 38, 0, 16, 0.5f);
  seq.AddPattern(hat, "x.x.x.x.x.x.x.x.", 42, 0, 16, 0.45f);
  return Out(seq, "Music_Night", silent);
}

// The steady clock never jumps when the system time is changed, so the measured span cannot be
// negative.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::shared_ptr<engine::AudioClip> BuildTrack(int index, bool silent) {
  switch (index) {
    case 0: return ForestMusic(silent);
    case 1: return DesertMusic(silent);
    case 2: return SnowMusic(silent);
    case 3: return VolcanoMusic(silent);
    case 4: return NightMusic(silent);
    case SoundLibrary::kWorldTrackCount: return MapMusic(silent);
    default: return MenuMusic(silent);
  }
}

}  // namespace

SoundLibrary::SoundLibrary() = default;
// A future from std::async waits for its task when destroyed, so destroying the library during a
// background build blocks until that build is done.
SoundLibrary::~SoundLibrary() = default;

const std::vector<std::shared_ptr<engine::AudioClip>>& SoundLibrary::EffectClips() {
  if (!effects_.empty()) return effects_;
  const auto start = std::chrono::steady_clock::now();
  effects_.resize(kEffectCount);
  effects_[kButtonClick] = Finish("ButtonClick", ButtonClick(), 0.5f);
  effects_[kArrowShot] = Finish("ArrowShot", ArrowShot(), 0.85f);
  effects_[kPhaseShiftOut] = Finish("PhaseShiftOut", PhaseShift(true), 0.7f);
  effects_[kPhaseShiftIn] = Finish("PhaseShiftIn", PhaseShift(false), 0.7f);
  effects_[kMatchWon] = Finish("MatchWon", MatchWon(), 0.85f);
  effects_[kArcherEnters] = Finish("ArcherEnters", ArcherEnters(), 0.75f);
  effects_[kShieldUp] = Finish("ShieldUp", ShieldUp(), 0.75f);
  effects_[kMatchLost] = Finish("MatchLost", MatchLost(), 0.8f);
  effects_[kRestore] = Finish("Restore", Restore(), 0.65f);
  effects_[kBowDraw] = Finish("BowDraw", BowDraw(), 0.55f);
  effects_[kHitHead] = Finish("HitHead", HitHead(), 0.9f);
  effects_[kHitBody] = Finish("HitBody", HitBody(), 0.85f);
  effects_[kHitGround] = Finish("HitGround", HitGround(), 0.75f);
  effects_[kArcherDies] = Finish("ArcherDies", ArcherDies(), 0.85f);
  effects_[kSpinClick] = Finish("SpinClick", SpinClick(), 0.45f);
  effects_[kUpgradeClick] = Finish("UpgradeClick", UpgradeClick(), 0.65f);
  effects_[kEquipClick] = Finish("EquipClick", EquipClick(), 0.65f);
  // Their lengths come out of the synthesis itself, so they are made once; unheard, only the
  // lengths stay.
  if (silent_)
    for (auto& clip : effects_) clip = engine::AudioClip::SilentLike(*clip);
  buildMs_ += MillisecondsSince(start);
  return effects_;
}

// Collects finished background builds without waiting: a wait of zero seconds only asks whether
// the result is there.
void SoundLibrary::HarvestBuilt() {
  for (std::size_t i = 0; i < music_.size(); ++i)
    if (building_[i].valid() && building_[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // get() also makes the future invalid, which is what lets Track start the next build. It
      // rethrows if the builder threw. A clip already in the slot is kept, since others may be
      // holding it.
      auto clip = building_[i].get();
      if (!music_[i]) music_[i] = std::move(clip);
    }
}

std::shared_ptr<engine::AudioClip> SoundLibrary::Track(int index) {
  const auto i = static_cast<std::size_t>(index);
  auto& slot = music_[i];
  if (slot) return slot;
  if (silent_) {
    // A silent track is made in microseconds: no thread needed.
    slot = BuildTrack(index, true);
    return slot;
  }
  if (background_) {
    HarvestBuilt();
    if (slot) return slot;
    // One build at a time: each holds tens of megabytes of stems while it mixes, and a player
    // passing quickly through the menu and the map would otherwise have three at once. The
    // caller asks again, and the wanted track starts when the one before it is done.
    for (const auto& b : building_)
      if (b.valid()) return nullptr;
    // The builders read nothing shared: fixed seeds and their own sequencer.
    building_[i] = std::async(std::launch::async, [index] { return BuildTrack(index, false); });
    return nullptr;
  }
  const auto start = std::chrono::steady_clock::now();
  slot = BuildTrack(index, false);
  buildMs_ += MillisecondsSince(start);
  return slot;
}

// A world outside the range plays the forest track. Without this check kWorldTrackCount would
// return the map music, and larger or negative values could index outside the slots.
std::shared_ptr<engine::AudioClip> SoundLibrary::MusicTrack(int world) {
  if (world < 0 || world >= kWorldTrackCount) world = 0;
  return Track(world);
}

std::shared_ptr<engine::AudioClip> SoundLibrary::MapTrack() { return Track(kWorldTrackCount); }

std::shared_ptr<engine::AudioClip> SoundLibrary::MenuTrack() { return Track(kWorldTrackCount + 1); }

void SoundLibrary::SetSilent(bool on) {
  if (silent_ == on) return;
  silent_ = on;
  // What was made for the other kind of listener is made again on its next request.
  effects_.clear();
  for (auto& t : music_) t.reset();
}

// A use count of 1 means that only this cache holds the clip, so music still held elsewhere stays.
// A build still running is left alone and can be collected by a later call. A released track is
// built again when next asked for.
void SoundLibrary::ReleaseUnusedMusic() {
  // A track built in the background for a screen already left is let go as well.
  HarvestBuilt();
  for (auto& t : music_)
    if (t && t.use_count() == 1) t.reset();
}

void SoundLibrary::BuildAll() {
  EffectClips();
  const bool background = background_;
  // With background mode off, Track builds in place, so the loop below fills each slot instead of
  // getting null back.
  background_ = false;
  // Waits for a build already under way and takes its result; otherwise the loop below would make
  // the same track a second time.
  for (std::size_t i = 0; i < music_.size(); ++i)
    if (!music_[i] && building_[i].valid()) music_[i] = building_[i].get();
  // The two extra slots are the map and the menu.
  for (int i = 0; i < kWorldTrackCount + 2; ++i) Track(i);
  background_ = background;
}

}  // namespace game
