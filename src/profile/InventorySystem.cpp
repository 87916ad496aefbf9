#include "profile/InventorySystem.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "profile/ContentLoader.h"
#include "profile/GameData.h"
#include "profile/InventoryText.h"
#include "profile/PlayerData.h"
#include "profile/RuntimeLocal.h"

namespace game {

namespace {
struct InventoryState {
  bool loaded = false;
  std::vector<InventoryItem> inventory;
  // Id the next added item gets; it only grows between loads, so removing an item does not free
  // its id.
  int nextUniqueID = 0;
  std::string dataPath;
  bool fromPersistentPath = false;
  // A text that could not be read in full, kept until it is backed up by the first save.
  bool damaged = false;
  bool loadProblem = false;  // damaged, or the older save file could not be read
  // Limits the backup to one per load, so that later saves do not repeat it.
  bool backupWritten = false;
  std::string originalText;
};

const std::string kKey = InventorySystem::kPrefKey;
const std::string kBackup = InventorySystem::kBackupKey;

InventoryState& State() { return RuntimeLocal<InventoryState>(); }

// Load() sets the loaded flag before it adds the default items, so the AddItem calls inside it
// come back here without starting another load.
InventoryState& Loaded() {
  InventoryState& s = State();
  if (!s.loaded) InventorySystem::Load();
  return s;
}

// The order matters: the backup is written before the main key is replaced, so the unreadable text
// exists under at least one key at each step. When the older file could not be read there is no
// original text, and the backup is skipped.
void Save(InventoryState& s) {
  if (s.inventory.empty()) return;  // an empty inventory is never stored
  auto& prefs = engine::Runtime::Current().prefs();
  if (s.damaged && !s.backupWritten && !s.originalText.empty()) {
    std::string previous = prefs.GetString(kBackup, "");
    if (!previous.empty() && previous != s.originalText)
      engine::Log::Warn("inventory: replacing an older backup under \"{}\" ({} characters)", kBackup, previous.size());
    prefs.SetString(kBackup, s.originalText);
    s.backupWritten = true;
    engine::Log::Warn("inventory: the unreadable stored text is kept under \"{}\" before it is replaced", kBackup);
  }
  prefs.SetString(kKey, InventoryText::Format(s.nextUniqueID, s.inventory));
}

int BestRankOf(ItemType type) {
  GameData* data = GameData::instance();
  if (!data) return 0;
  int best = 0;
  for (const auto& item : Loaded().inventory) {
    if (item.type != type) continue;
    const Equipment* t = type == ItemType::Bow
                             ? static_cast<const Equipment*>(data->GetBowPrefab(item.itemID))
                             : static_cast<const Equipment*>(data->GetStickmanPrefab(item.itemID, true));
    if (t && t->Rank > best) best = t->Rank;
  }
  return best;
}

// The three default pieces by unique id.
struct DefaultPiece {
  int uniqueID;
  ItemType type;
};
constexpr DefaultPiece kDefaultLoadout[] = {{0, ItemType::Bow}, {1, ItemType::Outfit}, {2, ItemType::Jewel}};
}  // namespace

void InventorySystem::Load() {
  engine::Runtime& rt = engine::Runtime::Current();
  InventoryState& s = State();
  s = InventoryState{};
  s.loaded = true;
  s.dataPath = rt.dataDir().empty() ? std::string() : ContentLoader::PathIn(rt.dataDir(), kOldSaveFile);

  std::string text = rt.prefs().GetString(kKey, "");
  bool fileUnreadable = false;
  std::error_code ec;
  if (text.empty() && !s.dataPath.empty() && std::filesystem::exists(s.dataPath, ec)) {
    s.fromPersistentPath = true;
    if (!ContentLoader::ReadTextFile(s.dataPath, text)) {
      engine::Log::Error("inventory: the older save \"{}\" exists but cannot be read; it is left as it is", s.dataPath);
      text.clear();
      fileUnreadable = true;
    }
    // The file is one line, often ended by a line break (CRLF from other platforms): the
    // break is not part of the last item.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
      text.pop_back();
  }

  if (text.empty() && !fileUnreadable) {
    // A new player: the default loadout, all three pieces equipped.
    s.nextUniqueID = 0;
    AddItem(ItemType::Bow, 0, 0);
    AddItem(ItemType::Outfit, 0, 0);
    AddItem(ItemType::Jewel, 0, 0);
    PlayerData::SetUsingBowUniqueID(0);
    PlayerData::SetUsingOutfitUniqueID(1);
    PlayerData::SetUsingJewelUniqueID(2);
    Save(s);
    return;
  }

  InventoryText parsed = InventoryText::Parse(text);
  if (s.fromPersistentPath && parsed.items.size() > static_cast<std::size_t>(MaxInventorySize)) {
    // An import never brings in more than the inventory holds (a longer file would leave it
    // full for good); the file itself is left as it is.
    engine::Log::Warn("inventory: the older save holds {} items; the first {} (the inventory's limit) are imported",
                      parsed.items.size(), MaxInventorySize);
    parsed.items.resize(static_cast<std::size_t>(MaxInventorySize));
  }
  s.inventory = std::move(parsed.items);
  int maxId = -1;
  for (const auto& it : s.inventory) maxId = std::max(maxId, it.uniqueID);
  s.nextUniqueID = parsed.nextUniqueID.value_or(0);
  // Unique ids are never reused: the next id stays above every id in the list.
  if (maxId != std::numeric_limits<int>::max() && s.nextUniqueID <= maxId) {
    if (parsed.nextUniqueID)
      engine::Log::Warn("inventory: next id {} is not above the highest id {}; using {}", s.nextUniqueID, maxId,
                        maxId + 1);
    s.nextUniqueID = maxId + 1;
  }

  if (!parsed.clean() || fileUnreadable) {
    s.damaged = true;
    s.loadProblem = true;
    s.originalText = text;
    std::string sample;
    for (std::size_t i = 0; i < parsed.badPieces.size() && i < 3; ++i) sample += (i ? ", " : "") + parsed.badPieces[i];
    engine::Log::Error(
        "inventory: the stored text could not be read in full ({} unreadable: {}); {} items kept in play, "
        "the original text is kept until it is backed up",
        parsed.badPieces.size(), sample, s.inventory.size());
    // The default pieces can never be removed, so a missing one was lost to the damage; put it
    // back (in memory only) so that the player always has gear to play with.
    for (const auto& piece : kDefaultLoadout) {
      bool present = std::any_of(s.inventory.begin(), s.inventory.end(),
                                 [&](const InventoryItem& it) { return it.uniqueID == piece.uniqueID; });
      if (!present) {
        s.inventory.insert(s.inventory.begin() + std::min<std::ptrdiff_t>(
                                                     piece.uniqueID, static_cast<std::ptrdiff_t>(s.inventory.size())),
                           InventoryItem{piece.uniqueID, piece.type, 0, 0});
        engine::Log::Warn("inventory: default piece {} restored", piece.uniqueID);
      }
    }
    if (s.nextUniqueID < 3) s.nextUniqueID = 3;
    return;
  }
  // An import from the older file goes into the preference; the file is ignored from then on.
  if (s.fromPersistentPath) Save(s);
}

bool InventorySystem::IsLoaded() { return State().loaded; }

// The returned item is a copy; later level changes have to go through ModifyItem.
std::optional<InventoryItem> InventorySystem::AddItem(ItemType type, int itemID, int level) {
  InventoryState& s = Loaded();
  if (level < 0 || itemID < 0 || !IsEquipmentType(type)) return std::nullopt;
  if (static_cast<int>(s.inventory.size()) >= MaxInventorySize) return std::nullopt;
  if (s.nextUniqueID == std::numeric_limits<int>::max()) {
    engine::Log::Error("inventory: no unique id left");
    return std::nullopt;
  }
  InventoryItem item{s.nextUniqueID, type, itemID, level};
  s.inventory.push_back(item);
  s.nextUniqueID += 1;
  Save(s);
  return item;
}

void InventorySystem::ModifyItem(int uniqueID, int level) {
  InventoryState& s = Loaded();
  if (level < 0) {
    engine::Log::Error("inventory: level {} refused for item {}", level, uniqueID);
    return;
  }
  for (auto& it : s.inventory)
    if (it.uniqueID == uniqueID) {
      it.level = level;
      Save(s);
      return;
    }
}

void InventorySystem::RemoveItem(int uniqueID) {
  InventoryState& s = Loaded();
  // Negative ids are refused here too. An unknown id from 3 up removes nothing but still saves.
  if (uniqueID < 3) {
    engine::Log::Warn("cannot remove default loadout");
    return;
  }
  auto it = std::find_if(s.inventory.begin(), s.inventory.end(),
                         [uniqueID](const InventoryItem& i) { return i.uniqueID == uniqueID; });
  if (it != s.inventory.end()) s.inventory.erase(it);
  Save(s);
}

int InventorySystem::GetInventorySize() { return static_cast<int>(Loaded().inventory.size()); }

std::optional<InventoryItem> InventorySystem::GetInventoryItemByOrder(int index) {
  auto& list = Loaded().inventory;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error("inventory: no item at position {} (size {})", index, list.size());
    return std::nullopt;
  }
  return list[static_cast<std::size_t>(index)];
}

std::optional<InventoryItem> InventorySystem::GetInventoryItemByID(int uniqueID) {
  for (const auto& it : Loaded().inventory)
    if (it.uniqueID == uniqueID) return it;
  return std::nullopt;
}

const std::vector<InventoryItem>& InventorySystem::Items() { return Loaded().inventory; }

bool InventorySystem::IsInventoryFull() { return GetInventorySize() >= MaxInventorySize; }

// The next id is kept, so items added afterwards do not take the ids of the deleted ones.
void InventorySystem::DeleteInventory() {
  InventoryState& s = Loaded();
  s.inventory.clear();
  Save(s);
}

int InventorySystem::BestRankWeapon() { return BestRankOf(ItemType::Bow); }
int InventorySystem::BestRankOutfit() { return BestRankOf(ItemType::Outfit); }

// maxRank is both input and output: a value above all the ranks stays and lowers the result. For
// 2, 2, 1 starting from 0, the mean 5/3 over 2 is 5/6, and the factors 1, 1 and 1/2 bring it to
// 5/12. The result is a fraction, while GetNewItemWithCraft expects a percentage.
float InventorySystem::GetChanceToGetHigherItem(const std::vector<int>& ranks, int& maxRank) {
  for (int r : ranks) maxRank = std::max(maxRank, r);
  if (ranks.empty() || maxRank <= 0) return 0;
  float sum = 0;
  for (int r : ranks) sum += static_cast<float>(r);
  float m = static_cast<float>(maxRank);
  float c = sum / static_cast<float>(ranks.size()) / m;
  for (int r : ranks) c *= static_cast<float>(r) / m;
  return c;
}

std::optional<InventoryItem> InventorySystem::GetNewItemWithCraft(const std::vector<int>& uniqIDs, float chance,
                                                                  int nextRankWillGet, ItemType itype,
                                                                  bool& isCraftSuccess) {
  Loaded();
  isCraftSuccess = false;
  // Three different owned items of the one type asked for, none of them equipped (nor a
  // default piece, which is equipped when nothing else is): anything else would consume what
  // the player did not offer, or make an item out of nothing.
  if (uniqIDs.size() != 3) {
    engine::Log::Error("craft: {} items given; a forge takes three", uniqIDs.size());
    return std::nullopt;
  }
  const int equipped[] = {PlayerData::UsingBowUniqueID(), PlayerData::UsingOutfitUniqueID(),
                          PlayerData::UsingJewelUniqueID()};
  for (std::size_t i = 0; i < uniqIDs.size(); ++i) {
    const int id = uniqIDs[i];
    std::optional<InventoryItem> item = GetInventoryItemByID(id);
    const bool repeated = std::find(uniqIDs.begin(), uniqIDs.begin() + static_cast<std::ptrdiff_t>(i), id) !=
                          uniqIDs.begin() + static_cast<std::ptrdiff_t>(i);
    const bool inUse = id < 3 || std::find(std::begin(equipped), std::end(equipped), id) != std::end(equipped);
    if (!item || repeated || item->type != itype || inUse) {
      engine::Log::Error("craft: item {} refused ({}); nothing is removed", id,
                         !item      ? "not in the inventory"
                         : repeated ? "given twice"
                         : inUse    ? "equipped"
                                    : "of another type");
      return std::nullopt;
    }
  }
  int draw = engine::Random::Range(0, 100);
  isCraftSuccess = chance > static_cast<float>(draw);
  int rank = isCraftSuccess ? nextRankWillGet : nextRankWillGet - 1;
  int templateId = GameData::kNoTemplate;
  if (GameData* data = GameData::instance()) {
    if (itype == ItemType::Jewel)
      templateId = data->GetRandomJewelIDByRank(rank);
    else if (itype == ItemType::Bow)
      templateId = data->GetRandomBowIDByRank(rank);
    else if (itype == ItemType::Outfit)
      templateId = data->GetRandomStickmanIDByRank(rank, true);
  } else {
    engine::Log::Error("craft: the catalogue is not loaded");
  }
  if (templateId < 0) {
    // Nothing to make: keep the items the player put in rather than destroying them for nothing.
    engine::Log::Error("craft: no template of rank {} for type {}; the items are kept", rank, static_cast<int>(itype));
    return std::nullopt;
  }
  int level = 0;
  for (int id : uniqIDs)
    if (auto item = GetInventoryItemByID(id)) level = std::max(level, item->level);
  // The three items leave and the new one arrives in one store write: a killed process keeps
  // either the three or the new one, never both and never neither.
  engine::Preferences::Transaction tx(engine::Runtime::Current().prefs());
  for (int id : uniqIDs) RemoveItem(id);
  std::optional<InventoryItem> made = AddItem(itype, templateId, level);
  tx.Commit();
  return made;
}

int InventorySystem::NextUniqueID() { return Loaded().nextUniqueID; }
const std::string& InventorySystem::dataPath() { return Loaded().dataPath; }
bool InventorySystem::fromPersistentPath() { return Loaded().fromPersistentPath; }
// Stays true after the backup has been written, until the next Load().
bool InventorySystem::loadedWithDamage() { return Loaded().loadProblem; }

}  // namespace game
