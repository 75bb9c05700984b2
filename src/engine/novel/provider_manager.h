#pragma once

#include <map>
#include <stdexcept>

#include "engine/novel/resource_provider.h"

namespace engine::novel {

/// Makes the provider of each type name when it is first asked for, and keeps it.
class ProviderManager {
 public:
  virtual ~ProviderManager() = default;

  /// Throws for an unknown type name.
  std::shared_ptr<ResourceProvider> GetProvider(const std::string& typeName) {
    auto& provider = _providers[typeName];
    if (!provider) provider = CreateProvider(typeName);
    if (!provider) throw std::invalid_argument("Unknown resource provider type: " + typeName);
    return provider;
  }

 protected:
  /// Null for an unknown type name.
  virtual std::shared_ptr<ResourceProvider> CreateProvider(const std::string& typeName) = 0;

 private:
  std::map<std::string, std::shared_ptr<ResourceProvider>> _providers;
};

}  // namespace engine::novel
