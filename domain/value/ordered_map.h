#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

// A map that iterates in insertion order (participants in play order, sets and legs in the order
// they were made). Replacing a key's value keeps its place. Two maps are equal when they hold the
// same keys with equal values, whatever the order. Lookups are linear: these maps stay small.
//
// Copies share their entries until one of them changes (copy on write): domain values are copied
// on every change, and a match's logs and statistics nest maps deep. Entries are never changed
// while another map shares them, so a shared map may be read from any thread.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries) set(entry.first, entry.second);
  }

  std::size_t size() const { return entries().size(); }
  bool empty() const { return entries().empty(); }
  const_iterator begin() const { return entries().begin(); }
  const_iterator end() const { return entries().end(); }
  const value_type& front() const { return entries().front(); }
  const value_type& back() const { return entries().back(); }

  const_iterator find(const K& key) const {
    return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const K& key) const { return find(key) != end(); }
  const V* get(const K& key) const {
    const auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  // Throws std::out_of_range when the key is absent.
  const V& at(const K& key) const {
    if (const V* value = get(key)) return *value;
    throw std::out_of_range("OrderedMap::at: no such key");
  }

  // Adds the key at the end, or replaces its value in place.
  void set(K key, V value) {
    auto& entries = own();
    for (auto& entry : entries) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries.emplace_back(std::move(key), std::move(value));
  }
  bool remove(const K& key) {
    const auto at = find(key) - begin();
    if (at == static_cast<std::ptrdiff_t>(size())) return false;
    auto& entries = own();
    entries.erase(entries.begin() + at);
    return true;
  }

  // A copy with the key set; the receiver stays as it was.
  OrderedMap with(K key, V value) const {
    OrderedMap copy(*this);
    copy.set(std::move(key), std::move(value));
    return copy;
  }

  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(size());
    for (const auto& entry : *this) out.push_back(entry.first);
    return out;
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.entries_ == b.entries_) return true;
    if (a.size() != b.size()) return false;
    for (const auto& entry : a) {
      const V* other = b.get(entry.first);
      if (other == nullptr || !(*other == entry.second)) return false;
    }
    return true;
  }

 private:
  const std::vector<value_type>& entries() const {
    static const std::vector<value_type> kNone;
    return entries_ ? *entries_ : kNone;
  }
  // The entries to change: this map's own, copied first while another map shares them.
  std::vector<value_type>& own() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<value_type>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<value_type>>(*entries_);
    }
    return *entries_;
  }

  // Null while empty and never changed.
  std::shared_ptr<std::vector<value_type>> entries_;
};

}  // namespace qv
