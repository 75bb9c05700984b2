#pragma once

#include <atomic>
#include <string_view>

#include "assets/cache/cache_manager.h"

namespace assets {

enum class EVerifyResult {
  Exception = -7,
  CacheNotFound = -6,
  InfoFileNotExisted = -5,
  DataFileNotExisted = -4,
  FileNotComplete = -3,
  FileOverflow = -2,
  FileCrcError = -1,
  None = 0,
  Succeed = 1,
};
std::string_view ToString(EVerifyResult result);

/// A cache folder that the start-up scan found. Verifying it above the level Low fills in the CRC and the size.
struct VerifyCacheFileElement : RecordWrapper {
  /// Deletes the folder with all that is in it. If it stays, that is logged.
  void DeleteFiles() const;

  std::string CacheGUID;
  std::string FileRootPath;
  EVerifyResult Result = EVerifyResult::None;
};

/// A file that has just been downloaded. A pool thread stores the result, and the main thread polls it.
struct VerifyTempFileElement {
  std::string TempDataFilePath;
  std::string FileCRC;
  std::int64_t FileSize = 0;
  std::atomic<EVerifyResult> Result = EVerifyResult::None;
};

class CacheHelper {
 public:
  /// Nothing reads this outside a browser.
  static inline bool DisableEngineCacheOnWebGL = false;

  /// An info file is a CRC text and a 64-bit size. Both of these throw on error; writing is for the main thread only.
  static void WriteInfoToFile(const std::string& filePath, const std::string& dataFileCRC, std::int64_t dataFileSize);
  static void ReadInfoFromFile(const std::string& filePath, std::string& dataFileCRC, std::int64_t& dataFileSize);

  /// These never throw. The last two always check the CRC.
  static EVerifyResult VerifyingCacheFile(VerifyCacheFileElement& element, EVerifyLevel level);
  static EVerifyResult VerifyingTempFile(const VerifyTempFileElement& element);
  static EVerifyResult VerifyingRecordFile(const CacheManager& cache, const std::string& cacheGUID);
};

}  // namespace assets
