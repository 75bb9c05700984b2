#include "assets/services/aes_descryption.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "engine/core/file.h"
#include "engine/core/log.h"

namespace assets {
namespace {

constexpr std::size_t kBlockSize = 16;

std::string key;
std::string iv;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

const EVP_CIPHER* Cipher() {
  if (iv.empty()) throw std::runtime_error("There is no key information yet");
  if (iv.size() != kBlockSize) throw std::runtime_error("The initialisation vector is not 16 bytes long");
  switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::runtime_error("The key is not 16, 24 or 32 bytes long");
  }
}

std::string Decrypt(const std::string& path) {
  const auto check = [&](bool succeeded) {
    if (!succeeded) throw std::runtime_error(path + " does not decrypt with this key");
  };
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  check(context && EVP_DecryptInit_ex(context.get(), Cipher(), nullptr, Bytes(key), Bytes(iv)));

  engine::File file(path, engine::File::Mode::Read);
  std::string plain;
  plain.reserve(static_cast<std::size_t>(file.Size()));
  std::array<char, 64 << 10> input;
  std::array<unsigned char, input.size() + kBlockSize> output;
  for (bool isLast = false; !isLast;) {
    const std::string_view piece = file.Read(input);
    isLast = piece.empty();
    int size = 0;
    check(isLast
              ? EVP_DecryptFinal_ex(context.get(), output.data(), &size)
              : EVP_DecryptUpdate(context.get(), output.data(), &size, Bytes(piece), static_cast<int>(piece.size())));
    plain.append(reinterpret_cast<const char*>(output.data()), static_cast<std::size_t>(size));
  }
  return plain;
}

}  // namespace

void AESDescryption::SetKeyInfo(std::string keyString, std::string ivString) {
  key = std::move(keyString);
  iv = std::move(ivString);
  const auto characters =
      static_cast<std::size_t>(std::ranges::count_if(iv, [](char c) { return (c & 0xC0) != 0x80; }));
  if (characters < kBlockSize) iv.append(kBlockSize - characters, '\0');
}

std::shared_ptr<engine::Bundle> AESDescryption::LoadAssetBundle(const DecryptFileInfo& fileInfo,
                                                                ManagedStream& managedStream) {
  managedStream.reset();
  auto plain = DecryptFile(fileInfo.FileLoadPath);
  return plain ? engine::Bundle::LoadFromMemory(std::move(*plain)) : nullptr;
}

std::unique_ptr<engine::BundleRequest> AESDescryption::LoadAssetBundleAsync(const DecryptFileInfo& fileInfo,
                                                                            ManagedStream& managedStream) {
  managedStream.reset();
  auto plain = DecryptFile(fileInfo.FileLoadPath);
  return plain ? engine::Bundle::LoadFromMemoryAsync(std::move(*plain)) : nullptr;
}

std::optional<std::string> AESDescryption::DecryptFile(const std::string& inputPath) {
  try {
    return Decrypt(inputPath);
  } catch (const std::exception& error) {
    engine::Log::Error("解密失败：" + engine::Describe(error));
    return std::nullopt;
  }
}

}  // namespace assets
