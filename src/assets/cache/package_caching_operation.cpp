/*
 * Rebuilds the cache records from the folders on disk. A first operation walks the two folder
 * levels, prefix and GUID, and makes an element of each candidate; a second verifies the elements
 * in batches on the thread pool. Results are posted back through a sync context and handled in the
 * operation's own update, which records good folders and deletes the others. The cache and the
 * counters are thus touched only there, while a pool thread works on its own batch.
 */
#include "assets/cache/package_caching_operation.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>

#include "assets/core/file_utility.h"
#include "assets/core/vek_asset_settings.h"
#include "assets/core/vek_logger.h"
#include "engine/core/thread_pool.h"

namespace assets {
namespace {

/// The names of a folder's entries of one kind, such as DT_DIR. A folder that cannot be read is empty.
std::vector<std::string> List(const std::string& folder, unsigned char kind) {
  std::vector<std::string> names;
  // A folder that fails to open gives a null handle: the loop ends at once and closedir is not
  // called.
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  while (const dirent* entry = listing ? ::readdir(listing.get()) : nullptr) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::error_code ignored;
    // Some file systems do not report the type, and only then is a separate query per entry worth
    // its cost.
    const bool isFolder = entry->d_type == DT_UNKNOWN
                              ? std::filesystem::is_directory(PathUtility::Combine(folder, name), ignored)
                              : entry->d_type == DT_DIR;
    // Entries are either folders or not, so asking for DT_REG also returns links and other special
    // files.
    if (isFolder == (kind == DT_DIR)) names.emplace_back(name);
  }
  return names;
}

// The first match in directory order decides. The result is empty if there is no data file, or if
// it has no extension.
std::string FindDataExtension(const std::string& folder) {
  for (const std::string& name : List(folder, DT_REG)) {
    if (name.starts_with(VekAssetSettings::CacheBundleDataFileName)) {
      return std::string(PathUtility::GetExtension(name));
    }
  }
  return {};
}

}  // namespace

Routine<> PackageCachingOperation::Run() {
  const auto find = Start<FindCacheFilesOperation>(*_persistent, _cache);
  co_await Follow(find);
  // Moves the list out of the finished search, so this has to come after the wait for it.
  const auto verify = VerifyCacheFilesOperation::CreateOperation(_cache, std::move(find->VerifyElements));
  OperationSystem::StartOperation(PackageName(), verify);
  co_await Follow(verify);
}

FindCacheFilesOperation::FindCacheFilesOperation(const PersistentManager& persistent,
                                                 std::shared_ptr<CacheManager> cache)
    : _root(persistent.SandboxCacheFilesRoot()),
      _appendFileExtension(persistent.AppendFileExtension()),
      _cache(std::move(cache)) {
  constexpr std::size_t kExpectedFolders = 5000;
  VerifyElements.reserve(kExpectedFolders);
}

Routine<> FindCacheFilesOperation::Run() {
  const std::vector<std::string> prefixes = List(_root, DT_DIR);
  for (const std::string& prefix : prefixes) {
    const std::string folder = PathUtility::Combine(_root, prefix);
    // The budget is checked between prefixes, so one prefix folder is the smallest unit of work.
    for (std::string& cacheGUID : List(folder, DT_DIR)) AddElement(folder, std::move(cacheGUID));
    co_await YieldIfBusy();
  }
}

void FindCacheFilesOperation::AddElement(const std::string& parentFolder, std::string cacheGUID) {
  // Skipping recorded folders keeps a repeated scan from verifying them again.
  if (_cache->IsCached(cacheGUID)) return;
  VerifyCacheFileElement element;
  element.FileRootPath = PathUtility::Combine(parentFolder, cacheGUID);
  element.CacheGUID = std::move(cacheGUID);
  element.DataFilePath = PathUtility::Combine(element.FileRootPath, VekAssetSettings::CacheBundleDataFileName);
  element.InfoFilePath = PathUtility::Combine(element.FileRootPath, VekAssetSettings::CacheBundleInfoFileName);

  // Asking for the usual name costs a fraction of listing the folder.
  if (_appendFileExtension || !FileUtility::Exists(element.DataFilePath)) {
    const std::string extension = FindDataExtension(element.FileRootPath);
    // A folder without any data file gives an empty extension and passes this test, so that
    // verification fails it and it is deleted.
    if (extension == PersistentManager::kTempExtension) return;
    if (_appendFileExtension) element.DataFilePath += extension;
  }
  VerifyElements.push_back(std::move(element));
}

std::shared_ptr<VerifyCacheFilesOperation> VerifyCacheFilesOperation::CreateOperation(
    std::shared_ptr<CacheManager> cache, std::vector<VerifyCacheFileElement> elements) {
  return std::make_shared<VerifyCacheFilesWithThreadOperation>(std::move(cache), std::move(elements));
}

Routine<> VerifyCacheFilesWithThreadOperation::Run() {
  co_await engine::Until([this] {
    // Posted results run first, so the counts below are current and freed places are refilled in
    // the same pass.
    _syncContext->Update();
    // Neither waiting nor in flight means done: of 1000 folders with 600 waiting and 90 in flight,
    // 310 are finished.
    SetProgress(_totalCount - _waitingList.size() - _inFlightCount, _totalCount);
    // The limit counts folders, not batches, and is tested before a batch is added, so the last
    // batch may overshoot it by up to 63.
    while (!_waitingList.empty() && _inFlightCount < engine::ThreadPool::kMaxQueuedWork && !OperationSystem::IsBusy()) {
      if (QueueBatch()) continue;
      VekLogger::Warning("The thread pool is failed queued.");
      break;
    }
    // Waiting for the folders in flight too keeps this object alive for the posted work that uses
    // it.
    return _waitingList.empty() && _inFlightCount == 0;
  });
}

// Returns whether the pool took the batch. Its size is 1/256 of the total, held between 1 and 64:
// 100 folders give 1, 5000 give 19, and 20000 give 64 rather than 78. The last batch may be
// smaller.
bool VerifyCacheFilesWithThreadOperation::QueueBatch() {
  // Waking a thread costs as much as checking a folder, so a large cache goes to the pool in batches.
  const auto size = std::min(std::clamp<std::size_t>(_totalCount / 256, 1, 64), _waitingList.size());
  // Taking from the end lets the erase below shift no other elements.
  const auto first = _waitingList.end() - static_cast<std::ptrdiff_t>(size);
  const auto batch = std::make_shared<std::vector<VerifyCacheFileElement>>(std::make_move_iterator(first),
                                                                           std::make_move_iterator(_waitingList.end()));

  // The pool only carries `this`: what is posted runs nowhere but in this operation's own update.
  const bool isQueued =
      engine::ThreadPool::Queue([this, batch, context = _syncContext, level = _cache->BootVerifyLevel] {
        for (auto& element : *batch) element.Result = CacheHelper::VerifyingCacheFile(element, level);
        context->Post([this, batch] {
          for (auto& element : *batch) OnVerified(element);
        });
      });
  if (isQueued) {
    _waitingList.erase(first, _waitingList.end());
    _inFlightCount += size;
  } else {
    // The pool refused, so the elements move back into their old places for a later update to
    // retry.
    std::ranges::move(*batch, first);
  }
  return isQueued;
}

void VerifyCacheFilesWithThreadOperation::OnVerified(VerifyCacheFileElement& element) {
  // Failures count down too, or Run would never finish.
  --_inFlightCount;
  if (element.Result != EVerifyResult::Succeed) {
    VekLogger::Warning("Failed verify file and delete files : " + element.FileRootPath);
    element.DeleteFiles();
  } else if (!_cache->IsCached(element.CacheGUID)) {
    // The GUID may have gained a record since the scan, and a second one would throw. The cast
    // moves the base part only, which is all that a record holds.
    _cache->Record(std::move(element.CacheGUID), std::move(static_cast<RecordWrapper&>(element)));
  }
}

}  // namespace assets
