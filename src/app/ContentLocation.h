#pragma once
// Where the game's content folder is, and which content it holds. The same binary runs from a
// build folder in the source tree, from an installed prefix (bin/quorvel beside
// share/quorvel) and from an unpacked package, so the folder is looked for in that order of
// intent: what the player asked for, what was installed with the binary, what it was built
// from.
#include <string>

namespace app {

struct ContentLocation {
  std::string dir;  // the folder; "" when none was found
  std::string source;  // how it was chosen, for the log and --check-content: "--content", ...
};

// `--content` when given; else `../share/quorvel` from the executable's own folder; else a
// `content/` folder in the executable's folder or above it (a build folder in the source
// tree); else the source tree the binary was built from. Only folders that look like content
// (a level map or an art folder) are taken.
ContentLocation LocateContent(const std::string& contentOption, const char* argv0);

// A fingerprint of every file under `dir`: 16 hex digits of a 64-bit FNV-1a over the sorted
// relative paths, sizes and bytes. Two folders with the same files give the same hash; one
// changed byte, file name or extra file changes it. "" when the folder cannot be read.
std::string ContentHash(const std::string& dir);

}  // namespace app
