/*
 * Judges files on disk by rising proof: the file exists, its size matches, its CRC matches. The
 * public checks differ in where the expected size and CRC come from, be it an info file, the
 * caller's element or a cache record, and then share one internal routine. Info files are written
 * and read in the same field order, so the writer and the reader must change together.
 */
#include "assets/cache/cache_helper.h"

#include <array>
#include <filesystem>

#include "assets/core/buffer_reader.h"
#include "assets/core/buffer_writer.h"
#include "assets/core/file_utility.h"
#include "assets/core/hash_utility.h"
#include "assets/core/vek_logger.h"

namespace assets {
namespace {

// Bounds both the writer's buffer and the reader's single read, so a whole info file has to fit in
// it.
constexpr std::size_t kMaxInfoSize = 1024;
// One buffer serves every write, without a lock. Reading uses a buffer on its own stack instead,
// so it can run on pool threads.
BufferWriter SharedBuffer(kMaxInfoSize);

// The checks run from cheap to costly. With an expected size of 100, a file of 60 is
// FileNotComplete and one of 130 is FileOverflow; the CRC is computed only for exactly 100, and
// only at High.
EVerifyResult VerifyingInternal(const std::string& path, std::int64_t size, const std::string& crc,
                                EVerifyLevel level) {
  const auto actualSize = FileUtility::GetFileSize(path);
  if (!actualSize) return EVerifyResult::DataFileNotExisted;
  if (level == EVerifyLevel::Low) return EVerifyResult::Succeed;
  if (*actualSize < size) return EVerifyResult::FileNotComplete;
  if (*actualSize > size) return EVerifyResult::FileOverflow;
  if (level == EVerifyLevel::Middle) return EVerifyResult::Succeed;
  // An empty expected CRC fails before the file is even read.
  return !crc.empty() && HashUtility::FileCRC32Safely(path) == crc ? EVerifyResult::Succeed
                                                                   : EVerifyResult::FileCrcError;
}

}  // namespace

std::string_view ToString(EVerifyResult result) {
  static constexpr std::array kNames = {"Exception",       "CacheNotFound", "InfoFileNotExisted", "DataFileNotExisted",
                                        "FileNotComplete", "FileOverflow",  "FileCrcError",       "None",
                                        "Succeed"};
  // The offset of 7 turns Exception into index 0, None into 7 and Succeed into 8, so the names
  // must keep the enum's order. A value outside it makes at() throw.
  return kNames.at(static_cast<int>(result) - static_cast<int>(EVerifyResult::Exception));
}

void VerifyCacheFileElement::DeleteFiles() const {
  std::error_code error;
  std::filesystem::remove_all(FileRootPath, error);
  if (error) VekLogger::Warning("Failed delete cache bundle folder : " + error.message());
}

void CacheHelper::WriteInfoToFile(const std::string& filePath, const std::string& dataFileCRC,
                                  std::int64_t dataFileSize) {
  SharedBuffer.Clear();
  SharedBuffer.WriteUTF8(dataFileCRC);
  SharedBuffer.WriteInt64(dataFileSize);
  engine::File file(filePath, engine::File::Mode::Truncate);
  SharedBuffer.WriteToStream(file);
}

void CacheHelper::ReadInfoFromFile(const std::string& filePath, std::string& dataFileCRC, std::int64_t& dataFileSize) {
  std::array<char, kMaxInfoSize> buffer;
  BufferReader reader(engine::File(filePath, engine::File::Mode::Read).Read(buffer));
  dataFileCRC = reader.ReadUTF8();
  dataFileSize = reader.ReadInt64();
}

EVerifyResult CacheHelper::VerifyingCacheFile(VerifyCacheFileElement& element, EVerifyLevel level) {
  try {
    if (!FileUtility::Exists(element.InfoFilePath)) return EVerifyResult::InfoFileNotExisted;
    // Low asks only whether both files exist, so the info file stays unread and the element keeps
    // the CRC and size it came with.
    if (level != EVerifyLevel::Low) ReadInfoFromFile(element.InfoFilePath, element.DataFileCRC, element.DataFileSize);
    return VerifyingInternal(element.DataFilePath, element.DataFileSize, element.DataFileCRC, level);
  } catch (const std::exception&) {
    // A failed read becomes a result like the others, since this also runs in pool work, which has
    // no handler of its own.
    return EVerifyResult::Exception;
  }
}

EVerifyResult CacheHelper::VerifyingTempFile(const VerifyTempFileElement& element) {
  return VerifyingInternal(element.TempDataFilePath, element.FileSize, element.FileCRC, EVerifyLevel::High);
}

EVerifyResult CacheHelper::VerifyingRecordFile(const CacheManager& cache, const std::string& cacheGUID) {
  const RecordWrapper* record = cache.TryGetWrapper(cacheGUID);
  if (!record) return EVerifyResult::CacheNotFound;
  return VerifyingInternal(record->DataFilePath, record->DataFileSize, record->DataFileCRC, EVerifyLevel::High);
}

}  // namespace assets
