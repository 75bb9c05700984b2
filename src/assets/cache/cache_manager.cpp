/*
 * Keeps the index from GUID to verified files, and removes a bundle's folder together with its
 * entry.
 */
#include "assets/cache/cache_manager.h"

#include <filesystem>

#include "assets/core/file_utility.h"
#include "assets/core/misuse.h"
#include "assets/core/vek_logger.h"

namespace assets {

void CacheManager::Record(std::string cacheGUID, RecordWrapper wrapper) {
  // try_emplace never replaces an entry, so callers must check IsCached first.
  if (!_wrappers.try_emplace(std::move(cacheGUID), std::move(wrapper)).second) ShouldNeverGetHere();
}

const RecordWrapper* CacheManager::TryGetWrapper(const std::string& cacheGUID) const {
  const auto record = _wrappers.find(cacheGUID);
  // The pointer leads into the map and is valid until that record is erased.
  return record == _wrappers.end() ? nullptr : &record->second;
}

void CacheManager::Discard(const std::string& cacheGUID) {
  // The entry leaves the map before the disk is touched, so the GUID counts as uncached even if
  // the deletion fails.
  const auto record = _wrappers.extract(cacheGUID);
  if (!record || !FileUtility::Exists(record.mapped().DataFilePath)) return;
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(record.mapped().DataFilePath).parent_path(), error);
  if (error) VekLogger::Error("Failed to delete cache file ! " + error.message());
}

std::vector<std::string> CacheManager::GetAllCachedGUIDs() const {
  std::vector<std::string> guids;
  guids.reserve(GetAllCachedFilesCount());
  for (const auto& [guid, wrapper] : _wrappers) guids.push_back(guid);
  return guids;
}

}  // namespace assets
