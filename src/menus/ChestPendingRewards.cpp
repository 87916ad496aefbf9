/*
 * Turns a chest's rewards into preference text and back, and pays them into the profile. Store
 * writes the record, after paying out one still pending; CreditAll loads it, credits the rewards
 * in order and deletes it. Before each credit the progress entry notes the reward's index and its
 * target's value, which lets a later CreditAll tell whether that credit took effect. The two keys
 * belong together: an index means nothing without the record it points into.
 */
#include "menus/ChestPendingRewards.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "profile/StoredRecords.h"

namespace game {

namespace {

engine::Preferences& Prefs() { return engine::Runtime::Current().prefs(); }

// Keeps empty pieces: n separators give n + 1 pieces, so "5|" gives "5" and "", and empty text
// gives one empty piece. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Each kind of reward uses one of the two numbers: equipment has an id from -1 up and amount 0, a
// currency has id 0 and an amount of 0 or more. Parse refuses the whole record if one reward
// breaks this.
bool ValidReward(const ChestReward& r) {
  int t = static_cast<int>(r.type);
  if (t < 0 || t > static_cast<int>(ItemType::Jewel)) return false;
  if (IsEquipmentType(r.type)) return r.id >= -1 && r.amount == 0;
  return r.id == 0 && r.amount >= 0;
}

struct Progress {
  std::size_t index;
  std::int64_t before;
};

// Gives nothing both for a missing entry and for one that does not parse; CreditAll then begins at
// reward 0.
std::optional<Progress> ReadProgress() {
  if (!Prefs().HasKey(ChestPendingRewards::kProgressKey)) return std::nullopt;
  std::string text = Prefs().GetString(ChestPendingRewards::kProgressKey);
  auto parts = Split(text, ':');
  if (parts.size() == 2) {
    auto index = ParseIntText(parts[0]);
    auto before = ParseInt64Text(parts[1]);
    // A negative index would become a huge size_t here, which the size check in CreditAll turns
    // away.
    if (index && before) return Progress{static_cast<std::size_t>(*index), *before};
  }
  engine::Log::Error("chest: unreadable credit progress \"{}\"; crediting from the first reward",
                     engine::Log::StoredText(text));
  return std::nullopt;
}

}  // namespace

// Parse must be able to read back what this writes. Kind 1 without rewards gives "1|": the bar is
// written even when nothing follows it.
std::string ChestPendingRewards::Format(const Record& record) {
  std::string text = std::to_string(record.kind) + "|";
  for (std::size_t i = 0; i < record.rewards.size(); ++i) {
    const ChestReward& r = record.rewards[i];
    if (i) text += ",";
    text += std::to_string(static_cast<int>(r.type)) + ":" + std::to_string(r.id) + ":" + std::to_string(r.amount);
  }
  return text;
}

std::optional<ChestPendingRewards::Record> ChestPendingRewards::Parse(std::string_view text) {
  auto halves = Split(text, '|');
  if (halves.size() != 2) return std::nullopt;
  auto kind = ParseIntText(halves[0]);
  if (!kind) return std::nullopt;
  Record record;
  record.kind = *kind;
  // Splitting an empty half would give one empty entry, which has no three fields, so a record
  // without rewards is accepted before that.
  if (halves[1].empty()) return record;
  auto entries = Split(halves[1], ',');
  if (entries.size() > kMaxRewards) return std::nullopt;
  for (std::string_view entry : entries) {
    auto fields = ParseIntFields(entry, ':', 3, true);
    if (!fields) return std::nullopt;
    ChestReward r(static_cast<ItemType>((*fields)[0]), (*fields)[1], (*fields)[2]);
    if (!ValidReward(r)) return std::nullopt;
    record.rewards.push_back(r);
  }
  return record;
}

std::optional<ChestPendingRewards::Record> ChestPendingRewards::Load() {
  if (!Prefs().HasKey(kPendingKey)) return std::nullopt;
  std::string text = Prefs().GetString(kPendingKey);
  if (auto r = Parse(text)) return r;
  engine::Log::Error("chest: unreadable pending rewards \"{}\"; dropped", engine::Log::StoredText(text));
  // The progress entry goes too, or its index would later be applied to another chest's record.
  Prefs().DeleteKey(kPendingKey);
  Prefs().DeleteKey(kProgressKey);
  return std::nullopt;
}

bool ChestPendingRewards::HasPending() { return Load().has_value(); }

void ChestPendingRewards::Store(int kind, const std::vector<ChestReward>& rewards) {
  engine::Preferences::Transaction tx(Prefs());
  // HasPending goes through Load, so an unreadable old record is removed here and is not credited.
  if (HasPending()) {
    engine::Log::Warn("chest: a new chest opens over an unfinished reveal; crediting its rewards first");
    CreditAll();
  }
  // No progress of an earlier chest may survive into this one.
  Prefs().DeleteKey(kProgressKey);
  Prefs().SetString(kPendingKey, Format({kind, rewards}));
  tx.Commit();
}

// For equipment the next unique id stands in for a count, as it moves on when an item is added.
std::int64_t ChestPendingRewards::TargetValue(const ChestReward& reward) {
  switch (reward.type) {
    case ItemType::Gold: return PlayerData::Coin();
    case ItemType::Diamond: return PlayerData::Diamond();
    case ItemType::ManaPotion: return PlayerData::ManaPotion();
    default: return InventorySystem::NextUniqueID();
  }
}

void ChestPendingRewards::Credit(const ChestReward& reward) {
  switch (reward.type) {
    // The sum stops at the type's limit, so a large reward cannot wrap a count round to a negative
    // one.
    case ItemType::Gold: PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), reward.amount)); break;
    case ItemType::Diamond: PlayerData::SetDiamond(engine::SaturatingAdd(PlayerData::Diamond(), reward.amount)); break;
    case ItemType::ManaPotion:
      PlayerData::SetManaPotion(engine::SaturatingAdd(PlayerData::ManaPotion(), reward.amount));
      break;
    case ItemType::Outfit:
    case ItemType::Bow:
    case ItemType::Jewel:
      // A refused item is only logged; CreditAll still counts it and goes on to the next reward.
      if (!InventorySystem::AddItem(reward.type, reward.id, 0))
        engine::Log::Info("chest: item {} of type {} not added (inventory full or no template)", reward.id,
                          static_cast<int>(reward.type));
      break;
  }
}

int ChestPendingRewards::CreditAll() {
  // The rewards and the removal of their record land together: a process killed part way
  // keeps the whole record to credit again, never a reward without its record gone.
  engine::Preferences::Transaction tx(Prefs());
  std::optional<Record> record = Load();
  if (!record) {
    Prefs().DeleteKey(kProgressKey);  // left over from a clear that was cut short
    tx.Commit();
    return 0;
  }
  std::size_t next = 0;
  if (auto p = ReadProgress(); p && p->index < record->rewards.size()) {
    // With progress "1:200" and a count that now reads 250, reward 1 has landed and crediting
    // resumes at 2; if it still reads 200, reward 1 is credited again. A currency reward of amount
    // 0 looks as if it had not landed, but repeating it changes nothing.
    bool landed = TargetValue(record->rewards[p->index]) != p->before;
    next = p->index + (landed ? 1 : 0);
  }
  int credited = 0;
  for (std::size_t i = next; i < record->rewards.size(); ++i) {
    const ChestReward& r = record->rewards[i];
    // The value has to be read before Credit changes it; noted afterwards, a finished credit would
    // look like one that never happened.
    Prefs().SetString(kProgressKey, std::to_string(i) + ":" + std::to_string(TargetValue(r)));
    Credit(r);
    ++credited;
  }
  Prefs().DeleteKey(kPendingKey);
  Prefs().DeleteKey(kProgressKey);
  tx.Commit();
  return credited;
}

}  // namespace game
