/*
 * Turns separator-joined decimal text into typed records and back. A record's Parse splits the
 * text, checks the field count, reads the pieces as whole numbers and then tests the date and the
 * signs; the first failure gives nullopt, with no half-filled record. ToString goes the other way
 * through Join, in the same field order that Parse reads, so the two must change together. Dates
 * convert to and from ticks through the engine's clock functions.
 */
#include "profile/StoredRecords.h"

#include <charconv>
#include <limits>

#include "engine/core/Clock.h"

namespace game {

namespace {
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Keeps empty pieces, so n separators give n + 1 pieces: "1::3" gives "1", "" and "3", and the
// empty one then fails in ParseIntText. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string Join(std::initializer_list<long long> values) {
  std::string out;
  bool first = true;
  for (long long v : values) {
    if (!first) out += ':';
    first = false;
    out += std::to_string(v);
  }
  return out;
}
}  // namespace

std::optional<std::int64_t> ParseInt64Text(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (!AllDigits(digits)) return std::nullopt;
  std::int64_t value = 0;
  // The sign is still in the text here, so the lowest 64-bit value, whose digits alone would
  // overflow, can be read. A number out of range is reported through ec.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseIntText(std::string_view text, bool allowNegative) {
  // Looks at the character, not the value, so "-0" is refused too.
  if (!allowNegative && !text.empty() && text.front() == '-') return std::nullopt;
  auto v = ParseInt64Text(text);
  // Compared in 64 bits before the cast: 2147483648 is rejected here instead of wrapping.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<std::vector<int>> ParseIntFields(std::string_view text, char separator, std::size_t count,
                                               bool allowNegative) {
  auto pieces = Split(text, separator);
  if (pieces.size() != count) return std::nullopt;
  std::vector<int> out;
  out.reserve(count);
  for (auto p : pieces) {
    auto v = ParseIntText(p, allowNegative);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int limit = kDays[month - 1];
  // 1900 divides by 100 but not by 400, so its February ends on the 28th; 2000 divides by 400 and
  // gets a 29th.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) limit = 29;
  return day <= limit;
}

std::int64_t DateFields::Ticks() const { return engine::TicksFromCivil({year, month, day, 0, 0, 0}); }

DateFields DateFields::FromTicks(std::int64_t ticks) {
  engine::CivilTime c = engine::CivilFromTicks(ticks);
  return {c.year, c.month, c.day};
}

std::optional<DateFields> ParseDatePrefix(std::string_view text) {
  auto pieces = Split(text, ':');
  if (pieces.size() < 3) return std::nullopt;
  auto y = ParseIntText(pieces[0]), m = ParseIntText(pieces[1]), d = ParseIntText(pieces[2]);
  if (!y || !m || !d || !IsValidDate(*y, *m, *d)) return std::nullopt;
  return DateFields{*y, *m, *d};
}

std::optional<MissionDayRecord> MissionDayRecord::Parse(std::string_view text) {
  auto f = ParseIntFields(text, ':', 3);
  // Stored day first, so field 2 is the year: "5:11:2024" is 5 November 2024.
  if (!f || !IsValidDate((*f)[2], (*f)[1], (*f)[0])) return std::nullopt;
  MissionDayRecord r;
  r.date = {(*f)[2], (*f)[1], (*f)[0]};
  return r;
}

std::string MissionDayRecord::ToString() const { return Join({date.day, date.month, date.year}); }

std::optional<TryRecord> TryRecord::Parse(std::string_view text) {
  auto f = ParseIntFields(text, ':', 7, /*allowNegative=*/true);
  if (!f) return std::nullopt;
  const auto& v = *f;
  // The minus sign is let through for all seven fields and then narrowed here: IsValidDate refuses
  // it in the date, and the count and the claim are tested, which leaves the two ids.
  if (!IsValidDate(v[0], v[1], v[2]) || v[3] < 0 || v[6] < 0) return std::nullopt;
  TryRecord r;
  r.date = {v[0], v[1], v[2]};
  r.TryCount = v[3];
  r.TryOutfit = v[4];
  r.TryBow = v[5];
  r.TryClaim = v[6];
  return r;
}

std::string TryRecord::ToString() const {
  return Join({date.year, date.month, date.day, TryCount, TryOutfit, TryBow, TryClaim});
}

std::optional<DailyRewardRecord> DailyRewardRecord::Parse(std::string_view text) {
  auto f = ParseIntFields(text, ':', 4);
  if (!f || !IsValidDate((*f)[0], (*f)[1], (*f)[2])) return std::nullopt;
  DailyRewardRecord r;
  r.date = {(*f)[0], (*f)[1], (*f)[2]};
  r.order = (*f)[3];
  return r;
}

std::string DailyRewardRecord::ToString() const { return Join({date.year, date.month, date.day, order}); }

std::optional<DealRecord> DealRecord::Parse(std::string_view text) {
  auto f = ParseIntFields(text, ':', 6, /*allowNegative=*/true);
  if (!f) return std::nullopt;
  const auto& v = *f;
  if (!IsValidDate(v[0], v[1], v[2]) || v[5] < 0) return std::nullopt;
  DealRecord r;
  r.date = {v[0], v[1], v[2]};
  r.BowID = v[3];
  r.OutfitID = v[4];
  r.bought = v[5];
  return r;
}

std::string DealRecord::ToString() const {
  return Join({date.year, date.month, date.day, BowID, OutfitID, bought});
}

}  // namespace game
