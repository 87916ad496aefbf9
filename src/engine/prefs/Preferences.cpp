/*
 * Serves preferences from cache_ and passes each change on to a store. Outside a transaction a
 * change goes into unsaved_ and Flush tries to store it at once. Inside one it waits in txChanges_
 * while undo_ keeps the old values, and the outermost End either restores those or merges the
 * changes into unsaved_ and flushes. Entries leave unsaved_ once the store has accepted them or a
 * full clear replaces them, so a failed write is tried again with the next one.
 */
#include "engine/prefs/Preferences.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteStore.h"

namespace engine {

namespace {
// Apply reports success without keeping anything, so the values live in cache_ alone and do not
// count as unsaved.
class MemoryStore final : public PreferencesStore {
 public:
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return {}; }
  bool Apply(const std::vector<PrefChange>&, bool) override { return true; }
};
}  // namespace

Preferences::Preferences(std::unique_ptr<PreferencesStore> store) : store_(std::move(store)) {
  if (!store_) store_ = std::make_unique<MemoryStore>();
  for (auto& [k, v] : store_->LoadAll()) cache_[k] = std::move(v);
  // A store opened for reading only, or not at all, says so before the first write fails.
  saveProblem_ = store_->problem();
}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::make_unique<Preferences>(std::make_unique<MemoryStore>());
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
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
  // Must run before the cache changes, because it reads the old value from there.
  NoteUndo(key);
  cache_[key] = value;
  Changed(key, std::move(value));
}

void Preferences::DeleteKey(const std::string& key) {
  NoteUndo(key);
  cache_.erase(key);
  Changed(key, std::nullopt);
}

void Preferences::DeleteAll() {
  if (depth_ > 0) {
    // Every key about to vanish needs its own undo entry, or a rollback could not bring it back.
    // Changes made earlier in the transaction are dropped as the clear covers them; later ones are
    // applied after it.
    for (auto& [k, v] : cache_) NoteUndo(k);
    txClear_ = true;
    txChanges_.clear();
    cache_.clear();
    return;
  }
  cache_.clear();
  unsaved_.clear();
  unsavedClear_ = true;
  Flush();
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (auto& [k, v] : cache_) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::unique_ptr<Preferences> Preferences::OpenSqlite(const std::string& path) {
  return std::make_unique<Preferences>(std::make_unique<SqliteStore>(path));
}

// ---- writing ----

void Preferences::NoteUndo(const std::string& key) {
  // Only the first change of a key counts: if it goes from 5 to 7 to 9, undo_ holds 5. A key that
  // did not exist is noted with no value, which makes a rollback erase it.
  if (depth_ == 0 || undo_.count(key)) return;
  undo_.emplace(key, Get(key));
}

void Preferences::Changed(const std::string& key, std::optional<PrefValue> value) {
  if (depth_ > 0) {
    txChanges_[key] = std::move(value);
    return;
  }
  unsaved_[key] = std::move(value);
  Flush();
}

bool Preferences::Flush() {
  if (unsaved_.empty() && !unsavedClear_) return true;
  std::vector<PrefChange> changes;
  changes.reserve(unsaved_.size());
  // Copied, not moved, so that unsaved_ is still whole if Apply fails.
  for (auto& [k, v] : unsaved_) changes.push_back({k, v});
  const bool wasFailing = !saveProblem_.empty();
  if (!store_->Apply(changes, unsavedClear_)) {
    ++failedWrites_;
    saveProblem_ = store_->problem();
    // An empty text would mean all is well, so a failure needs some reason here.
    if (saveProblem_.empty()) saveProblem_ = "the save file cannot be written";
    return false;
  }
  if (wasFailing) Log::Info("preferences: stored {} value(s) that were kept in memory", changes.size());
  unsaved_.clear();
  unsavedClear_ = false;
  saveProblem_.clear();
  return true;
}

bool Preferences::RetryUnsaved(double nowSeconds) {
  if (unsaved_.empty() && !unsavedClear_) return true;
  if (depth_ > 0 || nowSeconds - lastAttempt_ < kRetrySeconds) return false;
  lastAttempt_ = nowSeconds;
  return Flush();
}

// ---- transactions ----

Preferences::Transaction::Transaction(Preferences& prefs) : prefs_(&prefs) { prefs_->Begin(); }

Preferences::Transaction::~Transaction() {
  if (!done_) prefs_->End(false);
}

bool Preferences::Transaction::Commit() {
  if (done_) return false;
  // Set before End, which may run notices: if one throws, the destructor must not lower the depth
  // a second time.
  done_ = true;
  return prefs_->End(true);
}

void Preferences::Begin() { ++depth_; }

bool Preferences::End(bool commit) {
  if (!commit) doomed_ = true;
  // An inner end only lowers the depth. After an inner rollback the cache keeps the written values
  // until the outermost one ends and restores them.
  if (--depth_ > 0) return !doomed_;

  std::vector<std::pair<std::string, std::function<void()>>> notices;
  // Taken out first, since a notice may open a transaction and register notices of its own.
  notices.swap(notices_);
  if (doomed_) {
    for (auto& [k, v] : undo_) {
      if (v)
        cache_[k] = std::move(*v);
      else
        cache_.erase(k);
    }
    Log::Warn("preferences: a transaction ended without its commit; its {} change(s) were undone", undo_.size());
    undo_.clear();
    txChanges_.clear();
    txClear_ = false;
    doomed_ = false;
    return false;
  }
  if (txClear_) {
    // The clear removes whatever these older unsaved values would have written, so only this
    // transaction's changes follow it.
    unsaved_.clear();
    unsavedClear_ = true;
  }
  for (auto& [k, v] : txChanges_) unsaved_[k] = std::move(v);
  const bool changed = txClear_ || !txChanges_.empty();
  undo_.clear();
  txChanges_.clear();
  txClear_ = false;
  // The result is not passed on: when the store refuses, the values stay in unsaved_, and the
  // commit still counts and its notices run.
  if (changed) Flush();
  for (auto& [key, notice] : notices) notice();
  return true;
}

std::optional<PrefValue> Preferences::GetBeforeTransaction(const std::string& key) const {
  // A key without an undo entry is untouched so far, so its current value is also the old one.
  if (depth_ > 0)
    if (auto it = undo_.find(key); it != undo_.end()) return it->second;
  return Get(key);
}

void Preferences::AfterCommit(const std::string& key, std::function<void()> notice) {
  if (depth_ == 0) {
    notice();
    return;
  }
  for (auto& [k, n] : notices_)
    if (k == key) {
      // Replaced in place, so the key keeps its turn: notices for A, B and A again run as the
      // second A, then B.
      n = std::move(notice);
      return;
    }
  notices_.emplace_back(key, std::move(notice));
}

}  // namespace engine
