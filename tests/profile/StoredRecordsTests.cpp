/*
 * Checks how the game's saved texts are read and written back, with no runtime or files: a text
 * goes in, and a value, a rejection or a list of bad parts comes out. The colon-separated records
 * and the campaign progress have two readers, a strict Parse that gives nothing for a damaged text
 * and a Salvage that still yields a usable value and names what it could not read. The two must
 * agree, so the progress and daily reward tables compare clean() with whether Parse succeeds. The
 * inventory has a single Parse that does both jobs. Where a value is written again with ToString,
 * the exact text matters, since that is what the next start would read.
 */
#include <gtest/gtest.h>

#include "profile/CampaignProgress.h"
#include "profile/InventoryText.h"
#include "profile/StoredRecords.h"

namespace game {
namespace {

// Digits with an optional leading minus are all that reads. Leading zeros pass, so "007" is 7, but
// a blank, a plus sign or an exponent rejects the whole text instead of stopping at the first bad
// character. One past the largest 64-bit value gives nothing; it must not wrap or clamp.
TEST(StoredRecords, WholeNumbersAreStrictDecimal) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"0", 0},
      {"-1", -1},
      {"638455680000000000", 638455680000000000},
      {"007", 7},
      {"", {}},
      {"-", {}},
      {" 1", {}},
      {"1 ", {}},
      {"+1", {}},
      {"1e3", {}},
      {"0x10", {}},
      {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", {}},
      {"--1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt64Text(c.text), c.value) << '"' << c.text << '"';
  // The int reader has the 32-bit limit, and it refuses negatives unless the second argument
  // allows them.
  EXPECT_EQ(ParseIntText("2147483647"), 2147483647);
  EXPECT_FALSE(ParseIntText("2147483648"));
  EXPECT_FALSE(ParseIntText("-5"));
  EXPECT_EQ(ParseIntText("-5", true), -5);
}

// Leap years follow the full Gregorian rule: 1900 divides by 100 but not by 400 and has no 29
// February, while 2000 has one. Years run from 1 to 9999.
TEST(StoredRecords, DatesMustExist) {
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(2024, 4, 31));
  EXPECT_FALSE(IsValidDate(2024, 13, 1));
  EXPECT_FALSE(IsValidDate(0, 1, 1));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
  // Just the first three fields count here, so the trailing "1:1:0" changes nothing. Fewer than
  // three fields, or one that is not a number, gives no date.
  EXPECT_EQ(ParseDatePrefix("2017:12:20:1:1:0"), (DateFields{2017, 12, 20}));
  EXPECT_EQ(ParseDatePrefix("2017:12:20"), (DateFields{2017, 12, 20}));
  EXPECT_FALSE(ParseDatePrefix("2017:12"));
  EXPECT_FALSE(ParseDatePrefix("2017:12:x:1"));
}

TEST(StoredRecords, RecordsReadTheirDefaultsAndRejectWhatTheGameNeverWrites) {
  // A default text must pass its own strict reader and come back unchanged, or a fresh save would
  // be reported as damaged.
  EXPECT_EQ(TryRecord::Parse(TryRecord::kDefaultText)->ToString(), TryRecord::kDefaultText);
  EXPECT_EQ(DealRecord::Parse(DealRecord::kDefaultText)->ToString(), DealRecord::kDefaultText);
  EXPECT_EQ(DailyRewardRecord::Parse(DailyRewardRecord::kDefaultText)->ToString(), DailyRewardRecord::kDefaultText);
  EXPECT_EQ(MissionDayRecord::Parse(MissionDayRecord::kDefaultText)->ToString(), MissionDayRecord::kDefaultText);

  // The fields are year, month, day, bow, outfit and the purchase flag. A flag of 2 still parses
  // but does not count as purchased.
  auto deal = DealRecord::Parse("2024:3:7:4:12:1");
  ASSERT_TRUE(deal);
  EXPECT_EQ(deal->date, (DateFields{2024, 3, 7}));
  EXPECT_EQ(deal->BowID, 4);
  EXPECT_EQ(deal->OutfitID, 12);
  EXPECT_TRUE(deal->IsDealPurchased());
  EXPECT_FALSE(DealRecord::Parse("2024:3:7:4:12:2")->IsDealPurchased());
  EXPECT_EQ(DealRecord::Parse("2024:3:7:-1:-1:0")->BowID, -1);  // nothing was on offer that day

  // This record stores the day first, so "7:3:2024" is 7 March.
  auto mission = MissionDayRecord::Parse("7:3:2024");
  ASSERT_TRUE(mission);
  EXPECT_EQ(mission->date, (DateFields{2024, 3, 7}));

  auto reward = DailyRewardRecord::Parse("2024:3:7:4");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->order, 4);

  // In "2024:03:07:4 " the trailing blank is what fails, as leading zeros are accepted. The final
  // colon in "2024:3:7:4:" makes an empty fifth field, which is one too many.
  const char* bad[] = {"", ":", "2024:3:7", "2024:3:7:4:", "2024:03:07:4 ", "2024:2:30:0", "a:b:c:d", "2024:3:7:-4"};
  for (const char* t : bad) EXPECT_FALSE(DailyRewardRecord::Parse(t)) << '"' << t << '"';
  // Six fields where this record has seven.
  EXPECT_FALSE(TryRecord::Parse("2019:10:8:0:0:0"));
  EXPECT_FALSE(TryRecord::Parse("2019:10:8:-1:0:0:0"));  // a count is never negative
  EXPECT_FALSE(MissionDayRecord::Parse("2024:3:7"));  // year first is not this record's order
  EXPECT_FALSE(DealRecord::Parse("2024:3:7:1:1:0:0"));
}

// Entries are level:stars pairs joined by "-", with stars from 0 to 3. Level numbers may skip, as
// from 2 to 100, so a reader must not take an entry's position for its level.
TEST(CampaignProgressText, ReadsOnlyWhatTheGameWrites) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<CampaignProgress::Entry> entries;
  } cases[] = {
      {"0:0", true, {{0, 0}}},
      {"0:2-1:0", true, {{0, 2}, {1, 0}}},
      {"0:3-1:3-2:1-100:0", true, {{0, 3}, {1, 3}, {2, 1}, {100, 0}}},
      {"", false, {}},
      {"0:2-", false, {}},
      {"-0:2", false, {}},
      {"0:2--1:0", false, {}},
      {"0:4", false, {}},
      {"0", false, {}},
      {"0:1:2", false, {}},
      {"a:1", false, {}},
  };
  for (const auto& c : cases) {
    auto p = CampaignProgress::Parse(c.text);
    ASSERT_EQ(p.has_value(), c.ok) << '"' << c.text << '"';
    if (!p) continue;
    EXPECT_EQ(p->entries, c.entries) << c.text;
    EXPECT_EQ(p->ToString(), c.text);
  }
}

// Damaged progress keeps every entry that reads; what the bad pieces were is reported.
TEST(CampaignProgressText, DamagedTextsKeepEveryGoodEntry) {
  // The text is cut at each "-" before the pieces are read, so "--" is three empty pieces and
  // counts three bad parts. A piece whose level reads but whose stars do not keeps the level with
  // 0 stars: "1:" becomes "1:0".
  struct Case {
    const char* text;
    const char* survives;  // the salvaged progress as the game would write it
    std::size_t bad;  // pieces reported
  } cases[] = {
      {"0:1-1:1-2:2-3:3-x-4:1-5:0", "0:1-1:1-2:2-3:3-4:1-5:0", 1},  // a junk piece
      {"0:1-1:1-2:2-", "0:1-1:1-2:2", 1},  // a trailing "-"
      {"0:1-1:1-2:9-3:0", "0:1-1:1-2:0-3:0", 1},  // stars of 9: unlocked, no stars
      {"0:3-1:-2:1", "0:3-1:0-2:1", 1},  // stars missing
      {"0:2-1:x", "0:2-1:0", 1},
      {"0:2--1:0", "0:2-1:0", 1},
      {"x-1:2-2:0", "0:0-1:2-2:0", 1},  // level 0 is always open
      {"1:2:3-0:1", "0:1", 1},  // three fields: nothing to trust
      {" 0:1", "0:0", 1},
      {"", "0:0", 1},
      {"--", "0:0", 3},
      {"\xff\xfe:1", "0:0", 1},
      {"0:1-1:0", "0:1-1:0", 0},
      {"100:0", "100:0", 0},  // clean texts read exactly as Parse reads them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    auto s = CampaignProgress::Salvage(c.text);
    EXPECT_EQ(s.value.ToString(), c.survives);
    EXPECT_EQ(s.badParts.size(), c.bad);
    // Salvage may call a text clean exactly when Parse accepts it.
    EXPECT_EQ(s.clean(), CampaignProgress::Parse(c.text).has_value());
    // The cast matters where char is signed: a byte such as 0xff would compare as -1 and fail the
    // check.
    for (const auto& part : s.badParts)
      for (char ch : part) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "printable for the log";
  }
}

// The fixed-field records keep each field that reads at its place; the date is one part.
TEST(StoredRecords, DamagedRecordsKeepEveryFieldThatReads) {
  // The bad list is compared whole, so the wording and the order of the reports are both fixed.
  struct Case {
    const char* text;
    const char* survives;
    std::vector<std::string> bad;
  };
  // A date that does not exist is replaced as a whole: "2027:2:30:6" keeps the order 6 but takes
  // the date 2017:12:20. A wrong field count is reported besides the field errors, so "2027:1:4"
  // yields two reports.
  const Case rewards[] = {
      {"2027:1:4:6", "2027:1:4:6", {}},
      {"2027:1:4:x", "2027:1:4:0", {"order \"x\""}},
      {"2027:1:4:-6", "2027:1:4:0", {"order \"-6\""}},
      {"2027:2:30:6", "2017:12:20:6", {"date \"2027:2:30\""}},
      {"2027:1:4:6:", "2027:1:4:6", {"5 fields where 4 are written"}},
      {"2027:1:4", "2027:1:4:0", {"3 fields where 4 are written", "order missing"}},
      {"junk", "2017:12:20:0", {"1 fields where 4 are written", "date \"junk\"", "order missing"}},
  };
  for (const auto& c : rewards) {
    SCOPED_TRACE(std::string("DailyReward \"") + c.text + "\"");
    auto s = DailyRewardRecord::Salvage(c.text);
    EXPECT_EQ(s.value.ToString(), c.survives);
    EXPECT_EQ(s.badParts, c.bad);
    EXPECT_EQ(s.clean(), DailyRewardRecord::Parse(c.text).has_value());
  }
  // The field after the count may be -1, as the first row reads clean, while a negative count or
  // claim is reported and becomes 0.
  const Case tries[] = {
      {"2026:12:31:2:-1:7:1", "2026:12:31:2:-1:7:1", {}},
      {"2026:12:31:x:5:7:1", "2026:12:31:0:5:7:1", {"count \"x\""}},
      {"2026:12:31:2:5:7:-1", "2026:12:31:2:5:7:0", {"claim \"-1\""}},
      {"2026:13:31:2:5:7:1", "2019:10:8:2:5:7:1", {"date \"2026:13:31\""}},
  };
  for (const auto& c : tries) {
    SCOPED_TRACE(std::string("TodayTryData \"") + c.text + "\"");
    auto s = TryRecord::Salvage(c.text);
    EXPECT_EQ(s.value.ToString(), c.survives);
    EXPECT_EQ(s.badParts, c.bad);
  }
  // An unreadable outfit falls back to 1, not to 0, and the bow and the flag around it stay.
  const Case deals[] = {
      {"2026:12:31:4:12:1", "2026:12:31:4:12:1", {}},
      {"2026:12:31:4:12:?", "2026:12:31:4:12:0", {"bought \"?\""}},
      {"2026:12:31:4:zz:1", "2026:12:31:4:1:1", {"outfit \"zz\""}},
  };
  for (const auto& c : deals) {
    SCOPED_TRACE(std::string("LastDealDate \"") + c.text + "\"");
    auto s = DealRecord::Salvage(c.text);
    EXPECT_EQ(s.value.ToString(), c.survives);
    EXPECT_EQ(s.badParts, c.bad);
  }
  EXPECT_EQ(MissionDayRecord::Salvage("31:12:2026").value.ToString(), "31:12:2026");
  // Without its year the date cannot be used, so the day and month that did read are dropped too.
  EXPECT_EQ(MissionDayRecord::Salvage("31:12:").value.ToString(), MissionDayRecord::kDefaultText);
}

// The text opens with the next unique ID, then one piece per item: unique ID, type code and two
// more numbers. Codes 0, 1 and 2 are bow, outfit and jewel. Unique IDs may have gaps, as from 2 to
// 5.
TEST(InventoryTextFormat, DefaultLoadoutAndTypeCodes) {
  std::vector<InventoryItem> loadout = {
      {0, ItemType::Bow, 0, 0}, {1, ItemType::Outfit, 0, 0}, {2, ItemType::Jewel, 0, 0}};
  EXPECT_EQ(InventoryText::Format(3, loadout), "3-0:0:0:0-1:1:0:0-2:2:0:0");
  auto t = InventoryText::Parse("9-0:0:0:0-1:1:0:0-2:2:0:0-5:1:4:7-8:7:3:2");
  EXPECT_TRUE(t.clean());
  EXPECT_EQ(t.nextUniqueID, 9);
  ASSERT_EQ(t.items.size(), 5u);
  EXPECT_EQ(t.items[3], (InventoryItem{5, ItemType::Outfit, 4, 7}));
  EXPECT_EQ(t.items[4], (InventoryItem{8, ItemType::Bow, 3, 2}));  // any other code reads as a bow
}

// Two pieces fail here, one for its "x" and the last for having three fields. Piece numbers count
// the items from 1, after the leading ID.
TEST(InventoryTextFormat, UnreadablePiecesAreReportedAndTheRestKept) {
  auto t = InventoryText::Parse("6-0:0:0:0-1:1:x:0-2:2:0:0-3:1:2");
  EXPECT_FALSE(t.clean());
  EXPECT_EQ(t.nextUniqueID, 6);
  ASSERT_EQ(t.items.size(), 2u);
  EXPECT_EQ(t.items[1].uniqueID, 2);
  ASSERT_EQ(t.badPieces.size(), 2u);
  EXPECT_EQ(t.badPieces[0], "piece 2 \"1:1:x:0\"");
  // An unreadable next ID is left empty rather than guessed, and the items after it still load.
  auto noNext = InventoryText::Parse("x-0:0:0:0");
  EXPECT_FALSE(noNext.nextUniqueID);
  EXPECT_EQ(noNext.items.size(), 1u);
  EXPECT_FALSE(InventoryText::Parse("").clean());
}

}  // namespace
}  // namespace game
