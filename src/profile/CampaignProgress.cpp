/*
 * Converts progress between text and an ordered entry list; one bad entry makes Parse reject the
 * whole text.
 */
#include "profile/CampaignProgress.h"

#include "profile/StoredRecords.h"

namespace game {

std::optional<CampaignProgress> CampaignProgress::Parse(std::string_view text) {
  CampaignProgress p;
  std::size_t start = 0;
  // "0:3-102:0" gives {0,3}, then {102,0}; a trailing dash causes one more pass, on an empty
  // piece.
  while (true) {
    std::size_t dash = text.find('-', start);
    std::string_view piece = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    auto f = ParseIntFields(piece, ':', 2);
    if (!f || (*f)[1] > 3) return std::nullopt;
    p.entries.push_back({(*f)[0], (*f)[1]});
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  return p;
}

std::string CampaignProgress::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // With no entries the result is an empty text, which Parse refuses.
    if (i) out += '-';
    out += std::to_string(entries[i].id);
    out += ':';
    out += std::to_string(entries[i].stars);
  }
  return out;
}

CampaignProgress CampaignProgress::Default() {
  CampaignProgress p;
  p.entries.push_back({0, 0});
  return p;
}

}  // namespace game
