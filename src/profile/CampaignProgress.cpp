/*
 * Turns campaign progress into text such as "0:3-1:2", id and stars per entry, and back. Reading
 * is one tolerant pass that keeps what it can and lists the damaged pieces; the strict reader runs
 * the same pass and returns nothing unless the result is clean.
 */
#include "profile/CampaignProgress.h"

#include "profile/StoredRecords.h"

namespace game {

SalvagedText<CampaignProgress> CampaignProgress::Salvage(std::string_view text) {
  SalvagedText<CampaignProgress> s;
  std::size_t start = 0;
  for (int n = 1;; ++n) {
    const std::size_t dash = text.find('-', start);
    const std::string_view piece =
        text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    const std::string where = "entry " + std::to_string(n) + " \"" + ShownPiece(piece) + "\"";
    // More than 3 stars fails here, but the next branch saves the id: "1:9" is kept as 1:0 and
    // still reported.
    if (auto f = ParseIntFields(piece, ':', 2); f && (*f)[1] <= 3) {
      s.value.entries.push_back({(*f)[0], (*f)[1]});
    } else if (const std::size_t colon = piece.find(':');
               colon != std::string_view::npos && piece.find(':', colon + 1) == std::string_view::npos) {
      if (auto id = ParseIntText(piece.substr(0, colon))) {
        s.value.entries.push_back({*id, 0});
        s.badParts.push_back(where + " (stars unreadable; kept with 0)");
      } else {
        s.badParts.push_back(where);
      }
    } else {
      s.badParts.push_back(where);
    }
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  // With no usable entry, as for empty text, the default stands in. Otherwise only damaged text
  // gets a missing id 0 put back in front.
  if (s.value.entries.empty()) {
    s.value = Default();
  } else if (!s.clean()) {
    bool hasFirst = false;
    for (const Entry& e : s.value.entries) hasFirst = hasFirst || e.id == 0;
    if (!hasFirst) s.value.entries.insert(s.value.entries.begin(), Entry{0, 0});
  }
  return s;
}

std::optional<CampaignProgress> CampaignProgress::Parse(std::string_view text) {
  auto s = Salvage(text);
  if (!s.clean()) return std::nullopt;
  return std::move(s.value);
}

std::string CampaignProgress::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The dash goes between entries only; a trailing one would read back as an empty, bad entry.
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
