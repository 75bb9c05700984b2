#pragma once

#include <vector>

#include "assets/cache/cache_helper.h"
#include "assets/cache/persistent_manager.h"
#include "assets/core/routine_operation.h"
#include "assets/core/thread_sync_context.h"

namespace assets {

/// The start-up scan: every cache folder becomes a record or is deleted. It always succeeds.
class PackageCachingOperation final : public RoutineOperation {
 public:
  PackageCachingOperation(std::shared_ptr<PersistentManager> persistent, std::shared_ptr<CacheManager> cache)
      : _persistent(std::move(persistent)), _cache(std::move(cache)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  std::shared_ptr<CacheManager> _cache;
};

/// Lists the cache folders that have no record. One that holds only an unfinished download is left alone.
class FindCacheFilesOperation final : public RoutineOperation {
 public:
  FindCacheFilesOperation(const PersistentManager& persistent, std::shared_ptr<CacheManager> cache);

  std::vector<VerifyCacheFileElement> VerifyElements;

 private:
  Routine<> Run() override;
  void AddElement(const std::string& parentFolder, std::string cacheGUID);

  std::string _root;
  bool _appendFileExtension;
  std::shared_ptr<CacheManager> _cache;
};

class VerifyCacheFilesOperation : public RoutineOperation {
 public:
  /// The operation is not started.
  static std::shared_ptr<VerifyCacheFilesOperation> CreateOperation(std::shared_ptr<CacheManager> cache,
                                                                    std::vector<VerifyCacheFileElement> elements);
};

/// Verifies found folders on the pool, and records or deletes them on the main thread.
class VerifyCacheFilesWithThreadOperation final : public VerifyCacheFilesOperation {
 public:
  VerifyCacheFilesWithThreadOperation(std::shared_ptr<CacheManager> cache, std::vector<VerifyCacheFileElement> elements)
      : _cache(std::move(cache)), _waitingList(std::move(elements)), _totalCount(_waitingList.size()) {}

 private:
  Routine<> Run() override;
  bool QueueBatch();
  void OnVerified(VerifyCacheFileElement& element);

  std::shared_ptr<CacheManager> _cache;
  std::vector<VerifyCacheFileElement> _waitingList;
  std::shared_ptr<ThreadSyncContext> _syncContext = std::make_shared<ThreadSyncContext>();
  std::size_t _totalCount;
  std::size_t _inFlightCount = 0;
};

}  // namespace assets
