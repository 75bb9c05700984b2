#include "assets/services/resource_loader.h"

#include "assets/core/misuse.h"
#include "assets/core/vek_logger.h"

namespace assets {

using engine::Bundle;
using engine::BundleRequest;

void ResourceLoader::Init(std::shared_ptr<IDecryptionServices> decryption,
                          std::shared_ptr<IDeliveryLoadServices> delivery) {
  _decryption = std::move(decryption);
  _delivery = std::move(delivery);
}

std::shared_ptr<Bundle> ResourceLoader::LoadAssetBundle(const PackageBundle& bundle, const std::string& fileLoadPath,
                                                        ManagedStream& managedStream) const {
  managedStream.reset();
  if (!bundle.Encrypted) return Bundle::LoadFromFile(fileLoadPath);
  if (!CanDecrypt(bundle)) return nullptr;
  return _decryption->LoadAssetBundle({bundle.BundleName, fileLoadPath, bundle.EngineCRC}, managedStream);
}

std::unique_ptr<BundleRequest> ResourceLoader::LoadAssetBundleAsync(const PackageBundle& bundle,
                                                                    const std::string& fileLoadPath,
                                                                    ManagedStream& managedStream) const {
  managedStream.reset();
  if (!bundle.Encrypted) return Bundle::LoadFromFileAsync(fileLoadPath);
  if (!CanDecrypt(bundle)) return nullptr;
  return _decryption->LoadAssetBundleAsync({bundle.BundleName, fileLoadPath, bundle.EngineCRC}, managedStream);
}

std::shared_ptr<Bundle> ResourceLoader::LoadDeliveryAssetBundle(const PackageBundle& bundle,
                                                                const std::string& fileLoadPath) const {
  return Delivery().LoadAssetBundle({bundle.BundleName, fileLoadPath, bundle.EngineCRC, bundle.Encrypted});
}

std::unique_ptr<BundleRequest> ResourceLoader::LoadDeliveryAssetBundleAsync(const PackageBundle& bundle,
                                                                            const std::string& fileLoadPath) const {
  return Delivery().LoadAssetBundleAsync({bundle.BundleName, fileLoadPath, bundle.EngineCRC, bundle.Encrypted});
}

bool ResourceLoader::CanDecrypt(const PackageBundle& bundle) const {
  if (!_decryption) VekLogger::Error("IDecryptionServices is null ! when load asset bundle " + bundle.BundleName + "!");
  return _decryption != nullptr;
}

IDeliveryLoadServices& ResourceLoader::Delivery() const {
  if (!_delivery) ShouldNeverGetHere();
  return *_delivery;
}

}  // namespace assets
