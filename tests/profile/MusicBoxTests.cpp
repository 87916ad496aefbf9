#include <gtest/gtest.h>

#include <set>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "profile/MusicBox.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::ProfileRuntime;
using test::RecordingPlayer;

struct MusicRuntime : ProfileRuntime {
  MusicBox* box = nullptr;
  std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
  explicit MusicRuntime(std::uint64_t seed = 3) : ProfileRuntime({.seed = seed}) {}
  void Make() {
    box = rt->CreateGameObject("Music")->AddComponent<MusicBox>();
    box->audioSource = player;
    box->musicClips = {"a", "b", "c"};
  }
};

TEST(MusicBox, StartsOnARandomClipThenPlaysTheListInOrder) {
  std::set<std::string> firsts;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    MusicRuntime r(seed);
    r.Make();
    r.rt->Frame();
    ASSERT_EQ(r.player->played.size(), 1u);
    firsts.insert(r.player->played[0]);
    EXPECT_FLOAT_EQ(r.player->volume, 0.35f);
    int start = r.box->currentIndex;
    for (int i = 1; i <= 4; ++i) {
      r.player->playing = false;  // the clip ended
      r.rt->Frame();
      EXPECT_EQ(r.player->played.back(), r.box->musicClips[static_cast<std::size_t>((start + i) % 3)]);
    }
    r.rt->Frame();  // still playing: nothing new
    EXPECT_EQ(r.player->played.size(), 5u);
  }
  EXPECT_EQ(firsts, (std::set<std::string>{"a", "b", "c"}));
}

TEST(MusicBox, FollowsTheMusicSetting) {
  MusicRuntime r;
  PlayerData::SetMusic(0);
  r.Make();
  r.rt->RunFrames(3);
  EXPECT_TRUE(r.player->played.empty());
  PlayerData::SetMusic(1);
  EXPECT_EQ(r.player->played.size(), 1u);
  EXPECT_TRUE(r.player->isPlaying());
  PlayerData::SetMusic(0);
  EXPECT_FALSE(r.player->isPlaying());
  r.rt->RunFrames(3);  // off: the list does not move on
  EXPECT_EQ(r.player->played.size(), 1u);
  // A destroyed box no longer listens.
  engine::GameObject::Destroy(&r.box->gameObject());
  r.rt->Frame();
  PlayerData::SetMusic(1);
  EXPECT_EQ(r.player->played.size(), 1u);
}

TEST(MusicBox, NextIndexWraps) {
  EXPECT_EQ(MusicBox::NextIndex(0, 3), 1);
  EXPECT_EQ(MusicBox::NextIndex(2, 3), 0);
  EXPECT_EQ(MusicBox::NextIndex(0, 0), 0);
}

}  // namespace
}  // namespace game
