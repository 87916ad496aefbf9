#pragma once
// The nine consumable products the game sells and what each one grants, in the order they are
// registered with the purchase service: four offer packs, then five diamond packs. The grant
// depends on the product id alone, so a purchase grants the same whichever screen started it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The item kinds a pack can hold (the inventory's Outfit, Bow and Jewel).
enum class IapItemKind { Outfit, Bow, Jewel };
// The offer flag a pack sets once bought (PlayerData's IsBuy... properties).
enum class IapOfferFlag { StarterPack, FirstTimePack, ChristmasPack, EternalWar };

struct IapItem {
  IapItemKind kind;
  int templateId;  // added at level 0
};

struct IapProduct {
  std::string_view id;
  bool pack = false;  // an offer pack (CheckPackIap) rather than a diamond pack (CheckCoinIap)
  std::vector<IapItem> items;  // in the order they are added
  std::int64_t diamonds = 0;
  std::int64_t gold = 0;
  std::int64_t manaPotions = 0;
  std::optional<IapOfferFlag> flag;
  bool adsOff = false;  // turns interstitials off for good (CanShowAd := 0)
};

class IapCatalogue {
 public:
  IapCatalogue() = delete;

  static constexpr std::string_view kStarterPack = "qivo_quorvel_starterpack_499";
  static constexpr std::string_view kFirstTimePack = "qivo_quorvel_first_time_499";
  static constexpr std::string_view kChristmasPack = "qivo_quorvel_christmas_999";
  static constexpr std::string_view kAngelVsDemonPack = "qivo_quorvel_demonvsangel_999";
  static constexpr std::string_view kDiamond099 = "qivo_quorvel_diamond_099";
  static constexpr std::string_view kDiamond499 = "qivo_quorvel_diamond_499";
  static constexpr std::string_view kDiamond999 = "qivo_quorvel_diamond_999";
  static constexpr std::string_view kDiamond1999 = "qivo_quorvel_diamond_1999";
  static constexpr std::string_view kDiamond3999 = "qivo_quorvel_diamond_3999";

  // All nine, in registration order.
  static const std::vector<IapProduct>& Products();
  // The product with that id; null for an id outside the catalogue.
  static const IapProduct* Find(std::string_view id);
};

}  // namespace game
