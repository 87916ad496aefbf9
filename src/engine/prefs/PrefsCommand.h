#pragma once
// The `quorvel prefs` subcommand: looks at and edits the preferences database of a data folder
// (<dataDir>/prefs.sqlite3) from the command line. Run it while the game is closed: a running
// game keeps its own copy of the values in memory and would not see the change.
//
//   list                       every key, sorted: KEY<TAB>int|float|text<TAB>VALUE per line
//                              (a backslash, tab, newline or carriage return inside a key or a
//                              text value is written \\ \t \n \r so each entry stays one line)
//   get KEY                    the value alone
//   set KEY int|float|text VALUE
//   delete KEY
//   clear                      removes every key
//
// Floats are printed with 9 significant digits, which reads back as the same float. `list`
// and `get` never create the database when it does not exist.
#include <ostream>
#include <string>
#include <vector>

namespace engine {

enum PrefsCommandExit : int {
  kPrefsOk = 0,
  kPrefsNotFound = 1,  // get/delete of a key that is not stored
  kPrefsUsage = 2,  // unknown command, wrong argument count, bad kind or number
  kPrefsStoreError = 3  // the database could not be opened or written
};

// `args` are the words after `prefs`. Output goes to `out`, messages to `err`. Returns the
// process exit code (PrefsCommandExit).
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace engine
