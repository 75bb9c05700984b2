/*
 * Keeps a catalogue of built-in resources by name, each with a function that reads its bytes, and
 * decodes a resource only when Load reaches it. The function stays in place after decoding, so a
 * resource that UnloadUnused has dropped is simply read again by the next Load that needs it.
 */
#include "engine/content/resources.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/file.h"
#include "engine/core/immortal.h"

namespace engine {
namespace {

struct Resource {
  std::string path;
  std::function<std::string()> read;
  std::shared_ptr<Asset> loaded;
};

/// By name, the latest first.
struct Catalogue : std::map<std::string, std::deque<Resource>> {};

void AddResource(const std::string& path, std::function<std::string()> read) {
  Immortal<Catalogue>()[Asset::NameOf(path)].push_front({path, std::move(read), nullptr});
}

}  // namespace

void Resources::Add(const std::string& fileName, std::string bytes) {
  AddResource(fileName, [bytes = std::move(bytes)] { return bytes; });
}

void Resources::AddFolder(const std::string& folder) {
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (file.is_regular_file()) AddResource(file.path(), [path = file.path()] { return ReadFile(path); });
  }
}

std::shared_ptr<Asset> Resources::Load(const std::string& name, AssetType type) {
  const auto candidates = Immortal<Catalogue>().find(name);
  if (candidates == Immortal<Catalogue>().end()) return nullptr;
  // Candidates are decoded in turn until one fits. If the latest "icon" is a text and a texture is
  // wanted, the text is loaded and kept, and the search goes on to the older ones.
  for (Resource& resource : candidates->second) {
    if (!resource.loaded) resource.loaded = Asset::Decode(resource.path, resource.read());
    if (type.Accepts(resource.loaded)) return resource.loaded;
  }
  return nullptr;
}

void Resources::UnloadUnused() {
  for (auto& [name, resources] : Immortal<Catalogue>()) {
    for (Resource& resource : resources) {
      // A count of 1 means that only the catalogue holds the asset; one that is not loaded counts
      // 0.
      if (resource.loaded.use_count() == 1) resource.loaded = nullptr;
    }
  }
}

void Resources::ThrowMissing(const std::string& name) {
  throw std::runtime_error("The built-in resource \"" + name + "\" is missing");
}

}  // namespace engine
