#include "engine/code/code_runtime.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/mman.h>

#include <array>
#include <memory>
#include <system_error>

#include "engine/application/application.h"
#include "engine/core/fields.h"
#include "engine/core/file.h"

namespace engine {
namespace {

constexpr std::size_t kSignatureSize = 64;

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;

Key ParseKey(std::string_view pem) {
  const std::unique_ptr<BIO, int (*)(BIO*)> input(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  Key key(input ? PEM_read_bio_PUBKEY(input.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
  if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) key.reset();
  return key;
}

bool IsSignedBy(const Key& key, std::string_view message, std::string_view signature) {
  const auto bytes = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
}

/// Gives the bytes a path without putting them on disk. The descriptor is never closed: the loader knows a library by
/// its path, and would answer with the earlier one if the number were used again.
std::string PlaceInMemoryFile(std::string_view bytes) {
  const int descriptor = ::memfd_create("assembly", MFD_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot create a memory file");
  std::string path = fmt::format("/proc/self/fd/{}", descriptor);
  File(path, File::Mode::Append).Write(bytes);
  return path;
}

}  // namespace

std::string_view ToString(MetadataResult result) {
  static constexpr std::array kNames = {"Ok", "MalformedImage", "UnknownModule", "VersionMismatch"};
  return kNames.at(static_cast<std::size_t>(result));
}

MetadataResult CodeRuntime::RegisterMetadata(std::string_view image) {
  try {
    const Fields fields = Fields::Parse(image, "metadata image");
    const std::string moduleName = fields.Require("module");
    if (!fields.Has("interfaceVersion")) return MetadataResult::MalformedImage;
    int version = 0;
    fields.Read("interfaceVersion", version);
    if (moduleName != kModuleName) return MetadataResult::UnknownModule;
    return version == kInterfaceVersion ? MetadataResult::Ok : MetadataResult::VersionMismatch;
  } catch (const FormatError&) {
    return MetadataResult::MalformedImage;
  }
}

void CodeRuntime::LoadAssembly(const std::string& name, std::string_view image) {
  if (image.size() <= kSignatureSize) throw FormatError(name, "too short to be signed code");
  const std::string_view code = image.substr(0, image.size() - kSignatureSize);
  if (!IsSignedBy(ParseKey(Application::Current().codeSigningKey), code, image.substr(code.size()))) {
    throw FormatError(name, "the signature is not that of the application's key");
  }
  if (!::dlopen(PlaceInMemoryFile(code).c_str(), RTLD_NOW | RTLD_GLOBAL)) throw FormatError(name, ::dlerror());
}

bool CodeRuntime::IsSigningKey(std::string_view pem) { return ParseKey(pem) != nullptr; }

}  // namespace engine
