#pragma once
// The rewards of an opened chest, kept in the preferences from the moment they are rolled
// until they are credited, so that a chest the player paid for survives the app being closed
// (or killed) during its reveal.
//
// Keys (ours):
//   "PendingChestRewards"  text "kind|type:id:amount,type:id:amount,..." (ItemType values;
//                          id is the template id of an item, amount the count of a currency)
//   "PendingChestCredit"   text "index:before": reward `index` is being credited and its
//                          target (the currency count, or the inventory's next unique id)
//                          read `before` just ahead of the credit
//
// Crediting is exactly once even when the process dies half way: every reward and the removal
// of both records are one preferences transaction, so the store holds the whole record or none
// of its rewards. The progress entry is still read: a store written by an earlier build may
// hold one from a credit that was cut short, and a reward whose target moved from `before`
// then counts as credited.
//
// Static facade over the current runtime's preferences; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/ChestReward.h"

namespace game {

class ChestPendingRewards {
 public:
  ChestPendingRewards() = delete;

  static constexpr const char* kPendingKey = "PendingChestRewards";
  static constexpr const char* kProgressKey = "PendingChestCredit";
  // More rewards than any chest gives is not something the game wrote.
  static constexpr std::size_t kMaxRewards = 16;

  struct Record {
    int kind = 0;
    std::vector<ChestReward> rewards;
    bool operator==(const Record&) const = default;
  };

  // Keeps a chest's rolled rewards; called before its reveal starts. Rewards still pending
  // from an earlier chest are credited first, so none are ever overwritten.
  static void Store(int kind, const std::vector<ChestReward>& rewards);
  // The stored record; nullopt when there is none. An unreadable record is logged and removed
  // (it cannot be credited), and reads as none.
  static std::optional<Record> Load();
  static bool HasPending();
  // Credits whatever is still pending, exactly once, and clears the records. Called when the
  // player leaves the reveal (Continue) and when the shop layer starts (a reveal that the app
  // did not live to finish). Returns how many rewards this call credited.
  static int CreditAll();

  // Adds one reward to the profile: a currency's amount, or one item of that template at
  // level 0 (refused silently by a full inventory).
  static void Credit(const ChestReward& reward);

  static std::string Format(const Record& record);
  static std::optional<Record> Parse(std::string_view text);

 private:
  // What a reward changes, read now: the currency count, or the inventory's next unique id.
  static std::int64_t TargetValue(const ChestReward& reward);
};

}  // namespace game
