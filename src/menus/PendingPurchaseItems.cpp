/*
 * Keeps waiting items as an ordered queue inside one preferences string. Add loads the record,
 * appends at the end and writes it back; CreditWhatFits takes items from the front while there is
 * room and stores the remainder. Both read through Parse and write through Format, so the two must
 * agree on the text form.
 */
#include "menus/PendingPurchaseItems.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "profile/InventorySystem.h"

namespace game {

namespace {
// The whole view must be a number: "12" passes, while "", "12x" and a value too large for int
// fail.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// Type values 1 and 2 with ids 7 and 9 give "1:7,2:9"; an empty list gives an empty string.
std::string PendingPurchaseItems::Format(const std::vector<Item>& items) {
  std::string out;
  for (const Item& it : items) {
    if (!out.empty()) out += ',';
    out += std::to_string(static_cast<int>(it.type)) + ":" + std::to_string(it.itemID);
  }
  return out;
}

std::vector<PendingPurchaseItems::Item> PendingPurchaseItems::Parse(std::string_view text, int* badPieces) {
  std::vector<Item> out;
  int bad = 0;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    // A trailing comma leaves an empty rest and ends the loop without a bad piece, while
    // "1:7,,2:9" counts one for the gap.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    std::size_t colon = piece.find(':');
    int type = 0, id = 0;
    if (colon == std::string_view::npos || !ParseInt(piece.substr(0, colon), type) ||
        !ParseInt(piece.substr(colon + 1), id) || !IsEquipmentType(static_cast<ItemType>(type)) || id < 0) {
      ++bad;
      continue;
    }
    out.push_back({static_cast<ItemType>(type), id});
  }
  if (badPieces) *badPieces = bad;
  return out;
}

std::vector<PendingPurchaseItems::Item> PendingPurchaseItems::Load() {
  std::string text = engine::Runtime::Current().prefs().GetString(kKey, "");
  int bad = 0;
  auto items = Parse(text, &bad);
  if (bad > 0) engine::Log::Error("purchase: {} unreadable piece(s) in \"{}\" are skipped", bad, kKey);
  return items;
}

void PendingPurchaseItems::Add(ItemType type, int itemID) {
  auto items = Load();
  items.push_back({type, itemID});
  engine::Runtime::Current().prefs().SetString(kKey, Format(items));
  engine::Log::Warn("purchase: the inventory is full; item {} ({}) is kept until there is room", itemID,
                    static_cast<int>(type));
}

int PendingPurchaseItems::CreditWhatFits() {
  auto& prefs = engine::Runtime::Current().prefs();
  // With nothing waiting, it returns before opening a transaction or writing anything.
  if (!prefs.HasKey(kKey)) return 0;
  auto items = Load();
  int added = 0;
  // Groups the inventory additions with the shortened record, so an item is not stored as both
  // added and still waiting.
  engine::Preferences::Transaction tx(prefs);
  std::size_t i = 0;
  for (; i < items.size(); ++i) {
    if (InventorySystem::IsInventoryFull()) break;
    if (InventorySystem::AddItem(items[i].type, items[i].itemID, 0)) ++added;
  }
  // Here `i` is the number of items handled before the inventory was full: if it fills after 2 of
  // 5, the first 2 leave and the other 3 keep their order.
  items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i));
  if (items.empty())
    prefs.DeleteKey(kKey);
  else
    prefs.SetString(kKey, Format(items));
  tx.Commit();
  if (added > 0)
    engine::Log::Info("purchase: {} item(s) of a purchase added now that there is room ({} still waiting)", added,
                      items.size());
  return added;
}

}  // namespace game
