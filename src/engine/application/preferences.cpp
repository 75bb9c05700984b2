#include "engine/application/preferences.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/application/application.h"
#include "engine/core/fields.h"
#include "engine/core/file.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class Store {
 public:
  Store() {
    try {
      if (std::filesystem::exists(_path)) _values = Fields::Parse(ReadFile(_path), _path).Object();
    } catch (const std::runtime_error& error) {
      Log::Warning(fmt::format("The preferences are damaged and count as empty. {}", error.what()));
    }
  }

  Json Get(const std::string& key) const { return _values.value(key, Json()); }

  void Set(const std::string& key, Json value) {
    if (Get(key) == value) return;
    Json changed = _values;
    changed[key] = std::move(value);
    ReplaceFile(_path, IndentedJson(changed) + '\n');
    _values = std::move(changed);
  }

 private:
  const std::string _path = Application::Current().dataDirectory + "/preferences.json";
  Json _values = Json::object();
};

}  // namespace

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  const Json value = Immortal<Store>().Get(key);
  return value.is_string() ? value.get<std::string>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  const Json value = Immortal<Store>().Get(key);
  return value.is_number_integer() ? value.get<int>() : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Immortal<Store>().Set(key, value); }

void Preferences::SetInt(const std::string& key, int value) { Immortal<Store>().Set(key, value); }

}  // namespace engine
