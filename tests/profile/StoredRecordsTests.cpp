/*
 * Pins down how saved text is turned into numbers, dates, records, campaign progress and
 * inventory, and which text is refused. Number, date, record and campaign parsers hand back an
 * empty result for bad text, so the tests check for a value before using the fields. Inventory
 * parsing is lenient instead: it keeps the pieces it can read and lists the others. Where a type
 * can also write text, the tests compare it with an exact string, since the saved format has to
 * survive a round trip character by character.
 */
#include <gtest/gtest.h>

#include "profile/CampaignProgress.h"
#include "profile/InventoryText.h"
#include "profile/StoredRecords.h"

namespace game {
namespace {

TEST(StoredRecords, WholeNumbersAreStrictDecimal) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"0", 0},         {"-1", -1},      {"638455680000000000", 638455680000000000},
      {"007", 7},       {"", {}},        {"-", {}},
      {" 1", {}},       {"1 ", {}},      {"+1", {}},
      {"1e3", {}},      {"0x10", {}},    {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", {}},       {"--1", {}},
  };
  // The quotes in the failure message make an empty or space-padded input visible.
  for (const auto& c : cases) EXPECT_EQ(ParseInt64Text(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseIntText("2147483647"), 2147483647);
  // This is one past the largest 32-bit value, so it must be refused rather than wrapped to a
  // negative number.
  EXPECT_FALSE(ParseIntText("2147483648"));
  // A minus sign is refused unless the caller asks for negatives with the second argument.
  EXPECT_FALSE(ParseIntText("-5"));
  EXPECT_EQ(ParseIntText("-5", true), -5);
}

TEST(StoredRecords, DatesMustExist) {
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  // Century years are leap years only when 400 divides them: 1900 fails and 2000 passes.
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(2024, 4, 31));
  EXPECT_FALSE(IsValidDate(2024, 13, 1));
  EXPECT_FALSE(IsValidDate(0, 1, 1));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
  // Fields after the third do not affect the date, so a longer record can be read for its date
  // alone.
  EXPECT_EQ(ParseDatePrefix("2017:12:20:1:1:0"), (DateFields{2017, 12, 20}));
  EXPECT_EQ(ParseDatePrefix("2017:12:20"), (DateFields{2017, 12, 20}));
  EXPECT_FALSE(ParseDatePrefix("2017:12"));
  EXPECT_FALSE(ParseDatePrefix("2017:12:x:1"));
}

TEST(StoredRecords, RecordsReadTheirDefaultsAndRejectWhatTheGameNeverWrites) {
  EXPECT_EQ(TryRecord::Parse(TryRecord::kDefaultText)->ToString(), TryRecord::kDefaultText);
  EXPECT_EQ(DealRecord::Parse(DealRecord::kDefaultText)->ToString(), DealRecord::kDefaultText);
  EXPECT_EQ(DailyRewardRecord::Parse(DailyRewardRecord::kDefaultText)->ToString(), DailyRewardRecord::kDefaultText);
  EXPECT_EQ(MissionDayRecord::Parse(MissionDayRecord::kDefaultText)->ToString(), MissionDayRecord::kDefaultText);

  auto deal = DealRecord::Parse("2024:3:7:4:12:1");
  ASSERT_TRUE(deal);
  EXPECT_EQ(deal->date, (DateFields{2024, 3, 7}));
  EXPECT_EQ(deal->BowID, 4);
  EXPECT_EQ(deal->OutfitID, 12);
  EXPECT_TRUE(deal->IsDealPurchased());
  EXPECT_FALSE(DealRecord::Parse("2024:3:7:4:12:2")->IsDealPurchased());
  EXPECT_EQ(DealRecord::Parse("2024:3:7:-1:-1:0")->BowID, -1);  // nothing was on offer that day

  auto mission = MissionDayRecord::Parse("7:3:2024");
  ASSERT_TRUE(mission);
  EXPECT_EQ(mission->date, (DateFields{2024, 3, 7}));

  auto reward = DailyRewardRecord::Parse("2024:3:7:4");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->order, 4);

  // In turn these have missing fields, an empty last field, a trailing space, 30 February, letters
  // and a negative order.
  const char* bad[] = {"", ":", "2024:3:7", "2024:3:7:4:", "2024:03:07:4 ", "2024:2:30:0", "a:b:c:d", "2024:3:7:-4"};
  for (const char* t : bad) EXPECT_FALSE(DailyRewardRecord::Parse(t)) << '"' << t << '"';
  EXPECT_FALSE(TryRecord::Parse("2019:10:8:0:0:0"));
  EXPECT_FALSE(TryRecord::Parse("2019:10:8:-1:0:0:0"));  // a count is never negative
  EXPECT_FALSE(MissionDayRecord::Parse("2024:3:7"));      // year first is not this record's order
  EXPECT_FALSE(DealRecord::Parse("2024:3:7:1:1:0:0"));
}

TEST(CampaignProgressText, ReadsOnlyWhatTheGameWrites) {
  // Entries are index:value pairs joined by '-', so a second '-' in a row leaves an empty piece
  // and not a negative index. A value of 3 is accepted and 4 is not.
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
    // A refused text has no entries to compare, and reading through the empty result would be
    // undefined.
    if (!p) continue;
    EXPECT_EQ(p->entries, c.entries) << c.text;
    EXPECT_EQ(p->ToString(), c.text);
  }
}

TEST(InventoryTextFormat, DefaultLoadoutAndTypeCodes) {
  std::vector<InventoryItem> loadout = {{0, ItemType::Bow, 0, 0}, {1, ItemType::Outfit, 0, 0}, {2, ItemType::Jewel, 0, 0}};
  EXPECT_EQ(InventoryText::Format(3, loadout), "3-0:0:0:0-1:1:0:0-2:2:0:0");
  auto t = InventoryText::Parse("9-0:0:0:0-1:1:0:0-2:2:0:0-5:1:4:7-8:7:3:2");
  EXPECT_TRUE(t.clean());
  EXPECT_EQ(t.nextUniqueID, 9);
  ASSERT_EQ(t.items.size(), 5u);
  EXPECT_EQ(t.items[3], (InventoryItem{5, ItemType::Outfit, 4, 7}));
  EXPECT_EQ(t.items[4], (InventoryItem{8, ItemType::Bow, 3, 2}));  // any other code reads as a bow
}

TEST(InventoryTextFormat, UnreadablePiecesAreReportedAndTheRestKept) {
  // Items count from one after the leading number, so "1:1:x:0" is piece 2 and the three-field
  // "3:1:2" is the second bad one.
  auto t = InventoryText::Parse("6-0:0:0:0-1:1:x:0-2:2:0:0-3:1:2");
  EXPECT_FALSE(t.clean());
  EXPECT_EQ(t.nextUniqueID, 6);
  ASSERT_EQ(t.items.size(), 2u);
  // Kept items close up: the item with ID 2 moves to index 1 and no gap marks the dropped piece.
  EXPECT_EQ(t.items[1].uniqueID, 2);
  ASSERT_EQ(t.badPieces.size(), 2u);
  EXPECT_EQ(t.badPieces[0], "piece 2 \"1:1:x:0\"");
  // An unreadable leading number leaves nextUniqueID empty but does not stop the items from being
  // read.
  auto noNext = InventoryText::Parse("x-0:0:0:0");
  EXPECT_FALSE(noNext.nextUniqueID);
  EXPECT_EQ(noNext.items.size(), 1u);
  EXPECT_FALSE(InventoryText::Parse("").clean());
}

}  // namespace
}  // namespace game
