#pragma once
// The long-lived catalogue component: equipment templates with look-ups by id and random picks
// by rank, the level map, the player archer's base health and mana, the offline energy
// restore, today's free-try record, the interface sounds, and the switch between the menu and
// the match scenes with the energy cost of a match.
//
// Made in the game's first scene. When it wakes: a later copy destroys its own object;
// the first becomes `instance()`, persists across scene loads, reads the content, loads the
// inventory, asks for 60 frames per second, restores the energy earned while the game was
// closed and renews today's free try. It also gives itself its two interface sound sources and
// the effect clips when the scene did not set them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "profile/BowTemplate.h"
#include "profile/JewelTemplate.h"
#include "profile/OutfitTemplate.h"
#include "profile/StoredRecords.h"
#include "profile/World.h"

namespace game {

class DailyMissionController;

class GameData : public engine::Component {
 public:
  // The failure value of the random picks: no template matched (logged as an error).
  static constexpr int kNoTemplate = -1;

  // Sound slots of audioFxClips.
  enum SoundSlot : int {
    kSoundButtonClick = 0,
    kSoundArrowShot = 1,
    kSoundFlash1 = 2,
    kSoundFlash2 = 3,
    kSoundWin = 4,
    kSoundArcherEnters = 5,
    kSoundShield = 6,
    kSoundLose = 7,
    kSoundRestore = 8,
    kSoundBowDraw = 9,
    kSoundHitHead = 10,
    kSoundHitBody = 11,
    kSoundHitGround = 12,
    kSoundArcherDies = 13,
    kSoundSpinClick = 14,
    kSoundUpgradeClick = 15,
    kSoundEquipClick = 16,
    kSoundSlotCount = 17,
  };

  // The one catalogue of the current runtime, or null before it woke.
  static GameData* instance();

  // ---- content (set by the scene, or read from the runtime's content folder when left empty) ----
  // The level map JSON; empty: content folder's levelmap.json.
  std::string LevelMap;
  std::vector<World> worldList;
  std::vector<BowTemplate> bowStorage;
  // Outfit templates. The outfit look-ups take a `blue` side argument, but one list serves
  // both sides: the enemy's red is the team tint, not a separate template.
  std::vector<OutfitTemplate> stickStorageBlue;
  std::vector<JewelTemplate> jewelStorage;
  int PlayerBaseHealth = 100;  // hit points at player level 0
  int PlayerBaseMana = 50;  // mana points at player level 0
  // The effect clips by slot (shared with every source that plays them). All empty when the
  // component wakes: filled from the runtime's SoundLibrary.
  std::array<std::shared_ptr<engine::AudioClip>, kSoundSlotCount> audioFxClips{};
  // Interface clicks and the other interface sounds. Unset when the component wakes: an audio
  // source at volume 0.5 is added to this object for each.
  engine::Ref<engine::AudioSource> SourceButtonClick;
  engine::Ref<engine::AudioSource> SourceAudioFX;
  engine::Ref<DailyMissionController> dmController;
  std::vector<std::string> sprBgCircle;  // level-start backgrounds per world (sprite names)

  // ---- run flags (in memory only, false at start) ----
  bool fromGameplay = false;
  bool toCampaign = false;
  bool toArmory = false;
  bool IsFreeTrial = false;
  bool promotionShow = false;
  bool isCampainMap = false;
  bool isShowAOA = false;
  int idChapterChose = 0;

  void Awake() override;

  // Empty when the content loaded; else the one-line message naming the file and entry.
  const std::string& contentError() const { return contentError_; }

  // ---- catalogue ----
  int GetWorldCount() const { return static_cast<int>(worldList.size()); }
  // By position; null (logged) outside the list.
  const World* GetWorld(int index) const;
  // GetWorld(GetWordID(id)).levelList[GetLevelID(id)]; null (logged) when there is none.
  const Level* GetLevel(int campaignId) const;
  // The first template of that kind with that ID, or null. Pointers stay valid while this
  // component lives and its lists are not changed; do not keep them in fields.
  const BowTemplate* GetBowPrefab(int id) const;
  const OutfitTemplate* GetStickmanPrefab(int id, bool blue = true) const;
  const JewelTemplate* GetJewelPrefab(int id) const;
  // A template id drawn uniformly among the templates with Rank == rank and AvailableInChest;
  // kNoTemplate (logged) when there is none. Rank 0 templates are never drawn.
  int GetRandomBowIDByRank(int rank) const;
  int GetRandomStickmanIDByRank(int rank, bool blue = true) const;
  int GetRandomJewelIDByRank(int rank) const;
  // The same among 1 <= Rank <= rank; `nomultiarrow` leaves out bows with numArrow > 1,
  // `nodamageattacker` pieces whose own effects include Damage_Attacker.
  // `random`: draw from this generator instead of the runtime's (the deal of the day draws
  // from its own, so opening the menu never shifts the fights' random numbers).
  int GetRandomBowIDByRankEqualOrLower(int rank, bool nomultiarrow, engine::RandomGenerator* random = nullptr) const;
  int GetRandomStickmanIDByRankEqualOrLower(int rank, bool blue, bool nodamageattacker,
                                            engine::RandomGenerator* random = nullptr) const;
  int GetRandomJewelIDByRankEqualOrLower(int rank, bool nodamageattacker) const;
  // 1.08^level * PlayerBaseHealth / PlayerBaseMana, single precision.
  float GetPlayerHealth(int playerLevel) const;
  float GetPlayerMana(int playerLevel) const;

  // ---- today's free try ("TodayTryData") ----
  std::string LastTryData() const;
  // The record: every field that reads, defaults for the others (logged once).
  TryRecord ReadTryRecord() const;
  int TryCount() const { return ReadTryRecord().TryCount; }
  int TryOutfit() const { return ReadTryRecord().TryOutfit; }  // -1: nothing to lend today
  int TryBow() const { return ReadTryRecord().TryBow; }  // -1: nothing to lend today
  int TryClaim() const { return ReadTryRecord().TryClaim; }
  // Same date, outfit and bow; the given count and claim flag.
  void ModifyTryDate(int numTry, int claim);
  // Stores the seven texts joined by ":".
  void ModifyTryDate(const std::array<std::string, 7>& fields);
  // A new record on a day later than the stored one (outfit and bow of rank 4 or 5, even odds).
  void CheckAndSetupNewTodayTry();
  // One energy per minute since the last energy change, rounded half to even; a first start
  // only stamps the time. A clock that went back gives nothing.
  void RestoreOfflineEnergy();

  // ---- scenes ----
  // mode 0 campaign (world, level), 1 survival, 2 two players, 3 today's free try (survival
  // scene). Campaign and survival cost 3 energy and need more than 2; otherwise the energy
  // purchase overlay opens with the start as its success action.
  void LoadGame(int mode, int world, int level);
  void LoadMenu();

  // ---- sounds (only while PlayerData.Sound is 1) ----
  void PlayClickButtonSound();
  void PlayClickSpiningSound();
  void PlayClickUpgradeSound();
  void PlayClickEquipSound();
  // Plays a clip once on SourceAudioFX (a null clip plays nothing).
  void PlayUISoundFx(const std::shared_ptr<engine::AudioClip>& clip);
  // The same with the clip of an audioFxClips slot (SoundSlot); a slot outside 0..16 is logged.
  void PlayUISoundFx(int slot);
  // Volume of both interface sources: 0 while an advertisement plays, else 0.5.
  void MuteAudioWhenPlayAds(bool flag);

 private:
  // Every write of "TodayTryData": a damaged original is kept under its ".bak" key first.
  void WriteTryText(const std::string& text);
  void LoadContent();
  void BindSounds();
  void StartMatch(int mode, int world, int level);
  void PlaySlot(int slot);
  static void LoadScene(const std::string& name);

  std::string contentError_;
};

}  // namespace game
