/*
 * Tests the built-in file query and the bundle decryption. Both keep static state: the query fills
 * its table from the settings resource at the first Query and shares it among instances, and the
 * decryption uses the key last given to SetKeyInfo. So the resource has to be in place before the
 * first Query, and the load without a key has to come before the others.
 */
#include <nlohmann/json.hpp>

#include <sstream>

#include "assets/services/aes_descryption.h"
#include "assets/services/game_query_services.h"
#include "content/packer.h"
#include "engine/content/resources.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using namespace assets;
using ServicesTest = EngineTest;

void ListBuiltInFiles(const nlohmann::json& files) {
  Resources::Add("BuildinFileManifest.settings",
                 nlohmann::json{{"type", "BuildinFileManifest"}, {"BuildinFiles", files}}.dump());
}

TEST_F(ServicesTest, ABuiltInFileIsFoundByItsExactNameAndByItsCrcOnlyWhenThatIsAsked) {
  ListBuiltInFiles({{{"PackageName", "P"}, {"FileName", "art.bundle"}, {"FileCRC32", "1234"}},
                    {{"PackageName", "Q"}, {"FileName", "level.bundle"}, {"FileCRC32", "5678"}}});
  struct Row {
    const char* package;
    const char* file;
    const char* crc;
    bool withoutCrc, withCrc;
  };
  // Art.bundle differs in case, Q lists another file and R lists none, so these fail whatever the
  // CRC check says; 9999 fails only when that check is switched on.
  for (const Row& row : {Row{"P", "art.bundle", "1234", true, true}, Row{"P", "art.bundle", "9999", true, false},
                         Row{"P", "Art.bundle", "1234", false, false}, Row{"Q", "art.bundle", "1234", false, false},
                         Row{"R", "art.bundle", "1234", false, false}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", row.package, row.file, row.crc));
    GameQueryServices::CompareFileCRC = false;
    EXPECT_EQ(GameQueryServices().Query(row.package, row.file, row.crc), row.withoutCrc);
    GameQueryServices::CompareFileCRC = true;
    EXPECT_EQ(GameQueryServices().Query(row.package, row.file, row.crc), row.withCrc);
  }
}

TEST_F(ServicesTest, AFileListedTwiceFailsTheFirstQueryAndKeepsWhatCameBefore) {
  ListBuiltInFiles({{{"PackageName", "P"}, {"FileName", "art.bundle"}},
                    {{"PackageName", "P"}, {"FileName", "art.bundle"}},
                    {{"PackageName", "P"}, {"FileName", "level.bundle"}}});
  // The table is filled entry by entry and stops at the second art.bundle: the first stays, and
  // level.bundle after it is never taken in. Later queries use that table as it is, without
  // throwing again.
  EXPECT_ERROR(GameQueryServices().Query("P", "level.bundle", ""), "art.bundle");
  EXPECT_TRUE(GameQueryServices().Query("P", "art.bundle", ""));
  EXPECT_FALSE(GameQueryServices().Query("P", "level.bundle", ""));
}

TEST_F(ServicesTest, TheVectorIsPaddedToSixteenCharactersAndTheKeyIsTakenAsGiven) {
  const std::string key = "0123456789abcdef", path = Path("encrypted.bundle");
  const std::string plain = sample::Zip({.name = "encrypted.bundle", .assets = {{"Assets/A.txt", "a"}}});
  const auto load = [&](const std::string& encryptingIv) {
    ReplaceFile(path, sample::Encrypt(plain, key, encryptingIv));
    // Set to a stream beforehand, so that the check below shows that loading clears it, on failure
    // too.
    ManagedStream stream = std::make_unique<std::istringstream>();
    const auto bundle = AESDescryption().LoadAssetBundle({"encrypted.bundle", path, 0}, stream);
    EXPECT_FALSE(stream);
    return bundle != nullptr;
  };
  const std::string padded = std::string("four") + std::string(12, '\0');

  EXPECT_FALSE(load(padded)) << "there is no key yet";
  AESDescryption::SetKeyInfo(key, "four");
  EXPECT_TRUE(load(padded));
  AESDescryption::SetKeyInfo(key, "fedcba9876543210");
  EXPECT_TRUE(load("fedcba9876543210"));
  // Two characters of three bytes each, and fourteen of padding, are no 16-byte vector.
  AESDescryption::SetKeyInfo(key, "密钥");
  // Encrypted with 6 + 10 = 16 bytes, which would match if the padding counted bytes.
  EXPECT_FALSE(load(std::string("密钥") + std::string(10, '\0')));
  // Fifteen bytes are no AES key length, and the key is not padded as the vector is.
  AESDescryption::SetKeyInfo(key.substr(1), "four");
  EXPECT_FALSE(load(padded));
  EXPECT_EQ(Logged("解密失败："), 3);
}

}  // namespace
}  // namespace tests
