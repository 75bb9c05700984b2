#include "assets/core/hash_utility.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <memory>

#include "assets/core/vek_logger.h"

namespace assets {
namespace {

class MD5Algorithm {
 public:
  MD5Algorithm() { Check(_context && EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr)); }

  void Append(std::string_view bytes) { Check(EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size())); }

  std::array<std::uint8_t, 16> Hash() {
    std::array<std::uint8_t, 16> digest{};
    Check(EVP_DigestFinal_ex(_context.get(), digest.data(), nullptr));
    return digest;
  }

 private:
  static void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("MD5 is not available");
  }

  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> _context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

template <class Bytes>
std::string ToHex(const Bytes& bytes) {
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

template <class Algorithm>
std::string HashStream(engine::File& stream) {
  Algorithm algorithm;
  std::array<char, 128 << 10> buffer;
  for (auto piece = stream.Read(buffer); !piece.empty(); piece = stream.Read(buffer)) algorithm.Append(piece);
  return ToHex(algorithm.Hash());
}

std::string Safely(std::string (*hashFile)(const std::string&), const std::string& path) {
  try {
    return hashFile(path);
  } catch (const std::exception& error) {
    VekLogger::Exception(error);
    return {};
  }
}

}  // namespace

void CRC32Algorithm::Append(std::string_view bytes) {
  if (bytes.empty()) return;  // To zlib, a null buffer asks for the initial value.
  _value = static_cast<std::uint32_t>(::crc32_z(_value, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::array<std::uint8_t, 4> CRC32Algorithm::Hash() const {
  const auto byte = [this](int index) { return static_cast<std::uint8_t>(_value >> (8 * index)); };
  return {byte(0), byte(1), byte(2), byte(3)};
}

std::string HashUtility::BytesMD5(std::string_view bytes) {
  MD5Algorithm algorithm;
  algorithm.Append(bytes);
  return ToHex(algorithm.Hash());
}

std::string HashUtility::StreamMD5(engine::File& stream) { return HashStream<MD5Algorithm>(stream); }
std::string HashUtility::StreamCRC32(engine::File& stream) { return HashStream<CRC32Algorithm>(stream); }

std::string HashUtility::FileMD5(const std::string& path) {
  engine::File file(path, engine::File::Mode::Read);
  return StreamMD5(file);
}

std::string HashUtility::FileCRC32(const std::string& path) {
  engine::File file(path, engine::File::Mode::Read);
  return StreamCRC32(file);
}

std::string HashUtility::FileMD5Safely(const std::string& path) { return Safely(FileMD5, path); }
std::string HashUtility::FileCRC32Safely(const std::string& path) { return Safely(FileCRC32, path); }

}  // namespace assets
