#pragma once
// The items the player owns (outfits, bows, jewels: a template id with an upgrade level), kept
// in the preference "MyItemInventory" and written through after every change; the default
// loadout of a new player, the import of the older save file, and the two forge rules.
// Currencies are not items (see PlayerData). Static facade over the current runtime; the list
// lives with the runtime. Main thread only.
//
// Loading: the preference when it is not empty, else the older "PlayerSave.txt" in the data
// folder (imported once into the preference), else the default loadout (bow 0, outfit 0, jewel
// 0 at level 0 with unique ids 0, 1, 2, all equipped). A stored text that cannot be read in full
// is never lost: every readable item stays in play (the default pieces 0, 1, 2 are put back
// when missing, so the player can always play), nothing is written while loading, and the
// original text is copied to "MyItemInventory.bak" just before the first save replaces it.
#include <optional>
#include <string>
#include <vector>

#include "profile/InventoryItem.h"

namespace game {

class InventorySystem {
 public:
  InventorySystem() = delete;

  static constexpr int MaxInventorySize = 1000;
  static constexpr const char* kPrefKey = "MyItemInventory";
  static constexpr const char* kBackupKey = "MyItemInventory.bak";
  static constexpr const char* kOldSaveFile = "PlayerSave.txt";

  // Builds the list at start (GameData calls it when it wakes). Any other use before it loads
  // the inventory first, so nothing can save over a stored inventory that was never read.
  static void Load();
  // The list has been built this run (Load ran).
  static bool IsLoaded();

  // Appends a new item with the next unique id and saves. Refused (nullopt) when the type is
  // not Outfit, Bow or Jewel, the template id or level is negative (-1 is "none"), or the list
  // holds MaxInventorySize items.
  static std::optional<InventoryItem> AddItem(ItemType type, int itemID, int level);
  // Sets the level of the first item with that id and saves; an unknown id or a negative level
  // changes nothing.
  static void ModifyItem(int uniqueID, int level);
  // Removes the first item with that id and saves; ids below 3 (the default loadout) are
  // refused with a log line.
  static void RemoveItem(int uniqueID);

  static int GetInventorySize();
  // The item at that position; an index outside the list is logged and gives nullopt.
  static std::optional<InventoryItem> GetInventoryItemByOrder(int index);
  static std::optional<InventoryItem> GetInventoryItemByID(int uniqueID);
  // The whole list in the order the items were added; valid until the next change.
  static const std::vector<InventoryItem>& Items();
  static bool IsInventoryFull();
  // Empties the list. An empty list is never written, so the stored text keeps its old value
  // until the preferences are cleared too (the full reset clears both).
  static void DeleteInventory();

  // Highest template rank among owned bows / outfits (catalogue ranks), 0 when none.
  static int BestRankWeapon();
  static int BestRankOutfit();

  // Forge chance (0..1) of a higher-rank result from the ranks of the items put in, single
  // precision: maxRank := max(maxRank, ranks); c := mean / maxRank, then c *= r / maxRank for
  // each rank r. 1 for 3,3,3; 1/6 for 1,1,2; 5/12 for 2,2,1. No ranks or no positive rank: 0.
  static float GetChanceToGetHigherItem(const std::vector<int>& ranks, int& maxRank);
  // Crafts one item from the items `uniqIDs`: success when `chance` (percent) is above a whole
  // number drawn from 0 to 99; the rank is nextRankWillGet on success, one lower on failure;
  // the template is drawn from that rank and the level is the highest of the items put in. The
  // items are removed and the new item added, in one preferences transaction. Refused (nothing
  // removed, nothing drawn, nullopt) unless there are exactly three ids of three different
  // owned items of type `itype`, none a default piece or equipped; and when no template of
  // that rank exists.
  static std::optional<InventoryItem> GetNewItemWithCraft(const std::vector<int>& uniqIDs, float chance,
                                                          int nextRankWillGet, ItemType itype, bool& isCraftSuccess);

  static int NextUniqueID();
  // Data folder + "PlayerSave.txt" (empty when the runtime has no data folder).
  static const std::string& dataPath();
  // The current inventory came from the older save file.
  static bool fromPersistentPath();
  // The stored text could not be read in full at the last Load.
  static bool loadedWithDamage();
};

}  // namespace game
