#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace assets {

/// Finds a manifest's records by a text. It owns neither, and is sized once, up front; should more keys come, it grows.
/// A manifest can have a million keys, and with open addressing adding one costs a single cache miss and no allocation.
template <class Record>
class RecordTable {
 public:
  /// Call it first, with the most keys that will be added.
  void Reserve(std::size_t capacity) {
    _entries.reserve(capacity);
    _slots.resize(SlotsFor(capacity));
  }

  /// False if the key is taken; the earlier record then stays.
  bool TryAdd(std::string_view key, const Record& record) {
    if (SlotsFor(_entries.size() + 1) > _slots.size()) Rehash(2 * SlotsFor(_entries.size() + 1));
    const std::uint32_t hash = HashOf(key);
    Slot& slot = _slots[Probe(key, hash)];
    if (slot.entry != kEmpty) return false;
    slot = {hash, static_cast<std::uint32_t>(_entries.size())};
    _entries.push_back({key, &record});
    return true;
  }

  /// Null if there is none.
  const Record* Find(std::string_view key) const {
    const Slot& slot = _slots[Probe(key, HashOf(key))];
    return slot.entry == kEmpty ? nullptr : _entries[slot.entry].record;
  }

 private:
  static constexpr std::uint32_t kEmpty = ~0U;

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = kEmpty;
  };
  struct Entry {
    std::string_view key;
    const Record* record;
  };

  /// Keeps at least a third of the slots empty.
  static std::size_t SlotsFor(std::size_t keys) { return std::bit_ceil(keys + keys / 2 + 1); }

  void Rehash(std::size_t slotCount) {
    const std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(slotCount));
    for (const Slot& slot : old) {
      if (slot.entry != kEmpty) _slots[Probe(_entries[slot.entry].key, slot.hash)] = slot;
    }
  }

  static std::uint32_t HashOf(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(key));
  }

  /// The key's slot, or the empty one where it belongs. There is always an empty one.
  std::size_t Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = _slots[at];
      if (slot.entry == kEmpty || (slot.hash == hash && _entries[slot.entry].key == key)) return at;
    }
  }

  std::vector<Slot> _slots = std::vector<Slot>(1);
  std::vector<Entry> _entries;
};

}  // namespace assets
