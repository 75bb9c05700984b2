#include "engine/application/preferences.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/application/data_file.h"
#include "engine/core/immortal.h"

namespace engine {
namespace {

class Store {
 public:
  Store() {
    _file.Load("The preferences are damaged and count as empty.",
               [this](const Fields& read) { _values = read.Object(); });
  }

  Json Get(const std::string& key) const { return _values.value(key, Json()); }

  void Set(const std::string& key, Json value) {
    if (Get(key) == value) return;
    Json changed = _values;
    changed[key] = std::move(value);
    _file.Replace(changed);
    _values = std::move(changed);
  }

 private:
  const DataFile _file{"preferences.json"};
  Json _values = Json::object();
};

template <class Integer>
std::optional<int> Narrowed(Integer number) {
  return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
}

/// None unless the value is an integer that an int holds.
std::optional<int> IntOf(const Json& value) {
  if (value.is_number_unsigned()) return Narrowed(value.get<std::uint64_t>());
  if (value.is_number_integer()) return Narrowed(value.get<std::int64_t>());
  return std::nullopt;
}

}  // namespace

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  const Json value = Immortal<Store>().Get(key);
  return value.is_string() ? value.get<std::string>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  return IntOf(Immortal<Store>().Get(key)).value_or(fallback);
}

void Preferences::SetString(const std::string& key, const std::string& value) { Immortal<Store>().Set(key, value); }

void Preferences::SetInt(const std::string& key, int value) { Immortal<Store>().Set(key, value); }

}  // namespace engine
