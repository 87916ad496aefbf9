#pragma once
// The stored form of the inventory (preference "MyItemInventory", and the older save file
// "PlayerSave.txt" in the same format): the next unique id in decimal, then for every item in
// list order "-" and its four fields joined by ":": unique id, type code, template id, level.
//
// Type codes differ from ItemType: bow 0, outfit 1, jewel 2; when reading, 2 is a jewel, 1 an
// outfit and any other code a bow. Because "-" separates items, no number is negative.
// Example, the default loadout: 3-0:0:0:0-1:1:0:0-2:2:0:0. Pure text handling, no runtime.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/InventoryItem.h"

namespace game {

struct InventoryText {
  // The next unique id; nullopt when the first piece is not a whole number.
  std::optional<int> nextUniqueID;
  // Every item piece that reads as four whole numbers, in stored order.
  std::vector<InventoryItem> items;
  // Description of every piece that could not be read ("piece 3 \"1:x\"").
  std::vector<std::string> badPieces;

  // Everything in the text was read.
  bool clean() const { return nextUniqueID.has_value() && badPieces.empty(); }

  // Reads a non-empty stored text; an empty text reads as not clean with no items.
  static InventoryText Parse(std::string_view text);
  static std::string Format(int nextUniqueID, const std::vector<InventoryItem>& items);

  static int TypeCode(ItemType type);
  static ItemType TypeFromCode(int code);
};

}  // namespace game
