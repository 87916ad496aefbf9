/*
 * Converts the inventory between its list form and one line of text. Parse walks from dash to
 * dash, takes the first piece as the next unique id and later ones as items, and notes an
 * unreadable piece instead of stopping, so one bad item does not cost the rest. Format writes the
 * fields in the order Parse expects them, and both go through the type-code pair, which must stay
 * inverse for bows, outfits and jewels.
 */
#include "profile/InventoryText.h"

#include "profile/StoredRecords.h"

namespace game {

namespace {
// Pieces are quoted in messages; a long run of garbage is cut so that a log line stays short.
std::string Quote(std::string_view piece) {
  constexpr std::size_t kMax = 32;
  std::string q = "\"";
  q += piece.size() > kMax ? std::string(piece.substr(0, kMax)) + "..." : std::string(piece);
  q += '"';
  return q;
}
}  // namespace

// Gold, diamonds and mana potions share code 0 with the bow, so they would read back as bows.
int InventoryText::TypeCode(ItemType type) {
  switch (type) {
    case ItemType::Outfit: return 1;
    case ItemType::Jewel: return 2;
    default: return 0;
  }
}

ItemType InventoryText::TypeFromCode(int code) {
  if (code == 2) return ItemType::Jewel;
  if (code == 1) return ItemType::Outfit;
  return ItemType::Bow;
}

InventoryText InventoryText::Parse(std::string_view text) {
  InventoryText out;
  if (text.empty()) {
    out.badPieces.push_back("empty text");
    return out;
  }
  std::size_t start = 0;
  int index = 0;
  while (true) {
    std::size_t dash = text.find('-', start);
    // A text ending in "-" gives one more, empty piece: for "3-", start becomes 2, the text's
    // size, which substr still accepts.
    std::string_view piece = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    if (index == 0) {
      out.nextUniqueID = ParseIntText(piece);
      if (!out.nextUniqueID) out.badPieces.push_back("next id " + Quote(piece));
    } else if (auto f = ParseIntFields(piece, ':', 4)) {
      const auto& v = *f;
      out.items.push_back({v[0], TypeFromCode(v[1]), v[2], v[3]});
    } else {
      out.badPieces.push_back("piece " + std::to_string(index) + " " + Quote(piece));
    }
    if (dash == std::string_view::npos) break;
    start = dash + 1;
    ++index;
  }
  return out;
}

std::string InventoryText::Format(int nextUniqueID, const std::vector<InventoryItem>& items) {
  std::string out = std::to_string(nextUniqueID);
  out.reserve(out.size() + items.size() * 12);
  for (const auto& it : items) {
    out += '-';
    out += std::to_string(it.uniqueID);
    out += ':';
    out += std::to_string(TypeCode(it.type));
    out += ':';
    out += std::to_string(it.itemID);
    out += ':';
    out += std::to_string(it.level);
  }
  return out;
}

}  // namespace game
