#pragma once
// Readers and writers of the small records the game keeps as text preferences: whole numbers
// (tick counts, clock seconds) and ":"-joined decimal fields (dates with counters).
//
// The game writes these itself, so Parse is strict: plain decimal digits (a leading "-" only
// where a field may be negative), no spaces, no empty field, the exact field count and a real
// calendar date. Anything else (edited or damaged storage) is rejected as a whole.
//
// Salvage reads the same text part by part (the date is one part, every other field one more):
// each part that reads keeps its value, each other part takes its default and is named in
// badParts. The game reads its records with Salvage, so one bad field never costs the others;
// a clean Salvage is exactly what Parse accepts. None of these functions log or touch a
// runtime, so tools and fuzz targets can use them alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A whole 64-bit decimal number with an optional leading "-".
std::optional<std::int64_t> ParseInt64Text(std::string_view text);
// A whole 32-bit decimal number; a leading "-" only when allowNegative.
std::optional<int> ParseIntText(std::string_view text, bool allowNegative = false);
// `text` split at every `separator`, exactly `count` fields, each read by ParseIntText.
std::optional<std::vector<int>> ParseIntFields(std::string_view text, char separator, std::size_t count,
                                               bool allowNegative = false);
// A date of the proleptic Gregorian calendar between years 1 and 9999.
bool IsValidDate(int year, int month, int day);
// A piece of stored text fit for a log line: at most 24 characters, control bytes as '?'.
std::string ShownPiece(std::string_view text);

// A stored text read part by part (see above).
template <class T>
struct SalvagedText {
  T value;  // every part that read; defaults for the rest
  std::vector<std::string> badParts;  // what did not read, e.g. "order \"x\"" (short, printable)
  bool clean() const { return badParts.empty(); }
};

// A calendar date (no time of day).
struct DateFields {
  int year = 1, month = 1, day = 1;
  // Midnight of the date in clock ticks.
  std::int64_t Ticks() const;
  static DateFields FromTicks(std::int64_t ticks);
  bool operator==(const DateFields&) const = default;
};

// The first three ":"-separated fields of `text` as year, month, day (further fields, whatever
// they hold, are ignored), or nullopt when those three are not a valid date.
std::optional<DateFields> ParseDatePrefix(std::string_view text);

// "MissionDay": day:month:year.
struct MissionDayRecord {
  static constexpr std::string_view kDefaultText = "1:1:1970";
  DateFields date{1970, 1, 1};
  static std::optional<MissionDayRecord> Parse(std::string_view text);
  static SalvagedText<MissionDayRecord> Salvage(std::string_view text);
  std::string ToString() const;
  bool operator==(const MissionDayRecord&) const = default;
};

// "TodayTryData": year:month:day:count:outfit:bow:claim. The template ids may be -1 when the
// catalogue had no template to lend that day.
struct TryRecord {
  static constexpr std::string_view kDefaultText = "2019:10:8:0:0:0:0";
  DateFields date{2019, 10, 8};
  int TryCount = 0;
  int TryOutfit = 0;
  int TryBow = 0;
  int TryClaim = 0;
  static std::optional<TryRecord> Parse(std::string_view text);
  static SalvagedText<TryRecord> Salvage(std::string_view text);
  std::string ToString() const;
  bool operator==(const TryRecord&) const = default;
};

// "DailyReward": year:month:day:order (date of the last claim, position of the next prize).
struct DailyRewardRecord {
  static constexpr std::string_view kDefaultText = "2017:12:20:0";
  DateFields date{2017, 12, 20};
  int order = 0;
  static std::optional<DailyRewardRecord> Parse(std::string_view text);
  static SalvagedText<DailyRewardRecord> Salvage(std::string_view text);
  std::string ToString() const;
  bool operator==(const DailyRewardRecord&) const = default;
};

// "LastDealDate": year:month:day:bow:outfit:bought (the deal of the day). The template ids may
// be -1 when the catalogue had nothing to offer.
struct DealRecord {
  static constexpr std::string_view kDefaultText = "2017:12:20:1:1:0";
  DateFields date{2017, 12, 20};
  int BowID = 1;
  int OutfitID = 1;
  int bought = 0;  // field 6 as stored; the deal counts as bought only when it is 1
  bool IsDealPurchased() const { return bought == 1; }
  static std::optional<DealRecord> Parse(std::string_view text);
  static SalvagedText<DealRecord> Salvage(std::string_view text);
  std::string ToString() const;
  bool operator==(const DealRecord&) const = default;
};

}  // namespace game
