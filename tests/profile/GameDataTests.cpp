/*
 * Exercises the game's catalogue from waking to starting a game. Each test builds a runtime,
 * usually with the fixture content and a chosen clock or seed, and the catalogue then reads its
 * templates and level map and settles energy and the daily try from the stored preferences.
 * PlayerData works on those same preferences, so tests use it to set up state and to see results.
 * Anything that must be in place at waking has to be stored before Wake, or set inside a batch.
 * Scene switches and object removal show only after frames have run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ProfileTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/ShopLayer.h"
#include "menus/ShopUI.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/GameLoader.h"
#include "profile/GameUtils.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "profile/SoundLibrary.h"

namespace game {
namespace {

using test::At;
using test::ProfileRuntime;
using test::TestRuntimeOptions;

// A runtime with the fixture content, the four scenes registered (empty), and the catalogue.
struct CatalogueRuntime : ProfileRuntime {
  // Belongs to the runtime's object, not to this struct; null until Wake has run.
  GameData* data = nullptr;
  // Pass wake as false when a test must store preferences or open a batch before the catalogue
  // reads anything. The content option is switched on whatever the caller passes.
  explicit CatalogueRuntime(TestRuntimeOptions o = {}, bool wake = true) : ProfileRuntime(WithContent(o)) {
    // The catalogue starts games by scene name, so the names must be known to the runtime; the
    // builders can stay empty because only the active scene's name is checked.
    for (const char* s : {"menu", "gameplay-campaign", "gameplay-survival", "gameplay-2players"})
      rt->scenes().Register(s, [](engine::Runtime&) {});
    if (wake) Wake();
  }
  GameData* Wake() {
    data = rt->CreateGameObject("GameData")->AddComponent<GameData>();
    return data;
  }
  // Static because it runs while the base class is still being constructed, before this object can
  // be used.
  static TestRuntimeOptions WithContent(TestRuntimeOptions o) {
    o.content = true;
    return o;
  }
};

TEST(GameData, WakesAsTheOnePersistentCatalogue) {
  CatalogueRuntime r;
  EXPECT_EQ(GameData::instance(), r.data);
  EXPECT_TRUE(r.data->contentError().empty()) << r.data->contentError();
  EXPECT_TRUE(r.data->gameObject().persistent());
  EXPECT_EQ(r.rt->time().targetFrameRate(), 60);
  EXPECT_EQ(InventorySystem::GetInventorySize(), 3);
  EXPECT_EQ(r.data->GetWorldCount(), 2);
  EXPECT_EQ(r.data->stickStorageBlue.size(), 8u);
  // A later copy destroys its own object and changes nothing.
  PlayerData::SetCoin(5);
  // The second catalogue must not take over the instance. Its object is still waiting to be
  // removed at this point, so a frame has to run before Find and the object count can be checked.
  r.rt->CreateGameObject("GameData")->AddComponent<GameData>();
  EXPECT_EQ(GameData::instance(), r.data);
  r.rt->Frame();
  EXPECT_EQ(r.rt->Find("GameData"), &r.data->gameObject());
  EXPECT_EQ(PlayerData::Coin(), 5);
  EXPECT_EQ(r.rt->FindObjectsOfType<GameData>().size(), 1u);
}

TEST(GameData, ReadsTheLevelMapExactly) {
  CatalogueRuntime r;
  const World* forest = r.data->GetWorld(0);
  ASSERT_TRUE(forest);
  EXPECT_EQ(forest->name, "Forest");
  EXPECT_EQ(forest->LevelCount(), 6);
  EXPECT_EQ(r.data->GetWorld(1)->id, 1);
  EXPECT_EQ(r.data->GetWorld(1)->price, 500);
  // "do_kho" 1-3, "bat_dau" 2, "boss" 1-4-7-2, one mission 0-5 rewarding 0-300 (and a second one).
  const Level* l = r.data->GetLevel(1);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->minDifficulty, 1);
  EXPECT_EQ(l->maxDifficulty, 3);
  EXPECT_EQ(l->startEnemies, 2);
  EXPECT_TRUE(l->hasBoss);
  EXPECT_EQ(l->bossBow, 4);
  EXPECT_EQ(l->bossOutfit, 7);
  EXPECT_EQ(l->bossJewel, 2);
  ASSERT_EQ(l->missionList.size(), 2u);
  EXPECT_EQ(l->missionList[0], (CampaignMission{Campaign_Mission_Type::Kill, 5, ItemType::Gold, 300}));
  EXPECT_EQ(l->missionList[1], (CampaignMission{Campaign_Mission_Type::Headshot, 2, ItemType::Diamond, 5}));
  std::set<int> difficulties;
  // The upper end of the range is left out: "1-3" gives 1 or 2. With 200 draws, missing one of two
  // evenly drawn values is practically impossible.
  for (int i = 0; i < 200; ++i) difficulties.insert(l->botDifficulty());
  EXPECT_EQ(difficulties, (std::set<int>{1, 2}));
  // When both ends are equal the range would be empty under that rule, and the single value is
  // given instead.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.data->GetLevel(2)->botDifficulty(), 2);  // "2-2"
  // A level number is the world times 100 plus the index, so 102 is index 2 of world 1. That is
  // its last level, which makes 103 null, and 200 asks for a world past the two that exist.
  EXPECT_EQ(r.data->GetLevel(102), &r.data->GetWorld(1)->levelList[2]);
  EXPECT_FALSE(r.data->GetLevel(103));
  EXPECT_FALSE(r.data->GetLevel(200));
  EXPECT_FALSE(r.data->GetWorld(-1));
  EXPECT_TRUE(r.Logged("no world 2"));
}

TEST(GameData, TemplateLookupsAndRandomPicks) {
  CatalogueRuntime r;
  GameData& d = *r.data;
  EXPECT_EQ(d.GetBowPrefab(3)->EquipmentName, "Long Bow");
  EXPECT_EQ(d.GetStickmanPrefab(5, false)->EquipmentName, "Thorn Knight");
  EXPECT_EQ(d.GetJewelPrefab(2)->EquipmentName, "Ruby");
  EXPECT_FALSE(d.GetBowPrefab(42));

  // Collects the distinct ids of 400 picks. Comparing the set for equality checks both directions:
  // each candidate turns up, and nothing else does.
  auto draws = [](auto pick) {
    std::set<int> ids;
    for (int i = 0; i < 400; ++i) ids.insert(pick());
    return ids;
  };
  using S = std::set<int>;
  EXPECT_EQ(draws([&] { return d.GetRandomStickmanIDByRank(5, true); }), (S{4}));  // 7 is not offered in chests
  EXPECT_EQ(draws([&] { return d.GetRandomStickmanIDByRank(4, true); }), (S{3, 5}));
  EXPECT_EQ(draws([&] { return d.GetRandomBowIDByRank(1); }), (S{0, 5}));
  EXPECT_EQ(draws([&] { return d.GetRandomJewelIDByRank(4); }), (S{3, 5}));
  EXPECT_EQ(draws([&] { return d.GetRandomBowIDByRankEqualOrLower(3, false); }), (S{0, 1, 2, 5}));
  // The same rank limit with the last flag on drops ids 2 and 5 from the candidates. The outfit
  // and jewel calls below show the same kind of narrowing.
  EXPECT_EQ(draws([&] { return d.GetRandomBowIDByRankEqualOrLower(3, true); }), (S{0, 1}));
  EXPECT_EQ(draws([&] { return d.GetRandomStickmanIDByRankEqualOrLower(4, true, false); }), (S{0, 1, 2, 3, 5}));
  EXPECT_EQ(draws([&] { return d.GetRandomStickmanIDByRankEqualOrLower(4, true, true); }), (S{0, 1, 2, 3}));
  EXPECT_EQ(draws([&] { return d.GetRandomJewelIDByRankEqualOrLower(6, true); }), (S{0, 1, 2, 4, 5}));
  // No candidate: a clear failure value and a log line, never a stale id.
  EXPECT_EQ(d.GetRandomStickmanIDByRankEqualOrLower(0, true, false), GameData::kNoTemplate);
  EXPECT_EQ(d.GetRandomBowIDByRank(0), GameData::kNoTemplate);
  // No jewel has exactly rank 6, although the search for rank 6 or lower above finds five. The two
  // lookups fail separately.
  EXPECT_EQ(d.GetRandomJewelIDByRank(6), GameData::kNoTemplate);
  EXPECT_TRUE(r.Logged("no outfit (rank or lower) template for rank 0"));
}

TEST(GameData, BaseHealthAndMana) {
  CatalogueRuntime r;
  EXPECT_FLOAT_EQ(r.data->GetPlayerHealth(0), 100);
  EXPECT_FLOAT_EQ(r.data->GetPlayerMana(0), 50);
  EXPECT_FLOAT_EQ(r.data->GetPlayerHealth(10), 100 * std::pow(1.08f, 10.0f));
  // Mana grows by the same 1.08 per level as health: 50 * 1.08^5 is about 73.4664.
  EXPECT_NEAR(r.data->GetPlayerMana(5), 73.4664f, 1e-3);
}

TEST(GameData, OfflineEnergyRestore) {
  // The clock counts ticks, while the stored energy time is in seconds.
  const std::int64_t last = At(2024, 3, 7, 12) / engine::kTicksPerSecond;
  struct Case {
    // One energy comes back per minute, up to 60. From 10, 45 minutes give 55, and 75 minutes
    // would give 85 but stop at 60. Parts of a minute are rounded: 30 seconds are half a minute
    // and go to the even 0, while 90 seconds are 1.5 and go to 2.
    std::int64_t secondsLater;
    int energy;
  } cases[] = {
      {45 * 60, 55}, {75 * 60, 60}, {30, 10}, {90, 12}, {150, 12},  // 2.5 minutes: the half goes to the even 2
      {0, 10},       {-3600, 10},  // a clock that went back takes nothing away
  };
  for (const auto& c : cases) {
    // The catalogue is left asleep because the restore happens as it wakes, so the old energy and
    // time must be stored first.
    CatalogueRuntime r({.clock = (last + c.secondsLater) * engine::kTicksPerSecond}, false);
    r.prefs().SetInt("Energy", 10);
    r.prefs().SetString("LastTimeChangeEnergy", std::to_string(last));
    r.Wake();
    EXPECT_EQ(PlayerData::Energy(), c.energy) << c.secondsLater << " s";
    // The time moves to the present in each case, even when no energy was added or the clock went
    // back.
    EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), last + c.secondsLater);
  }
}

TEST(GameData, FirstStartOnlyStampsTheEnergyTime) {
  CatalogueRuntime r({.clock = At(2024, 3, 7, 12)});
  EXPECT_EQ(PlayerData::Energy(), 60);
  // The 60 is only the default for an absent key; waking must not write it.
  EXPECT_FALSE(r.prefs().HasKey("Energy"));
  EXPECT_EQ(PlayerData::LastTimeChangeEnergy(), At(2024, 3, 7, 12) / engine::kTicksPerSecond);
}

TEST(GameData, TodayTryIsRenewedOnTheFirstStartOfADay) {
  CatalogueRuntime r({.clock = At(2024, 3, 7, 12)});
  // Waking has already drawn today's outfit and bow, so the record can be read straight away.
  TryRecord rec = r.data->ReadTryRecord();
  EXPECT_EQ(rec.date, (DateFields{2024, 3, 7}));
  EXPECT_EQ(rec.TryCount, 0);
  EXPECT_EQ(rec.TryClaim, 0);
  EXPECT_GE(r.data->GetStickmanPrefab(rec.TryOutfit)->Rank, 4);
  EXPECT_GE(r.data->GetBowPrefab(rec.TryBow)->Rank, 4);
  // Changes the count and the claim but keeps the date and both drawn ids. In the stored text the
  // count follows the date and the claim comes last, after outfit and bow.
  r.data->ModifyTryDate(2, 1);
  EXPECT_EQ(r.data->LastTryData(),
            "2024:3:7:2:" + std::to_string(rec.TryOutfit) + ":" + std::to_string(rec.TryBow) + ":1");
  // A second start the same day keeps it; the next day renews it.
  r.SetClock(At(2024, 3, 7, 23));
  r.data->CheckAndSetupNewTodayTry();
  EXPECT_EQ(r.data->TryCount(), 2);
  // Only an hour and five seconds after the previous check, yet a new day: the calendar date
  // decides, not the hours that have passed.
  r.SetClock(At(2024, 3, 8, 0, 0, 5));
  r.data->CheckAndSetupNewTodayTry();
  EXPECT_EQ(r.data->ReadTryRecord().date, (DateFields{2024, 3, 8}));
  EXPECT_EQ(r.data->TryCount(), 0);
  EXPECT_EQ(r.data->TryClaim(), 0);
}

TEST(GameData, BothRankDrawsAreUsedForTheTry) {
  std::set<int> outfits, bows;
  // The draw happens once, as the catalogue wakes on a new day, so each sample needs a runtime of
  // its own with another seed. Forty seeds are enough here to reach both ranks.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    CatalogueRuntime r({.seed = seed});
    outfits.insert(r.data->TryOutfit());
    bows.insert(r.data->TryBow());
  }
  EXPECT_EQ(outfits, (std::set<int>{3, 4, 5}));  // rank 4: 3 or 5; rank 5: 4
  EXPECT_EQ(bows, (std::set<int>{3, 4}));
}

// Adds the shop and, unless told otherwise, the loading screen to a woken catalogue. The base
// constructor runs first, so the catalogue exists before either of them.
struct SceneRuntime : CatalogueRuntime {
  ShopUI* shop = nullptr;
  // The fixed date makes each of these runs start from the same moment.
  explicit SceneRuntime(bool withLoader = true) : CatalogueRuntime({.clock = At(2024, 3, 7, 12)}) {
    shop = BuildShopLayer(*rt);
    if (withLoader) rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
    rt->RunFrames(10);  // the loader starts and loads the menu
  }
};

TEST(GameData, CampaignStartCostsThreeEnergy) {
  SceneRuntime r;
  ASSERT_EQ(r.rt->scenes().activeScene(), "menu");
  // Exactly the cost of a start, so this also checks that 3 is enough.
  PlayerData::SetEnergy(3);
  r.data->isCampainMap = true;
  r.data->LoadGame(0, 1, 2);
  // The energy is taken and the level noted during the call itself; the scene changes only once
  // frames have run. The noted 102 is world 1, index 2.
  EXPECT_EQ(PlayerData::Energy(), 0);
  EXPECT_EQ(PlayerData::LastPlayedCampaign(), 102);
  EXPECT_FALSE(r.data->isCampainMap);
  r.rt->RunFrames(10);
  EXPECT_EQ(r.rt->scenes().activeScene(), "gameplay-campaign");
  // With the energy paid there must be no purchase action left waiting.
  EXPECT_FALSE(r.shop->energyUI->onPurchaseSuccess);
}

TEST(GameData, TooLittleEnergyOpensThePurchaseWithTheStartAsItsAction) {
  SceneRuntime r;
  PlayerData::SetEnergy(2);
  // With 2 energy the start is not made. It is handed to the purchase window as the action to run
  // after a successful purchase.
  r.data->LoadGame(0, 0, 1);
  EXPECT_EQ(PlayerData::Energy(), 2);
  EXPECT_TRUE(r.Logged("OpenShopEnergy"));
  ASSERT_TRUE(r.shop->energyUI->onPurchaseSuccess);
  // Running frames shows that nothing starts by itself while the purchase is open.
  r.rt->RunFrames(10);
  EXPECT_EQ(r.rt->scenes().activeScene(), "menu");
  PlayerData::SetEnergy(PlayerData::Energy() + 6);  // bought 6
  // The stored action makes the start again and pays for it: 2 + 6 - 3 leaves 5.
  r.shop->energyUI->onPurchaseSuccess();
  EXPECT_EQ(PlayerData::Energy(), 5);
  r.rt->RunFrames(10);
  EXPECT_EQ(r.rt->scenes().activeScene(), "gameplay-campaign");
  EXPECT_EQ(PlayerData::LastPlayedCampaign(), 1);
}

TEST(GameData, SurvivalTwoPlayersAndTheFreeTry) {
  // Mode 1 pays 3 energy, while modes 2 and 3 start with none. Modes 1 and 3 share the survival
  // scene, so the trial flag is what tells them apart.
  struct Case {
    int mode;
    int energyBefore, energyAfter;
    const char* scene;
    bool freeTrial;
  } cases[] = {
      {1, 10, 7, "gameplay-survival", false},
      {2, 0, 0, "gameplay-2players", false},
      {3, 0, 0, "gameplay-survival", true},
  };
  for (const auto& c : cases) {
    SceneRuntime r;
    PlayerData::SetEnergy(c.energyBefore);
    // Only the survival case begins with the flag set, to see it cleared; the try begins with it
    // off and must switch it on.
    r.data->IsFreeTrial = c.mode == 1;  // a survival start clears a flag left from a try
    r.data->LoadGame(c.mode, 0, 0);
    EXPECT_EQ(PlayerData::Energy(), c.energyAfter) << c.mode;
    EXPECT_EQ(r.data->IsFreeTrial, c.freeTrial) << c.mode;
    r.rt->RunFrames(10);
    EXPECT_EQ(r.rt->scenes().activeScene(), c.scene) << c.mode;
  }
}

TEST(GameData, UnplayableRequestsTakeNoEnergy) {
  SceneRuntime r;
  PlayerData::SetEnergy(30);
  // The request has to be checked before the energy is taken. The three calls ask for a level past
  // the end, a world that does not exist and an unknown mode.
  r.data->LoadGame(0, 0, 6);  // world 0 has levels 0..5
  r.data->LoadGame(0, 7, 0);
  r.data->LoadGame(9, 0, 0);
  EXPECT_EQ(PlayerData::Energy(), 30);
  EXPECT_TRUE(r.Logged("unknown mode 9"));
  r.rt->RunFrames(10);
  EXPECT_EQ(r.rt->scenes().activeScene(), "menu");
}

TEST(GameData, MenuReturnSetsTheFlagAndWorksWithoutALoadingScreen) {
  // Without a loading screen the catalogue has to switch scenes by itself, and two frames are
  // enough for that.
  SceneRuntime r(/*withLoader=*/false);
  r.data->LoadGame(2, 0, 0);
  r.rt->RunFrames(2);
  EXPECT_EQ(r.rt->scenes().activeScene(), "gameplay-2players");
  r.data->LoadMenu();
  EXPECT_TRUE(r.data->fromGameplay);
  r.rt->RunFrames(2);
  EXPECT_EQ(r.rt->scenes().activeScene(), "menu");
}

TEST(GameData, InterfaceSoundsPlayOnlyWithSoundOn) {
  CatalogueRuntime r;
  engine::AudioSystem& audio = r.rt->audio();
  // Both sources were made on the catalogue's object, and every slot holds the library's clip.
  ASSERT_TRUE(r.data->SourceButtonClick);
  ASSERT_TRUE(r.data->SourceAudioFX);
  // Two separate sources let the clicks and the other effects be stopped independently, which the
  // voice counts below depend on.
  EXPECT_NE(r.data->SourceButtonClick.get(), r.data->SourceAudioFX.get());
  EXPECT_EQ(&r.data->SourceButtonClick->gameObject(), &r.data->gameObject());
  EXPECT_EQ(r.data->SourceButtonClick->volume, 0.5f);
  EXPECT_EQ(r.data->SourceAudioFX->volume, 0.5f);
  const auto& library = r.rt->Service<SoundLibrary>().EffectClips();
  for (int slot = 0; slot < GameData::kSoundSlotCount; ++slot)
    EXPECT_EQ(r.data->audioFxClips[static_cast<std::size_t>(slot)], library[static_cast<std::size_t>(slot)]) << slot;

  auto coins = test::SilentClip("coins", 0.5);
  r.data->PlayClickButtonSound();
  r.data->PlayClickSpiningSound();
  r.data->PlayClickUpgradeSound();
  r.data->PlayClickEquipSound();
  r.data->PlayUISoundFx(coins);
  r.data->PlayUISoundFx(GameData::kSoundWin);
  // The slots run from 0 to 16, so the count itself, 17, is the first number out of range.
  r.data->PlayUISoundFx(GameData::kSoundSlotCount);  // no such slot: logged, nothing plays
  EXPECT_TRUE(r.Logged("no sound slot 17"));
  // From here the three calls must add nothing to the list of played clips.
  PlayerData::SetSound(0);
  r.data->PlayClickButtonSound();
  r.data->PlayUISoundFx(coins);
  r.data->PlayUISoundFx(GameData::kSoundWin);
  EXPECT_EQ(audio.recentPlayed(),
            (std::vector<std::string>{"ButtonClick", "SpinClick", "UpgradeClick", "EquipClick", "coins", "MatchWon"}));
  // The clicks went to the click source, the other two to the effects source.
  EXPECT_EQ(audio.activeVoiceCount(), 6);
  // No frame has run since the sounds began, so all six voices are still counted. Stopping the
  // effects source ends coins and MatchWon and leaves the four clicks.
  r.data->SourceAudioFX->Stop();
  EXPECT_EQ(audio.activeVoiceCount(), 4);
  r.data->SourceButtonClick->Stop();
  EXPECT_EQ(audio.activeVoiceCount(), 0);

  // Muting works on the volume of both sources and is separate from the sound setting, which is
  // still off here: lifting it brings back 0.5 all the same.
  r.data->MuteAudioWhenPlayAds(true);
  EXPECT_EQ(r.data->SourceButtonClick->volume, 0.0f);
  EXPECT_EQ(r.data->SourceAudioFX->volume, 0.0f);
  r.data->MuteAudioWhenPlayAds(false);
  EXPECT_EQ(r.data->SourceButtonClick->volume, 0.5f);
  EXPECT_EQ(r.data->SourceAudioFX->volume, 0.5f);
}

TEST(GameData, KeepsTheSourcesAndClipsTheSceneSet) {
  CatalogueRuntime r({}, /*wake=*/false);
  // Components added inside a batch wake only at EndBatch. That leaves time to set the source and
  // the clip as a scene would, so the catalogue finds them already filled on waking.
  r.rt->BeginBatch();
  auto* speaker = r.rt->CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
  GameData* data = r.Wake();
  data->SourceButtonClick = speaker;
  data->audioFxClips[GameData::kSoundButtonClick] = test::SilentClip("tick", 0.2);
  r.rt->EndBatch();
  EXPECT_EQ(data->SourceButtonClick.get(), speaker);
  // A source the catalogue makes itself gets 0.5; one it was given keeps its volume.
  EXPECT_EQ(speaker->volume, 1.0f);  // the scene's own level
  ASSERT_TRUE(data->SourceAudioFX);  // the one left unset was made
  EXPECT_EQ(&data->SourceAudioFX->gameObject(), &data->gameObject());
  EXPECT_EQ(data->audioFxClips[GameData::kSoundButtonClick]->name(), "tick");
  // A single clip set by the scene is enough to keep the library from filling the other slots, so
  // the spin sound below plays nothing.
  EXPECT_FALSE(data->audioFxClips[GameData::kSoundSpinClick]);  // the scene's choice of clips stands
  data->PlayClickButtonSound();
  data->PlayClickSpiningSound();
  EXPECT_EQ(r.rt->audio().recentPlayed(), std::vector<std::string>{"tick"});
}

TEST(GameData, FindsItsDailyMissionsBelowIt) {
  ProfileRuntime p({.content = true});
  engine::GameObject* go = p.rt->CreateGameObject("GameData");
  // Without the batch the catalogue would wake as soon as it is added. Here the child, its mission
  // controller and the catalogue are all in place before any of them wakes.
  p.rt->BeginBatch();
  auto* child = p.rt->CreateGameObject("Missions", &go->transform());
  auto* dm = child->AddComponent<DailyMissionController>();
  auto* data = go->AddComponent<GameData>();
  p.rt->EndBatch();
  EXPECT_EQ(data->dmController.get(), dm);
}

TEST(GameData, BrokenContentIsReportedAndLeavesTheCatalogueEmpty) {
  ProfileRuntime p;
  auto* data = p.rt->CreateGameObject("GameData")->AddComponent<GameData>();
  EXPECT_EQ(data->GetWorldCount(), 0);
  EXPECT_TRUE(data->contentError().empty());  // no content folder: nothing to read
  ProfileRuntime q;
  auto* go = q.rt->CreateGameObject("GameData");
  // The level map must be set before waking, because that is when it is read.
  q.rt->BeginBatch();
  auto* data2 = go->AddComponent<GameData>();
  data2->LevelMap = R"([{"id": 0, "ten": "A", "gia": 0, "levels": [{"do_kho": "1-x"}]}])";
  q.rt->EndBatch();
  // One unreadable level drops the whole map; no world is kept in part.
  EXPECT_EQ(data2->GetWorldCount(), 0);
  EXPECT_EQ(data2->contentError(),
            "level map: [0].levels[0]: \"do_kho\" is \"1-x\", expected two whole numbers joined by \"-\"");
  EXPECT_TRUE(q.Logged("content: level map"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every text with parts: the game's first write over a damaged text keeps the original under
// "KEY.bak", keeps the parts that read, and later writes leave that backup alone.
TEST(StoredTextBackup, TheFirstWriteOverADamagedTextKeepsTheOriginal) {
  struct Case {
    const char* key;
    const char* damaged;
    // The write gets the runtime because some cases go through the catalogue or a mission
    // controller, while others need only PlayerData.
    std::function<void(CatalogueRuntime&)> write;
    std::string written;  // what the write stores
  } cases[] = {
      {"UnlockedCampaign", "0:1-1:1-2:2-3:3-x-4:1-5:0",
       [](CatalogueRuntime&) { PlayerData::UpdateCampaignProgress(0, 5, 2); }, "0:1-1:1-2:2-3:3-4:1-5:2"},
      {"UnlockedCampaign", "0:1-1:9-", [](CatalogueRuntime&) { PlayerData::UpdateCampaignProgress(0, 2, 0); },
       "0:1-1:0-2:0"},
      {"DailyReward", "2024:3:6:x",
       [](CatalogueRuntime&) {
         // The unreadable order reads as 0, so adding 1 stores 1. The parts of the date that read
         // are kept until they are replaced.
         DailyRewardRecord r = PlayerData::ReadDailyReward();
         r.date = {2024, 3, 7};
         r.order += 1;
         PlayerData::WriteDailyReward(r);
       },
       "2024:3:7:1"},
      {"LastDealDate", "2024:3:7:4:12:?",
       [](CatalogueRuntime&) {
         // The unreadable last part is replaced by 1, and the other five parts must come through
         // unchanged.
         DealRecord d = PlayerData::ReadLastDealDate();
         d.bought = 1;
         PlayerData::WriteLastDealDate(d);
       },
       "2024:3:7:4:12:1"},
      {"TodayTryData", "2024:3:7:x:5:7:1", [](CatalogueRuntime& r) { r.data->ModifyTryDate(2, 1); },
       "2024:3:7:2:5:7:1"},
      {"MissionDay", "7:3:",
       [](CatalogueRuntime& r) {
         // This text holds the day first, then the month and year: the stored "7:3:" lacks its
         // year, and the clock supplies 7:3:2024.
         r.rt->CreateGameObject("Missions")->AddComponent<DailyMissionController>()->GetNewMissionList();
       },
       "7:3:2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.damaged);
    // The damaged text must be stored before the catalogue wakes. The clock matters too: the try
    // record carries 7 March 2024, so on that day waking keeps it with its outfit 5 and bow 7
    // instead of drawing a new one.
    CatalogueRuntime r({.clock = At(2024, 3, 7, 12)}, /*wake=*/false);
    r.prefs().SetString(c.key, c.damaged);
    r.Wake();
    c.write(r);
    // In the first case the stray "x" is dropped and level 5 goes from 0 to 2. In the second, the
    // 9 is not accepted and becomes 0, the empty tail goes, and level 2 is added.
    EXPECT_EQ(r.prefs().GetString(c.key), c.written);
    EXPECT_EQ(r.prefs().GetString(std::string(c.key) + ".bak"), c.damaged);
    EXPECT_TRUE(r.Logged("kept under \"" + std::string(c.key) + ".bak\""));
    // The text is clean now: writing again keeps the backup as it was.
    c.write(r);
    // Only the backup is compared after the second write, since the text itself may move on: the
    // daily reward's order would now be 2.
    EXPECT_EQ(r.prefs().GetString(std::string(c.key) + ".bak"), c.damaged);
  }
}

TEST(StoredTextBackup, OnlyADamagedValueIsKeptAndAnOlderBackupIsReplacedWithAWarning) {
  CatalogueRuntime r;
  // A clean text, and a key never written: no backup.
  PlayerData::UpdateCampaignProgress(0, 1, 0);
  PlayerData::UpdateCampaignProgress(0, 1, 3);
  EXPECT_FALSE(r.prefs().HasKey("UnlockedCampaign.bak"));
  // A value of another kind reads as the default and is kept as it was, kind and all.
  r.prefs().SetInt("UnlockedCampaign", 7);
  PlayerData::UpdateCampaignProgress(0, 1, 0);
  // The backup must hold the integer 7 itself, not the text "7", so the stored kind is compared
  // along with the value.
  EXPECT_EQ(r.prefs().Get("UnlockedCampaign.bak"), engine::PrefValue(std::int32_t{7}));
  // Nothing could be read from the integer, so progress starts again from the default, with level
  // 0 at 0 and level 1 added.
  EXPECT_EQ(r.prefs().GetString("UnlockedCampaign"), "0:0-1:0");
  // A second damage later replaces that backup, and says so.
  r.prefs().SetString("UnlockedCampaign", "0:0-1:0-");
  PlayerData::UpdateCampaignProgress(0, 2, 0);
  // The integer 7 kept earlier is gone: one key has one backup, and the latest damaged value takes
  // its place.
  EXPECT_EQ(r.prefs().GetString("UnlockedCampaign.bak"), "0:0-1:0-");
  EXPECT_EQ(r.prefs().GetString("UnlockedCampaign"), "0:0-1:0-2:0");
  EXPECT_TRUE(r.Logged("replacing an older backup under \"UnlockedCampaign.bak\""));
}

}  // namespace
}  // namespace game
