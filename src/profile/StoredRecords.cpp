/*
 * Turns the ":"-joined records into structs and back. Each Salvage sets a FieldReader over the
 * text, which splits it and writes every field that reads into a record already holding its
 * defaults, noting the rest in badParts. Parse runs the same Salvage and keeps the record only if
 * nothing was noted. ToString joins the fields again, so its order must match the positions
 * Salvage reads; change both together. No state is kept between calls.
 */
#include "profile/StoredRecords.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Clock.h"

namespace game {

namespace {
// Empty text is refused, which is what makes both "" and a lone "-" fail in ParseInt64Text.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Empty pieces are kept, so there is one more piece than there are separators: "1::3" gives "1",
// "" and "3", and empty text gives one empty piece. The pieces are views into `text` and must not
// outlive its characters.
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
  // The sign is dropped only for the digit check. from_chars still gets the whole text, so the
  // lowest 64-bit value, which has no positive counterpart, reads too.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (!AllDigits(digits)) return std::nullopt;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text made only of digits can still overflow: 9223372036854775808 passes AllDigits and is
  // refused here.
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseIntText(std::string_view text, bool allowNegative) {
  // Testing the sign in the text also refuses "-0", which would look like a plain 0 once
  // converted.
  if (!allowNegative && !text.empty() && text.front() == '-') return std::nullopt;
  auto v = ParseInt64Text(text);
  // The range is checked before the cast, so 2147483648 is refused instead of wrapping to a
  // negative int.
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
  // The month has to be checked before it indexes kDays.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int limit = kDays[month - 1];
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not.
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

std::string ShownPiece(std::string_view text) {
  std::string out(text.substr(0, 24));
  if (text.size() > 24) out += "...";
  // The cast matters where char is signed: bytes from 0x80 up would be negative, pass as below
  // 0x20 and turn into '?'.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

namespace {

// Reads a record's fields by position; each bad or missing one is named in `bad`.
class FieldReader {
 public:
  FieldReader(std::string_view text, std::size_t count, std::vector<std::string>& bad)
      : pieces_(Split(text, ':')), bad_(bad) {
    // A wrong count is noted but reading goes on. "2017:12:20" as a DailyRewardRecord keeps its
    // date, while both the count and the missing order are named.
    if (pieces_.size() != count)
      bad_.push_back(std::to_string(pieces_.size()) + " fields where " + std::to_string(count) + " are written");
  }
  // Field `i` into `out` when it reads (and is at least `min`); otherwise `out` is left alone.
  void Int(std::size_t i, const char* name, int& out, int min = 0) {
    if (i >= pieces_.size()) {
      bad_.push_back(std::string(name) + " missing");
      return;
    }
    // `min` also decides whether a "-" may be read at all, so a field with the default minimum of
    // 0 refuses any sign.
    auto v = ParseIntText(pieces_[i], /*allowNegative=*/min < 0);
    if (!v || *v < min) {
      bad_.push_back(std::string(name) + " \"" + ShownPiece(pieces_[i]) + "\"");
      return;
    }
    out = *v;
  }
  // The date at fields y, m, d (in the record's own order) into `out` when it is a real date.
  void Date(std::size_t y, std::size_t m, std::size_t d, DateFields& out) {
    const std::size_t last = std::max({y, m, d});
    std::optional<int> yv, mv, dv;
    // If the highest position exists, all three do; otherwise the values stay empty and the date
    // is reported as bad.
    if (last < pieces_.size())
      yv = ParseIntText(pieces_[y]), mv = ParseIntText(pieces_[m]), dv = ParseIntText(pieces_[d]);
    if (yv && mv && dv && IsValidDate(*yv, *mv, *dv)) {
      out = {*yv, *mv, *dv};
      return;
    }
    std::string shown;
    // The date is shown in stored order, whichever field is the year: a mission day of "31:2:2020"
    // is named just so.
    const std::size_t first = std::min({y, m, d});
    for (std::size_t i = first; i <= last && i < pieces_.size(); ++i)
      shown += (i > first ? ":" : "") + std::string(pieces_[i]);
    bad_.push_back("date \"" + ShownPiece(shown) + "\"");
  }

 private:
  std::vector<std::string_view> pieces_;
  std::vector<std::string>& bad_;
};

template <class T>
std::optional<T> CleanOnly(SalvagedText<T>&& s) {
  // One bad part is enough to drop the whole record, even though the other fields were read.
  if (!s.clean()) return std::nullopt;
  return std::move(s.value);
}
}  // namespace

SalvagedText<MissionDayRecord> MissionDayRecord::Salvage(std::string_view text) {
  SalvagedText<MissionDayRecord> s;
  FieldReader f(text, 3, s.badParts);
  // This record stores the day first, so the year is at position 2.
  f.Date(2, 1, 0, s.value.date);
  return s;
}

std::optional<MissionDayRecord> MissionDayRecord::Parse(std::string_view text) { return CleanOnly(Salvage(text)); }

std::string MissionDayRecord::ToString() const { return Join({date.day, date.month, date.year}); }

SalvagedText<TryRecord> TryRecord::Salvage(std::string_view text) {
  SalvagedText<TryRecord> s;
  FieldReader f(text, 7, s.badParts);
  f.Date(0, 1, 2, s.value.date);
  f.Int(3, "count", s.value.TryCount);
  // The lowest int as minimum lets in any id, including -1; the counters around it stay
  // non-negative.
  f.Int(4, "outfit", s.value.TryOutfit, std::numeric_limits<int>::min());
  f.Int(5, "bow", s.value.TryBow, std::numeric_limits<int>::min());
  f.Int(6, "claim", s.value.TryClaim);
  return s;
}

std::optional<TryRecord> TryRecord::Parse(std::string_view text) { return CleanOnly(Salvage(text)); }

std::string TryRecord::ToString() const {
  return Join({date.year, date.month, date.day, TryCount, TryOutfit, TryBow, TryClaim});
}

SalvagedText<DailyRewardRecord> DailyRewardRecord::Salvage(std::string_view text) {
  SalvagedText<DailyRewardRecord> s;
  FieldReader f(text, 4, s.badParts);
  f.Date(0, 1, 2, s.value.date);
  f.Int(3, "order", s.value.order);
  return s;
}

std::optional<DailyRewardRecord> DailyRewardRecord::Parse(std::string_view text) { return CleanOnly(Salvage(text)); }

std::string DailyRewardRecord::ToString() const { return Join({date.year, date.month, date.day, order}); }

SalvagedText<DealRecord> DealRecord::Salvage(std::string_view text) {
  SalvagedText<DealRecord> s;
  FieldReader f(text, 6, s.badParts);
  f.Date(0, 1, 2, s.value.date);
  f.Int(3, "bow", s.value.BowID, std::numeric_limits<int>::min());
  f.Int(4, "outfit", s.value.OutfitID, std::numeric_limits<int>::min());
  // Any non-negative number is kept as it is: a stored 2 reads without complaint, yet
  // IsDealPurchased() is false for it.
  f.Int(5, "bought", s.value.bought);
  return s;
}

std::optional<DealRecord> DealRecord::Parse(std::string_view text) { return CleanOnly(Salvage(text)); }

std::string DealRecord::ToString() const { return Join({date.year, date.month, date.day, BowID, OutfitID, bought}); }

}  // namespace game
