#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

// A map that iterates in insertion order (participants in play order, sets and legs in the order
// they were made). Replacing a key's value keeps its place. Two maps are equal when they hold the
// same keys with equal values, whatever the order. Lookups are linear: these maps stay small.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries) set(entry.first, entry.second);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const value_type& front() const { return entries_.front(); }
  const value_type& back() const { return entries_.back(); }

  const_iterator find(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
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
    for (auto& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(key), std::move(value));
  }
  bool remove(const K& key) {
    const auto it = find(key);
    if (it == end()) return false;
    entries_.erase(it);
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
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& entry : a.entries_) {
      const V* other = b.get(entry.first);
      if (other == nullptr || !(*other == entry.second)) return false;
    }
    return true;
  }

 private:
  std::vector<value_type> entries_;
};

}  // namespace qv
