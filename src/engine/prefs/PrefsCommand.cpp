/*
 * Runs one preferences command from the command line and turns its outcome into an exit code. The
 * arguments are checked first, by count and then by value, so a usage error returns before any
 * store is opened. The command then works through a Preferences object, backed either by memory or
 * by the SQLite file, and each branch prints its result or asks that object whether the write
 * succeeded.
 */
#include "engine/prefs/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqliteStore.h"

namespace engine {

namespace {

constexpr const char* kUsage =
    "usage: quorvel prefs list\n"
    "       quorvel prefs get KEY\n"
    "       quorvel prefs set KEY int|float|text VALUE\n"
    "       quorvel prefs delete KEY\n"
    "       quorvel prefs clear\n";

const char* KindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::Text: return "text";
  }
  return "?";
}

std::string FormatValue(const PrefValue& value) {
  if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) {
    char buf[32];
    // Nine digits show the float's nearest neighbour rather than the typed text: 0.1 prints as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return buf;
  }
  return std::get<std::string>(value);
}

// Doubling the backslash keeps the output unambiguous: a real tab becomes \t, while a typed
// backslash followed by t becomes \\t. Only `list` needs this, as its tabs and newlines separate
// fields and entries.
std::string EscapeForLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// The whole word must be the number: "12abc", "" and " 1" are refused, as is anything out of
// the kind's range.
template <class T>
std::optional<T> ParseNumber(const std::string& word) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars takes a minus sign but no plus, so the plus is stepped over: "+7" gives 7, and a
  // lone "+" leaves an empty range, which is refused below.
  if (first != last && *first == '+') ++first;
  T v{};
  auto [ptr, ec] = std::from_chars(first, last, v);
  // "12abc" parses but stops at the 'a', so ptr differs from last; 2147483648 as an int sets ec.
  if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

// On false, `out` is unchanged. False means either an unknown kind or a bad number, and the caller
// tells them apart by the kind; "text" accepts every word.
bool ParseValue(const std::string& kind, const std::string& word, PrefValue& out) {
  if (kind == "int") {
    auto v = ParseNumber<std::int32_t>(word);
    if (v) out.emplace<std::int32_t>(*v);
    return v.has_value();
  }
  if (kind == "float") {
    auto v = ParseNumber<float>(word);
    if (v) out.emplace<float>(*v);
    return v.has_value();
  }
  if (kind == "text") {
    out.emplace<std::string>(word);
    return true;
  }
  return false;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "quorvel prefs: " << problem << "\n" << kUsage;
  return kPrefsUsage;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
  if (args.empty()) return Usage(err, "missing command");
  const std::string& command = args[0];
  // Counts the command word too, so `set KEY int 5` needs 4. The indexing of args[1] to args[3]
  // further down relies on this check.
  std::size_t wanted = 0;
  if (command == "list" || command == "clear")
    wanted = 1;
  else if (command == "get" || command == "delete")
    wanted = 2;
  else if (command == "set")
    wanted = 4;
  else
    return Usage(err, "unknown command '" + command + "'");
  if (args.size() != wanted) return Usage(err, "wrong number of arguments for '" + command + "'");

  // A bad value is refused before the database is touched.
  PrefValue newValue;
  if (command == "set") {
    if (!ParseValue(args[2], args[3], newValue)) {
      if (args[2] != "int" && args[2] != "float") return Usage(err, "unknown kind '" + args[2] + "'");
      return Usage(err, "'" + args[3] + "' is not a valid " + args[2]);
    }
  }

  const std::string path = (std::filesystem::path(dataDir) / "prefs.sqlite3").string();
  const bool readOnly = command == "list" || command == "get";
  std::error_code ec;
  std::unique_ptr<Preferences> prefs;
  if (readOnly && !std::filesystem::exists(path, ec)) {
    prefs = Preferences::InMemory();  // nothing stored yet; do not create a file to say so
  } else {
    auto store = std::make_unique<SqliteStore>(path);
    // Tested before the store is moved into Preferences. A damaged file that could be moved aside
    // does not end here: the store is then open and empty.
    if (!store->ok()) {
      err << "quorvel prefs: cannot open " << path << ": " << store->lastError() << "\n";
      return kPrefsStoreError;
    }
    prefs = std::make_unique<Preferences>(std::move(store));
  }

  // Call after the edit, since it reads the failure count that the edit may have raised.
  auto wrote = [&]() {
    if (prefs->failedWrites() == 0) return kPrefsOk;
    err << "quorvel prefs: could not write " << path << "\n";
    return kPrefsStoreError;
  };

  if (command == "list") {
    for (const std::string& key : prefs->Keys()) {
      // Get is dereferenced unchecked because the key has just come from Keys() and nothing is
      // changed in between.
      PrefValue v = *prefs->Get(key);
      out << EscapeForLine(key) << '\t' << KindName(KindOf(v)) << '\t' << EscapeForLine(FormatValue(v)) << '\n';
    }
    return kPrefsOk;
  }
  if (command == "get") {
    std::optional<PrefValue> v = prefs->Get(args[1]);
    if (!v) {
      err << "quorvel prefs: no key '" << args[1] << "'\n";
      return kPrefsNotFound;
    }
    // Written unescaped, so a text value containing newlines spans several lines.
    out << FormatValue(*v) << '\n';
    return kPrefsOk;
  }
  if (command == "set") {
    prefs->Set(args[1], std::move(newValue));
    return wrote();
  }
  if (command == "delete") {
    // Asked first because deleting an absent row counts as success in SQL and would hide the
    // missing key.
    if (!prefs->HasKey(args[1])) {
      err << "quorvel prefs: no key '" << args[1] << "'\n";
      return kPrefsNotFound;
    }
    prefs->DeleteKey(args[1]);
    return wrote();
  }
  prefs->DeleteAll();  // clear
  return wrote();
}

}  // namespace engine
