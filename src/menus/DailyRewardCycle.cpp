/*
 * Reads the reward cycle from JSON text into a checked DailyRewardCycle. Load finds and reads the
 * file, then hands its text to Parse, which stops at the first problem, puts one line in error and
 * returns no value. A returned cycle therefore has 1 to kMaxDays prizes within the amount limit
 * and a non-empty last caption.
 */
#include "menus/DailyRewardCycle.h"

#include <nlohmann/json.hpp>

#include "profile/ContentLoader.h"
#include "profile/JsonFields.h"

namespace game {

std::optional<DailyRewardCycle> DailyRewardCycle::Parse(std::string_view jsonText, const std::string& fileLabel,
                                                        std::string& error) {
  using nlohmann::json;
  // With exceptions off, bad syntax yields a discarded value, which the next check turns into an
  // error line.
  json doc = json::parse(jsonText.begin(), jsonText.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = fileLabel + ": not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = fileLabel + ": expected an object with \"prizes\" and \"lastDayLabel\"";
    return std::nullopt;
  }
  try {
    // An unknown key, such as a misspelt one, is refused instead of being ignored.
    json_fields::OnlyKeys(doc, {"prizes", "lastDayLabel"}, fileLabel);
  } catch (const json_fields::Failure& f) {
    error = f.message;
    return std::nullopt;
  }
  auto prizes = doc.find("prizes");
  if (prizes == doc.end() || !prizes->is_array()) {
    error = fileLabel + ": \"prizes\" must be an array of whole numbers";
    return std::nullopt;
  }
  if (prizes->empty() || prizes->size() > static_cast<std::size_t>(kMaxDays)) {
    error = fileLabel + ": \"prizes\" must hold 1 to " + std::to_string(kMaxDays) + " days, not " +
            std::to_string(prizes->size());
    return std::nullopt;
  }
  DailyRewardCycle cycle;
  for (std::size_t i = 0; i < prizes->size(); ++i) {
    const json& p = (*prizes)[i];
    std::string where = fileLabel + ": prizes[" + std::to_string(i) + "]";
    // The type must be known before the value is read as an integer; 5.0 is stored as a float and
    // refused too.
    if (!p.is_number_integer()) {
      error = where + ": expected a whole number (gold > 0, diamonds < 0, 0 a chest)";
      return std::nullopt;
    }
    auto v = p.get<long long>();
    // Checked while still a long long, so the cast to int below cannot lose digits. The limits
    // themselves pass: -1000000 is accepted, -1000001 is not.
    if (v > kMaxAmount || v < -kMaxAmount) {
      error = where + ": " + std::to_string(v) + " is beyond " + std::to_string(kMaxAmount);
      return std::nullopt;
    }
    cycle.prizes.push_back(static_cast<int>(v));
  }
  auto label = doc.find("lastDayLabel");
  if (label == doc.end() || !label->is_string() || label->get<std::string>().empty()) {
    error = fileLabel + ": \"lastDayLabel\" must be a non-empty text";
    return std::nullopt;
  }
  cycle.lastDayLabel = label->get<std::string>();
  return cycle;
}

std::optional<DailyRewardCycle> DailyRewardCycle::Load(const std::string& contentDir, std::string& error) {
  std::string path = ContentLoader::PathIn(contentDir, kFile), text;
  if (!ContentLoader::ReadTextFile(path, text)) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  // The path serves as the label, so parse errors name the file.
  return Parse(text, path, error);
}

}  // namespace game
