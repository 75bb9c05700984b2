#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Bundle;

/// Something loaded from a bundle or from the built-in resources. Assets are shared, and used on the main thread.
class Asset {
 public:
  virtual ~Asset() = default;

  /// The file name without its last extension.
  const std::string& Name() const { return _name; }
  /// True once the bundle it came from has been unloaded. Whoever still holds the asset may go on reading it.
  bool IsUnloaded() const { return _isFromBundle && _bundle.expired(); }
  /// Null for a built-in resource, and after unloading.
  std::shared_ptr<Bundle> SourceBundle() const { return _bundle.lock(); }

  /// Makes an asset of the kind that the path's extension calls for. Throws a FormatError that names the path.
  static std::shared_ptr<Asset> Decode(const std::string& path, std::string bytes,
                                       const std::shared_ptr<Bundle>& source = nullptr);
  /// The name that an asset at this path has. A sub-asset, "<asset path>#<name>", goes by the part after the #.
  static std::string NameOf(std::string_view path);

 private:
  std::string _name;
  std::weak_ptr<Bundle> _bundle;
  bool _isFromBundle = false;
};

/// A class of asset, as a value.
class AssetType {
 public:
  template <class T>
  static AssetType Of() {
    return {typeid(T), [](const Asset* asset) { return dynamic_cast<const T*>(asset) != nullptr; }};
  }
  static AssetType Any() { return Of<Asset>(); }

  std::string Name() const;
  std::string FullName() const;
  /// True for an asset of this class or of one derived from it; false for null.
  bool Accepts(const std::shared_ptr<Asset>& asset) const { return _accepts(asset.get()); }
  bool operator==(const AssetType& other) const { return *_type == *other._type; }

 private:
  AssetType(const std::type_info& type, bool (*accepts)(const Asset*)) : _type(&type), _accepts(accepts) {}

  const std::type_info* _type;
  bool (*_accepts)(const Asset*);
};

/// The bytes of a file of no other kind.
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}
  const std::string& Bytes() const { return _bytes; }

 private:
  std::string _bytes;
};

}  // namespace engine
