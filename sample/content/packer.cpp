/*
 * Builds complete packages in memory: bundles as zip archives or raw files, encrypted if wanted,
 * and the manifest that describes them with its hash and version files. Pack leads through it, and
 * the order matters, as each bundle's record is made from its final bytes and the manifest from
 * all the records. WriteFiles puts the result on disk. Apart from that, SigningKey makes, loads
 * and writes Ed25519 keys and appends signatures to code.
 */
#include "content/packer.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <random>

#include "assets/core/file_utility.h"
#include "assets/core/hash_utility.h"
#include "engine/content/asset.h"
#include "engine/core/file.h"

namespace sample {
namespace {

using assets::HashUtility;

// `what` completes the sentence of the error. Every library call whose failure would spoil the
// output should go through here.
void Check(bool succeeded, const char* what) {
  if (!succeeded) throw std::runtime_error(fmt::format("The packer cannot {}", what));
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Appends values in the manifest's binary form. Numbers take the width of their C++ type, lowest
// byte first, so the type of an argument is part of the format: 300 as 16 bits gives 2C 01. Texts
// and lists begin with a 16-bit count, so "ab" gives 02 00 61 62, and neither may have more than
// 65,535 elements.
struct Encoder {
  void Put(std::integral auto number) {
    // Widening a negative number keeps its low bytes, so -1 in 32 bits becomes four bytes of FF. A
    // bool takes one byte.
    for (std::size_t i = 0; i < sizeof number; ++i) bytes += static_cast<char>(std::uint64_t(number) >> (8 * i));
  }
  void Put(std::string_view text) {
    Put(static_cast<std::uint16_t>(text.size()));
    bytes += text;
  }
  template <class T>
  void Put(const std::vector<T>& list) {
    Put(static_cast<std::uint16_t>(list.size()));
    for (const T& element : list) Put(element);
  }
  // The comma fold runs from left to right, so the values are written in the order of the
  // arguments.
  void PutAll(const auto&... values) { (Put(values), ...); }

  std::string bytes;
};

// `file` has to be the bytes as they are served, after any encryption, since hash, checksum and
// size are taken from it. The file name is derived last, when the other fields are filled in.
assets::PackageBundle Describe(const BundleSource& source, const std::string& file, int nameStyle) {
  assets::CRC32Algorithm crc;
  crc.Append(file);
  assets::PackageBundle bundle;
  bundle.BundleName = source.name;
  bundle.FileHash = HashUtility::BytesMD5(file);
  bundle.FileCRC = fmt::format("{:02x}", fmt::join(crc.Hash(), ""));
  bundle.FileSize = std::ssize(file);
  bundle.Encrypted = source.encrypted;
  bundle.Tags = source.tags;
  bundle.DependIDs = source.dependencies;
  bundle.DeriveFileName(nameStyle);
  return bundle;
}

/// Throws unless each asset goes by locations of its own, as the application's manifest wants. An asset goes by its
/// path, by its address, and by its path without the extension, which the first asset that has it keeps.
void CheckLocations(const ManifestHeader& header, const std::vector<assets::PackageAsset>& assets) {
  // Maps each location to the index of the asset that took it first, so that a clash can name
  // both.
  std::map<std::string, std::size_t> owners;
  const auto claim = [&](std::string location, std::size_t claimant) {
    const auto [owner, isFree] = owners.try_emplace(std::move(location), claimant);
    if (isFree) return;
    const std::string &earlier = assets[owner->second].AssetPath, &path = assets[claimant].AssetPath;
    // An asset can clash with itself: Logo.png takes "Logo.png" and then "Logo", so an address
    // "Logo" finds its own asset as the owner.
    if (owner->second == claimant) {
      throw std::invalid_argument(fmt::format(
          "{} lies in no folder, so that its address {} is also its path or that path without the extension, which the "
          "application refuses: put it in a folder",
          path, owner->first));
    }
    if (earlier == path) throw std::invalid_argument(fmt::format("{} is packed twice: keep one", path));
    throw std::invalid_argument(
        fmt::format("{} and {} both go by the location {}, which the application refuses: rename one of them", earlier,
                    path, owner->first));
  };
  for (std::size_t i = 0; i < assets.size(); ++i) {
    std::string location = assets[i].AssetPath;
    // Only ASCII letters of the path are lowered, whatever the locale. The address is claimed as
    // it stands.
    if (header.locationToLower) {
      for (char& c : location) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::size_t extension = assets::PathUtility::GetExtension(location).size();
    claim(location, i);
    // No claim, because sharing is allowed here: of Assets/A.png and Assets/A.txt, the first keeps
    // "Assets/A". A later asset whose full path or address is "Assets/A" does clash with it.
    if (extension > 0) owners.try_emplace(location.substr(0, location.size() - extension), i);
    if (header.addressable && !assets[i].Address.empty()) claim(assets[i].Address, i);
  }
}

std::string Pem(const EVP_PKEY& key, int (*write)(BIO*, const EVP_PKEY*)) {
  const std::unique_ptr<BIO, int (*)(BIO*)> memory(BIO_new(BIO_s_mem()), BIO_free);
  Check(write(memory.get(), &key), "write a key");
  char* text = nullptr;
  const auto size = static_cast<std::size_t>(BIO_get_mem_data(memory.get(), &text));
  // The text belongs to the BIO, so it is copied into the result before the BIO is freed.
  return {text, size};
}

}  // namespace

std::string EncodeManifest(const ManifestHeader& header, const std::vector<assets::PackageAsset>& assets,
                           const std::vector<assets::PackageBundle>& bundles) {
  Encoder out;
  // The order and types of these values are the format, and whatever reads the manifest has to
  // follow them exactly.
  out.PutAll(0x56454B, "2.0.0", header.addressable, header.locationToLower, header.includeGuids, header.nameStyle,
             ToString(header.pipeline), header.name, header.version);
  // The cast makes this count 32 bits wide, unlike the 16-bit counts of the inner lists, as a
  // manifest may hold more than 65,535 assets.
  out.Put(static_cast<std::int32_t>(assets.size()));
  for (const auto& it : assets) out.PutAll(it.Address, it.AssetPath, it.AssetGUID, it.AssetTags, it.BundleID);
  out.Put(static_cast<std::int32_t>(bundles.size()));
  for (const auto& it : bundles) {
    out.PutAll(it.BundleName, it.EngineCRC, it.FileHash, it.FileCRC, it.FileSize, it.Encrypted, it.Tags, it.DependIDs);
  }
  return std::move(out.bytes);
}

// Each draw gives two numbers of eight hexadecimal digits, so 16 characters, which is the length
// of both an AES-128 key and its vector. They are drawn once per process, so the same `which`
// returns the same text each time. Anything but 0 and 1 throws.
std::string PackageSource::FreshSecret(int which) {
  const auto draw = [] { return fmt::format("{:08x}{:08x}", std::random_device()(), std::random_device()()); };
  static const std::array kSecrets = {draw(), draw()};
  return kSecrets.at(which);
}

PackedPackage Pack(const PackageSource& source) {
  PackedPackage packed;
  std::vector<assets::PackageAsset> assetRecords;
  for (const BundleSource& bundle : source.bundles) {
    for (const AssetSource& asset : bundle.assets) {
      // An asset with this sign in its path gets no record in the manifest, though Zip still packs
      // it.
      if (asset.path.find('#') != std::string::npos) continue;
      // The bundle is added only after this loop, so the current size is the index it will get: 0
      // for the first.
      assetRecords.push_back({engine::Asset::NameOf(asset.path), asset.path, HashUtility::BytesMD5(asset.path),
                              asset.tags, static_cast<std::int32_t>(packed.bundles.size())});
    }
    // A raw bundle is the bytes of its first asset without an archive, and one without assets
    // throws here.
    const bool isRaw = source.pipeline == assets::EDefaultBuildPipeline::RawFileBuildPipeline;
    std::string file = isRaw ? bundle.assets.at(0).bytes : Zip(bundle);
    if (bundle.encrypted) file = Encrypt(file, source.key, source.iv);
    const std::string fileName = packed.bundles.emplace_back(Describe(bundle, file, source.nameStyle)).FileName();
    packed.files[fileName] = std::move(file);
  }

  CheckLocations(source, assetRecords);
  // Version 1 of Large gives PackageManifest_Large_1.bytes and PackageManifest_Large_1.hash. The
  // version file is named PackageManifest_Large.version, without the version, so that it can be
  // found by someone who does not know the version yet.
  const std::string stem = fmt::format("PackageManifest_{}_{}", source.name, source.version);
  packed.manifestFileName = stem + ".bytes";
  const std::string& manifest = packed.files[packed.manifestFileName] =
      EncodeManifest(source, assetRecords, packed.bundles);
  packed.files[stem + ".hash"] = HashUtility::BytesMD5(manifest);
  packed.files[fmt::format("PackageManifest_{}.version", source.name)] = source.version;
  return packed;
}

void WriteFiles(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) {
    // Names may contain folders, which are created as needed. With an empty `folder` the path
    // starts at the root, so the names then have to be absolute.
    const std::string path = fmt::format("{}/{}", folder, name);
    engine::CreateFolderOf(path);
    engine::File(path, engine::File::Mode::Truncate).Write(bytes);
  }
}

std::string Zip(const BundleSource& bundle) {
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(zip_source_buffer_create(nullptr, 0, 0, nullptr),
                                                                      zip_source_free);
  // Closing the archive gives up one reference to the source. This extra one keeps the finished
  // bytes readable afterwards, and `memory` releases it.
  zip_source_keep(memory.get());
  zip_t* zip = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
  Check(zip, "begin an archive");
  zip_set_archive_comment(zip, bundle.name.data(), static_cast<zip_uint16_t>(bundle.name.size()));
  for (const AssetSource& asset : bundle.assets) {
    // The library does not copy the asset's bytes and reads them only in zip_close, so `bundle`
    // has to stay unchanged until then.
    const auto index = zip_file_add(
        zip, asset.path.c_str(), zip_source_buffer(zip, asset.bytes.data(), asset.bytes.size(), 0), ZIP_FL_ENC_UTF_8);
    Check(index >= 0, "add an asset");
    zip_set_file_compression(zip, index, bundle.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    // A fixed date, so that an unchanged bundle keeps its hash.
    zip_file_set_mtime(zip, index, 1'000'000'000, 0);
  }
  zip_stat_t status;
  // The order is fixed: closing writes the archive into the source, and only then are its size
  // known and its bytes ready to be read.
  Check(zip_close(zip) == 0 && zip_source_stat(memory.get(), &status) == 0 && zip_source_open(memory.get()) == 0,
        "finish an archive");
  std::string bytes(status.size, '\0');
  zip_source_read(memory.get(), bytes.data(), bytes.size());
  zip_source_close(memory.get());
  return bytes;
}

std::string Encrypt(const std::string& bytes, const std::string& key, const std::string& iv) {
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The padding always adds 1 to 16 bytes, so 20 bytes become 32 and 16 become 32 too. The buffer
  // has exactly the final size. Key and vector need 16 bytes each, as OpenSSL is not told their
  // lengths.
  std::string cipher(bytes.size() / 16 * 16 + 16, '\0');
  int size = 0;
  Check(EVP_EncryptInit(context.get(), EVP_aes_128_cbc(), Bytes(key), Bytes(iv)) &&
            EVP_EncryptUpdate(context.get(), Bytes(cipher), &size, Bytes(bytes), static_cast<int>(bytes.size())) &&
            EVP_EncryptFinal(context.get(), Bytes(cipher) + size, &size),
        "encrypt");
  return cipher;
}

std::string Noise(std::size_t size, unsigned seed) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes in each run.
  std::mt19937_64 random(seed);
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size; at += 8) {
    const std::uint64_t word = random();
    // The last word is cut to what is left: for 10 bytes, 8 are copied and then 2.
    std::memcpy(&bytes[at], &word, std::min<std::size_t>(8, size - at));
  }
  return bytes;
}

SigningKey::SigningKey() : _key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {
  Check(_key != nullptr, "make a key");
}

SigningKey::SigningKey(const std::string& privatePem) {
  const std::unique_ptr<BIO, int (*)(BIO*)> memory(BIO_new_mem_buf(privatePem.data(), std::ssize(privatePem)),
                                                   BIO_free);
  _key.reset(PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  // Text that cannot be read and keys of another kind are both refused, since Sign counts on
  // signatures of 64 bytes.
  if (!_key || EVP_PKEY_get_id(_key.get()) != EVP_PKEY_ED25519) {
    throw std::invalid_argument("This is not the PEM of an Ed25519 private key");
  }
}

std::string SigningKey::PublicPem() const { return Pem(*_key, PEM_write_bio_PUBKEY); }

std::string SigningKey::PrivatePem() const {
  // Fits the library's longer function to what Pem expects. Without a cipher the private key is
  // written unencrypted.
  return Pem(*_key, [](BIO* out, const EVP_PKEY* key) {
    return PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  });
}

std::string SigningKey::Sign(std::string code) const {
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::string signature(64, '\0');
  std::size_t size = signature.size();
  // No digest is named, because Ed25519 does its own hashing and takes the message in one call.
  Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key.get()) &&
            EVP_DigestSign(context.get(), Bytes(signature), &size, Bytes(code), code.size()),
        "sign");
  // The signature follows the code directly, so 100 bytes of code give 164, and a reader splits
  // off the last 64.
  return code += signature;
}

}  // namespace sample
