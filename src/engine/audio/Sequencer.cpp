#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/Synth.h"

namespace engine {

Sequencer::Sequencer(float bpm, int bars, int beatsPerBar, int stepsPerBeat)
    : bpm_(std::clamp(bpm, 20.f, 400.f)),
      bars_(std::max(1, bars)),
      beatsPerBar_(std::max(1, beatsPerBar)),
      stepsPerBeat_(std::max(1, stepsPerBeat)) {}

int Sequencer::AddTrack(Instrument instrument, float gain, float pan, float echoSend) {
  Track t;
  t.instrument = instrument;
  t.gain = gain;
  t.pan = std::clamp(pan, -1.f, 1.f);
  t.echoSend = std::clamp(echoSend, 0.f, 1.f);
  tracks_.push_back(std::move(t));
  return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::AddNote(int track, int step, int midi, int lengthSteps, float velocity) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  if (step < 0 || step >= totalSteps()) return;
  tracks_[static_cast<std::size_t>(track)].notes.push_back({step, midi, std::max(1, lengthSteps), velocity});
}

void Sequencer::AddPattern(int track, std::string_view steps, int midi, int fromBar, int toBar, float velocity) {
  if (steps.empty()) return;
  if (toBar < 0 || toBar > bars_) toBar = bars_;
  const int perBar = stepsPerBar();
  for (int bar = std::max(0, fromBar); bar < toBar; ++bar) {
    int lastHit = -1;
    for (int s = 0; s < perBar; ++s) {
      const char c = steps[static_cast<std::size_t>(s) % steps.size()];
      const int step = bar * perBar + s;
      if (c == 'x' || c == 'X') {
        AddNote(track, step, midi, 1, c == 'X' ? std::min(1.f, velocity * 1.3f) : velocity);
        lastHit = static_cast<int>(tracks_[static_cast<std::size_t>(track)].notes.size()) - 1;
      } else if (c == '-' && lastHit >= 0) {
        ++tracks_[static_cast<std::size_t>(track)].notes[static_cast<std::size_t>(lastHit)].lengthSteps;
      } else {
        lastHit = -1;
      }
    }
  }
}

namespace {

// Adds `note` into the interleaved stereo bus and the mono echo send from frame `at`,
// wrapping past the end of the loop. One pass over the note for all three.
void AddWrapped(std::vector<float>& stereo, std::vector<float>& send, const SampleBuffer& note, std::size_t at,
                float gl, float gr, float gs) {
  const std::size_t n = send.size();
  if (n == 0) return;
  std::size_t pos = at % n;
  std::size_t i = 0;
  while (i < note.size()) {
    const std::size_t run = std::min(note.size() - i, n - pos);
    float* d = stereo.data() + 2 * pos;
    const float* s = note.data() + i;
    for (std::size_t k = 0; k < run; ++k) {
      d[2 * k] += s[k] * gl;
      d[2 * k + 1] += s[k] * gr;
    }
    if (gs != 0) {
      float* e = send.data() + pos;
      for (std::size_t k = 0; k < run; ++k) e[k] += s[k] * gs;
    }
    i += run;
    pos = 0;
  }
}

}  // namespace

std::int64_t Sequencer::frames() const { return std::llround(length() * Synth::kRate); }

std::shared_ptr<AudioClip> Sequencer::RenderSilent(std::string name) const {
  return AudioClip::Silent(std::move(name), frames(), 2);
}

std::shared_ptr<AudioClip> Sequencer::Render(std::string name) const {
  const double framesPerStep = secondsPerStep() * Synth::kRate;
  const std::size_t frames = static_cast<std::size_t>(this->frames());
  std::vector<float> stereo(frames * 2, 0.f), send(frames, 0.f);

  // Velocity shapes an instrument's timbre in four levels; within a level it is only gain.
  // So a tune's accents reuse the same synthesised note.
  using Key = std::tuple<int, int, int, int>;  // instrument, midi, length in steps, timbre level
  std::map<Key, SampleBuffer> cache;
  struct Event {
    std::size_t at;
    const SampleBuffer* note;
    float gl, gr, gs;
  };
  std::vector<Event> events;
  for (const Track& t : tracks_) {
    // Equal-power pan.
    const float angle = (t.pan + 1.f) * 0.25f * 3.14159265f;
    const float gl = std::cos(angle) * t.gain, gr = std::sin(angle) * t.gain;
    for (const Note& n : t.notes) {
      const float velocity = std::clamp(n.velocity, 0.f, 1.f);
      const int level = std::clamp(static_cast<int>(std::lround(velocity * 4.f)), 1, 4);
      Key key{static_cast<int>(t.instrument), n.midi, n.lengthSteps, level};
      auto it = cache.find(key);
      if (it == cache.end()) {
        const float held = static_cast<float>(n.lengthSteps * secondsPerStep());
        const std::uint32_t noteSeed = seed * 2654435761u + static_cast<std::uint32_t>(n.midi) * 40503u +
                                       static_cast<std::uint32_t>(t.instrument) * 9973u + 1u;
        it = cache.emplace(key, RenderNote(t.instrument, n.midi, held, level / 4.f, noteSeed)).first;
      }
      const float k = velocity / (level / 4.f);
      const std::size_t at = static_cast<std::size_t>(std::llround(n.step * framesPerStep));
      events.push_back({at, &it->second, gl * k, gr * k, t.echoSend * t.gain * k});
    }
  }
  // Mixed in time order, so neighbouring notes land on output that is still in the cache.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  for (const Event& e : events) AddWrapped(stereo, send, *e.note, e.at, e.gl, e.gr, e.gs);

  // Ping-pong echo over the loop. A first pass over the loop's last seconds only fills the
  // delay lines (as long as the repeats take to die away), so the pass we keep already
  // carries the repeats of the loop's last notes at its first sample.
  if (echo.level > 0 && frames > 0) {
    const std::size_t d = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(echo.delayBeats * stepsPerBeat_ * framesPerStep)));
    std::vector<float> lineL(d, 0.f), lineR(d, 0.f);
    const float fb = std::clamp(echo.feedback, 0.f, 0.9f);
    // Repeats until -60 dB.
    const double repeats = fb > 0 ? std::ceil(std::log(0.001) / std::log(static_cast<double>(fb))) : 1.0;
    const std::size_t prime = std::min(frames, static_cast<std::size_t>(repeats + 2) * d);
    float lpL = 0, lpR = 0;
    std::size_t pos = 0;
    auto step = [&](std::size_t i, bool keep) {
      const float outL = lineL[pos], outR = lineR[pos];
      // Damped repeats; the input enters on the left and bounces to the right.
      lpL += 0.45f * (outL - lpL);
      lpR += 0.45f * (outR - lpR);
      lineL[pos] = send[i] + lpR * fb;
      lineR[pos] = lpL * fb;
      if (keep) {
        stereo[2 * i] += lpL * echo.level;
        stereo[2 * i + 1] += lpR * echo.level;
      }
      pos = pos + 1 == d ? 0 : pos + 1;
    };
    for (std::size_t i = frames - prime; i < frames; ++i) step(i, false);
    for (std::size_t i = 0; i < frames; ++i) step(i, true);
  }
  send = {};

  // No DC (each channel's mean, a constant, so the loop stays seamless) and the chosen peak,
  // in two passes.
  double sum[2] = {0, 0};
  float lo[2] = {0, 0}, hi[2] = {0, 0};
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      const float v = stereo[2 * i + static_cast<std::size_t>(c)];
      sum[c] += v;
      lo[c] = std::min(lo[c], v);
      hi[c] = std::max(hi[c], v);
    }
  float mean[2], p = 0;
  for (int c = 0; c < 2; ++c) {
    mean[c] = frames ? static_cast<float>(sum[c] / static_cast<double>(frames)) : 0.f;
    p = std::max({p, hi[c] - mean[c], mean[c] - lo[c]});
  }
  // Normalised to full scale, then through a soft knee (a rational tanh) that rounds off
  // the drum peaks so the body of the music can sit louder, then to the chosen peak.
  const float k = p > 0 ? 1.f / p : 1.f;
  constexpr float kDrive = 1.8f;
  const float knee = kDrive * (27.f + kDrive * kDrive) / (27.f + 9.f * kDrive * kDrive);  // curve at full scale
  const float out = peak / knee;
  for (std::size_t i = 0; i < frames; ++i)
    for (std::size_t c = 0; c < 2; ++c) {
      const float x = (stereo[2 * i + c] - mean[c]) * k * kDrive;
      stereo[2 * i + c] = x * (27.f + x * x) / (27.f + 9.f * x * x) * out;
    }
  return AudioClip::FromSamples(std::move(name), std::move(stereo), 2);
}

}  // namespace engine
