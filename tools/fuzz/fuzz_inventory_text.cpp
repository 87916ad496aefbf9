// The stored inventory text on any input: never crashes; every item read is written back and
// read again unchanged, and a clean text reads back clean.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "profile/InventoryText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::InventoryText first = game::InventoryText::Parse(text);
  for (const auto& item : first.items)
    FUZZ_CHECK(item.uniqueID >= 0 && item.itemID >= 0 && item.level >= 0 && game::IsEquipmentType(item.type));
  std::string written = game::InventoryText::Format(first.nextUniqueID.value_or(0), first.items);
  game::InventoryText second = game::InventoryText::Parse(written);
  FUZZ_CHECK(second.clean());
  FUZZ_CHECK(second.nextUniqueID == first.nextUniqueID.value_or(0));
  FUZZ_CHECK(second.items == first.items);
  FUZZ_CHECK(game::InventoryText::Format(*second.nextUniqueID, second.items) == written);
  return 0;
}
