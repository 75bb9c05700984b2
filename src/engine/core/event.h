#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Names one listener of an Event, for removing it.
enum class ListenerId : std::uint64_t { None };

/// A list of callbacks. Raising calls those present at that moment, in the order they were added, so a listener may
/// change the list or destroy the event.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    const ListenerId id{++_lastId};
    if (listener) _entries.push_back({id, std::move(listener)});
    return id;
  }

  void Remove(ListenerId id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
  }

  void Raise(Args... args) const {
    for (const Entry& entry : std::vector(_entries)) entry.listener(args...);
  }

  /// Raises and forgets the listeners, with whatever they hold.
  void RaiseOnce(Args... args) {
    for (const Entry& entry : std::vector(std::move(_entries))) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  std::vector<Entry> _entries;
  std::uint64_t _lastId = 0;
};

/// Calls an optional callback. It works on a copy, so the callback may replace itself or destroy its holder.
template <class Signature, class... Args>
void Notify(std::function<Signature> callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace engine
