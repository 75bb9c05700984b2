#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace assets {

enum class EVerifyLevel {
  Low = 0,     ///< both files exist
  Middle = 1,  ///< and the size is right
  High = 2,    ///< and the CRC is right
};

struct RecordWrapper {
  std::string InfoFilePath;
  std::string DataFilePath;
  std::string DataFileCRC;
  std::int64_t DataFileSize = 0;
};

/// Which of a package's cached bundles are verified and may be loaded, by file hash. The records live in memory only:
/// the start-up scan rebuilds them and downloads add to them. Main thread only.
class CacheManager {
 public:
  CacheManager(std::string packageName, EVerifyLevel bootVerifyLevel)
      : PackageName(std::move(packageName)), BootVerifyLevel(bootVerifyLevel) {}

  bool IsCached(const std::string& cacheGUID) const { return _wrappers.contains(cacheGUID); }
  /// Throws if there is a record already.
  void Record(std::string cacheGUID, RecordWrapper wrapper);
  /// Null if there is no record.
  const RecordWrapper* TryGetWrapper(const std::string& cacheGUID) const;
  /// Deletes the record and its folder. If the folder stays, that is logged.
  void Discard(const std::string& cacheGUID);
  /// Forgets the records; the files stay.
  void ClearAll() { _wrappers.clear(); }

  std::size_t GetAllCachedFilesCount() const { return _wrappers.size(); }
  std::vector<std::string> GetAllCachedGUIDs() const;

  const std::string PackageName;
  const EVerifyLevel BootVerifyLevel;

 private:
  std::unordered_map<std::string, RecordWrapper> _wrappers;
};

}  // namespace assets
