// The game's synthesised sounds: every effect slot and every music track built, sane and
// repeatable. Set QUORVEL_SOUND_DUMP to a folder to also get them as WAV files for listening.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "profile/SoundLibrary.h"

namespace game {
namespace {

using engine::AudioClip;

struct Levels {
  float peak = 0, rms = 0, mean = 0;
  bool finite = true;
};

Levels Measure(const AudioClip& c) {
  Levels l;
  for (float s : c.samples()) l.finite = l.finite && std::isfinite(s);
  l.peak = c.Peak();
  l.rms = c.Rms();
  l.mean = c.Mean();
  return l;
}

// Loudest sample in a stretch of a mono clip.
float PeakBetween(const AudioClip& c, double from, double to) {
  const auto& s = c.samples();
  float p = 0;
  for (std::size_t i = static_cast<std::size_t>(from * 44100);
       i < std::min(s.size(), static_cast<std::size_t>(to * 44100)); ++i)
    p = std::max(p, std::fabs(s[i]));
  return p;
}

void MaybeDump(const AudioClip& c) {
  if (const char* dir = std::getenv("QUORVEL_SOUND_DUMP")) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(c.SaveWav((std::filesystem::path(dir) / (c.name() + ".wav")).string()));
  }
}

class SoundLibraryTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
};

TEST_F(SoundLibraryTest, EveryEffectSlotIsAShortCleanAudibleSound) {
  SoundLibrary lib;
  const auto start = std::chrono::steady_clock::now();
  const auto& fx = lib.EffectClips();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("effects_build_ms", std::to_string(ms));
  ASSERT_EQ(static_cast<int>(fx.size()), SoundLibrary::kEffectCount);
  std::set<std::string> names;
  for (int slot = 0; slot < SoundLibrary::kEffectCount; ++slot) {
    const auto& c = fx[static_cast<std::size_t>(slot)];
    ASSERT_NE(c, nullptr) << "slot " << slot;
    SCOPED_TRACE(c->name());
    MaybeDump(*c);
    names.insert(c->name());
    const Levels l = Measure(*c);
    EXPECT_TRUE(l.finite);
    EXPECT_EQ(c->channels(), 1);
    EXPECT_LT(c->length(), 1.5f);
    EXPECT_GT(c->length(), 0.01f);
    EXPECT_LT(l.peak, 0.95f) << "headroom for overlapping effects";
    EXPECT_GT(l.peak, 0.3f);
    EXPECT_GT(l.rms, 0.02f) << "audible, not a blip of noise";
    EXPECT_LT(std::fabs(l.mean), 0.002f) << "no DC offset";
    // No click at either end.
    EXPECT_LT(std::fabs(c->samples().front()), 0.01f);
    EXPECT_LT(std::fabs(c->samples().back()), 0.01f);
  }
  EXPECT_EQ(static_cast<int>(names.size()), SoundLibrary::kEffectCount) << "seventeen different sounds";
  // Clicks are short, fanfares are long.
  EXPECT_LT(fx[SoundLibrary::kSpinClick]->length(), 0.1f);
  EXPECT_LT(fx[SoundLibrary::kButtonClick]->length(), 0.1f);
  EXPECT_GT(fx[SoundLibrary::kMatchWon]->length(), 1.f);
  EXPECT_GT(fx[SoundLibrary::kMatchLost]->length(), 1.f);
  // The death is a grunt and then a fall: a second burst after a gap.
  const auto& die = *fx[SoundLibrary::kArcherDies];
  EXPECT_LT(PeakBetween(die, 0.33, 0.37), 0.3f * PeakBetween(die, 0.38, 0.45));
  // The same library again gives the same samples.
  SoundLibrary again;
  for (int slot = 0; slot < SoundLibrary::kEffectCount; ++slot)
    EXPECT_EQ(again.EffectClips()[static_cast<std::size_t>(slot)]->samples(),
              fx[static_cast<std::size_t>(slot)]->samples());
  EXPECT_EQ(&lib.EffectClips(), &fx) << "built once";
}

TEST_F(SoundLibraryTest, MusicTracksLoopCleanlyAndDifferByWorld) {
  SoundLibrary lib;
  std::vector<std::shared_ptr<AudioClip>> tracks;
  for (int w = 0; w < SoundLibrary::kWorldTrackCount; ++w) tracks.push_back(lib.MusicTrack(w));
  tracks.push_back(lib.MapTrack());
  tracks.push_back(lib.MenuTrack());
  RecordProperty("all_build_ms", std::to_string(lib.buildMilliseconds()));
  std::set<std::string> names;
  for (const auto& t : tracks) {
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->name());
    MaybeDump(*t);
    names.insert(t->name());
    EXPECT_EQ(t->channels(), 2);
    EXPECT_GE(t->length(), 30.f);
    EXPECT_LE(t->length(), 60.f);
    const Levels l = Measure(*t);
    EXPECT_TRUE(l.finite);
    EXPECT_LT(l.peak, 0.9f);
    EXPECT_GT(l.rms, 0.08f) << "a full arrangement, not a lone line";
    EXPECT_LT(std::fabs(l.mean), 0.002f);
    // Seamless: the jump from the last frame to the first is no bigger than the typical
    // jumps between neighbouring frames.
    const auto& s = t->samples();
    const std::size_t n = s.size();
    double typical = 0;
    for (std::size_t i = 2; i < 2 * 4410; i += 2) typical += std::fabs(s[i] - s[i - 2]);
    typical /= 4410;
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_LT(std::fabs(s[static_cast<std::size_t>(ch)] - s[n - 2 + static_cast<std::size_t>(ch)]),
                6 * typical + 1e-3);
    // Quiet passages are fine, silence is not: every second has music in it.
    for (std::size_t sec = 0; sec + 1 < static_cast<std::size_t>(t->length()); ++sec) {
      float p = 0;
      for (std::size_t i = sec * 88200; i < (sec + 1) * 88200; ++i) p = std::max(p, std::fabs(s[i]));
      ASSERT_GT(p, 0.05f) << "second " << sec;
    }
  }
  EXPECT_EQ(names.size(), tracks.size());
  EXPECT_EQ(lib.MusicTrack(2), tracks[2]) << "cached";
  EXPECT_EQ(lib.MusicTrack(-1), tracks[0]) << "an unknown world falls back to world 0";
  EXPECT_EQ(lib.MusicTrack(SoundLibrary::kWorldTrackCount), tracks[0]);
  // Built the same way twice.
  SoundLibrary again;
  EXPECT_EQ(again.MusicTrack(3)->samples(), tracks[3]->samples());
  // Tracks still held elsewhere survive a release; the others are rebuilt alike on request.
  const std::vector<float> forest = tracks[0]->samples();
  const std::weak_ptr<AudioClip> forestClip = tracks[0];
  const AudioClip* menu = tracks.back().get();
  tracks.erase(tracks.begin());
  lib.ReleaseUnusedMusic();
  EXPECT_TRUE(forestClip.expired()) << "its samples are freed";
  EXPECT_EQ(lib.MenuTrack().get(), menu);
  EXPECT_EQ(lib.MusicTrack(0)->samples(), forest);
}

// Unheard (no sound device), every sound keeps its name, channels and exact length, so that
// what waits on one waits as long, but holds no samples, and the music is not synthesised.
TEST_F(SoundLibraryTest, SilentLibraryKeepsEveryLengthWithoutSamples) {
  SoundLibrary loud, quiet;
  quiet.SetSilent(true);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<AudioClip>> silentTracks;
  for (int i = 0; i < SoundLibrary::kWorldTrackCount; ++i) silentTracks.push_back(quiet.MusicTrack(i));
  silentTracks.push_back(quiet.MapTrack());
  silentTracks.push_back(quiet.MenuTrack());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05)
      << "seven tracks composed, none synthesised";
  for (int i = 0; i < SoundLibrary::kWorldTrackCount + 2; ++i) {
    const auto heard = i < SoundLibrary::kWorldTrackCount ? loud.MusicTrack(i)
                       : i == SoundLibrary::kWorldTrackCount ? loud.MapTrack()
                                                             : loud.MenuTrack();
    const auto& unheard = silentTracks[static_cast<std::size_t>(i)];
    ASSERT_NE(unheard, nullptr);
    SCOPED_TRACE(heard->name());
    EXPECT_EQ(unheard->name(), heard->name());
    EXPECT_EQ(unheard->channels(), heard->channels());
    EXPECT_EQ(unheard->frames(), heard->frames());
    EXPECT_TRUE(unheard->samples().empty());
  }
  const auto& fx = loud.EffectClips();
  const auto& silentFx = quiet.EffectClips();
  ASSERT_EQ(silentFx.size(), fx.size());
  for (std::size_t i = 0; i < fx.size(); ++i) {
    EXPECT_EQ(silentFx[i]->name(), fx[i]->name());
    EXPECT_EQ(silentFx[i]->frames(), fx[i]->frames());
    EXPECT_TRUE(silentFx[i]->samples().empty());
  }
  // Heard again: the next requests are real sounds.
  quiet.SetSilent(false);
  EXPECT_EQ(quiet.EffectClips()[SoundLibrary::kHitHead]->samples(), fx[SoundLibrary::kHitHead]->samples());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Built on a worker thread, a track is missing until it is ready and then the very track the
// main thread would have built; the menu's controller keeps asking meanwhile.
TEST(SoundLibraryBackground, TrackArrivesLaterAndIdentical) {
  SoundLibrary direct;
  const std::vector<float> expected = direct.MapTrack()->samples();

  SoundLibrary lib;
  lib.SetBuildInBackground(true);
  EXPECT_EQ(lib.MapTrack(), nullptr) << "the first request only starts the build";
  std::shared_ptr<engine::AudioClip> track;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(track = lib.MapTrack()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->samples(), expected);
  EXPECT_EQ(lib.MapTrack(), track) << "cached once arrived";
  // A library destroyed while a build runs waits for it rather than leaving it dangling.
  SoundLibrary abandoned;
  abandoned.SetBuildInBackground(true);
  EXPECT_EQ(abandoned.MenuTrack(), nullptr);
}

}  // namespace
}  // namespace game
