#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/file.h"

namespace assets {

/// The CRC-32 of IEEE 802.3, over any number of pieces.
class CRC32Algorithm {
 public:
  void Initialize() { _value = 0; }
  void Append(std::string_view bytes);
  /// The least significant byte comes first.
  std::array<std::uint8_t, 4> Hash() const;

 private:
  std::uint32_t _value = 0;
};

/// Hashes as lower-case hexadecimal texts. Any thread may use these.
class HashUtility {
 public:
  static std::string BytesMD5(std::string_view bytes);
  static std::string StreamMD5(engine::File& stream);
  static std::string FileMD5(const std::string& path);
  static std::string StreamCRC32(engine::File& stream);
  static std::string FileCRC32(const std::string& path);

  /// These log an error instead of throwing it and answer the empty text, which matches no hash.
  static std::string FileMD5Safely(const std::string& path);
  static std::string FileCRC32Safely(const std::string& path);
};

}  // namespace assets
