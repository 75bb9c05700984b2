#pragma once

#include "assets/core/buffer_reader.h"
#include "assets/core/routine_operation.h"
#include "assets/manifest/package_manifest.h"

namespace assets {

/// The base of the operations whose result is a manifest.
class ManifestOperation : public RoutineOperation {
 public:
  /// Null unless the operation has succeeded.
  const std::shared_ptr<const PackageManifest>& Manifest() const { return _manifest; }

 protected:
  /// Decodes a manifest file into the result, showing the decoder's progress.
  Routine<> Deserialize(std::string bytes);

  std::shared_ptr<const PackageManifest> _manifest;
};

/// Decodes a manifest file within the frame budget. The file comes from outside: whatever could later lead a path
/// out of its folder fails the decoding.
class DeserializeManifestOperation final : public ManifestOperation {
 public:
  explicit DeserializeManifestOperation(std::string bytes) : _bytes(std::move(bytes)) {}

 private:
  Routine<> Run() override;
  void DeserializeFileHeader();
  Routine<> DeserializeAssetList();
  Routine<> DeserializeBundleList();

  std::string _bytes;
  BufferReader _reader{_bytes};
  std::shared_ptr<PackageManifest> _draft = std::make_shared<PackageManifest>();
};

}  // namespace assets
