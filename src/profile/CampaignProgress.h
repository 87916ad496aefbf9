#pragma once
// The campaign progress text (preference "UnlockedCampaign"): entries "id:stars" joined by
// "-", in the order the levels were unlocked; id = world * 100 + level, stars 0..3. The
// default "0:0" is world 0 level 0 unlocked with no stars. Pure text handling, no runtime.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/StoredRecords.h"

namespace game {

struct CampaignProgress {
  static constexpr std::string_view kDefaultText = "0:0";

  struct Entry {
    int id = 0;  // campaign id
    int stars = 0;  // best stars, 0..3
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

  // nullopt for anything the game would not have written: an empty text, an empty entry, a
  // field that is not plain decimal digits, stars above 3.
  static std::optional<CampaignProgress> Parse(std::string_view text);
  // Every entry that reads, in order; an "id:stars" entry whose id reads but whose stars do not
  // stays unlocked with 0 stars (the unlock is known, the stars are not); anything else is
  // dropped.
  // When something was bad and level 0 is gone, it is put back first (it is always open).
  // Nothing readable at all gives the default. Clean exactly when Parse accepts the text.
  static SalvagedText<CampaignProgress> Salvage(std::string_view text);
  std::string ToString() const;
  // The default progress (one entry, 0 with 0 stars).
  static CampaignProgress Default();

  bool operator==(const CampaignProgress&) const = default;
};

}  // namespace game
