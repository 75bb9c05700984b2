#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/json.h"

namespace engine {

/// Reads a record from a JSON object. A member that is absent leaves its variable as it was, and members that nobody
/// asks for are ignored. A member of the wrong kind throws a FormatError that names the origin and the member.
/// Copies are cheap and keep the document alive.
class Fields {
 public:
  /// Throws a FormatError unless `text` is a JSON object.
  static Fields Parse(std::string_view text, std::string origin);

  const std::string& Origin() const { return _origin; }
  const Json& Object() const { return *_object; }
  bool Has(const std::string& key) const;

  void Read(const std::string& key, bool& value) const;
  void Read(const std::string& key, int& value) const;
  void Read(const std::string& key, std::int64_t& value) const;
  void Read(const std::string& key, float& value) const;
  /// Null reads as none, or as the empty text.
  void Read(const std::string& key, Text& value) const;
  void Read(const std::string& key, std::string& value) const;
  void Read(const std::string& key, std::vector<std::string>& value) const;

  /// These are arrays of numbers: [x, y], [x, y, z], [x, y, z, w], [left, bottom, right, top] and [r, g, b, a].
  void Read(const std::string& key, Vec2& value) const;
  void Read(const std::string& key, Vec3& value) const;
  void Read(const std::string& key, Rotation& value) const;
  void Read(const std::string& key, Edges& value) const;
  void Read(const std::string& key, Color& value) const;

  /// An enumeration that counts from 0, given by name or by number.
  template <class Enum>
  void Read(const std::string& key, Enum& value, std::initializer_list<std::string_view> names) const {
    if (Has(key)) value = static_cast<Enum>(ReadChoice(key, names));
  }

  /// A text that must be there and not be empty.
  std::string Require(const std::string& key) const;
  /// None if the member is absent or null.
  std::optional<Fields> Record(const std::string& key) const;
  std::vector<Fields> Records(const std::string& key) const;

  [[noreturn]] void Reject(const std::string& key, std::string_view expectation) const;

 private:
  Fields(std::shared_ptr<const Json> object, std::string origin);

  const Json* Find(const std::string& key) const;
  Fields Inner(const Json& object, std::string_view place) const;
  int ReadChoice(const std::string& key, std::span<const std::string_view> names) const;
  void ReadNumbers(const std::string& key, std::initializer_list<float*> values) const;

  std::shared_ptr<const Json> _object;
  std::string _origin;
};

}  // namespace engine
