#include "assets/services/game_query_services.h"

#include <unordered_map>
#include <utility>

#include "engine/content/resources.h"

namespace assets {
namespace {

struct PackageQuery {
  /// By file name.
  std::unordered_map<std::string, BuildinFileManifest::Element> Elements;
};

bool isInit = false;
std::unordered_map<std::string, PackageQuery> packages;

}  // namespace

void BuildinFileManifest::Read(const engine::Fields& fields) {
  for (const engine::Fields& file : fields.Records("BuildinFiles")) {
    Element& element = BuildinFiles.emplace_back(Element{file.Require("PackageName"), file.Require("FileName")});
    file.Read("FileCRC32", element.FileCRC32);
  }
}

void StreamingAssetsHelper::Init() {
  if (std::exchange(isInit, true)) return;
  const auto manifest = engine::Resources::Load<BuildinFileManifest>("BuildinFileManifest");
  if (!manifest) return;
  for (const auto& element : manifest->BuildinFiles) {
    if (!packages[element.PackageName].Elements.emplace(element.FileName, element).second) {
      throw std::invalid_argument("BuildinFileManifest names a file twice : " + element.FileName);
    }
  }
}

bool StreamingAssetsHelper::FileExists(const std::string& packageName, const std::string& fileName,
                                       const std::string& fileCRC32) {
  Init();
  const auto package = packages.find(packageName);
  if (package == packages.end()) return false;
  const auto element = package->second.Elements.find(fileName);
  return element != package->second.Elements.end() &&
         (!GameQueryServices::CompareFileCRC || element->second.FileCRC32 == fileCRC32);
}

}  // namespace assets
