/*
 * Two routines over the cache records: one discards what its predicate does not keep, the other
 * matches records against a manifest.
 */
#include "assets/cache/cache_maintenance_operations.h"

#include "assets/cache/cache_manifest_operations.h"

namespace assets {

Routine<> ClearCacheFilesOperation::Run() {
  // This list is a copy, which matters because Discard erases from the map it was made from.
  std::vector<std::string> guids = _cache->GetAllCachedGUIDs();
  std::erase_if(guids, _isKept);
  for (std::size_t done = 0; done < guids.size();) {
    _cache->Discard(guids[done]);
    SetProgress(++done, guids.size());
    co_await YieldIfBusy();
  }
}

Routine<> GetAllCacheFileInfosOperation::Run() {
  const auto load = co_await Require(Start<LoadCacheManifestOperation>(_persistent, _packageVersion));
  for (const std::string& guid : _cache->GetAllCachedGUIDs()) {
    if (const BundleRecord bundle = load->Manifest()->TryGetPackageBundleByCacheGUID(guid)) {
      // Nothing suspends between listing the GUIDs and this lookup, so the record is still there.
      const RecordWrapper& record = *_cache->TryGetWrapper(guid);
      _cacheFileInfos.push_back({bundle->FileName(), record.DataFilePath, record.DataFileCRC, record.DataFileSize});
    }
  }
}

}  // namespace assets
