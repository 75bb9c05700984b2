/*
 * Opens zip archives as bundles and decodes their assets on demand, keeping each one once it is
 * decoded. A lookup first turns a path or name into entry numbers, and Decode then fills those
 * slots of _assets that are still empty. The asynchronous requests only open or read bytes on the
 * pool; their Take builds the bundle or decodes the assets on the calling thread. A bundle enters
 * itself in a shared registry when constructed and leaves it when destroyed, and FindAsset
 * searches that registry.
 */
#include "engine/content/bundle.h"

#include <algorithm>

#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Bundles may share a name, hence the multimap. The pointers own nothing and stay valid because a
// bundle removes its own on destruction.
struct LoadedBundles : std::multimap<std::string, Bundle*> {};

/// The result of `load`, or none with the error logged.
template <class Result, class Load>
Result OrNone(Load load) {
  try {
    return load();
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return {};
  }
}

// Only a # in the last part of the path counts: "a/b.png#c" is a sub-asset, "a#b/c.png" is not.
// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is searched.
bool IsSubAssetOrFolder(std::string_view path) {
  return path.ends_with('/') || path.find('#', path.rfind('/') + 1) != std::string_view::npos;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::string& path) {
  return OrNone<std::shared_ptr<Bundle>>([&] { return FromArchive(Archive::OpenZipFile(path)); });
}

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::string bytes) {
  return OrNone<std::shared_ptr<Bundle>>([&] { return FromArchive(Archive::OpenZipInMemory(std::move(bytes))); });
}

std::unique_ptr<BundleRequest> Bundle::LoadFromFileAsync(std::string path) {
  return std::make_unique<BundleRequest>([path = std::move(path)] { return Archive::OpenZipFile(path); });
}

std::unique_ptr<BundleRequest> Bundle::LoadFromMemoryAsync(std::string bytes) {
  return std::make_unique<BundleRequest>(
      [bytes = std::move(bytes)]() mutable { return Archive::OpenZipInMemory(std::move(bytes)); });
}

std::shared_ptr<Bundle> Bundle::FromArchive(std::shared_ptr<Archive> archive) {
  // The constructor is private, so make_shared cannot call it.
  return std::shared_ptr<Bundle>(new Bundle(std::move(archive)));
}

bool Bundle::IsLoaded(const std::string& name) { return Immortal<LoadedBundles>().contains(name); }

std::shared_ptr<Asset> Bundle::FindAsset(const std::string& pathOrName, AssetType type, Bundle* first) {
  if (auto asset = first ? first->Find(pathOrName, type) : nullptr) return asset;
  for (const auto& [name, bundle] : Immortal<LoadedBundles>()) {
    if (auto asset = bundle->Find(pathOrName, type)) return asset;
  }
  return nullptr;
}

Bundle::Bundle(std::shared_ptr<Archive> archive) : _archive(std::move(archive)), _assets(_archive->Paths().size()) {
  for (std::size_t entry = 0; const std::string& path : _archive->Paths()) {
    // The keys are views of the archive's path strings, which must therefore outlive the map. Of
    // duplicate paths the first entry stays here, while the name index lists them all.
    _entryByPath.emplace(path, entry);
    _entriesByName[Asset::NameOf(path)].push_back(entry++);
  }
  Immortal<LoadedBundles>().emplace(Name(), this);
}

Bundle::~Bundle() {
  auto& loaded = Immortal<LoadedBundles>();
  // Bundles of the same name lie side by side, so the pointer has to pick out this one.
  loaded.erase(std::find_if(loaded.lower_bound(Name()), loaded.end(), [this](auto& it) { return it.second == this; }));
}

std::optional<AssetList> Bundle::Load(AssetScope scope, const std::string& path, AssetType type) {
  const auto entries = Select(scope, path);
  if (!entries) return std::nullopt;
  // One unreadable asset makes the whole result none, though those decoded before it stay in
  // _assets.
  return OrNone<std::optional<AssetList>>([&] { return Decode(*entries, type, {}); });
}

std::unique_ptr<AssetRequest> Bundle::LoadAsync(AssetScope scope, const std::string& path, AssetType type) {
  return std::make_unique<AssetRequest>(shared_from_this(), scope, path, type);
}

std::optional<Bundle::Entries> Bundle::Select(AssetScope scope, const std::string& path) const {
  Entries entries;
  if (scope == AssetScope::WholeBundle) {
    for (std::size_t entry = 0; entry < _assets.size(); ++entry) {
      if (!IsSubAssetOrFolder(_archive->Paths()[entry])) entries.push_back(entry);
    }
    return entries;
  }

  if (!_entryByPath.contains(path)) return std::nullopt;
  entries.push_back(_entryByPath.at(path));
  if (scope == AssetScope::WithSubAssets) {
    const std::string prefix = path + '#';
    // The map's order puts all paths with the prefix side by side, so the walk can stop at the
    // first one without it.
    for (auto it = _entryByPath.lower_bound(prefix); it != _entryByPath.end() && it->first.starts_with(prefix); ++it) {
      entries.push_back(it->second);
    }
    // The main asset stays in front and only its sub-assets are put in bundle order: entry 5 with
    // sub-assets 7 and 2 gives 5, 2, 7.
    std::sort(entries.begin() + 1, entries.end());
  }
  return entries;
}

AssetList Bundle::Decode(const Entries& entries, AssetType type, Contents contents) {
  AssetList assets;
  for (const std::size_t entry : entries) {
    auto& asset = _assets[entry];
    // A filled slot is reused, which is what makes repeated loads give the same object. A new
    // asset is kept even if the type check below then leaves it out.
    if (!asset) {
      std::string bytes = contents.contains(entry) ? std::move(contents[entry]) : _archive->Read(entry);
      asset = Asset::Decode(_archive->Paths()[entry], std::move(bytes), shared_from_this());
    }
    if (type.Accepts(asset)) assets.push_back(asset);
  }
  return assets;
}

std::shared_ptr<Asset> Bundle::Find(const std::string& pathOrName, AssetType type) {
  auto entries = Select(AssetScope::One, pathOrName);
  // Names are tried only if no entry has this exact path, even when the entry at that path is of
  // another type.
  if (!entries && _entriesByName.contains(pathOrName)) entries = _entriesByName.at(pathOrName);
  for (const std::size_t entry : entries.value_or(Entries())) {
    // Candidates are decoded one by one, so that a bad one is logged and the next still gets its
    // turn.
    const AssetList assets = OrNone<AssetList>([&] { return Decode({entry}, type, {}); });
    if (!assets.empty()) return assets.front();
  }
  return nullptr;
}

std::shared_ptr<Bundle> BundleRequest::Take() {
  return OrNone<std::shared_ptr<Bundle>>([this] { return Bundle::FromArchive(_opening.Take()); });
}

// StartReading uses _bundle, _entries and _progress, so _reading must stay declared after them in
// the class.
AssetRequest::AssetRequest(std::shared_ptr<Bundle> bundle, AssetScope scope, const std::string& path, AssetType type)
    : _bundle(std::move(bundle)), _entries(_bundle->Select(scope, path)), _type(type), _reading(StartReading()) {}

PoolJob<Bundle::Contents> AssetRequest::StartReading() const {
  Bundle::Entries unread = _entries.value_or(Bundle::Entries());
  std::erase_if(unread, [this](std::size_t entry) { return _bundle->_assets[entry] != nullptr; });
  // The job shares the archive and the progress value and does not capture the request, so it can
  // run on after the request is gone.
  return PoolJob<Bundle::Contents>([archive = _bundle->_archive, unread = std::move(unread), progress = _progress] {
    Bundle::Contents contents;
    for (const std::size_t entry : unread) {
      contents[entry] = archive->Read(entry);
      *progress = static_cast<float>(contents.size()) / static_cast<float>(unread.size());
    }
    return contents;
  });
}

std::optional<AssetList> AssetRequest::Take() {
  if (!_entries) return std::nullopt;
  // If another call has loaded an entry since the request began, Decode keeps that object and
  // ignores the bytes read ahead.
  return OrNone<std::optional<AssetList>>([this] { return _bundle->Decode(*_entries, _type, _reading.Take()); });
}

}  // namespace engine
