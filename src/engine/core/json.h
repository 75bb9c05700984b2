#pragma once

#include <nlohmann/json_fwd.hpp>
#include <tsl/ordered_map.h>

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/text.h"

namespace engine {

/// The members of a JSON object in the order in which they were added, found by name through a hash index. A name that
/// is there already keeps its place. Erasing a member moves those after it, and adding one may move them all, as in a
/// vector: both invalidate the iterators. Objects are equal only with their members in the same order.
template <class Key, class T, class IgnoredLess, class Allocator>
class JsonObject {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<Key, T>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = value_type&;
  using const_reference = const value_type&;
  /// Lookups take any text that compares with a name.
  using key_compare = std::equal_to<>;
  /// The index's own iterators give the values read-only, and the library writes them through its iterators: these
  /// point into the members. A name is never to be changed through one.
  using iterator = value_type*;
  using const_iterator = const value_type*;

  JsonObject() = default;
  template <class InputIt>
  JsonObject(InputIt first, InputIt last) {
    insert(first, last);
  }

  iterator begin() noexcept { return const_cast<iterator>(_members.data()); }
  iterator end() noexcept { return begin() + size(); }
  const_iterator begin() const noexcept { return _members.data(); }
  const_iterator end() const noexcept { return begin() + size(); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  bool empty() const noexcept { return _members.empty(); }
  size_type size() const noexcept { return _members.size(); }
  size_type max_size() const noexcept { return _members.max_size(); }
  void clear() noexcept { _members.clear(); }

  template <class K>
  iterator find(const K& key) {
    return Place(_members.find(key));
  }
  template <class K>
  const_iterator find(const K& key) const {
    return Place(_members.find(key));
  }
  template <class K>
  size_type count(const K& key) const {
    return _members.count(key);
  }

  T& operator[](const Key& key) { return _members[key]; }
  T& operator[](Key&& key) { return _members[std::move(key)]; }
  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    const auto [place, isAdded] = _members.emplace(std::forward<Args>(args)...);
    return {Place(place), isAdded};
  }
  std::pair<iterator, bool> insert(const value_type& member) { return emplace(member); }
  template <class InputIt>
  void insert(InputIt first, InputIt last) {
    // One at a time, since the members may be this object's own.
    for (; first != last; ++first) _members.emplace(*first);
  }

  /// Each returns the place of the member after those erased.
  iterator erase(iterator place) { return erase(const_iterator(place)); }
  iterator erase(const_iterator place) { return Place(_members.erase(Indexed(place))); }
  iterator erase(const_iterator first, const_iterator last) {
    return Place(_members.erase(Indexed(first), Indexed(last)));
  }
  template <class K>
  size_type erase(const K& key) {
    return _members.erase(key);
  }

  friend bool operator==(const JsonObject& left, const JsonObject& right) {
    return left._members.values_container() == right._members.values_container();
  }
  friend auto operator<=>(const JsonObject& left, const JsonObject& right) {
    return left._members.values_container() <=> right._members.values_container();
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
  };
  using MemberAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>;
  using Members =
      tsl::ordered_map<Key, T, Hash, key_compare, MemberAllocator, std::vector<value_type, MemberAllocator>>;

  iterator Place(typename Members::const_iterator place) { return begin() + (place - _members.cbegin()); }
  const_iterator Place(typename Members::const_iterator place) const { return begin() + (place - _members.cbegin()); }
  typename Members::const_iterator Indexed(const_iterator place) const {
    return _members.nth(static_cast<size_type>(place - begin()));
  }

  Members _members;
};

/// Code that builds or walks a value includes <nlohmann/json.hpp> itself; Fields reads records without it.
using Json = nlohmann::basic_json<JsonObject>;

/// Input that is not what its format asks for. The message names the input and never quotes it.
class FormatError : public std::runtime_error {
 public:
  FormatError(std::string_view origin, std::string_view problem);
};

/// Throws a FormatError that names `origin`.
Json ParseJson(std::string_view text, std::string_view origin);

/// Both writers replace bytes that are not UTF-8.
std::string CompactJson(const Json& value);
std::string IndentedJson(const Json& value);

Json ToJson(const Text& text);
/// The shortest decimal that reads back as the same float: 4.99, not 4.989999771118164.
Json ToJson(float number);

}  // namespace engine
