#pragma once
// A small step sequencer that renders music loops: tracks of notes on a grid of steps
// (sixteenth notes by default), each track played by one instrument with its own level,
// stereo position and echo send.
//
// Render() makes one seamless loop: notes that ring past the end wrap to the start, and the
// echo runs over the loop twice so its tail is already sounding at the first sample. The
// same note (instrument, pitch, length, velocity) is synthesised once and reused, which is
// what keeps a 40-second track to a few tens of milliseconds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Instrument.h"

namespace engine {

class Sequencer {
 public:
  struct Note {
    int step = 0;  // from the start of the loop
    int midi = 60;  // pitch (drums: tuning)
    int lengthSteps = 1;  // how long it is held
    float velocity = 0.8f;
  };
  struct Track {
    Instrument instrument = Instrument::Pluck;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
    float echoSend = 0;  // 0..1 into the shared echo
    std::vector<Note> notes;
  };
  // The shared feedback echo (a ping-pong between the speakers).
  struct EchoSettings {
    float delayBeats = 0.75f;
    float feedback = 0.35f;
    float level = 0.5f;  // of the echo returns in the mix
  };

  // `bpm` beats per minute; the loop is `bars` bars of `beatsPerBar` beats, each beat cut
  // into `stepsPerBeat` steps.
  Sequencer(float bpm, int bars, int beatsPerBar = 4, int stepsPerBeat = 4);

  int AddTrack(Instrument instrument, float gain = 1, float pan = 0, float echoSend = 0);
  // Notes outside the loop are ignored; lengths below one step count as one.
  void AddNote(int track, int step, int midi, int lengthSteps = 1, float velocity = 0.8f);
  // A rhythm written one character per step for one bar: 'x' a hit, 'X' an accent, '-'
  // holds the previous hit one more step, anything else rests. Written into bars
  // [fromBar, toBar) (toBar -1: to the end). Shorter patterns repeat within the bar.
  void AddPattern(int track, std::string_view steps, int midi, int fromBar = 0, int toBar = -1, float velocity = 0.7f);

  EchoSettings echo;
  // Peak level of the rendered loop (its loudest moments are rounded off by a soft knee).
  float peak = 0.8f;
  // Seed for the instruments' noise and the small velocity variations.
  std::uint32_t seed = 1;

  int bars() const { return bars_; }
  int stepsPerBar() const { return beatsPerBar_ * stepsPerBeat_; }
  int stepsPerBeat() const { return stepsPerBeat_; }
  int totalSteps() const { return bars_ * stepsPerBar(); }
  double secondsPerStep() const { return 60.0 / bpm_ / stepsPerBeat_; }
  // Seconds, the exact loop length.
  double length() const { return secondsPerStep() * totalSteps(); }
  const std::vector<Track>& tracks() const { return tracks_; }

  // Renders the loop as a stereo clip named `name`.
  std::shared_ptr<AudioClip> Render(std::string name) const;
  // Frames per channel Render() makes.
  std::int64_t frames() const;
  // The loop as a silent clip of exactly Render()'s length, made without synthesising a note.
  std::shared_ptr<AudioClip> RenderSilent(std::string name) const;

 private:
  float bpm_;
  int bars_, beatsPerBar_, stepsPerBeat_;
  std::vector<Track> tracks_;
};

}  // namespace engine
