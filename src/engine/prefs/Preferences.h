#pragma once
// Persistent key-value preferences with three value kinds (32-bit int, single-precision float,
// text) and defaults on read. A read never writes. Reads are served from an in-memory cache
// that is filled when the store opens; every write changes the cache and goes to the backing
// store at once as one atomic step, so a killed process keeps every write that returned.
//
// Transactions. A grant that touches several keys opens a Transaction: its writes are seen by
// reads at once, but reach the store together, in one atomic step, when the outermost
// transaction commits; a process killed before that keeps none of them, one killed after keeps
// all. Change notices registered with AfterCommit run once per key after that commit.
//
// Unsaved values. When the store cannot take a write (read-only folder, full disk, a store that
// could only be opened for reading), the value stays in memory and is remembered as unsaved;
// the game plays on with it. Every later write, and RetryUnsaved every 30 s, tries again to
// store all unsaved values at once; saveProblem() says why they are not stored meanwhile.
//
// A read of a key stored with another kind returns the default, as common engines do.
// Used from the main thread only; reads are a hash look-up and never touch the store.
#include <cstdint>
#include <functional>
#include <map>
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

// One change for the store: a new value, or (no value) the key removed.
struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;
};

// Where the values live. Implementations: in memory (tests), SQLite (the game).
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;
  // Every stored entry, read once when the preferences open.
  virtual std::vector<std::pair<std::string, PrefValue>> LoadAll() = 0;
  // Removes every entry first when `clearFirst`, then makes every change, as one atomic step:
  // true when all of it is durable, false when none of it is (the store is then as before).
  virtual bool Apply(const std::vector<PrefChange>& changes, bool clearFirst) = 0;
  // Why the last Apply failed, in words a player can act on ("the disk is full"); empty when
  // the store takes writes as far as it knows.
  virtual std::string problem() const { return {}; }
};

class Preferences {
 public:
  // Groups writes into one all-or-nothing change of the store (RAII).
  //
  //   Preferences::Transaction tx(prefs);
  //   prefs.SetInt(...); prefs.SetString(...);
  //   tx.Commit();
  //
  // A transaction that ends without Commit() (an exception, an early return) rolls back: every
  // value it wrote reads as before, nothing of it reaches the store and its notices are
  // dropped. Transactions nest: an inner one joins the outermost, whose commit stores them
  // all. An inner one that rolls back dooms the outermost too, whose Commit() then rolls
  // everything back and returns false: the part of a grant that did go through is never kept
  // without the part that did not.
  class Transaction {
   public:
    explicit Transaction(Preferences& prefs);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Ends this transaction keeping its writes (stored now when it is the outermost). False
    // when the writes were rolled back instead (a doomed transaction) or Commit already ran.
    // A store that cannot take the writes still keeps them in memory as unsaved values.
    bool Commit();

   private:
    Preferences* prefs_;
    bool done_ = false;
  };

  explicit Preferences(std::unique_ptr<PreferencesStore> store);
  ~Preferences();

  // Values in memory only.
  static std::unique_ptr<Preferences> InMemory();
  // SQLite database at `path` (created when missing; see SqliteStore). A store that cannot be
  // written is opened for reading, so the player's values are there; a store that cannot be
  // opened at all is logged once and the game goes on with values in memory; a damaged file is
  // moved aside and a new one started.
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

  // ---- transactions ----
  bool inTransaction() const { return depth_ > 0; }
  // The value `key` had when the outermost open transaction began; its current value when no
  // transaction is open. What a change notice compares the final value with.
  std::optional<PrefValue> GetBeforeTransaction(const std::string& key) const;
  // Runs `notice` now when no transaction is open. Inside one, runs it after the outermost
  // commit, in the order the keys were first noticed; a later notice for the same key replaces
  // the earlier one, so listeners hear of each key once, with its final value. A rollback drops
  // them. A notice may write preferences (outside any transaction by then).
  void AfterCommit(const std::string& key, std::function<void()> notice);

  // ---- saving ----
  // Why values in memory are not in the store; empty when every value is stored.
  const std::string& saveProblem() const { return saveProblem_; }
  // Keys (removals included) whose value in memory is not yet in the store.
  std::size_t unsavedCount() const { return unsaved_.size() + (unsavedClear_ ? 1 : 0); }
  // Tries to store the unsaved values when there are any and `nowSeconds` (any steadily rising
  // clock; the runtime passes its unscaled time every frame) is at least kRetrySeconds past the
  // last attempt. True when nothing is left unsaved.
  bool RetryUnsaved(double nowSeconds);
  static constexpr double kRetrySeconds = 30;
  // Writes that failed to reach the store since it opened (0 when all is well).
  int failedWrites() const { return failedWrites_; }

 private:
  friend class Transaction;
  void Begin();
  bool End(bool commit);
  // Remembers the value before the open transaction's first change of `key`.
  void NoteUndo(const std::string& key);
  void Changed(const std::string& key, std::optional<PrefValue> value);
  // Stores every unsaved value in one step; false when they stay unsaved.
  bool Flush();

  std::unique_ptr<PreferencesStore> store_;
  std::unordered_map<std::string, PrefValue> cache_;

  // Not yet in the store: key -> value (no value: removed), and a removal of everything that
  // goes first.
  std::map<std::string, std::optional<PrefValue>> unsaved_;
  bool unsavedClear_ = false;
  std::string saveProblem_;
  int failedWrites_ = 0;
  double lastAttempt_ = 0;

  // The open transaction: its depth, whether an inner one rolled back, the values before its
  // changes, its changes, and its notices in first-noticed order.
  int depth_ = 0;
  bool doomed_ = false;
  std::unordered_map<std::string, std::optional<PrefValue>> undo_;
  std::map<std::string, std::optional<PrefValue>> txChanges_;
  bool txClear_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> notices_;
};

}  // namespace engine
