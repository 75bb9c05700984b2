#pragma once

#include "assets/package/resource_package.h"

namespace hotupdate {

/// Whether a package that is served this way has a version on the content server.
inline bool UsesServer(bool useAB, assets::EPlayMode playMode) {
  return useAB && playMode != assets::EPlayMode::OfflinePlayMode;
}

/// Initialises a package with the application's own services: without bundles in the editor's simulation, else in
/// `playMode`. Where that cannot even begin, the operation fails with the reason.
std::shared_ptr<assets::InitializationOperation> InitializePackage(assets::ResourcePackage& package, bool useAB,
                                                                   assets::EPlayMode playMode,
                                                                   const std::string& packageFolderUrl);

}  // namespace hotupdate
