#include "engine/content/asset.h"

#include <filesystem>

#include "engine/content/audio_clip.h"
#include "engine/content/object_template.h"
#include "engine/content/settings_object.h"
#include "engine/content/texture.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

std::filesystem::path FileNameOf(std::string_view path) { return path.substr(path.find_last_of("/#") + 1); }

/// A sub-asset without an extension of its own is of its parent's kind.
std::string ExtensionOf(std::string_view path) {
  const auto fileName = FileNameOf(path);
  return (fileName.has_extension() ? fileName : FileNameOf(path.substr(0, path.rfind('#')))).extension();
}

std::shared_ptr<Asset> MakeAsset(const std::string& path, std::string bytes) {
  const std::string extension = ExtensionOf(path);
  if (extension == ".object") return std::make_shared<ObjectTemplate>(Fields::Parse(bytes, path));
  if (extension == ".scene") return std::make_shared<SceneAsset>(Fields::Parse(bytes, path));
  if (extension == ".settings") return SettingsObject::FromFields(Fields::Parse(bytes, path));
  if (extension == ".png") return std::make_shared<Texture>(std::move(bytes));
  if (extension == ".wav") return std::make_shared<AudioClip>(std::move(bytes));
  return std::make_shared<TextAsset>(std::move(bytes));
}

}  // namespace

std::shared_ptr<Asset> Asset::Decode(const std::string& path, std::string bytes,
                                     const std::shared_ptr<Bundle>& source) {
  auto asset = MakeAsset(path, std::move(bytes));
  asset->_name = NameOf(path);
  asset->_bundle = source;
  asset->_isFromBundle = source != nullptr;
  return asset;
}

std::string Asset::NameOf(std::string_view path) { return FileNameOf(path).stem(); }

std::string AssetType::Name() const { return ShortTypeName(*_type); }
std::string AssetType::FullName() const { return FullTypeName(*_type); }

}  // namespace engine
