/*
 * Operations that clear or list a package's cache, working on a shared CacheManager. Clearing is a
 * single loop steered by a predicate, and the derived classes differ only in the predicate they
 * hand to it. Listing also needs a manifest, because the cache records hold no remote file names.
 */
#pragma once

#include <functional>

#include "assets/cache/cache_manager.h"
#include "assets/cache/persistent_manager.h"
#include "assets/core/routine_operation.h"

namespace assets {

/// Deletes recorded cache folders within the frame budget. Folders without a record stay.
class ClearCacheFilesOperation : public RoutineOperation {
 public:
  using Predicate = std::function<bool(const std::string& cacheGUID)>;

 protected:
  ClearCacheFilesOperation(std::shared_ptr<CacheManager> cache, Predicate isKept)
      : _cache(std::move(cache)), _isKept(std::move(isKept)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<CacheManager> _cache;
  // Returning true spares the record. It is asked about every GUID in one go, before the first
  // deletion and outside the frame budget.
  Predicate _isKept;
};

class ClearAllCacheFilesOperation final : public ClearCacheFilesOperation {
 public:
  explicit ClearAllCacheFilesOperation(std::shared_ptr<CacheManager> cache)
      : ClearCacheFilesOperation(std::move(cache), [](const std::string&) { return false; }) {}
};

class ClearUnusedCacheFilesOperation final : public ClearCacheFilesOperation {
 public:
  // The predicate is passed on as the keep test: a GUID for which it returns true stays cached.
  ClearUnusedCacheFilesOperation(Predicate isIncludeBundleFile, std::shared_ptr<CacheManager> cache)
      : ClearCacheFilesOperation(std::move(cache), std::move(isIncludeBundleFile)) {}
};

// The remote name comes from the manifest, the other fields from the cache record.
struct CacheFileInfo {
  std::string RemoteFileName;
  std::string FilePath;
  std::string FileCRC;
  std::int64_t FileSize = 0;
};

/// Lists the cached files that belong to a version whose manifest is in the sandbox.
class GetAllCacheFileInfosOperation final : public RoutineOperation {
 public:
  GetAllCacheFileInfosOperation(std::shared_ptr<PersistentManager> persistent, std::shared_ptr<CacheManager> cache,
                                std::string packageVersion)
      : _persistent(std::move(persistent)), _cache(std::move(cache)), _packageVersion(std::move(packageVersion)) {}

  // The reference points into the operation, so it must not outlive it. The list stays empty if
  // the manifest cannot be loaded.
  const std::vector<CacheFileInfo>& Result() const { return _cacheFileInfos; }

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  std::shared_ptr<CacheManager> _cache;
  std::string _packageVersion;
  std::vector<CacheFileInfo> _cacheFileInfos;
};

}  // namespace assets
