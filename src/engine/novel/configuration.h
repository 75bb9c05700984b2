#pragma once

#include <map>
#include <vector>

#include "engine/content/settings_object.h"

namespace engine::novel {

/// The base of the visual-novel engine's settings. The game logic derives its own and registers them.
class Configuration : public SettingsObject {
 public:
  struct Kind {
    AssetType type;
    /// A copy of an object of this kind, or a default one for null.
    std::shared_ptr<Configuration> (*instantiate)(const Asset* original);
  };

  template <class T>
  static bool Register() {
    SettingsObject::Register<T>();
    AddKind({AssetType::Of<T>(), [](const Asset* original) -> std::shared_ptr<Configuration> {
               return original ? std::make_shared<T>(dynamic_cast<const T&>(*original)) : std::make_shared<T>();
             }});
    return true;
  }

  static const std::vector<Kind>& Kinds();

 private:
  static void AddKind(Kind kind);
};

/// Holds one configuration of each kind. A derived class says where they come from.
class ConfigurationProvider {
 public:
  /// Throws for a kind that was not registered when the provider was made.
  template <class T>
  std::shared_ptr<T> GetConfiguration() const {
    return std::static_pointer_cast<T>(_configurations.at(AssetType::Of<T>().FullName()));
  }

 protected:
  /// Keeps a copy, so that changing it leaves the loaded asset as it is.
  void Keep(const Configuration::Kind& kind, const Configuration& configuration) {
    _configurations[kind.type.FullName()] = kind.instantiate(&configuration);
  }

 private:
  std::map<std::string, std::shared_ptr<Configuration>> _configurations;
};

}  // namespace engine::novel
