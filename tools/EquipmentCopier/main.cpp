// EquipmentCopier: gives the templates of one list the names, effects and base stats of
// another, for example
//   EquipmentCopier --from content/equipment.json --from-list outfits
//                   --to content/equipment.json --to-list outfits --out /tmp/equipment.json
#include <iostream>

#include <CLI/CLI.hpp>

#include "EquipmentCopier/EquipmentCopier.h"

int main(int argc, char** argv) {
  game::tools::EquipmentCopierOptions o;
  CLI::App app{"Copies name, effects and base stats between two equipment template lists"};
  app.add_option("--from", o.fromFile, "equipment file to copy from")->required();
  app.add_option("--from-list", o.fromList, "outfits, bows or jewels")->required();
  app.add_option("--to", o.toFile, "equipment file to copy into")->required();
  app.add_option("--to-list", o.toList, "outfits, bows or jewels")->required();
  app.add_option("--out", o.outFile, "write the result here instead of over --to");
  CLI11_PARSE(app, argc, argv);
  return game::tools::RunEquipmentCopier(o, std::cout, std::cerr);
}
