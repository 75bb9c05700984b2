#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/content/archive.h"
#include "engine/content/asset.h"
#include "engine/core/thread_pool.h"

namespace engine {

using AssetList = std::vector<std::shared_ptr<Asset>>;

/// How much of a bundle a load takes.
enum class AssetScope { One, WithSubAssets, WholeBundle };

class AssetRequest;
class BundleRequest;

/// A set of assets that is loaded and unloaded as one. It is loaded for as long as somebody holds it; letting go of it
/// unloads it together with the assets loaded from it. A bundle or an asset that cannot be read is logged and comes
/// back as none. Main thread only.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  static std::shared_ptr<Bundle> LoadFromFile(const std::string& path);
  static std::shared_ptr<Bundle> LoadFromMemory(std::string bytes);
  static std::unique_ptr<BundleRequest> LoadFromFileAsync(std::string path);
  static std::unique_ptr<BundleRequest> LoadFromMemoryAsync(std::string bytes);
  static std::shared_ptr<Bundle> FromArchive(std::shared_ptr<Archive> archive);

  static bool IsLoaded(const std::string& name);
  /// Looks through the loaded bundles, `first` before the others, for an asset with this path or name.
  static std::shared_ptr<Asset> FindAsset(const std::string& pathOrName, AssetType type, Bundle* first);

  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  ~Bundle();

  const std::string& Name() const { return _archive->Name(); }

  /// The assets within the scope that are of the type, in the bundle's order. None if the bundle lacks `path`, which
  /// WholeBundle does not look at. Loading an asset again gives the same object.
  std::optional<AssetList> Load(AssetScope scope, const std::string& path, AssetType type);
  std::unique_ptr<AssetRequest> LoadAsync(AssetScope scope, const std::string& path, AssetType type);

 private:
  friend class AssetRequest;
  using Entries = std::vector<std::size_t>;
  using Contents = std::map<std::size_t, std::string>;

  explicit Bundle(std::shared_ptr<Archive> archive);

  std::optional<Entries> Select(AssetScope scope, const std::string& path) const;
  /// `contents` holds the entries that have been read ahead; the others are read here.
  AssetList Decode(const Entries& entries, AssetType type, Contents contents);
  std::shared_ptr<Asset> Find(const std::string& pathOrName, AssetType type);

  std::shared_ptr<Archive> _archive;
  std::map<std::string_view, std::size_t> _entryByPath;
  std::unordered_map<std::string, Entries> _entriesByName;
  AssetList _assets;
};

/// A bundle that is being opened on the pool. Dropping the request abandons it.
class BundleRequest {
 public:
  explicit BundleRequest(std::function<std::shared_ptr<Archive>()> open) : _opening(std::move(open)) {}

  bool IsDone() const { return _opening.IsDone(); }
  /// Blocks until the bundle is open. Call it once.
  std::shared_ptr<Bundle> Take();

 private:
  PoolJob<std::shared_ptr<Archive>> _opening;
};

/// Assets that are being read on the pool. The request keeps its bundle loaded.
class AssetRequest {
 public:
  AssetRequest(std::shared_ptr<Bundle> bundle, AssetScope scope, const std::string& path, AssetType type);

  bool IsDone() const { return _reading.IsDone(); }
  float Progress() const { return *_progress; }
  /// Blocks until the assets are read, and answers as Bundle::Load does. Call it once.
  std::optional<AssetList> Take();

 private:
  PoolJob<Bundle::Contents> StartReading() const;

  std::shared_ptr<Bundle> _bundle;
  std::optional<Bundle::Entries> _entries;
  AssetType _type;
  std::shared_ptr<std::atomic<float>> _progress = std::make_shared<std::atomic<float>>(0.0F);
  PoolJob<Bundle::Contents> _reading;
};

}  // namespace engine
