/*
 * Keeps listeners under unique ids and calls those whose name matches an event in the order they
 * were added. Each run walks a snapshot but checks every id against the live list before calling,
 * which is what lets listeners change the list meanwhile. Handles hold a weak reference and an id,
 * so they do not keep a list alive.
 */
#include "engine/events.hpp"

#include <algorithm>

namespace engine {

void ListenerHandle::remove() {
  if (auto list = list_.lock()) list->remove(id_);
  list_.reset();
}

bool ListenerHandle::isActive() const {
  auto list = list_.lock();
  return list && list->contains(id_);
}

ListenerHandle ListenerList::add(const std::string& name, Listener listener) {
  std::uint64_t id = nextId_++;
  // Snapshots copy this shared pointer, so a listener that removes itself is not destroyed while
  // it is still running.
  entries_.push_back({id, name, std::make_shared<Listener>(std::move(listener))});
  return ListenerHandle(weak_from_this(), id);
}

void ListenerList::remove(std::uint64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool ListenerList::contains(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

bool ListenerList::has(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

bool ListenerList::dispatch(const Event& event) { return run(event, true); }
bool ListenerList::broadcast(const Event& event) { return run(event, false); }

bool ListenerList::run(const Event& event, bool stopWhenConsumed) {
  std::vector<Entry> snapshot;
  for (const auto& entry : entries_) {
    if (entry.name == event.name) snapshot.push_back(entry);
  }
  // A listener may release the last outside owner of this list; without this reference the next
  // contains call would read freed memory.
  auto keepAlive = shared_from_this();
  bool consumed = false;
  for (const auto& entry : snapshot) {
    if (!contains(entry.id)) continue;
    if ((*entry.listener)(event)) {
      consumed = true;
      if (stopWhenConsumed) break;
    }
  }
  return consumed;
}

}  // namespace engine
