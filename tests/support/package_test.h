#pragma once

#include "assets/package/vek_assets.h"
#include "support/engine_test.h"

namespace tests {

using namespace assets;
using Package = std::shared_ptr<ResourcePackage>;

/// The asset system, with a package "P" to publish: a bundle of texts that depends on a bundle of art, and a level.
class PackageTest : public EngineTest {
 protected:
  enum { kTexts, kArt, kLevel };
  /// A pace at which a retry's second passes quickly.
  static constexpr double kFast = 0.02;

  PackageTest();
  ~PackageTest() override { VekAssets::Destroy(); }

  /// Puts `source` on the server under both its addresses, "/main" and "/fallback".
  void Publish();
  /// Ships `source` inside the application. Call it once.
  void ShipInApplication();

  template <class Parameters = HostPlayModeParameters>
  Parameters Online() {
    Parameters parameters;
    AddServices(parameters);
    return parameters;
  }

  /// Destroys the package named like `source`, if there is one, and initialises it anew, as the next launch would.
  Package Start(const InitializeParameters& parameters);
  /// Publishes `source`, starts its package and activates its version.
  Package StartUpdated(const InitializeParameters& parameters);
  Package StartUpdated() { return StartUpdated(Online()); }
  static void DownloadAll(const Package& package);

  const std::string& FileOf(int bundle) const { return packed.bundles.at(bundle).FileName(); }
  std::string CacheFolderOf(int bundle) const;
  static std::string TextOf(const std::shared_ptr<AssetHandle>& handle);

  sample::PackageSource source;
  sample::PackedPackage packed;

 private:
  void AddServices(OnlineParameters& parameters);
};

}  // namespace tests
