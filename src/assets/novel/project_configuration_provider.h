#pragma once

#include "engine/novel/configuration.h"

namespace assets {

/// Loads each of the visual-novel engine's configurations from a package, where its location is its class name.
class ProjectConfigurationProvider : public engine::novel::ConfigurationProvider {
 public:
  using Configuration = engine::novel::Configuration;

  explicit ProjectConfigurationProvider(std::string vekAssetPackageName);

  /// From the package of the provider that was made last. A default instance if there is no such package or asset.
  static std::shared_ptr<Configuration> LoadOrDefault(const Configuration::Kind& kind);

 private:
  static inline std::string _vekAssetPackageName;
};

/// Names a package for the game logic to load configurations from; the launcher does not read it.
class VellumarConfigurationSetting : public engine::SettingsObject {
 public:
  std::string packageName;

 protected:
  void Read(const engine::Fields& fields) override {
    fields.Read("PackageName", packageName);  // The field's earlier name.
    fields.Read("packageName", packageName);
  }
};

}  // namespace assets
