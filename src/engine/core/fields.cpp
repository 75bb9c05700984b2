/*
 * Converts members of a parsed JSON object into typed values, checking kind and range before
 * anything is written to the caller's variable. The Read overloads look a key up through Find,
 * leave the variable alone if that gives null, and otherwise convert the member or end in Reject,
 * which throws. Nested records share ownership of the one parsed document and extend the origin,
 * so an error tells the path down to the member.
 */
#include "engine/core/fields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Whole numbers pass as well as fractions. The bound keeps out a number such as 1e39, which a
// double holds but a float does not.
bool IsFloat(const Json& value) {
  return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// The parser stores whole numbers from 0 up as unsigned and negative ones as signed, so each is
// compared in its own type: 3000000000 fits 64 bits but not an int. A number written 1.0 is stored
// as floating point and is refused.
template <class Integer>
bool Fits(const Json& value) {
  if (value.is_number_unsigned()) return std::in_range<Integer>(value.get<std::uint64_t>());
  return value.is_number_integer() && std::in_range<Integer>(value.get<std::int64_t>());
}

}  // namespace

// `object` must not be null. The check uses the members, since both parameters have been moved
// from by then.
Fields::Fields(std::shared_ptr<const Json> object, std::string origin)
    : _object(std::move(object)), _origin(std::move(origin)) {
  if (!_object->is_object()) throw FormatError(_origin, "not a JSON object");
}

Fields Fields::Parse(std::string_view text, std::string origin) {
  // Parsing comes first because it needs `origin` for its errors, and the next line moves it away.
  auto document = std::make_shared<Json>(ParseJson(text, origin));
  return {std::move(document), std::move(origin)};
}

bool Fields::Has(const std::string& key) const { return Find(key) != nullptr; }

void Fields::Read(const std::string& key, bool& value) const {
  if (const Json* member = Find(key)) {
    if (!member->is_boolean()) Reject(key, "true or false");
    member->get_to(value);
  }
}

void Fields::Read(const std::string& key, int& value) const {
  if (const Json* member = Find(key)) {
    if (!Fits<int>(*member)) Reject(key, "a 32-bit integer");
    member->get_to(value);
  }
}

void Fields::Read(const std::string& key, std::int64_t& value) const {
  if (const Json* member = Find(key)) {
    if (!Fits<std::int64_t>(*member)) Reject(key, "a 64-bit integer");
    member->get_to(value);
  }
}

void Fields::Read(const std::string& key, float& value) const {
  if (const Json* member = Find(key)) {
    if (!IsFloat(*member)) Reject(key, "a number");
    member->get_to(value);
  }
}

void Fields::Read(const std::string& key, Text& value) const {
  if (const Json* member = Find(key)) {
    if (!member->is_string() && !member->is_null()) Reject(key, "a text");
    value = member->is_null() ? Text() : member->get<std::string>();
  }
}

void Fields::Read(const std::string& key, std::string& value) const {
  // Starting from the current value lets an absent key leave it unchanged, while null replaces it
  // with the empty text.
  Text text = value;
  Read(key, text);
  value = std::move(text).value_or("");
}

void Fields::Read(const std::string& key, std::vector<std::string>& value) const {
  if (const Json* member = Find(key)) {
    if (!member->is_array() || !std::ranges::all_of(*member, &Json::is_string)) Reject(key, "an array of texts");
    member->get_to(value);
  }
}

void Fields::Read(const std::string& key, Vec2& value) const { ReadNumbers(key, {&value.x, &value.y}); }

void Fields::Read(const std::string& key, Vec3& value) const { ReadNumbers(key, {&value.x, &value.y, &value.z}); }

void Fields::Read(const std::string& key, Rotation& value) const {
  ReadNumbers(key, {&value.x, &value.y, &value.z, &value.w});
}

void Fields::Read(const std::string& key, Edges& value) const {
  ReadNumbers(key, {&value.low.x, &value.low.y, &value.high.x, &value.high.y});
}

void Fields::Read(const std::string& key, Color& value) const {
  ReadNumbers(key, {&value.r, &value.g, &value.b, &value.a});
}

std::string Fields::Require(const std::string& key) const {
  std::string value;
  Read(key, value);
  // Absent, null and "" all arrive here as an empty text, so one test rejects the three.
  if (value.empty()) Reject(key, "given");
  return value;
}

std::optional<Fields> Fields::Record(const std::string& key) const {
  const Json* member = Find(key);
  if (!member || member->is_null()) return std::nullopt;
  return Inner(*member, key);
}

std::vector<Fields> Fields::Records(const std::string& key) const {
  std::vector<Fields> records;
  if (const Json* member = Find(key)) {
    if (!member->is_array()) Reject(key, "an array");
    // The size before the push is the element's index, so the third element of "items" is named
    // "items[2]". An element that is not an object, null included, throws.
    for (const Json& element : *member) records.push_back(Inner(element, fmt::format("{}[{}]", key, records.size())));
  }
  return records;
}

void Fields::Reject(const std::string& key, std::string_view expectation) const {
  throw FormatError(_origin, fmt::format("\"{}\" must be {}", key, expectation));
}

const Json* Fields::Find(const std::string& key) const {
  const auto member = _object->find(key);
  return member == _object->end() ? nullptr : &*member;
}

Fields Fields::Inner(const Json& object, std::string_view place) const {
  // The pointer aims at the nested object but shares ownership of the whole document, so an inner
  // record may outlive the one it came from.
  return {std::shared_ptr<const Json>(_object, &object), fmt::format("{}, {}", _origin, place)};
}

// The key must be present, as the result of Find is used unchecked; the enumeration's Read asks
// Has first. The position in `names` is the value returned, so the names must follow the
// enumeration's order: with {"left", "right"}, both "right" and 1 give 1.
int Fields::ReadChoice(const std::string& key, std::span<const std::string_view> names) const {
  const Json& member = *Find(key);
  for (int index = 0; const std::string_view name : names) {
    if (member == index || member == name) return index;
    ++index;
  }
  Reject(key, fmt::format("one of {}", fmt::join(names, ", ")));
}

void Fields::ReadNumbers(const std::string& key, std::initializer_list<float*> values) const {
  const Json* member = Find(key);
  if (!member) return;
  // The whole array is checked before the first write, so a rejected one leaves no variable half
  // changed. Equal sizes also keep the loop below within the array.
  if (!member->is_array() || member->size() != values.size() || !std::ranges::all_of(*member, IsFloat)) {
    Reject(key, fmt::format("an array of {} numbers", values.size()));
  }
  for (auto number = member->begin(); float* value : values) (number++)->get_to(*value);
}

}  // namespace engine
