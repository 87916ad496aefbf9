/*
 * Holds the fixed table of products and looks them up by id. The table is built on the first call
 * to Products and shared from then on, so pointers returned by Find stay valid.
 */
#include "services/IapCatalogue.h"

namespace game {

const std::vector<IapProduct>& IapCatalogue::Products() {
  using K = IapItemKind;
  static const std::vector<IapProduct> products = [] {
    std::vector<IapProduct> p;
    // Fields are positional: id, pack, items, diamonds, gold, mana potions, flag, adsOff. This
    // pack therefore grants three items, 50 diamonds and 2000 gold, no potions, and turns
    // interstitials off.
    p.push_back({kStarterPack,
                 true,
                 {{K::Outfit, 10}, {K::Bow, 13}, {K::Jewel, 7}},
                 50,
                 2000,
                 0,
                 IapOfferFlag::StarterPack,
                 true});
    p.push_back({kFirstTimePack, true, {}, 120, 10000, 15, IapOfferFlag::FirstTimePack, false});
    p.push_back({kChristmasPack,
                 true,
                 {{K::Outfit, 21}, {K::Bow, 31}, {K::Outfit, 23}, {K::Bow, 33}},
                 50,
                 0,
                 0,
                 IapOfferFlag::ChristmasPack,
                 false});
    p.push_back({kAngelVsDemonPack,
                 true,
                 {{K::Outfit, 21}, {K::Bow, 32}, {K::Outfit, 22}, {K::Bow, 31}},
                 100,
                 0,
                 0,
                 IapOfferFlag::EternalWar,
                 true});
    // Omitted trailing fields keep their defaults: this entry grants 20 diamonds, sets no offer
    // flag and leaves interstitials as they are.
    p.push_back({kDiamond099, false, {}, 20});
    p.push_back({kDiamond499, false, {}, 125});
    p.push_back({kDiamond999, false, {}, 300});
    p.push_back({kDiamond1999, false, {}, 700});
    p.push_back({kDiamond3999, false, {}, 1600});
    return p;
  }();
  return products;
}

const IapProduct* IapCatalogue::Find(std::string_view id) {
  for (const IapProduct& p : Products())
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace game
