// The campaign missions' rules: the texts, the counter each kind reads and its test.
#include <gtest/gtest.h>

#include "CampaignTestSupport.h"
#include "modes/CampaignMissionRules.h"

namespace game::campaigntest {
namespace {

using T = Campaign_Mission_Type;

// Kinds are plain ints cast to the enum, so a row can pass 7 or -1, for which the expected text is
// empty. Texts are compared exactly, so a change of wording in the rules needs the same change
// here.
TEST(CampaignMissions, Descriptions) {
  struct Case {
    int type;
    int target;
    const char* text;
  };
  const Case cases[] = {
      {0, 10, "Kill 10 enemies"},
      {1, 3, "Headshot 3 enemies"},
      {2, 20, "Shoot less than 20 arrows"},
      {3, 71, "Completed level in 71 seconds"},
      {4, 2, "Make 2-emeies killstreak"},
      {5, 1, "Use skills 1 times"},
      {6, 4, "Use skills to kill 4 enemies"},
      {7, 5, ""},
      {-1, 5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CampaignMissionRules::GetDescription(Mission(static_cast<T>(c.type), c.target, ItemType::Gold, 1)),
              c.text)
        << "kind " << c.type;
}

TEST(CampaignMissions, CountersAndTests) {
  // Shared starting counters for the rows. 30.5f is an exact tie between 30 and 31 and goes to the
  // even 30, whereas the 31.5f of later rows goes to 32. Kills and arrows both start at 10, so the
  // arrow rows that set 11 and 0 are what tells those two counters apart.
  MatchCounters base;
  base.kills = 10;
  base.headshots = 3;
  base.arrows = 10;
  base.time = 30.5f;
  base.streaks = 2;
  base.skill_use = 4;
  base.skill_kill = 1;
  struct Case {
    int type;
    int target;
    // A plain function pointer, so a row's lambda must capture nothing to convert to it.
    void (*tweak)(MatchCounters&);
    int counter;
    bool passed;
  };
  auto none = [](MatchCounters&) {};
  const Case cases[] = {
      {0, 10, none, 10, true},
      {0, 11, none, 10, false},
      {1, 3, none, 3, true},
      {1, 4, none, 3, false},
      // At most the target, in spite of the text's "less than".
      {2, 10, none, 10, true},
      {2, 10, [](MatchCounters& c) { c.arrows = 11; }, 11, false},
      {2, 10, [](MatchCounters& c) { c.arrows = 0; }, 0, true},
      // Seconds alive, rounded with halves to the even second.
      {3, 30, none, 30, true},
      {3, 30, [](MatchCounters& c) { c.time = 31.5f; }, 32, false},
      {3, 31, [](MatchCounters& c) { c.time = 31.5f; }, 32, false},
      {3, 32, [](MatchCounters& c) { c.time = 31.5f; }, 32, true},
      {3, 30, [](MatchCounters& c) { c.time = 30.51f; }, 31, false},
      {3, 30, [](MatchCounters& c) { c.time = 29.5f; }, 30, true},
      {4, 2, none, 2, true},
      {4, 3, none, 2, false},
      {5, 4, none, 4, true},
      {5, 5, none, 4, false},
      {6, 1, none, 1, true},
      {6, 2, none, 1, false},
      // Unknown kinds count 0 and pass while 0 is at most the target.
      {7, 0, none, 0, true},
      {7, 5, none, 0, true},
      {7, -1, none, 0, false},
      {-3, 2, none, 0, true},
  };
  for (const Case& c : cases) {
    // Each row tweaks its own copy; changing base directly would carry one row's arrows or time
    // into the next.
    MatchCounters counters = base;
    c.tweak(counters);
    // The Gold reward of 1 is filler, since neither checked result depends on it.
    const CampaignMission m = Mission(static_cast<T>(c.type), c.target, ItemType::Gold, 1);
    EXPECT_EQ(CampaignMissionRules::GetCounter(m, counters), c.counter) << "kind " << c.type << " target " << c.target;
    EXPECT_EQ(CampaignMissionRules::IsPassed(m, counters), c.passed) << "kind " << c.type << " target " << c.target;
  }
}

}  // namespace
}  // namespace game::campaigntest
