#include "engine/application/data_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/application/application.h"
#include "engine/core/file.h"
#include "engine/core/log.h"

namespace engine {

DataFile::DataFile(const std::string& name) : _path(Application::Current().dataDirectory + "/" + name) {}

void DataFile::Load(std::string_view damaged, const std::function<void(const Fields&)>& read) const {
  try {
    read(Fields::Parse(std::filesystem::exists(_path) ? ReadFile(_path) : "{}", _path));
  } catch (const std::runtime_error& error) {
    Log::Warning(fmt::format("{} {}", damaged, error.what()));
  }
}

void DataFile::Replace(const Json& object) const { ReplaceFile(_path, IndentedJson(object) + '\n'); }

}  // namespace engine
