/*
 * Serves typed preferences from a hash map that mirrors a backing store. The constructor loads
 * every entry once; after that reads use only the map, while sets and deletes go to the store
 * first and then to the map. A failed store call is counted, not reported to the caller, and the
 * map changes regardless, so the running game sees its own writes.
 */
#include "engine/prefs/Preferences.h"

#include <algorithm>

#include "engine/prefs/SqliteStore.h"

namespace engine {

namespace {
class MemoryStore final : public PreferencesStore {
 public:
  // Nothing to load and every write succeeds: the values live in the cache of Preferences alone,
  // and failedWrites_ stays 0.
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return {}; }
  bool Write(const std::string&, const PrefValue&) override { return true; }
  bool Delete(const std::string&) override { return true; }
  bool DeleteAll() override { return true; }
};
}  // namespace

Preferences::Preferences(std::unique_ptr<PreferencesStore> store) : store_(std::move(store)) {
  // A null store is replaced here, so the other methods use store_ without a check.
  if (!store_) store_ = std::make_unique<MemoryStore>();
  for (auto& [k, v] : store_->LoadAll()) cache_[k] = std::move(v);
}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::make_unique<Preferences>(std::make_unique<MemoryStore>());
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  // The kind must match exactly, with no conversion: after SetFloat("x", 1), GetInt("x", 7)
  // returns 7.
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) const { return cache_.count(key) != 0; }

std::optional<PrefValue> Preferences::Get(const std::string& key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

void Preferences::Set(const std::string& key, PrefValue value) {
  // Persist has to run before the move on the next line, which empties the value of its text.
  Persist(key, value);
  // The whole variant is replaced, so a key may change kind with a new write.
  cache_[key] = std::move(value);
}

void Preferences::Persist(const std::string& key, const PrefValue& value) {
  if (!store_->Write(key, value)) ++failedWrites_;
}

void Preferences::DeleteKey(const std::string& key) {
  if (!store_->Delete(key)) ++failedWrites_;
  cache_.erase(key);
}

void Preferences::DeleteAll() {
  // Counts as one failure however many keys were stored.
  if (!store_->DeleteAll()) ++failedWrites_;
  cache_.clear();
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (auto& [k, v] : cache_) keys.push_back(k);
  // The hash map has no useful order, so sorting makes the result repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::unique_ptr<Preferences> Preferences::OpenSqlite(const std::string& path) {
  return std::make_unique<Preferences>(std::make_unique<SqliteStore>(path));
}

}  // namespace engine
