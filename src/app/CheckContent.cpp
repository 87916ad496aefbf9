/*
 * Validates the content folder by running the game's own parsers over it and keeping only their
 * verdict, so the parsed values are thrown away. FindContentProblem goes first through
 * ContentLoader, then hands three more files to CheckFile, which reads the text and passes it to
 * the matching check. Problems travel as strings in which empty means good, so a failure has to
 * carry some text. The first failure ends the run, and later files are not looked at.
 */
#include "app/CheckContent.h"

#include <limits>

#include "menus/DailyRewardCycle.h"
#include "profile/ContentLoader.h"
#include "services/AnalyticsManager.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {

using TextCheck = bool (*)(std::string_view, const std::string&, std::string&);

// Reads one file of the folder and runs its check; "" when it is good.
std::string CheckFile(const std::string& contentDir, const char* name, TextCheck check) {
  const std::string path = ContentLoader::PathIn(contentDir, name);
  std::string text, error;
  if (!ContentLoader::ReadTextFile(path, text)) return path + ": cannot be read";
  // A check that fails without a message still yields "rejected"; returning its empty error would
  // count as success.
  if (!check(text, path, error)) return error.empty() ? path + ": rejected" : error;
  return {};
}

}  // namespace

bool CheckDailyRewardsText(std::string_view text, const std::string& fileLabel, std::string& error) {
  return DailyRewardCycle::Parse(text, fileLabel, error).has_value();
}

bool CheckServicesText(std::string_view text, const std::string& fileLabel, std::string& error) {
  ServiceSettings settings;
  return ServiceSettings::Parse(text, fileLabel, settings, error);
}

bool CheckRemoteConfigText(std::string_view text, const std::string& fileLabel, std::string& error) {
  LocalRemoteConfig::Values values;
  if (!LocalRemoteConfig::ParseText(text, fileLabel, values, error)) return false;
  // The values AnalyticsManager applies after a fetch, read the way it reads them.
  struct Whole {
    const char* key;
    int min;
  };
  // The minimum is per key: a parsed -1 passes for game_rate_dialog but is refused for
  // game_time_show_ad, where 0 is the lowest accepted.
  for (const Whole& w : {Whole{"game_rate_dialog", std::numeric_limits<int>::min()}, Whole{"game_time_show_ad", 0}}) {
    auto it = values.find(w.key);
    if (it == values.end()) {
      error = fileLabel + ": missing \"" + w.key + "\"";
      return false;
    }
    auto n = AnalyticsManager::ParseWholeNumber(it->second);
    if (!n || *n < w.min) {
      error = fileLabel + ": \"" + w.key + "\" must be a whole number" + (w.min == 0 ? " of at least 0" : "");
      return false;
    }
  }
  // Only presence is tested for these two, so an empty string stored under either key passes here.
  for (const char* key : {"crosspromotion_url_game", "image_url_game"})
    if (!values.count(key)) {
      error = fileLabel + ": missing \"" + key + "\"";
      return false;
    }
  return true;
}

std::string FindContentProblem(const std::string& contentDir) {
  std::string error;
  if (!ContentLoader::LoadAll(contentDir, error)) return error.empty() ? contentDir + ": rejected" : error;
  if (auto p = CheckFile(contentDir, DailyRewardCycle::kFile, CheckDailyRewardsText); !p.empty()) return p;
  if (auto p = CheckFile(contentDir, ServiceSettings::kFile, CheckServicesText); !p.empty()) return p;
  if (auto p = CheckFile(contentDir, LocalRemoteConfig::kFileName, CheckRemoteConfigText); !p.empty()) return p;
  return {};
}

int CheckContent(const std::string& contentDir, std::ostream& err) {
  const std::string problem = FindContentProblem(contentDir);
  if (problem.empty()) return 0;
  err << problem << '\n';
  // RunGame also returns 3 for broken content, so both ways of starting report it alike.
  return 3;
}

}  // namespace game
