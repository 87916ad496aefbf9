/*
 * Serves the equipment and level catalogue, keeps the daily try record and offline energy up to
 * date, starts matches and plays interface sounds. Awake fills the lists first, because the
 * look-ups, the random picks and the daily try all read them. A campaign or survival start runs
 * from LoadGame through an energy check to StartMatch, either at once or later as the energy
 * shop's success action. The try record and the energy live in preferences and are read again at
 * each use, so no copy here can go stale.
 */
#include "profile/GameData.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/prefs/Preferences.h"
#include "profile/BackgroundMusic.h"
#include "profile/ContentLoader.h"
#include "profile/DailyMissionController.h"
#include "profile/EnergyShop.h"
#include "profile/GameLoader.h"
#include "profile/GameUtils.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "profile/ProfileTuning.h"
#include "profile/SoundLibrary.h"

namespace game {

namespace {
const std::string kTryKey = "TodayTryData";

// Counts the matches, draws a position among them, then walks the list again to that position.
// With three matches and a draw of 1, the first match lowers pick to 0 and the second is returned.
// The keep test must answer the same in both passes, or the position no longer fits the count.
template <class T, class Keep>
int PickRandom(const std::vector<T>& list, Keep keep, const char* what, int rank,
               engine::RandomGenerator* random = nullptr) {
  // Few tens of templates: a scan per pick is cheaper than keeping an index by rank.
  int count = 0;
  for (const auto& t : list)
    if (keep(t)) ++count;
  // Leaves before the draw: the range would be empty, and a failed pick uses up no random number.
  if (count == 0) {
    engine::Log::Error("catalogue: no {} template for rank {}", what, rank);
    return GameData::kNoTemplate;
  }
  int pick = random ? random->Range(0, count) : engine::Random::Range(0, count);
  // The test order matters: pick goes down only for templates that keep accepts, so rejected ones
  // take no position.
  for (const auto& t : list)
    if (keep(t) && pick-- == 0) return t.ID;
  return GameData::kNoTemplate;  // not reached
}

// A linear search, so with duplicate IDs the earliest entry wins. The result points into the
// vector itself, so replacing or growing the list invalidates it.
template <class T>
const T* FindById(const std::vector<T>& list, int id) {
  for (const auto& t : list)
    if (t.ID == id) return &t;
  return nullptr;
}
}  // namespace

GameData* GameData::instance() { return engine::SingletonInstance<GameData>(); }

void GameData::Awake() {
  // A second copy must stop here, before the steps below touch the shared inventory, energy and
  // try record.
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
  // Has to come before CheckAndSetupNewTodayTry: with empty lists both picks would give -1, and
  // that record would then stand for the whole day.
  LoadContent();
  BindSounds();
  InventorySystem::Load();
  runtime().time().SetTargetFrameRate(60);
  RestoreOfflineEnergy();
  CheckAndSetupNewTodayTry();
  if (!dmController) dmController = gameObject().GetComponentInChildren<DailyMissionController>(true);
}

// Content set by the scene wins over the files. The equipment file is read only when all three
// template lists are empty, so one filled list keeps the file out and leaves the others as they
// are. contentError_ keeps the first failure, while later stages still run.
void GameData::LoadContent() {
  const std::string& dir = runtime().contentDir();
  bool haveTemplates = !bowStorage.empty() || !stickStorageBlue.empty() || !jewelStorage.empty();
  std::string text;
  if (!haveTemplates && !dir.empty()) {
    const std::string path = ContentLoader::PathIn(dir, ContentLoader::kEquipmentFile);
    if (!ContentLoader::ReadTextFile(path, text)) {
      contentError_ = path + ": cannot be read";
    } else if (auto c = ContentLoader::ParseEquipment(text, path, contentError_)) {
      stickStorageBlue = std::move(c->outfits);
      bowStorage = std::move(c->bows);
      jewelStorage = std::move(c->jewels);
    }
  }
  std::string mapLabel = "level map";
  if (LevelMap.empty() && !dir.empty()) {
    mapLabel = ContentLoader::PathIn(dir, ContentLoader::kLevelMapFile);
    // The read comes first in the condition so that the map is loaded even after an equipment
    // error; only its message is dropped then.
    if (!ContentLoader::ReadTextFile(mapLabel, LevelMap) && contentError_.empty())
      contentError_ = mapLabel + ": cannot be read";
  }
  if (!LevelMap.empty()) {
    EquipmentCatalogue catalogue;  // boss templates are checked against what was loaded
    catalogue.outfits = stickStorageBlue;
    catalogue.bows = bowStorage;
    catalogue.jewels = jewelStorage;
    // A separate string, so that a map error cannot overwrite an equipment error already recorded.
    std::string error;
    if (auto worlds = ContentLoader::ParseLevelMap(LevelMap, mapLabel, &catalogue, error))
      worldList = std::move(*worlds);
    else if (contentError_.empty())
      contentError_ = error;
  }
  if (!contentError_.empty()) engine::Log::Error("content: {}", contentError_);
}

void GameData::BindSounds() {
  const float kInterfaceVolume = 0.5f;
  for (engine::Ref<engine::AudioSource>* source : {&SourceButtonClick, &SourceAudioFX}) {
    // A source the scene supplied keeps its own volume; only sources made here get the interface
    // volume.
    if (*source) continue;
    auto* made = gameObject().AddComponent<engine::AudioSource>();
    made->volume = kInterfaceVolume;
    *source = made;
  }
  for (const auto& clip : audioFxClips)
    if (clip) return;  // the scene chose its own clips
  const auto& library = runtime().Service<SoundLibrary>().EffectClips();
  constexpr auto same = [](SoundLibrary::Slot a, SoundSlot b) { return static_cast<int>(a) == static_cast<int>(b); };
  // The copy below pairs clips by index alone, so both enums must keep the same order. The check
  // covers the count and six sample slots; change the order in both places together.
  static_assert(SoundLibrary::kEffectCount == kSoundSlotCount && same(SoundLibrary::kButtonClick, kSoundButtonClick) &&
                    same(SoundLibrary::kPhaseShiftOut, kSoundFlash1) && same(SoundLibrary::kMatchWon, kSoundWin) &&
                    same(SoundLibrary::kRestore, kSoundRestore) && same(SoundLibrary::kArcherDies, kSoundArcherDies) &&
                    same(SoundLibrary::kEquipClick, kSoundEquipClick),
                "the library's effects are in the catalogue's slot order");
  for (std::size_t i = 0; i < audioFxClips.size() && i < library.size(); ++i) audioFxClips[i] = library[i];
}

// ---- catalogue ----

const World* GameData::GetWorld(int index) const {
  if (index < 0 || index >= GetWorldCount()) {
    engine::Log::Error("catalogue: no world {} ({} worlds)", index, GetWorldCount());
    return nullptr;
  }
  return &worldList[static_cast<std::size_t>(index)];
}

// The campaign id is split into a world and a level position, each checked on its own. A bad world
// is already logged by GetWorld, so only a bad level is logged here.
const Level* GameData::GetLevel(int campaignId) const {
  const World* w = GetWorld(GameUtils::GetWordID(campaignId));
  if (!w) return nullptr;
  int level = GameUtils::GetLevelID(campaignId);
  if (level < 0 || level >= w->LevelCount()) {
    engine::Log::Error("catalogue: no level {} in world {}", level, GameUtils::GetWordID(campaignId));
    return nullptr;
  }
  return &w->levelList[static_cast<std::size_t>(level)];
}

const BowTemplate* GameData::GetBowPrefab(int id) const { return FindById(bowStorage, id); }
const OutfitTemplate* GameData::GetStickmanPrefab(int id, bool /*blue*/) const {
  return FindById(stickStorageBlue, id);
}
const JewelTemplate* GameData::GetJewelPrefab(int id) const { return FindById(jewelStorage, id); }

int GameData::GetRandomBowIDByRank(int rank) const {
  return PickRandom(
      bowStorage, [rank](const BowTemplate& t) { return t.Rank >= 1 && t.Rank == rank && t.AvailableInChest; }, "bow",
      rank);
}
int GameData::GetRandomStickmanIDByRank(int rank, bool /*blue*/) const {
  return PickRandom(
      stickStorageBlue, [rank](const OutfitTemplate& t) { return t.Rank >= 1 && t.Rank == rank && t.AvailableInChest; },
      "outfit", rank);
}
int GameData::GetRandomJewelIDByRank(int rank) const {
  return PickRandom(
      jewelStorage, [rank](const JewelTemplate& t) { return t.Rank >= 1 && t.Rank == rank && t.AvailableInChest; },
      "jewel", rank);
}
// The draw is even over templates, not over ranks: for rank 3, with one bow of rank 1 and four of
// rank 3, a rank 3 bow comes up four times in five.
int GameData::GetRandomBowIDByRankEqualOrLower(int rank, bool nomultiarrow, engine::RandomGenerator* random) const {
  return PickRandom(
      bowStorage,
      [=](const BowTemplate& t) {
        return t.Rank >= 1 && t.Rank <= rank && t.AvailableInChest && !(nomultiarrow && t.numArrow > 1);
      },
      "bow (rank or lower)", rank, random);
}
int GameData::GetRandomStickmanIDByRankEqualOrLower(int rank, bool /*blue*/, bool nodamageattacker,
                                                    engine::RandomGenerator* random) const {
  return PickRandom(
      stickStorageBlue,
      [=](const OutfitTemplate& t) {
        return t.Rank >= 1 && t.Rank <= rank && t.AvailableInChest && !(nodamageattacker && t.CanDamageAttacker());
      },
      "outfit (rank or lower)", rank, random);
}
// Has no generator parameter, so this pick always advances the runtime's random sequence.
int GameData::GetRandomJewelIDByRankEqualOrLower(int rank, bool nodamageattacker) const {
  return PickRandom(
      jewelStorage,
      [=](const JewelTemplate& t) {
        return t.Rank >= 1 && t.Rank <= rank && t.AvailableInChest && !(nodamageattacker && t.CanDamageAttacker());
      },
      "jewel (rank or lower)", rank);
}

// Growth compounds per level and is not rounded: with a base of 100, level 1 gives 108 and level 2
// about 116.64.
float GameData::GetPlayerHealth(int playerLevel) const {
  return std::pow(1.08f, static_cast<float>(playerLevel)) * static_cast<float>(PlayerBaseHealth);
}
float GameData::GetPlayerMana(int playerLevel) const {
  return std::pow(1.08f, static_cast<float>(playerLevel)) * static_cast<float>(PlayerBaseMana);
}

// ---- today's try ----

std::string GameData::LastTryData() const {
  return runtime().prefs().GetString(kTryKey, std::string(TryRecord::kDefaultText));
}

TryRecord GameData::ReadTryRecord() const {
  std::string text = LastTryData();
  auto r = TryRecord::Salvage(text);
  if (!r.clean()) LogDamagedPreference(kTryKey, text, r.badParts);
  return r.value;
}

void GameData::WriteTryText(const std::string& text) {
  // Must run before SetString, which replaces the text that is to be kept.
  KeepDamagedOriginal(kTryKey, [](std::string_view t) { return TryRecord::Salvage(t).clean(); });
  runtime().prefs().SetString(kTryKey, text);
}

// Reads, changes and rewrites the whole record, so a field that could not be read is stored back
// as its default. Negative arguments become 0.
void GameData::ModifyTryDate(int numTry, int claim) {
  TryRecord r = ReadTryRecord();
  r.TryCount = numTry < 0 ? 0 : numTry;
  r.TryClaim = claim < 0 ? 0 : claim;
  WriteTryText(r.ToString());
}

// The texts are joined as given, without a check; a bad one is noticed at the next ReadTryRecord.
void GameData::ModifyTryDate(const std::array<std::string, 7>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? ":" : "") + fields[i];
  WriteTryText(text);
}

void GameData::CheckAndSetupNewTodayTry() {
  std::int64_t today = engine::DateTicks(GameUtils::GetTicksNow());
  TryRecord stored = ReadTryRecord();
  // Both sides are compared as dates, so a second start on the same day, or a clock set back,
  // keeps the stored record.
  if (today <= stored.date.Ticks()) return;
  // Outfit and bow draw their ranks separately, so they may differ. There is no fallback to the
  // other rank: if the drawn one has no template, -1 is stored.
  int outfitRank = engine::Random::Range(-1.0f, 1.0f) < 0 ? 4 : 5;
  int outfit = GetRandomStickmanIDByRank(outfitRank, true);
  int bowRank = engine::Random::Range(-1.0f, 1.0f) < 0 ? 4 : 5;
  int bow = GetRandomBowIDByRank(bowRank);
  TryRecord r;
  r.date = DateFields::FromTicks(today);
  r.TryCount = 0;
  r.TryOutfit = outfit;
  r.TryBow = bow;
  r.TryClaim = 0;
  WriteTryText(r.ToString());
}

void GameData::RestoreOfflineEnergy() {
  std::int64_t now = GameUtils::GetTimeInSecondsNow();
  std::int64_t last = PlayerData::LastTimeChangeEnergy();
  if (last < 0) {
    PlayerData::SetLastTimeChangeEnergy(now);
    return;
  }
  // Converted before subtracting, so extreme stored times cannot overflow the integer difference.
  double minutes = (static_cast<double>(now) - static_cast<double>(last)) / 60.0;
  // 30 seconds (0.5) gives 0, 90 seconds (1.5) gives 2 and 150 seconds (2.5) also gives 2.
  double gained = engine::Mathf::RoundHalfEven(minutes);
  if (gained < 0) gained = 0;  // the device clock went back: no energy is taken away
  double energy = static_cast<double>(PlayerData::Energy()) + gained;
  // Capped while still a double, since converting a value beyond the int range is undefined.
  if (energy > std::numeric_limits<int>::max()) energy = std::numeric_limits<int>::max();
  PlayerData::SetEnergy(static_cast<int>(energy));
}

// ---- scenes ----

void GameData::LoadScene(const std::string& name) {
  // The loader covers the change with its panel; without one the scene still loads, only
  // uncovered.
  if (GameLoader* loader = GameLoader::instance()) {
    loader->LoadScene(name);
    return;
  }
  engine::Log::Warn("no loading screen; loading \"{}\" directly", name);
  engine::Runtime::Current().scenes().LoadScene(name);
}

// Modes 3 and 2 leave before the energy check and cost nothing. Modes 0 and 1 go on to StartMatch,
// which takes the energy.
void GameData::LoadGame(int mode, int world, int level) {
  if (mode == 3) {
    // Survival and the free try share one scene, so this flag tells them apart; StartMatch clears
    // it for a normal survival run.
    IsFreeTrial = true;
    LoadScene("gameplay-survival");
    return;
  }
  if (mode == 2) {
    LoadScene("gameplay-2players");
    return;
  }
  if (mode != 0 && mode != 1) {
    engine::Log::Error("LoadGame: unknown mode {}", mode);
    return;
  }
  if (mode == 0) {
    // Refuse before any energy is taken: a level that is not in the map cannot be played.
    const World* w = GetWorld(world);
    if (!w || level < 0 || level >= w->LevelCount()) {
      engine::Log::Error("LoadGame: no campaign level {} in world {}", level, world);
      return;
    }
  }
  // May run later, from the shop, so it holds plain values and looks the instance up again instead
  // of keeping this object's pointer.
  auto start = [mode, world, level]() {
    if (GameData* data = GameData::instance()) data->StartMatch(mode, world, level);
  };
  if (PlayerData::Energy() >= ProfileTuning::kMatchEnergyCost) {
    start();
    return;
  }
  if (EnergyShop* shop = EnergyShop::instance(runtime()))
    shop->OpenShopEnergy(start);
  else
    engine::Log::Error("LoadGame: not enough energy and no shop to buy it");
}

// Takes the cost without checking the balance, so it relies on LoadGame's check or the shop's
// success having come first.
void GameData::StartMatch(int mode, int world, int level) {
  PlayerData::SetEnergy(engine::SaturatingSub(PlayerData::Energy(), ProfileTuning::kMatchEnergyCost));
  if (mode == 1) {
    IsFreeTrial = false;
    LoadScene("gameplay-survival");
    return;
  }
  // Only mode 0 gets this far, as LoadGame turns unknown modes away.
  PlayerData::SetLastPlayedCampaign(GameUtils::GetCampaignID(world, level));
  LoadScene("gameplay-campaign");
  isCampainMap = false;
  if (BackgroundMusic* bg = BackgroundMusic::instance(runtime()))
    bg->PlayerData_OnMusicChange(PlayerData::Music() == 1);
}

void GameData::LoadMenu() {
  fromGameplay = true;
  LoadScene("menu");
}

// ---- sounds ----

void GameData::PlaySlot(int slot) {
  // The slot is not range-checked here, so callers must pass a SoundSlot constant below
  // kSoundSlotCount. An empty slot stays silent.
  if (PlayerData::Sound() != 1 || !SourceButtonClick) return;
  if (const auto& clip = audioFxClips[static_cast<std::size_t>(slot)]) SourceButtonClick->PlayOneShot(clip);
}

void GameData::PlayClickButtonSound() { PlaySlot(kSoundButtonClick); }
void GameData::PlayClickSpiningSound() { PlaySlot(kSoundSpinClick); }
void GameData::PlayClickUpgradeSound() { PlaySlot(kSoundUpgradeClick); }
void GameData::PlayClickEquipSound() { PlaySlot(kSoundEquipClick); }

void GameData::PlayUISoundFx(const std::shared_ptr<engine::AudioClip>& clip) {
  if (PlayerData::Sound() != 1 || !SourceAudioFX || !clip) return;
  SourceAudioFX->PlayOneShot(clip);
}

// Takes any number, so it checks the range before indexing; the clip overload then applies the
// sound setting and the null checks.
void GameData::PlayUISoundFx(int slot) {
  if (slot < 0 || slot >= kSoundSlotCount) {
    engine::Log::Error("PlayUISoundFx: no sound slot {}", slot);
    return;
  }
  PlayUISoundFx(audioFxClips[static_cast<std::size_t>(slot)]);
}

void GameData::MuteAudioWhenPlayAds(bool flag) {
  // The unmuted value matches kInterfaceVolume in BindSounds; change both together. Calls are not
  // counted, so one false ends the mute, and a source the scene supplied also comes back at 0.5.
  float v = flag ? 0.0f : 0.5f;
  if (SourceButtonClick) SourceButtonClick->volume = v;
  if (SourceAudioFX) SourceAudioFX->volume = v;
}

}  // namespace game
