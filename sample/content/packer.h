#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/manifest/package_records.h"

struct evp_pkey_st;

// Makes content as a package's build tool would. It is a fixture: beyond the assets' locations, which the application
// would refuse for the whole package, it checks nothing, so that tests can make bad content.

namespace sample {

/// By file name.
using Files = std::map<std::string, std::string>;

struct ManifestHeader {
  std::string name;
  std::string version;
  assets::EDefaultBuildPipeline pipeline = assets::EDefaultBuildPipeline::BuiltinBuildPipeline;
  int nameStyle = 0;
  bool addressable = true;
  bool locationToLower = false;
  bool includeGuids = false;
};

std::string EncodeManifest(const ManifestHeader& header, const std::vector<assets::PackageAsset>& assets,
                           const std::vector<assets::PackageBundle>& bundles);

struct AssetSource {
  /// Its name is its address. With a # it is a sub-asset, which the manifest does not list.
  std::string path;
  std::string bytes;
  assets::Tags tags;
};

struct BundleSource {
  std::string name;
  /// In a package of raw files, the first asset's bytes are the file.
  std::vector<AssetSource> assets;
  assets::Tags tags;
  /// Indices into the package's bundles.
  std::vector<int> dependencies;
  bool encrypted = false;
  bool deflated = false;
};

struct PackageSource : ManifestHeader {
  std::vector<BundleSource> bundles;
  /// For the encrypted bundles; a fresh pair for each process.
  std::string key = FreshSecret(0);
  std::string iv = FreshSecret(1);

  static std::string FreshSecret(int which);
};

struct PackedPackage {
  /// The version, hash, manifest and bundle files.
  Files files;
  std::string manifestFileName;
  /// In the order of the source.
  std::vector<assets::PackageBundle> bundles;
};

/// Throws std::invalid_argument, naming both assets, if two of them go by one location, or if an asset goes by one
/// location twice, as one that lies in no folder does: the application refuses the manifest of such a package.
PackedPackage Pack(const PackageSource& source);
void WriteFiles(const std::string& folder, const Files& files);

std::string Zip(const BundleSource& bundle);
/// AES-128 in CBC mode.
std::string Encrypt(const std::string& bytes, const std::string& key, const std::string& iv);
/// Bytes that do not compress; the same for the same seed.
std::string Noise(std::size_t size, unsigned seed);

/// An Ed25519 key pair, fresh or read from the PEM of its private half (as `openssl genpkey` writes it). Its private
/// half leaves the process only through PrivatePem.
class SigningKey {
 public:
  SigningKey();
  /// Throws unless the text is the PEM of an Ed25519 private key.
  explicit SigningKey(const std::string& privatePem);

  std::string PublicPem() const;
  /// Whoever holds this can sign code that the application runs: keep it out of reach, and out of any repository.
  std::string PrivatePem() const;
  /// The code, followed by its signature.
  std::string Sign(std::string code) const;

 private:
  std::shared_ptr<evp_pkey_st> _key;
};

}  // namespace sample
