#pragma once
// Items of a paid purchase that did not fit in the inventory (it filled up between the request
// and the store's confirmation). They are kept in the preferences and added as soon as there
// is room: when the shop layer starts, each time the main menu shows, and after every grant.
//
// Key (ours): "PendingPurchaseItems", text "type:id,type:id,..." (ItemType value and template
// id, level 0 when added), in the order they were paid for.
//
// Static facade over the current runtime's preferences; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "profile/ItemType.h"

namespace game {

class PendingPurchaseItems {
 public:
  PendingPurchaseItems() = delete;

  static constexpr const char* kKey = "PendingPurchaseItems";

  struct Item {
    ItemType type;
    int itemID;
    bool operator==(const Item&) const = default;
  };

  // Keeps one item for later (inside the caller's transaction, when there is one).
  static void Add(ItemType type, int itemID);
  static std::vector<Item> Load();
  // Adds every kept item the inventory has room for, in order, in one preferences
  // transaction with the shortened record. Returns how many were added.
  static int CreditWhatFits();

  static std::string Format(const std::vector<Item>& items);
  // Unreadable pieces are skipped (and logged by the caller's Load).
  static std::vector<Item> Parse(std::string_view text, int* badPieces = nullptr);
};

}  // namespace game
