#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controller/subscription.h"
#include "platform/controller/uncaught_error.h"

namespace qv {

// The listeners of one stream, called in subscription order. A listener that is cancelled while a
// delivery runs is skipped for the rest of it; one that throws is reported as an uncaught error and
// the others still run. UI thread only.
template <typename... Args>
class ListenerList {
  struct Entry {
    std::function<void(const Args&...)> listener;
    bool active = true;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

 public:
  using Listener = std::function<void(const Args&...)>;

  // The listeners subscribed at one moment, to be notified later.
  class Snapshot {
   public:
    void notify(const Args&... args) const {
      for (const auto& entry : entries_) {
        if (!entry->active) continue;
        try {
          entry->listener(args...);
        } catch (...) {
          reportUncaughtError(std::current_exception());
        }
      }
    }
    bool empty() const { return entries_.empty(); }

   private:
    friend class ListenerList;
    explicit Snapshot(Entries entries) : entries_(std::move(entries)) {}
    Entries entries_;
  };

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() { clear(); }

  Subscription add(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
    entries_->push_back(entry);
    return Subscription(
        [weakEntries = std::weak_ptr<Entries>(entries_), weakEntry = std::weak_ptr<Entry>(entry)] {
          auto cancelled = weakEntry.lock();
          if (!cancelled) return;
          cancelled->active = false;
          if (auto entries = weakEntries.lock()) std::erase(*entries, cancelled);
        });
  }

  Snapshot snapshot() const { return Snapshot(*entries_); }
  void notify(const Args&... args) const { snapshot().notify(args...); }

  void clear() {
    for (const auto& entry : *entries_) entry->active = false;
    entries_->clear();
  }
  std::size_t size() const { return entries_->size(); }

 private:
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace qv
