#pragma once
// Persistent key-value preferences with three value kinds (32-bit int, single-precision float,
// text) and defaults on read. A read never writes. Every write goes to the backing store at
// once as one atomic statement, so a killed process keeps every write that returned; reads are
// served from an in-memory cache that is filled when the store opens.
//
// A read of a key stored with another kind returns the default, as common engines do.
// Used from the main thread only; reads are a hash look-up and never touch the store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

enum class PrefKind : std::uint8_t { Int = 0, Float = 1, Text = 2 };
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefKind KindOf(const PrefValue& v) { return static_cast<PrefKind>(v.index()); }

// Where the values live. Implementations: in memory (tests), SQLite (the game).
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;
  // Every stored entry, read once when the preferences open.
  virtual std::vector<std::pair<std::string, PrefValue>> LoadAll() = 0;
  // False when the write could not be made durable (the value stays in memory).
  virtual bool Write(const std::string& key, const PrefValue& value) = 0;
  virtual bool Delete(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
};

class Preferences {
 public:
  explicit Preferences(std::unique_ptr<PreferencesStore> store);
  ~Preferences();

  // Values in memory only.
  static std::unique_ptr<Preferences> InMemory();
  // SQLite database at `path` (created when missing; see SqliteStore). A store that cannot be
  // opened or written is logged once and the game goes on with values in memory; a damaged
  // file is moved aside and a new one started.
  static std::unique_ptr<Preferences> OpenSqlite(const std::string& path);

  std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  std::optional<PrefValue> Get(const std::string& key) const;
  void Set(const std::string& key, PrefValue value);
  // Every key, sorted.
  std::vector<std::string> Keys() const;
  // Writes that failed to reach the store since it opened (0 when all is well).
  int failedWrites() const { return failedWrites_; }

 private:
  void Persist(const std::string& key, const PrefValue& value);
  std::unique_ptr<PreferencesStore> store_;
  std::unordered_map<std::string, PrefValue> cache_;
  int failedWrites_ = 0;
};

}  // namespace engine
