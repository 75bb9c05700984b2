/*
 * Decodes a manifest file in the order in which it is laid out: header, assets, bundles. The
 * header comes first because its flags, names and name style steer how the records after it are
 * indexed and completed. The steps fill a draft, which becomes the result only at the end. Long
 * lists can yield between records, and a bad value ends the decoding with an exception.
 */
#include "assets/manifest/deserialize_manifest_operation.h"

#include <fmt/format.h>

#include "assets/core/file_utility.h"
#include "assets/core/vek_asset_settings.h"

namespace assets {
namespace {

/// The sizes of records whose texts and lists are all empty.
constexpr std::size_t kLeastAssetSize = 12;
// 4 for the CRC, 8 for the size, 1 for the flag and 2 for the length of each of five texts and
// lists: 13 + 10 = 23.
constexpr std::size_t kLeastBundleSize = 23;

PackageAsset ReadAsset(BufferReader& reader) {
  // Braced initialisers are evaluated from left to right, so the fields must stay in file order.
  return {.Address = reader.ReadUTF8(),
          .AssetPath = reader.ReadUTF8(),
          .AssetGUID = reader.ReadUTF8(),
          .AssetTags = reader.ReadUTF8Array(),
          .BundleID = reader.ReadInt32()};
}

PackageBundle ReadBundle(BufferReader& reader) {
  PackageBundle bundle;
  bundle.BundleName = reader.ReadUTF8();
  bundle.EngineCRC = reader.ReadUInt32();
  bundle.FileHash = reader.ReadUTF8();
  bundle.FileCRC = reader.ReadUTF8();
  bundle.FileSize = reader.ReadInt64();
  bundle.Encrypted = reader.ReadBool();
  bundle.Tags = reader.ReadUTF8Array();
  bundle.DependIDs = reader.ReadInt32Array();
  return bundle;
}

/// The hash and its first two characters name cache folders, which get deleted with all that is in them.
bool IsSafeHash(std::string_view hash) {
  // Refuses "a" as too short, ".." for its leading dot and "ab/c" for its separator.
  return hash.size() >= 2 && !hash.starts_with('.') && !PathUtility::HasSeparatorOrNul(hash);
}

bool IsSafeFileName(const std::string& name) {
  return !name.starts_with('/') && name.find('\0') == std::string::npos &&
         PathUtility::Combine("", name, "").find("/../") == std::string::npos;
}

void CheckBundle(const PackageBundle& bundle) {
  const auto reject = [&](std::string_view what) {
    throw OperationError(fmt::format("Invalid {} of the bundle : {}", what, bundle.BundleName));
  };
  if (!IsSafeHash(bundle.FileHash)) reject("file hash");
  if (!IsSafeFileName(bundle.FileName())) reject("file name");
  if (bundle.FileSize < 0) reject("file size");
}

}  // namespace

Routine<> ManifestOperation::Deserialize(std::string bytes) {
  const auto decoder = Start<DeserializeManifestOperation>(std::move(bytes));
  co_await Follow(decoder);
  co_await Require(decoder);
  _manifest = decoder->Manifest();
}

Routine<> DeserializeManifestOperation::Run() {
  DeserializeFileHeader();
  co_await DeserializeAssetList();
  co_await DeserializeBundleList();
  // An exception before this line leaves the result null, so a half-filled manifest is not handed
  // out.
  _manifest = std::move(_draft);
}

void DeserializeManifestOperation::DeserializeFileHeader() {
  if (!_reader.IsValid()) throw OperationError("Buffer is invalid !");
  if (_reader.ReadUInt32() != VekAssetSettings::ManifestFileSign) {
    throw OperationError("The manifest file format is invalid !");
  }
  _draft->FileVersion = _reader.ReadUTF8();
  if (_draft->FileVersion != VekAssetSettings::ManifestFileVersion) {
    throw OperationError(fmt::format("The manifest file version are not compatible : {} != {}", _draft->FileVersion,
                                     VekAssetSettings::ManifestFileVersion));
  }
  _draft->EnableAddressable = _reader.ReadBool();
  _draft->LocationToLower = _reader.ReadBool();
  _draft->IncludeAssetGUID = _reader.ReadBool();
  _draft->OutputNameStyle = _reader.ReadInt32();
  _draft->BuildPipeline = _reader.ReadUTF8();
  _draft->PackageName = _reader.ReadUTF8();
  _draft->PackageVersion = _reader.ReadUTF8();
  // Addresses are indexed as written, but lookups would be lowered: "Hero" would be searched for
  // as "hero" and missed.
  if (_draft->EnableAddressable && _draft->LocationToLower) {
    throw OperationError("Addressable not support location to lower !");
  }
}

Routine<> DeserializeManifestOperation::DeserializeAssetList() {
  // The count is checked before room is reserved for it: 100 assets need at least 1200 bytes.
  const std::size_t count = _reader.CheckCount(_reader.ReadInt32(), kLeastAssetSize);
  _draft->ReserveAssets(count);
  for (std::size_t done = 1; done <= count; ++done) {
    _draft->AddAsset(ReadAsset(_reader));
    SetProgress(done, count);
    co_await YieldIfBusy();
  }
}

Routine<> DeserializeManifestOperation::DeserializeBundleList() {
  const std::size_t count = _reader.CheckCount(_reader.ReadInt32(), kLeastBundleSize);
  // Groups the assets read so far by bundle, so the asset list has to be complete by now.
  _draft->ReserveBundles(count);
  for (std::size_t done = 1; done <= count; ++done) {
    PackageBundle bundle = ReadBundle(_reader);
    bundle.PackageName = _draft->PackageName;
    bundle.Buildpipeline = _draft->BuildPipeline;
    // CheckBundle tests the derived file name, so that has to be made first.
    bundle.DeriveFileName(_draft->OutputNameStyle);
    CheckBundle(bundle);
    _draft->AddBundle(std::move(bundle));
    SetProgress(done, count);
    co_await YieldIfBusy();
  }
}

}  // namespace assets
