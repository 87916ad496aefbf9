/*
 * Copies template stats from one JSON list to another and writes the result only once it has
 * passed the equipment parser. Both documents are loaded and checked for their list, then the copy
 * changes the target document in memory, which is turned into text, parsed as a whole equipment
 * file and only then put on disk. A refusal at any step up to that parse leaves the files as they
 * were.
 */
#include "EquipmentCopier/EquipmentCopier.h"

#include <fstream>

#include "profile/ContentLoader.h"

namespace game::tools {

namespace {
using nlohmann::json;
constexpr const char* kCopied[] = {"name", "effects", "basePrice", "baseDamage", "baseHealth", "baseMana"};

bool IsKind(const std::string& list) { return list == "outfits" || list == "bows" || list == "jewels"; }

bool LoadJson(const std::string& path, json& out, std::ostream& err) {
  std::string text;
  if (!ContentLoader::ReadTextFile(path, text)) {
    err << path << ": cannot be read\n";
    return false;
  }
  try {
    out = json::parse(text);
  } catch (const json::exception& e) {
    err << path << ": not valid JSON: " << e.what() << '\n';
    return false;
  }
  return true;
}
}  // namespace

std::string CopyEquipmentFields(const json& from, json& to) {
  if (!from.is_array() || !to.is_array()) return "both template lists must be arrays";
  if (from.size() < to.size())
    return "the source list holds " + std::to_string(from.size()) + " templates, fewer than the " +
           std::to_string(to.size()) + " of the target list";
  // The work is done on a copy, so that a bad entry found midway, say entry 5 after 0 to 4 were
  // filled, returns with `to` untouched.
  json result = to;
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (!from[i].is_object() || !result[i].is_object()) return "entry " + std::to_string(i) + " is not a template";
    for (const char* key : kCopied) {
      if (from[i].contains(key))
        result[i][key] = from[i][key];
      else
        result[i].erase(key);  // an absent optional field ("effects") is copied as absent
    }
  }
  to = std::move(result);
  return {};
}

int RunEquipmentCopier(const EquipmentCopierOptions& o, std::ostream& out, std::ostream& err) {
  if (!IsKind(o.fromList) || !IsKind(o.toList)) {
    err << "the lists must be outfits, bows or jewels\n";
    return 2;
  }
  // Two separate documents even when both paths name one file, so copying into the target never
  // changes the source list.
  json fromDoc, toDoc;
  if (!LoadJson(o.fromFile, fromDoc, err) || !LoadJson(o.toFile, toDoc, err)) return 2;
  // The [] access further down would add a null for a missing key and throw on an array or number,
  // so both cases are refused first.
  if (!fromDoc.is_object() || !fromDoc.contains(o.fromList)) {
    err << o.fromFile << ": no \"" << o.fromList << "\" list\n";
    return 2;
  }
  if (!toDoc.is_object() || !toDoc.contains(o.toList)) {
    err << o.toFile << ": no \"" << o.toList << "\" list\n";
    return 2;
  }
  if (std::string e = CopyEquipmentFields(fromDoc[o.fromList], toDoc[o.toList]); !e.empty()) {
    err << o.fromFile << " " << o.fromList << " -> " << o.toFile << " " << o.toList << ": " << e << '\n';
    return 2;
  }
  const std::string target = o.outFile.empty() ? o.toFile : o.outFile;
  const std::string text = toDoc.dump(2) + "\n";
  std::string error;
  // Parses the exact text that gets written, under the name of the file it is meant for.
  if (!ContentLoader::ParseEquipment(text, target, error)) {
    err << error << " (nothing written)\n";
    return 3;
  }
  std::ofstream file(target, std::ios::binary | std::ios::trunc);
  file << text;
  // An open that failed, a failed write and a failed flush all leave the stream in a failed state,
  // so this one check covers the three.
  if (!file.flush()) {
    err << target << ": cannot be written\n";
    return 2;
  }
  out << "copied " << toDoc[o.toList].size() << " templates' stats from " << o.fromFile << " " << o.fromList << " into "
      << target << " " << o.toList << '\n';
  return 0;
}

}  // namespace game::tools
