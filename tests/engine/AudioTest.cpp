// Playback (silent back end and SDL device), the software mixer, the synthesiser and the
// sequencer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Instrument.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> SineClip(const std::string& name, double seconds, float amplitude = 0.5f, float hz = 440) {
  Tone t;
  t.frequency = hz;
  t.held = static_cast<float>(seconds);
  t.envelope = {0, 0, 1, 0};
  t.gain = amplitude;
  return Synth::ToClip(name, Synth::Render(t));
}

// Fills a clip with one repeated value, so a mixer test can predict an output sample as value
// times gain. The buffer holds frames times channels samples; 1000 mono frames are 1000 samples,
// the same in stereo 2000.
std::shared_ptr<AudioClip> ConstantClip(const std::string& name, std::size_t frames, float value, int channels = 1) {
  return AudioClip::FromSamples(name, std::vector<float>(frames * static_cast<std::size_t>(channels), value), channels);
}

// Gives each test its own runtime with a captured log. No device is opened here, so clips advance
// by the frame clock at 1/60 s a frame, and the tests that need a device open one themselves.
class AudioTest : public ::testing::Test {
 protected:
  // Options is static because it runs while rt is still being constructed and so must not touch
  // the fixture's members.
  AudioTest() : rt(Options()) {}
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.logToStderr = false;
    o.logCapture = std::make_shared<LogCapture>();
    return o;
  }
  // The component wakes inside AddComponent, before the caller can set its fields. That suits
  // tests that call Play themselves, but playOnAwake would be set too late this way.
  AudioSource* NewSource(const std::string& name = "speaker") {
    return rt.CreateGameObject(name)->AddComponent<AudioSource>();
  }
  LogCapture& log() { return *rt.options().logCapture; }

  Runtime rt;
};

// ---- the silent back end ----------------------------------------------------------------

TEST_F(AudioTest, MainClipPlaysForItsLengthOnTheFrameClock) {
  AudioSource* src = NewSource();
  src->clip = SineClip("beep", 0.5);
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
  rt.RunFrames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 29.0 / 60, 1e-4);
  // The thirtieth frame brings the time to exactly 0.5 s, and reaching the length already counts
  // as the end. The position then returns to 0 instead of resting at 0.5, and the voice is
  // released in the same frame.
  rt.Frame();  // 30/60 s: the clip is over
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
  EXPECT_EQ(rt.audio().activeVoiceCount(), 0);
}

TEST_F(AudioTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource* src = NewSource();
  src->clip = SineClip("beep", 0.5);
  src->Play();
  rt.RunFrames(20);
  src->Play();
  EXPECT_EQ(src->time(), 0.f);
  // A second Play replaces the main voice instead of layering another one over it.
  EXPECT_EQ(rt.audio().activeVoiceCount(), 1);
  // Since the first Play 49 frames have gone by, more than the 30 the clip lasts. It can still be
  // playing only because the second Play put it back to 0.
  rt.RunFrames(29);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsUntilLoopIsCleared) {
  AudioSource* src = NewSource();
  src->clip = SineClip("loop", 0.25);
  src->loop = true;
  src->Play();
  rt.RunFrames(100);  // 1.67 s: six and a half laps
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LT(src->time(), 0.25f);
  // 100 frames are 1.667 s; six laps of 0.25 s take 1.5 s, which leaves a position of about 0.167
  // s in the seventh.
  EXPECT_NEAR(src->time(), std::fmod(100.0 / 60, 0.25), 1e-3);
  // The flag is changed while the voice is sounding and must take effect on it: the current lap
  // finishes and no new one starts.
  src->loop = false;
  rt.RunFrames(16);  // at most one more lap (15 frames)
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, StopEndsTheMainClipAndTheOneShots) {
  AudioSource* src = NewSource();
  // Both sounds are far longer than the test runs, so a drop in the voice count can come only from
  // Stop.
  src->clip = SineClip("music", 5);
  src->Play();
  src->PlayOneShot(SineClip("fx", 1));
  EXPECT_EQ(rt.audio().activeVoiceCount(), 2);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(rt.audio().activeVoiceCount(), 0);
  // The extra frame checks that the per-frame update does not bring a stopped source back.
  rt.Frame();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheMainClip) {
  AudioSource* src = NewSource();
  auto music = SineClip("music", 2);
  auto shot = SineClip("shot", 0.2);
  src->clip = music;
  src->PlayOneShot(shot);
  EXPECT_FALSE(src->isPlaying()) << "a one-shot is not the main clip";
  // The same clip is started twice on one source. Each one-shot gets its own voice, so with the
  // main clip the count below is three.
  src->PlayOneShot(shot, 0.5f);
  src->Play();
  EXPECT_EQ(src->clip, music);
  EXPECT_EQ(rt.audio().activeVoiceCount(), 3);
  rt.RunFrames(12);  // the one-shots (0.2 s) are over, the main clip is not
  EXPECT_EQ(rt.audio().activeVoiceCount(), 1);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.2, 1e-4);
  // Playing the main clip again does not cut one-shots.
  src->PlayOneShot(shot);
  // Play swaps the main voice and leaves the new one-shot alone, which gives two voices. Cutting
  // the shot would give one, and layering the main clip would give three.
  src->Play();
  EXPECT_EQ(rt.audio().activeVoiceCount(), 2);
}

TEST_F(AudioTest, DestroyingTheObjectStopsEverythingItPlays) {
  AudioSource* src = NewSource();
  src->clip = SineClip("music", 5);
  // A looping clip cannot end by itself, so its voice goes away only if the destruction stops it.
  src->loop = true;
  src->Play();
  src->PlayOneShot(SineClip("fx", 1));
  rt.Destroy(&src->gameObject());
  EXPECT_EQ(rt.audio().activeVoiceCount(), 2) << "destroy is deferred to the end of the frame";
  rt.Frame();
  EXPECT_EQ(rt.audio().activeVoiceCount(), 0);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesStopAndRefuseToPlay) {
  AudioSource* src = NewSource("quiet");
  src->clip = SineClip("music", 5);
  src->Play();
  // Deactivating the object stops the sound at once, with no frame in between.
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  src->PlayOneShot(src->clip);
  EXPECT_EQ(rt.audio().activeVoiceCount(), 0);
  // The refusal is logged with the name of the object, which is why this source is called "quiet"
  // and not by the default name.
  EXPECT_TRUE(log().Contains("quiet"));
  src->gameObject().SetActive(true);
  // The object is active again, so this checks the component's own switch separately from the
  // object's.
  src->SetEnabled(false);
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  src->SetEnabled(true);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceWakes) {
  auto clip = SineClip("ambience", 3);
  // The clip and the flag have to be set inside the builder, because the object wakes right after
  // the builder returns. Setting them on a finished object would miss that moment.
  GameObject* go = rt.Instantiate(
      [&](GameObject& root) {
        auto* s = root.AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = true;
      },
      "ambient");
  EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(rt.audio().playedCount("ambience"), 1);
}

TEST_F(AudioTest, AudioIgnoresTimeScaleButHoldsWhileTheAppIsPaused) {
  AudioSource* src = NewSource();
  src->clip = SineClip("music", 5);
  src->Play();
  rt.time().SetTimeScale(0);
  rt.RunFrames(30);
  // With a time scale of 0 the 30 frames still add half a second, so audio runs on unscaled time.
  EXPECT_NEAR(src->time(), 0.5, 1e-4);
  rt.SetApplicationPaused(true);
  EXPECT_TRUE(rt.audio().paused());
  rt.RunFrames(30);
  EXPECT_NEAR(src->time(), 0.5, 1e-4);
  rt.SetApplicationPaused(false);
  rt.RunFrames(30);
  // The 30 frames spent paused are not caught up afterwards: 0.5 s before the pause plus 0.5 s
  // after it make 1.0, not 1.5.
  EXPECT_NEAR(src->time(), 1.0, 1e-4);
}

TEST_F(AudioTest, SetTimeMovesThePlayingClip) {
  AudioSource* src = NewSource();
  src->clip = SineClip("music", 2);
  src->Play();
  src->SetTime(1.9f);
  EXPECT_NEAR(src->time(), 1.9, 1e-6);
  // From 1.9 s six frames add 0.1 s and reach the full 2 s, so the clip ends here after 6 frames
  // instead of 120.
  rt.RunFrames(6);  // 0.1 s: the end
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  src->SetTime(50);  // clamped to the length: ends at the next frame
  rt.Frame();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PlayRecordCountsWhatStartedByName) {
  AudioSource* a = NewSource("a");
  AudioSource* b = NewSource("b");
  auto click = SineClip("click", 0.05);
  auto boom = SineClip("boom", 0.5);
  a->mute = true;  // muted sounds still count as played
  a->PlayOneShot(click);
  b->PlayOneShot(boom);
  a->PlayOneShot(click);
  AudioSystem& audio = rt.audio();
  EXPECT_EQ(audio.playedCount("click"), 2);
  EXPECT_EQ(audio.playedCount("boom"), 1);
  EXPECT_EQ(audio.playedCount("silence"), 0);
  EXPECT_EQ(audio.totalPlayed(), 3);
  EXPECT_EQ(audio.lastPlayed(), "click");
  // The record follows the order of starting, across sources, and keeps repeats.
  EXPECT_EQ(audio.recentPlayed(), (std::vector<std::string>{"click", "boom", "click"}));
  // The recent list keeps the newest kHistorySize, oldest first.
  auto numbered = [](int i) { return std::to_string(i) + "n"; };
  // The three sounds above and these kHistorySize + 3 make six too many. The six oldest fall out:
  // click, boom, click, 0n, 1n and 2n. That leaves 3n at the front. Each clip has its own name so
  // that the order can be checked.
  for (int i = 0; i < AudioSystem::kHistorySize + 3; ++i)
    b->PlayOneShot(AudioClip::FromSamples(numbered(i), std::vector<float>(10, 0.f)));
  auto recent = audio.recentPlayed();
  ASSERT_EQ(static_cast<int>(recent.size()), AudioSystem::kHistorySize);
  EXPECT_EQ(recent.front(), numbered(3));
  EXPECT_EQ(recent.back(), numbered(AudioSystem::kHistorySize + 2));
  audio.ClearPlayHistory();
  EXPECT_EQ(audio.totalPlayed(), 0);
  EXPECT_EQ(audio.lastPlayed(), "");
  EXPECT_TRUE(audio.recentPlayed().empty());
}

TEST_F(AudioTest, TooManyVoicesCutTheOldest) {
  AudioSource* src = NewSource();
  src->clip = SineClip("music", 10);
  src->Play();  // the oldest voice
  auto shot = SineClip("shot", 1);
  // With the main clip this asks for one voice more than the limit. No frame runs in between, so
  // which voice is oldest depends on the order of starting, not on playing time.
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) src->PlayOneShot(shot);
  EXPECT_EQ(rt.audio().activeVoiceCount(), AudioSystem::kMaxVoices);
  EXPECT_FALSE(src->isPlaying()) << "the main clip was the oldest voice";
}

TEST_F(AudioTest, ClipRejectsBadChannelCountsAndSilencesNonFiniteSamples) {
  EXPECT_EQ(AudioClip::FromSamples("x", {0.f, 0.f, 0.f}, 3), nullptr);
  // Five samples in stereo make two whole frames and one leftover. NaN and infinity become 0,
  // since one such value would spoil every sum it is mixed into.
  auto c = AudioClip::FromSamples("nan", {0.5f, NAN, INFINITY, -0.5f, 0.1f}, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->frames(), 2);  // the odd sample is dropped
  EXPECT_EQ(c->samples(), (std::vector<float>{0.5f, 0.f, 0.f, -0.5f}));
  // Length counts frames, not samples: four stored samples in stereo are two frames, so 2/44100 s.
  EXPECT_NEAR(c->length(), 2.0 / 44100, 1e-9);
}

// ---- the mixer ----------------------------------------------------------------------------

TEST(AudioMixerTest, MixesVoicesWithGainAndMaster) {
  AudioMixer m(8);
  m.Start(1, ConstantClip("a", 1000, 0.5f), 0.5f, false);
  // The output is interleaved stereo, two floats a frame: index 2 * n is the left side of frame n
  // and 2 * n + 1 its right side.
  std::vector<float> out(2 * 256);
  m.Mix(out.data(), 256);
  // The clip's 0.5 times the voice's gain of 0.5, with the master still at 1.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);  // mono plays on both sides
  EXPECT_FLOAT_EQ(out[511], 0.25f);
  m.SetMasterVolume(0.5f);
  m.Mix(out.data(), 256);  // the master ramps over one block
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  // Index 510 is the left side of the last frame, 255, where the ramp has almost reached the new
  // level of 0.25 * 0.5.
  EXPECT_NEAR(out[510], 0.125f, 0.001f);
  m.Mix(out.data(), 256);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  // With nothing sounding a new master level applies at once.
  AudioMixer idle(8);
  // The level is set before the first voice starts, so no ramp is needed to avoid a click and the
  // very first sample is already 0.5 * 0.5.
  idle.SetMasterVolume(0.5f);
  idle.Start(1, ConstantClip("a", 1000, 0.5f), 1.f, false);
  idle.Mix(out.data(), 256);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  // A stereo clip keeps its sides.
  AudioMixer s(8);
  std::vector<float> lr = {0.2f, -0.4f, 0.2f, -0.4f};
  s.Start(1, AudioClip::FromSamples("lr", lr, 2), 1.f, false);
  s.Mix(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.4f);
}

TEST(AudioMixerTest, SumIsLimitedAndOneShotsEndWhileLoopsWrap) {
  AudioMixer m(8);
  auto loud = ConstantClip("loud", 100, 0.8f);
  m.Start(1, loud, 1, false);
  m.Start(2, loud, 1, false);
  m.Start(3, ConstantClip("loop", 30, 0.1f), 1, true);
  std::vector<float> out(2 * 250);
  m.Mix(out.data(), 250);
  // 0.8 + 0.8 + 0.1: never full scale, and by the block's end down under the ceiling.
  for (float v : out) EXPECT_LT(std::fabs(v), 1.f);
  EXPECT_GT(out[0], AudioMixer::kKneeStart);
  EXPECT_LE(out[2 * 99], AudioMixer::kLimiterCeiling);
  EXPECT_LT(m.limiterGain(), 0.6f);
  // The one-shots are done, the loop goes on, quieter while the limiter lets go...
  EXPECT_GT(out[2 * 100], 0.f);
  EXPECT_LT(out[2 * 249], 0.1f);
  // ...and at its own level once it has.
  std::vector<float> later(2 * 44100 / 2);
  m.Mix(later.data(), 44100 / 2);
  EXPECT_FLOAT_EQ(later.back(), 0.1f);
  EXPECT_FLOAT_EQ(m.limiterGain(), 1.f);
  m.CollectFinished();
  EXPECT_EQ(m.voiceCount(), 1);
}

// Music plays under the effects: it ducks while they are loud and comes back after.
TEST(AudioMixerTest, MusicDucksUnderLoudEffects) {
  AudioMixer m(8);
  m.Start(1, ConstantClip("music", 44100, 0.3f), 1, true, 0, true);
  std::vector<float> out(2 * 1024);
  m.Mix(out.data(), 1024);
  EXPECT_FLOAT_EQ(out[0], 0.3f) << "alone, at its level";
  m.Start(2, ConstantClip("hits", 44100 / 4, 0.6f), 1, false);
  for (int i = 0; i < 8; ++i) m.Mix(out.data(), 1024);  // about 0.19 s of hits
  EXPECT_NEAR(out.back(), 0.6f + 0.3f * (1 - AudioMixer::kMusicDuck * 0.7f), 0.02f);
  for (int i = 0; i < 40; ++i) m.Mix(out.data(), 1024);  // the hits are over, a second later
  EXPECT_FLOAT_EQ(out.back(), 0.3f);
}

// A silent clip (what plays where nobody listens) lasts, loops and ends like the sound it stands
// for, adds nothing to the mix, and plays on the frame clock for its whole length.
TEST_F(AudioTest, SilentClipsKeepTheirLengthAndAddNothing) {
  EXPECT_EQ(AudioClip::Silent("x", 10, 3), nullptr);
  auto loud = ConstantClip("tone", 300, 0.4f);
  auto quiet = AudioClip::SilentLike(*loud);
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->name(), "tone");
  EXPECT_EQ(quiet->frames(), 300);
  EXPECT_EQ(quiet->channels(), 1);
  EXPECT_TRUE(quiet->silent());
  EXPECT_TRUE(quiet->samples().empty());
  EXPECT_FALSE(loud->silent());

  AudioMixer m(8);
  m.Start(1, quiet, 1, false);  // ends after 300 frames, like the tone
  m.Start(2, AudioClip::Silent("loop", 70, 2), 1, true);
  m.Start(3, ConstantClip("under", 1000, 0.1f), 1, false);
  std::vector<float> out(2 * 256);
  m.Mix(out.data(), 256);
  for (float v : out) ASSERT_FLOAT_EQ(v, 0.1f) << "only the audible clip is heard";
  m.CollectFinished();
  EXPECT_EQ(m.voiceCount(), 3) << "256 of 300 frames played";
  m.Mix(out.data(), 256);
  m.CollectFinished();
  EXPECT_EQ(m.voiceCount(), 2) << "the silent one-shot ended where the tone would; the loop wraps";

  // On the frame clock a silent clip plays exactly as long as the sound.
  auto* src = rt.CreateGameObject("S")->AddComponent<AudioSource>();
  src->clip = AudioClip::Silent("half", 22050);  // 0.5 s
  src->Play();
  for (int i = 0; i < 29; ++i) rt.Frame();
  EXPECT_TRUE(src->isPlaying());
  rt.Frame();
  EXPECT_FALSE(src->isPlaying()) << "30 frames of 1/60 s";
}

TEST(AudioMixerTest, StopFadesOutWithinOneBlockAndPauseHolds) {
  AudioMixer m(8);
  m.Start(7, ConstantClip("tone", 10000, 0.5f), 1, false);
  std::vector<float> out(2 * 64);
  m.SetPaused(true);
  m.Mix(out.data(), 64);
  EXPECT_EQ(out[0], 0.f);
  m.SetPaused(false);
  m.Stop(7);
  m.Mix(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // the fade starts where the voice was
  EXPECT_LT(out[2 * 63], 0.5f / 60);  // and is nearly silent by the block's end
  EXPECT_GT(out[2 * 32], 0.2f);  // in a straight line, not a cut
  m.Mix(out.data(), 64);
  EXPECT_EQ(out[0], 0.f);
  m.CollectFinished();
  EXPECT_EQ(m.voiceCount(), 0);
}

// ---- the SDL device -------------------------------------------------------------------------

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv, since the pointer from getenv may no
    // longer be valid once the environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, so it is removed again. A variable that
    // was set to an empty text is restored as empty, which is a different state.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Holds just the pointer, so the name must outlive this object. The tests pass string literals,
  // which do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(AudioTest, MissingDeviceLogsOnceAndStaysSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_FALSE(rt.audio().OpenDevice());
  // The second attempt fails as well but must not add another warning; the count below stays at 1.
  EXPECT_FALSE(rt.audio().OpenDevice());
  int warnings = 0;
  for (auto& e : log().entries())
    if (e.text.find("no sound device") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  AudioSource* src = NewSource();
  src->clip = SineClip("beep", 0.1);
  src->Play();
  // Without a device the frame clock still moves the voice: six frames are 0.1 s, the whole clip.
  rt.RunFrames(6);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, DeviceOutputCarriesThePlayingClip) {
  // SDL's "disk" driver writes the device stream to a file in real time: what we read back
  // is exactly what a sound card would have been given.
  const auto file = std::filesystem::temp_directory_path() / ("quorvel-audio-" + std::to_string(::getpid()) + ".raw");
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    ASSERT_TRUE(rt.audio().OpenDevice());
    rt.audio().SetMasterVolume(0.5f);
    AudioSource* src = NewSource();
    src->clip = SineClip("tone", 0.25, 0.8f);
    src->volume = 0.5f;
    src->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rt.Frame();
    rt.audio().CloseDevice();
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  in.close();
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 44100u / 4) << "the device wrote less than the clip";
  float peak = 0;
  std::size_t loud = 0;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    if (std::fabs(s) > 0.1f) ++loud;
  }
  EXPECT_NEAR(peak, 0.8f * 0.5f * 0.5f, 0.01f);  // clip × source volume × master
  EXPECT_GT(loud, 44100u / 8) << "about a quarter second of tone";
}

// A busy fight through SDL's disk driver: a dozen loud hits and arrows on top of each other and
// the music under them. Without the limiter the sum passes 3; with it no sample reaches full
// scale, and the burst is still loud.
TEST_F(AudioTest, ABurstOfSoundsNeverReachesFullScaleOnTheDevice) {
  const auto file = std::filesystem::temp_directory_path() / ("quorvel-burst-" + std::to_string(::getpid()) + ".raw");
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    ASSERT_TRUE(rt.audio().OpenDevice());
    AudioSource* music = NewSource();
    music->music = true;
    music->clip = SineClip("music", 1.0, 0.4f);
    music->loop = true;
    music->Play();
    AudioSource* fx = NewSource();
    for (int i = 0; i < 12; ++i) {
      fx->PlayOneShot(SineClip("hit" + std::to_string(i), 0.2, 0.8f), 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      rt.Frame();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    rt.Frame();
    rt.audio().CloseDevice();
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  in.close();
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 44100u / 4);
  float peak = 0;
  std::size_t atFullScale = 0;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    if (std::fabs(s) >= 0.999f) ++atFullScale;
  }
  EXPECT_EQ(atFullScale, 0u);
  EXPECT_GT(peak, 0.8f) << "limited, not silenced";
}

TEST_F(AudioTest, DeviceCanOpenCloseAndReopenWhilePlaying) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSource* src = NewSource();
  src->clip = SineClip("music", 3);
  src->loop = true;
  src->Play();  // before the device: joins when it opens
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(rt.audio().OpenDevice());
    EXPECT_TRUE(rt.audio().deviceOpen());
    src->PlayOneShot(SineClip("fx", 0.05));
    for (int i = 0; i < 20; ++i) {
      rt.Frame();
      // The short sleep lets the device's own clock run alongside the frames, so that opening,
      // playing and closing really overlap.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Pausing and resuming with the device open must not lose the looping clip, which has to be
    // playing still after three rounds.
    rt.SetApplicationPaused(true);
    rt.Frame();
    rt.SetApplicationPaused(false);
    rt.audio().CloseDevice();
    EXPECT_FALSE(rt.audio().deviceOpen());
  }
  EXPECT_TRUE(src->isPlaying());
}

// ---- the synthesiser ------------------------------------------------------------------------

int ZeroCrossings(const SampleBuffer& b, std::size_t from, std::size_t to) {
  // Counts changes of sign between neighbouring samples, with zero taken as positive. A plain wave
  // changes sign twice a period, so the pitch is half the count per second.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
  return n;
}

TEST(SynthTest, OscillatorsHitTheirPitchAndSweepsMoveIt) {
  EXPECT_FLOAT_EQ(Synth::NoteFrequency(69), 440.f);
  EXPECT_NEAR(Synth::NoteFrequency(60), 261.63f, 0.01f);
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
    Tone t;
    t.wave = w;
    t.frequency = 1000;
    t.held = 1;
    t.envelope = {0, 0, 1, 0};
    SampleBuffer b = Synth::Render(t);
    ASSERT_EQ(b.size(), 44100u);
    // 1000 Hz for one second gives 2000 crossings; the margin of 4 covers the ends of the buffer
    // and samples that fall near zero.
    EXPECT_NEAR(ZeroCrossings(b, 0, b.size()), 2000, 4) << static_cast<int>(w);
  }
  Tone sweep;
  sweep.frequency = 200;
  sweep.endFrequency = 800;
  sweep.held = 1;
  sweep.envelope = {0, 0, 1, 0};
  SampleBuffer b = Synth::Render(sweep);
  // Exponential: 200 Hz at the start, 400 Hz in the middle, 800 Hz at the end.
  EXPECT_NEAR(ZeroCrossings(b, 0, 2205) * 20.0 / 2, 200 * std::pow(2.0, 0.025), 25);
  // The window is 2205 frames, a twentieth of a second, so the count times 20 is crossings per
  // second and half of that is the pitch. 400 Hz gives about 40 crossings; one crossing more or
  // less moves the result by 10 Hz, hence the margin of 25.
  EXPECT_NEAR(ZeroCrossings(b, 22050 - 1102, 22050 + 1103) * 20.0 / 2, 400, 25);
  EXPECT_NEAR(ZeroCrossings(b, 44100 - 2205, 44100) * 20.0 / 2, 800 * std::pow(2.0, -0.025), 25);
}

TEST(SynthTest, FastSinMatchesTheLibrary) {
  float worst = 0;
  for (int i = -30000; i <= 30000; ++i) {
    const float p = static_cast<float>(i) / 9973.f;
    // FastSin takes its phase in whole turns, not radians, which is why the library call
    // multiplies by two pi. The loop covers about three turns on either side of zero, so negative
    // phases and wrapping are checked too.
    worst = std::max(worst, std::fabs(Synth::FastSin(p) - static_cast<float>(std::sin(6.283185307179586 * p))));
  }
  EXPECT_LT(worst, 2e-5f);
}

TEST(SynthTest, EnvelopeShapesAttackSustainAndRelease) {
  // Attack 0.1 s, decay 0.1 s, sustain at 0.5, release 0.2 s. LevelAt takes the time and how long
  // the note is held. Held for 1 s, the level climbs to 1 at 0.1, sits at 0.5 by 0.5 and reaches 0
  // at 1.2.
  const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.LevelAt(0, 1), 0);
  EXPECT_FLOAT_EQ(e.LevelAt(0.05f, 1), 0.5f);
  EXPECT_NEAR(e.LevelAt(0.1f, 1), 1.f, 1e-5);
  EXPECT_FLOAT_EQ(e.LevelAt(0.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.LevelAt(1.2f, 1), 0);
  EXPECT_LT(e.LevelAt(1.1f, 1), 0.5f);
  // The per-sample pass follows the same curve.
  SampleBuffer ones(Synth::Frames(1.2), 1.f);
  // Applied to a buffer of ones, the envelope leaves its own curve in the samples. The times below
  // visit the attack, the decay, the sustain and the release.
  Synth::ApplyEnvelope(ones, e, 1);
  for (double t : {0.02, 0.05, 0.15, 0.3, 0.9, 1.05, 1.15})
    EXPECT_NEAR(ones[Synth::Frames(t)], e.LevelAt(static_cast<float>(t), 1), 2e-3) << t;
  EXPECT_LT(ones.back(), 1e-6f);
}

// Measures how much of a sine a filter lets through: about 1 means untouched, 0 means gone. The
// first 4410 samples, 0.1 s, are left out so that the filter's settling does not count. The
// divisor 1/√2 is the RMS of a sine with a peak of 1.
double SineGain(double hz, void (*filter)(SampleBuffer&, float), float cutoff) {
  Tone t;
  t.frequency = static_cast<float>(hz);
  t.held = 0.5f;
  t.envelope = {0, 0, 1, 0};
  SampleBuffer b = Synth::Render(t);
  filter(b, cutoff);
  return Synth::Rms(SampleBuffer(b.begin() + 4410, b.end())) / (1 / std::sqrt(2.0));
}

TEST(SynthTest, FiltersPassAndCutWhereTheyShould) {
  EXPECT_GT(SineGain(100, Synth::LowPass, 1000), 0.95);
  EXPECT_LT(SineGain(10000, Synth::LowPass, 1000), 0.15);
  // LowPass2 cuts more steeply: at ten times the cutoff it may leave 0.02, where LowPass is
  // allowed 0.15.
  EXPECT_LT(SineGain(10000, Synth::LowPass2, 1000), 0.02);
  EXPECT_LT(SineGain(100, Synth::HighPass, 1000), 0.15);
  EXPECT_GT(SineGain(10000, Synth::HighPass, 1000), 0.9);
  // A band-pass keeps its centre and loses what is far from it.
  auto band = [](double hz) {
    Tone t;
    t.frequency = static_cast<float>(hz);
    t.held = 0.5f;
    t.envelope = {0, 0, 1, 0};
    SampleBuffer b = Synth::Render(t);
    Synth::BandPass(b, 1000, 1000, 2);
    return Synth::Rms(SampleBuffer(b.begin() + 4410, b.end()));
  };
  // Comparing two results of the same filter checks its shape without depending on its overall
  // gain.
  EXPECT_GT(band(1000), 4 * band(150));
  EXPECT_GT(band(1000), 4 * band(6000));
  SampleBuffer dc(Synth::Frames(2), 0.3f);
  Synth::RemoveDc(dc);
  EXPECT_LT(std::fabs(dc.back()), 1e-3f);
}

TEST(SynthTest, MixingAndLevelTools) {
  SampleBuffer a = {1, 1};
  // The offset of 1/44100 s is one frame and the gain is 2, so 1.0 is added from the second sample
  // on. The target grows from two samples to four to hold the rest.
  Synth::MixInto(a, {0.5f, 0.5f, 0.5f}, 2.f, 1.0 / 44100);
  EXPECT_EQ(a, (SampleBuffer{1, 2, 1, 1}));
  Synth::Normalize(a, 0.5f);
  EXPECT_FLOAT_EQ(Synth::Peak(a), 0.5f);
  SampleBuffer silent(10, 0.f);
  // A silent buffer has a peak of 0, and scaling by target / peak would divide by zero; it has to
  // stay silent.
  Synth::Normalize(silent, 1);
  EXPECT_EQ(Synth::Peak(silent), 0.f);
  SampleBuffer click = {1};
  Synth::Echo(click, 0.01f, 0.5f, 1.f, 0.1f);
  // The echo lengthens the buffer by its tail, 0.1 s or 4410 frames, so the repeats after a
  // one-sample click have room to sound.
  EXPECT_EQ(click.size(), 1 + Synth::Frames(0.1));
  EXPECT_GT(std::fabs(click[Synth::Frames(0.01) + 1]), 0.05f) << "first repeat";
}

// Every instrument, a low and a high note: deterministic, finite, audible, below full scale,
// silent at both ends (no clicks when mixed).
TEST(SynthTest, InstrumentNotesAreSaneAndDeterministic) {
  // The range relies on Tom being the last instrument and on the values running without gaps from
  // 0. One added after Tom would not be covered by this loop.
  for (int i = 0; i <= static_cast<int>(Instrument::Tom); ++i) {
    const auto inst = static_cast<Instrument>(i);
    for (int midi : {40, 76}) {
      SCOPED_TRACE(::testing::Message() << "instrument " << i << " note " << midi);
      SampleBuffer a = RenderNote(inst, midi, 0.3f, 1.f, 5);
      SampleBuffer b = RenderNote(inst, midi, 0.3f, 1.f, 5);
      // The same arguments, seed included, must give identical samples, so the comparison is exact
      // and not within a margin.
      ASSERT_EQ(a, b);
      ASSERT_FALSE(a.empty());
      for (float s : a) ASSERT_TRUE(std::isfinite(s));
      EXPECT_LT(Synth::Peak(a), 1.f);
      EXPECT_GT(Synth::Peak(a), 0.05f);
      EXPECT_LT(std::fabs(a.front()), 0.02f);
      EXPECT_LT(std::fabs(a.back()), 0.01f);
      EXPECT_LT(a.size(), Synth::Frames(4));
    }
  }
  // The seed changes a noisy note; velocity changes its level.
  EXPECT_NE(RenderNote(Instrument::Snare, 38, 0.1f, 1.f, 1), RenderNote(Instrument::Snare, 38, 0.1f, 1.f, 2));
  EXPECT_LT(Synth::Peak(RenderNote(Instrument::Pluck, 60, 0.3f, 0.3f, 1)),
            Synth::Peak(RenderNote(Instrument::Pluck, 60, 0.3f, 1.f, 1)));
}

// ---- the sequencer --------------------------------------------------------------------------

TEST(SequencerTest, LoopHasItsExactLengthAndLevel) {
  Sequencer seq(120, 4);  // 4 bars of 4 beats at 120 bpm: 8 s
  EXPECT_EQ(seq.stepsPerBar(), 16);
  EXPECT_EQ(seq.totalSteps(), 64);
  EXPECT_DOUBLE_EQ(seq.length(), 8.0);
  const int t = seq.AddTrack(Instrument::Pluck);
  // One note on each beat, four steps apart: 16 notes that climb from 60 to 67 twice.
  for (int s = 0; s < 64; s += 4) seq.AddNote(t, s, 60 + (s / 4) % 8);
  auto clip = seq.Render("loop");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  // Exactly 352800 frames, with no room for a tail after the last note; a longer clip would make
  // the loop drift off the beat.
  EXPECT_EQ(clip->frames(), 8 * 44100);
  EXPECT_NEAR(clip->Peak(), seq.peak, 1e-3);
  EXPECT_LT(std::fabs(clip->Mean()), 1e-3f);
}

TEST(SequencerTest, TailsWrapToTheStartSoTheLoopIsSeamless) {
  Sequencer seq(120, 1);  // 2 s
  // With the echo off, what sounds at the start of the loop can come only from the note's own
  // release.
  seq.echo.level = 0;
  const int t = seq.AddTrack(Instrument::Pad);
  // A step lasts 0.125 s at this tempo, so step 15 starts at 1.875 s and the note is held exactly
  // until the loop's end at 2 s.
  seq.AddNote(t, 15, 60, 1);  // the last step; its release runs past the end
  auto clip = seq.Render("wrap");
  const auto& s = clip->samples();
  float head = 0;
  for (std::size_t i = 0; i < 2 * 4410; ++i) head = std::max(head, std::fabs(s[i]));
  EXPECT_GT(head, 0.1f) << "the release sounds at the start of the loop";
  // And nothing jumps at the seam: the wrap step is no bigger than the steps around it.
  const std::size_t n = s.size();
  float worst = 0;
  // Samples of one channel lie two apart. This finds the largest normal step in the last 200
  // frames, and the step from the last left sample to the first must stay within twice that.
  for (std::size_t i = n - 400; i + 2 < n; i += 2) worst = std::max(worst, std::fabs(s[i + 2] - s[i]));
  EXPECT_LE(std::fabs(s[0] - s[n - 2]), 2 * worst + 1e-4f);
}

TEST(SequencerTest, PatternsWriteHitsAccentsAndHolds) {
  Sequencer seq(100, 2);
  const int t = seq.AddTrack(Instrument::Kick);
  seq.AddPattern(t, "x-..X...", 36, 1, 2, 0.5f);  // second bar only; repeats within the bar
  const auto& notes = seq.tracks()[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].step, 16);
  EXPECT_EQ(notes[0].lengthSteps, 2);
  EXPECT_FLOAT_EQ(notes[0].velocity, 0.5f);
  EXPECT_EQ(notes[1].step, 20);
  EXPECT_FLOAT_EQ(notes[1].velocity, 0.65f);
  EXPECT_EQ(notes[2].step, 24);
  seq.AddNote(t, 32, 36);  // outside the loop: ignored
  seq.AddNote(9, 0, 36);  // no such track: ignored
  EXPECT_EQ(seq.tracks()[0].notes.size(), 4u);
}

TEST(SequencerTest, SameSongSameSamples) {
  auto make = [] {
    Sequencer seq(110, 2);
    // The snare is noisy, so two renders can match sample for sample only if the noise comes from
    // this seed and not from state left over from an earlier render.
    seq.seed = 42;
    const int a = seq.AddTrack(Instrument::Snare, 1, 0.3f, 0.5f);
    const int b = seq.AddTrack(Instrument::Bell, 0.5f, -0.3f, 0.5f);
    seq.AddPattern(a, "....x.......x...", 38);
    seq.AddNote(b, 0, 72, 8);
    return seq.Render("song");
  };
  EXPECT_EQ(make()->samples(), make()->samples());
}

}  // namespace
}  // namespace engine
