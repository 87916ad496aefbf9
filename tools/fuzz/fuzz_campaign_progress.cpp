// The campaign progress text on any input: never crashes; a text it accepts is written back
// and read again to the same entries; what a damaged text salvages is itself a clean text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "profile/CampaignProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto salvaged = game::CampaignProgress::Salvage(text);
  FUZZ_CHECK(game::CampaignProgress::Parse(salvaged.value.ToString()) == salvaged.value);
  auto first = game::CampaignProgress::Parse(text);
  FUZZ_CHECK(salvaged.clean() == first.has_value());
  if (!first) return 0;
  FUZZ_CHECK(!first->entries.empty());
  for (const auto& e : first->entries) FUZZ_CHECK(e.id >= 0 && e.stars >= 0 && e.stars <= 3);
  std::string written = first->ToString();
  auto second = game::CampaignProgress::Parse(written);
  FUZZ_CHECK(second.has_value());
  FUZZ_CHECK(*second == *first);
  FUZZ_CHECK(second->ToString() == written);
  return 0;
}
