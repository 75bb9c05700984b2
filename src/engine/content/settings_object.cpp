/*
 * Creates settings objects by type name: Register stores a creator, and FromFields looks it up,
 * makes an object and has its Read fill it in, so a type must be registered before its files load.
 */
#include "engine/content/settings_object.h"

#include <map>

#include "engine/core/immortal.h"

namespace engine {
namespace {

struct SettingsTypes : std::map<std::string, std::function<std::shared_ptr<SettingsObject>()>> {};

}  // namespace

void SettingsObject::Register(const std::string& type, std::function<std::shared_ptr<SettingsObject>()> create) {
  // Registering a type again replaces its creator.
  Immortal<SettingsTypes>()[type] = std::move(create);
}

std::shared_ptr<SettingsObject> SettingsObject::FromFields(const Fields& fields) {
  const std::string type = fields.Require("type");
  const auto& types = Immortal<SettingsTypes>();
  if (!types.contains(type)) throw FormatError(fields.Origin(), "unknown settings type " + type);
  auto settings = types.at(type)();
  settings->Read(fields);
  return settings;
}

}  // namespace engine
