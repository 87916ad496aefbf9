// The date and record parsers of the stored texts (energy time stamp and chest ticks, today's
// try, mission day, daily reward, deal of the day) on any input: never crash; whatever they
// accept is written back and read again to the same value; what a damaged text salvages is
// itself a clean record, and equals Parse whenever nothing was bad.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "profile/StoredRecords.h"

namespace {
template <class Record>
void RoundTrip(std::string_view text) {
  auto salvaged = Record::Salvage(text);
  FUZZ_CHECK(Record::Parse(salvaged.value.ToString()) == salvaged.value);
  auto first = Record::Parse(text);
  FUZZ_CHECK(salvaged.clean() == first.has_value());
  if (first) FUZZ_CHECK(*first == salvaged.value);
  if (!first) return;
  FUZZ_CHECK(game::IsValidDate(first->date.year, first->date.month, first->date.day));
  std::string written = first->ToString();
  auto second = Record::Parse(written);
  FUZZ_CHECK(second.has_value());
  FUZZ_CHECK(*second == *first);
  FUZZ_CHECK(second->ToString() == written);
  // A date survives the trip through clock ticks.
  FUZZ_CHECK(game::DateFields::FromTicks(first->date.Ticks()) == first->date);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto ticks = game::ParseInt64Text(text)) {
    auto again = game::ParseInt64Text(std::to_string(*ticks));
    FUZZ_CHECK(again && *again == *ticks);
  }
  if (auto date = game::ParseDatePrefix(text)) {
    std::string written =
        std::to_string(date->year) + ":" + std::to_string(date->month) + ":" + std::to_string(date->day);
    FUZZ_CHECK(game::ParseDatePrefix(written) == date);
  }
  RoundTrip<game::TryRecord>(text);
  RoundTrip<game::MissionDayRecord>(text);
  RoundTrip<game::DailyRewardRecord>(text);
  RoundTrip<game::DealRecord>(text);
  return 0;
}
