// Every content file's reader on any text: never crashes, and whatever it accepts keeps the
// rules the game relies on (the level map's bounds, ids equal to positions, a written map
// reading back the same). The first byte picks the reader; the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/CheckContent.h"
#include "menus/DailyRewardCycle.h"
#include "profile/ContentLoader.h"
#include "profile/LevelMapReader.h"
#include "services/ServiceSettings.h"

namespace {

using game::ContentLoader;

// The shipped templates, so that boss ids are checked against a real catalogue.
const game::EquipmentCatalogue& Catalogue() {
  // Built on the first call and kept for the whole run, so later inputs don't read the file again.
  // A file that can't be read or parsed aborts the run, since no boss id could be judged without
  // it.
  static const game::EquipmentCatalogue catalogue = [] {
    std::string text, error;
    const std::string path = ContentLoader::PathIn(QUORVEL_SOURCE_DIR "/content", ContentLoader::kEquipmentFile);
    FUZZ_CHECK(ContentLoader::ReadTextFile(path, text));
    auto c = ContentLoader::ParseEquipment(text, path, error);
    FUZZ_CHECK(c.has_value());
    return *c;
  }();
  return catalogue;
}

// Searches by ID and not by position, for any template type with an `ID` member.
template <class T>
bool HasId(const std::vector<T>& list, int id) {
  for (const auto& t : list)
    if (t.ID == id) return true;
  return false;
}

// Parses the text as a level map; a refusal must come with a reason, and an accepted map is
// checked world by world and then written and read again.
void LevelMap(std::string_view text) {
  std::string error;
  auto worlds = ContentLoader::ParseLevelMap(text, "levelmap.json", &Catalogue(), error);
  if (!worlds) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  FUZZ_CHECK(!worlds->empty() && worlds->size() <= static_cast<std::size_t>(ContentLoader::kMaxWorlds));
  for (std::size_t w = 0; w < worlds->size(); ++w) {
    const game::World& world = (*worlds)[w];
    // Ids equal positions: the third world must have id 2.
    FUZZ_CHECK(world.id == static_cast<int>(w));
    FUZZ_CHECK(!world.levelList.empty() && world.levelList.size() <= ContentLoader::kMaxLevelsPerWorld);
    for (const game::Level& level : world.levelList) {
      // One chain for the range: minimum and maximum may be equal, but neither may fall below 0 or
      // rise above the limit.
      FUZZ_CHECK(0 <= level.minDifficulty && level.minDifficulty <= level.maxDifficulty &&
                 level.maxDifficulty <= ContentLoader::kMaxDifficulty);
      FUZZ_CHECK(1 <= level.startEnemies && level.startEnemies <= ContentLoader::kMaxStartEnemies);
      FUZZ_CHECK(!level.missionList.empty() && level.missionList.size() <= ContentLoader::kMaxMissions);
      // The check above has shown that the list is not empty, so reading entry 0 is valid here.
      FUZZ_CHECK(level.missionList[0].cType == game::Campaign_Mission_Type::Kill);
      FUZZ_CHECK(1 <= level.missionList[0].mAmount && level.missionList[0].mAmount <= ContentLoader::kMaxKillTarget);
      // 0 is accepted for this amount, while the first mission's `mAmount` starts at 1.
      for (const game::CampaignMission& m : level.missionList)
        FUZZ_CHECK(0 <= m.rAmount && m.rAmount <= ContentLoader::kMaxAmount);
      // The three boss ids are looked up only for a level that has a boss; for other levels their
      // values are not checked.
      if (level.hasBoss)
        FUZZ_CHECK(HasId(Catalogue().bows, level.bossBow) && HasId(Catalogue().outfits, level.bossOutfit) &&
                   HasId(Catalogue().jewels, level.bossJewel));
    }
  }
  // Compares the worlds and not the texts, since the input may be laid out differently from what
  // Write produces.
  const std::string written = game::LevelMapReader::Write(*worlds);
  auto again = ContentLoader::ParseLevelMap(written, "levelmap.json", &Catalogue(), error);
  FUZZ_CHECK(again.has_value() && *again == *worlds);
}

void Equipment(std::string_view text) {
  std::string error;
  auto c = ContentLoader::ParseEquipment(text, "equipment.json", error);
  if (!c) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  // Each of the three lists must hold a template with id 0, at whatever position.
  FUZZ_CHECK(HasId(c->outfits, 0) && HasId(c->bows, 0) && HasId(c->jewels, 0));
  for (const auto& b : c->bows)
    FUZZ_CHECK(b.numArrow >= 1 && b.numArrow <= 3 && b.bowMaxVelocity >= 40 && b.bowMaxVelocity <= 115);
}

void Tips(std::string_view text) {
  std::string error;
  auto tips = ContentLoader::ParseTips(text, "tips.json", error);
  if (!tips) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  // At least two tips, none of them empty; a text with a single tip has to be refused.
  FUZZ_CHECK(tips->size() >= 2);
  for (const auto& t : *tips) FUZZ_CHECK(!t.empty());
}

void DailyRewards(std::string_view text) {
  std::string error;
  auto cycle = game::DailyRewardCycle::Parse(text, "daily_rewards.json", error);
  // Two readers judge the same text and must agree: the check may not pass a file that the parser
  // refuses, nor the other way round.
  FUZZ_CHECK(cycle.has_value() == game::CheckDailyRewardsText(text, "daily_rewards.json", error));
  if (!cycle) return;
  FUZZ_CHECK(!cycle->prizes.empty() && cycle->prizes.size() <= game::DailyRewardCycle::kMaxDays);
  // Prizes may be negative, so the bound is tested on both sides.
  for (int p : cycle->prizes)
    FUZZ_CHECK(p >= -game::DailyRewardCycle::kMaxAmount && p <= game::DailyRewardCycle::kMaxAmount);
  FUZZ_CHECK(!cycle->lastDayLabel.empty());
}

void Services(std::string_view text) {
  game::ServiceSettings s;
  std::string error;
  if (!game::ServiceSettings::Parse(text, "services.json", s, error)) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  // Each minimum may equal its maximum but not exceed it: 2 to 2 passes, 3 to 2 would stop the
  // run.
  FUZZ_CHECK(s.localAds.loadSecondsMin <= s.localAds.loadSecondsMax);
  FUZZ_CHECK(s.localAds.revenueMinUsd <= s.localAds.revenueMaxUsd);
  FUZZ_CHECK(s.localRemoteConfig.fetchSecondsMin <= s.localRemoteConfig.fetchSecondsMax);
  FUZZ_CHECK(s.localRemoteConfig.throttleFetches >= 1);
}

void RemoteConfig(std::string_view text) {
  std::string error;
  // This reader gives only a yes or no, so all that can be checked is that a no comes with a
  // reason.
  if (!game::CheckRemoteConfigText(text, "remote_config.json", error)) FUZZ_CHECK(!error.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no reader to pick, and `size - 1` would wrap round to a huge
  // length.
  if (size == 0) return 0;
  // A view into the fuzzer's own buffer, with no terminating zero promised; a one-byte input gives
  // an empty text.
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' is 48 and 48 % 6 is 0, so the digits '0' to '5' reach the cases in order. Other bytes work
  // too: 255 % 6 is 3, the daily rewards.
  switch (data[0] % 6) {  // the seeds start with '0' to '5'
    case 0: Equipment(text); break;
    case 1: LevelMap(text); break;
    case 2: Tips(text); break;
    case 3: DailyRewards(text); break;
    case 4: Services(text); break;
    default: RemoteConfig(text); break;
  }
  return 0;
}
