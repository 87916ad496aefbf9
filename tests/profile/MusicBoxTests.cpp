#include <gtest/gtest.h>

#include <set>

#include "ProfileTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "profile/MusicBox.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::ProfileRuntime;
using test::SilentClip;

// A box playing three clips of `clipSeconds` through a source on another object, so that the
// source outlives the box.
struct MusicRuntime : ProfileRuntime {
  MusicBox* box = nullptr;
  engine::AudioSource* source = nullptr;
  explicit MusicRuntime(std::uint64_t seed = 3) : ProfileRuntime({.seed = seed}) {}
  engine::AudioSystem& audio() { return rt->audio(); }
  void Make(double clipSeconds) {
    source = rt->CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
    box = rt->CreateGameObject("Music")->AddComponent<MusicBox>();
    box->audioSource = source;
    box->musicClips = {SilentClip("a", clipSeconds), SilentClip("b", clipSeconds), SilentClip("c", clipSeconds)};
  }
  // Frames run until another clip starts (at most two seconds' worth).
  int FramesUntilNextClip() {
    const int before = audio().totalPlayed();
    int frames = 0;
    while (audio().totalPlayed() == before && frames < 120) {
      rt->Frame();
      ++frames;
    }
    return frames;
  }
};

TEST(MusicBox, StartsOnARandomClipThenPlaysTheListInOrder) {
  std::set<std::string> firsts;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    MusicRuntime r(seed);
    r.Make(0.1);
    r.rt->Frame();
    ASSERT_EQ(r.audio().totalPlayed(), 1);
    firsts.insert(r.audio().lastPlayed());
    EXPECT_FLOAT_EQ(r.source->volume, 0.35f);
    int start = r.box->currentIndex;
    for (int i = 1; i <= 4; ++i) {
      // The next clip waits for this one to end (0.1 s: six frames of 1/60 s).
      int frames = r.FramesUntilNextClip();
      EXPECT_GE(frames, 6);
      EXPECT_LE(frames, 7);
      EXPECT_EQ(r.audio().lastPlayed(), r.box->musicClips[static_cast<std::size_t>((start + i) % 3)]->name());
    }
    r.rt->Frame();  // still playing: nothing new
    EXPECT_EQ(r.audio().totalPlayed(), 5);
  }
  EXPECT_EQ(firsts, (std::set<std::string>{"a", "b", "c"}));
}

TEST(MusicBox, FollowsTheMusicSetting) {
  MusicRuntime r;
  PlayerData::SetMusic(0);
  r.Make(60);
  r.rt->RunFrames(3);
  EXPECT_EQ(r.audio().totalPlayed(), 0);
  PlayerData::SetMusic(1);
  EXPECT_EQ(r.audio().totalPlayed(), 1);
  EXPECT_TRUE(r.source->isPlaying());
  PlayerData::SetMusic(0);
  EXPECT_FALSE(r.source->isPlaying());
  r.rt->RunFrames(3);  // off: the list does not move on
  EXPECT_EQ(r.audio().totalPlayed(), 1);
  // A destroyed box no longer listens.
  engine::GameObject::Destroy(&r.box->gameObject());
  r.rt->Frame();
  PlayerData::SetMusic(1);
  EXPECT_EQ(r.audio().totalPlayed(), 1);
  EXPECT_FALSE(r.source->isPlaying());
}

TEST(MusicBox, NextIndexWraps) {
  EXPECT_EQ(MusicBox::NextIndex(0, 3), 1);
  EXPECT_EQ(MusicBox::NextIndex(2, 3), 0);
  EXPECT_EQ(MusicBox::NextIndex(0, 0), 0);
}

}  // namespace
}  // namespace game
