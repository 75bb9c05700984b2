/*
 * Feeds manifests as raw bytes to the decoding operation and checks the lookups of the resulting
 * manifest or the text of its error. One manifest is spelled out by hand to pin the format, while
 * the others come from the sample encoder, which can also write content that must be refused. The
 * remaining tests cover the pieces around the decoder: the packer, which has to refuse the same
 * locations, the buffer writer with its limits, the record table, and the spreading of work over
 * frames.
 */
#include "assets/core/buffer_writer.h"
#include "assets/manifest/deserialize_manifest_operation.h"
#include "support/package_test.h"

namespace tests {
namespace {

using namespace std::string_literals;

/// Written by hand, so that the packer and the decoder cannot agree on a mistake.
// clang-format off
const std::string kManifest =
    "\x4B\x45\x56\x00" "\x05\x00" "2.0.0"           // signature, format version
    "\x01\x02\x01" "\x02\x00\x00\x00"               // addressable, not lower case (only 1 is true), GUIDs; name style
    "\x01\x00" "B" "\x01\x00" "P" "\x03\x00" "1.7"  // pipeline, package, version
    "\x01\x00\x00\x00"                              // one asset:
    "\x04\x00" "Logo" "\x0B\x00" "ui/Logo.png"      //   address, path
    "\x02\x00" "g1" "\x01\x00" "\x01\x00" "t"       //   GUID, one tag
    "\x00\x00\x00\x00"                              //   its bundle
    "\x01\x00\x00\x00"                              // one bundle:
    "\x0E\x00" "ui/main.bundle" "\x78\x56\x34\x12"  //   name, content CRC
    "\x04\x00" "9f2c" "\x08\x00" "c2412435"         //   hash, CRC text
    "\x03\x00\x00\x00\x01\x00\x00\x00" "\x01"       //   size, encrypted
    "\x00\x00" "\x01\x00" "\xFF\xFF\xFF\xFF"s;      //   no tags, one dependency
// clang-format on

class ManifestTest : public PackageTest {
 protected:
  // Runs one frame only, which is enough for a small manifest while the time budget lasts;
  // otherwise the operation comes back unfinished and the caller must step on.
  static auto Decode(std::string bytes) {
    const auto operation = OperationSystem::Start<DeserializeManifestOperation>("P", std::move(bytes));
    Step();
    return operation;
  }

  // Replaces the first match only. If `from` does not occur, find gives npos and replace throws
  // std::out_of_range, so a stale pattern cannot pass unnoticed. Patterns that contain zero bytes
  // need the s suffix, because a plain literal would end at the first zero.
  static std::string Patched(const std::string& from, const std::string& to) {
    return std::string(kManifest).replace(kManifest.find(from), from.size(), to);
  }

  static PackageBundle NewBundle(std::string name, std::string hash, std::int64_t size = 0) {
    PackageBundle bundle;
    bundle.BundleName = std::move(name);
    bundle.FileHash = std::move(hash);
    bundle.FileSize = size;
    return bundle;
  }
};

TEST_F(ManifestTest, DecodesTheFormatByteForByte) {
  auto manifest = Decode(kManifest)->Manifest();
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->PackageVersion, "1.7");
  // An asset answers to its address, its path without the extension and its full path.
  for (const char* location : {"Logo", "ui/Logo", "ui/Logo.png"}) {
    EXPECT_EQ(manifest->TryMappingToAssetPath(location), "ui/Logo.png");
  }
  // The lower-case flag byte is 2, which counts as false, so "logo" does not match "Logo".
  EXPECT_EQ(manifest->ConvertLocationToAssetInfo("logo", std::nullopt).Error(), "The location is invalid : logo");
  EXPECT_EQ(manifest->ConvertAssetGUIDToAssetInfo("g1", AssetType::Of<TextAsset>()).GUID(), "[ui/Logo.png][TextAsset]");
  // One matching tag is enough: "x" is on no asset, "t" is on this one.
  EXPECT_EQ(manifest->GetAssetsInfoByTags({"x", "t"}).at(0).GUID(), "[ui/Logo.png][null]");
  // The dependency bytes FF FF FF FF read as -1. Decoding accepts that id, and it is refused only
  // when the dependencies are asked for.
  EXPECT_ERROR(manifest->GetAllDependencies("ui/Logo.png"), "Invalid bundle id : -1 Asset path : ui/Logo.png");

  // The exchange gives up the test's own reference to the manifest before the record is read, so
  // the record must keep alive what it points to.
  const BundleRecord bundle = std::exchange(manifest, nullptr)->GetMainPackageBundle("ui/Logo.png");
  // Numbers are little-endian: 78 56 34 12 gives 0x12345678, and the size 3 + 1 * 2^32 gives
  // 0x100000003, which a 32-bit read would cut to 3. Name style 2 puts the hash between name and
  // extension.
  EXPECT_EQ(std::tuple(bundle->FileName(), bundle->EngineCRC, bundle->FileCRC, bundle->FileSize, bundle->Encrypted),
            std::tuple("ui/main_9f2c.bundle", 0x12345678U, "c2412435", 0x100000003, true));
}

TEST_F(ManifestTest, LowerCaseLocationsAndASharedAliasResolve) {
  const auto manifest = Decode(sample::EncodeManifest({.addressable = false, .locationToLower = true},
                                                      {{.AssetPath = "A/X.png"}, {.AssetPath = "A/X.json"}}, {}))
                            ->Manifest();
  // The lookup ignores case, but the path returned keeps the spelling of the manifest.
  EXPECT_EQ(manifest->TryMappingToAssetPath("a/x.JSON"), "A/X.json");
  // Both assets shorten to "a/x". The first keeps the alias and the second is only logged, because
  // its full path still finds it.
  EXPECT_EQ(manifest->TryMappingToAssetPath("A/X"), "A/X.png");
  EXPECT_EQ(Logged("Location have existed : a/x"), 1);
}

TEST_F(ManifestTest, RefusesWhatIsMalformedOrUnsafe) {
  const auto withBundle = [](int style, const PackageBundle& bundle) {
    return sample::EncodeManifest({.nameStyle = style}, {}, {bundle});
  };
  // GUIDs are switched on so that the third field of each asset is written and its duplicates are
  // noticed.
  const auto withAssets = [](const PackageAsset& a, const PackageAsset& b) {
    return sample::EncodeManifest({.includeGuids = true}, {a, b}, {});
  };
  // Each row breaks one rule. The count FF FF FF 7F is 2147483647, positive but far beyond the
  // data, so it must end as a short buffer, while FF FF FF FF is -1. Two empty GUIDs clash like
  // any other pair, and two bundles with equal hash and extension would share the file name 9f.b.
  // Hash and name become parts of file paths, which is why separators, dot-dot, absolute paths and
  // zero bytes are refused.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "Buffer is invalid !"},
      {Patched("KEV", "KEW"), "The manifest file format is invalid !"},
      {Patched("2.0.0", "2.0.1"), "The manifest file version are not compatible : 2.0.1 != 2.0.0"},
      {Patched("\x01\x02\x01", "\x01\x01\x01"), "Addressable not support location to lower !"},
      {Patched("1.7\x01\x00\x00\x00"s, "1.7\xFF\xFF\xFF\x7F"), "ends too early"},
      {Patched("1.7\x01\x00\x00\x00"s, "1.7\xFF\xFF\xFF\xFF"), "negative"},
      {withAssets({"", "a", "1"}, {"", "a", "2"}), "AssetPath have existed : a"},
      {withAssets({"", "a", "1"}, {"a", "b", "2"}), "Location have existed : a"},
      {withAssets({"", "a", ""}, {"", "b", ""}), "AssetGUID have existed : "},
      {sample::EncodeManifest({}, {}, {NewBundle("a.b", "9f"), NewBundle("c.b", "9f")}), "9f.b"},
      {withBundle(3, NewBundle("a.b", "9f")), "Invalid name style : 3"},
      {withBundle(2, NewBundle("a", "9f")), "no extension"},
      {withBundle(0, NewBundle("a.b", "9f", -1)), "file size"},
      {withBundle(1, NewBundle("a.b", "..")), "file hash"},
      {withBundle(1, NewBundle("a.b", "9")), "file hash"},
      {withBundle(1, NewBundle("a.b", "9f/x")), "file hash"},
      {withBundle(1, NewBundle("a.b", "9f\\x")), "file hash"},
      {withBundle(1, NewBundle("a.b", "9f\0x"s)), "file hash"},
      {withBundle(1, NewBundle("/etc/a.b", "9f")), "file name"},
      {withBundle(1, NewBundle("ui/../../a.b", "9f")), "file name"},
      {withBundle(1, NewBundle("a\0.b"s, "9f")), "file name"},
  };
  for (const auto& [bytes, error] : rows) EXPECT_THAT(Decode(bytes)->Error(), HasSubstr(error));

  // Cuts the valid manifest at every length short of the whole. Each cut must end as a failed
  // operation without a manifest, wherever in a field it falls.
  for (std::size_t size = 0; size < kManifest.size(); ++size) {
    const auto cut = Decode(kManifest.substr(0, size));
    EXPECT_TRUE(cut->Status() == EOperationStatus::Failed && !cut->Manifest()) << size;
  }
}

TEST_F(ManifestTest, ThePackerRefusesTheAssetsWhoseLocationsTheDecoderRefuses) {
  struct Row {
    std::vector<std::string> paths;
    /// Empty if both take them; otherwise what the decoder says, and the names in the packer's refusal.
    std::string refusal;
    std::vector<std::string> named;
    sample::ManifestHeader header = {};
  };
  // These headers make the path the location instead of the address; the second also folds case.
  const sample::ManifestHeader byPath = {.addressable = false},
                               byLowerCasePath = {.addressable = false, .locationToLower = true};
  // The third row clashes because Ball.png.bytes has the address "Ball.png", which is the other
  // asset's full path. In the fourth, a single asset clashes with itself: outside a folder, its
  // path without extension equals its address "Ball". The last two rows pass, since a shared
  // prefix is no clash and a shared alias between paths is tolerated.
  const std::vector<Row> rows = {
      {{"Assets/Game/Ball.png", "Assets/Game/Ball.object"},
       "Location have existed : Ball",
       {"Ball.png", "Ball.object"}},
      {{"Assets/A/Ball.png", "Assets/B/Ball.png"}, "Location have existed : Ball", {"A/Ball.png", "B/Ball.png"}},
      {{"Assets/Ball.png.bytes", "Ball.png"}, "Location have existed : Ball.png", {"Ball.png.bytes", " Ball.png"}},
      {{"Ball.png"}, "Location have existed : Ball", {"Ball.png", "folder"}},
      {{"Assets/X.png", "Assets/X.png"}, "AssetPath have existed : Assets/X.png", {"Assets/X.png", "twice"}},
      {{"A/X.png", "a/x.png"}, "Location have existed : a/x.png", {"A/X.png", "a/x.png"}, byLowerCasePath},
      {{"Assets/Ball.png", "Assets/Ballon.png", "Ball/x.png", "Assets/Ball.png#Sub"}, "", {}},
      {{"A/X.png", "A/X.json"}, "", {}, byPath},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.paths.front());
    std::vector<PackageAsset> records;
    sample::PackageSource package{row.header};
    for (const std::string& path : row.paths) {
      // A path with '#' gets no record, so the decoder sees whole assets only, while the packer
      // receives every path, each in a bundle of its own.
      if (path.find('#') == std::string::npos) records.push_back({.Address = Asset::NameOf(path), .AssetPath = path});
      package.bundles.push_back({.name = fmt::format("{}.bundle", package.bundles.size()), .assets = {{path, "x"}}});
    }
    const auto decoded = Decode(sample::EncodeManifest(row.header, records, {}));
    EXPECT_EQ(decoded->Error(), row.refusal);

    std::string refusal;
    // Only the packer's documented kind of refusal is caught; another exception escapes and fails
    // the test.
    try {
      sample::Pack(package);
    } catch (const std::invalid_argument& error) {
      refusal = error.what();
    }
    // Packer and decoder must agree on whether to refuse, though their wording differs.
    EXPECT_EQ(refusal.empty(), row.refusal.empty()) << refusal;
    for (const std::string& name : row.named) EXPECT_THAT(refusal, HasSubstr(name));
  }
}

TEST_F(ManifestTest, TheWriterHoldsToItsTextLimitAndItsCapacity) {
  const std::string longest(65535, 'x');
  // Room for exactly one longest text: a two-byte length, which can hold 65535 at most, and the
  // characters.
  BufferWriter writer(2 + longest.size());
  // The refused write must leave nothing in the buffer, or the text that fits exactly would no
  // longer fit on the next line.
  EXPECT_ERROR(writer.WriteUTF8(longest + 'x'), "Write string length cannot be greater than 65535 !");
  writer.WriteUTF8(longest);
  EXPECT_ERROR(writer.WriteUInt16(0), "full");
  {
    // The inner block ends the life of the File before its content is read back.
    File file(Path("written"), File::Mode::Truncate);
    writer.WriteToStream(file);
  }
  EXPECT_EQ(ReadFile(Path("written")), "\xFF\xFF" + longest);
}

TEST_F(ManifestTest, SpreadsOverFramesWhenTheBudgetIsSpent) {
  // Each clash of aliases is logged, and here each log line takes more than a frame's budget.
  VekAssets::SetOperationSystemMaxTimeSlice(10);
  Log::AddHook([](auto...) { Clock::Advance(1); });
  // Three paths share the alias "x". The first frame takes x.a and stops after the clash of x.b, 2
  // of 4 assets; the second stops after x.c, 3 of 4; the third takes y and finishes.
  const auto operation = Decode(sample::EncodeManifest({}, {{"", "x.a"}, {"", "x.b"}, {"", "x.c"}, {"", "y"}}, {}));
  EXPECT_EQ(operation->Progress(), 0.5F);
  Step();
  EXPECT_EQ(operation->Progress(), 0.75F);
  Step();
  EXPECT_TRUE(operation->HasSucceeded());
}

TEST_F(ManifestTest, AssetsGoTogetherByTheirBundleIdEvenOneThatIsOutOfRange) {
  const auto asset = [](std::string path, std::int32_t id) { return PackageAsset{.AssetPath = path, .BundleID = id}; };
  // With one bundle, only id 0 is in range; -1 and 7 must still group their assets instead of
  // failing.
  const auto manifest =
      Decode(sample::EncodeManifest({}, {asset("a", -1), asset("b", 0), asset("c", 7), asset("d", -1)},
                                    {NewBundle("a.b", "9f")}))
          ->Manifest();
  EXPECT_THAT(manifest->GetBundleIncludeAssets("d"), ElementsAre("a", "d"));
  EXPECT_THAT(manifest->GetBundleIncludeAssets("b"), ElementsAre("b"));
  EXPECT_THAT(manifest->GetBundleIncludeAssets("c"), ElementsAre("c"));
  // An unknown path gives an empty list and no error.
  EXPECT_THAT(manifest->GetBundleIncludeAssets("x"), IsEmpty());
}

TEST_F(ManifestTest, ARecordTableTakesMoreKeysThanItWasSizedFor) {
  const std::vector<std::string> keys = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  // The table hands back the address of this very record, so it stores pointers, and the record is
  // declared outside the loop to outlive each table.
  const PackageAsset record;
  for (const std::size_t capacity : {0U, 2U}) {
    RecordTable<PackageAsset> table;
    // With capacity 0 Reserve is never called, so the first TryAdd has to make room by itself;
    // with 2 the table must grow on the way to ten keys.
    if (capacity > 0) table.Reserve(capacity);
    for (const std::string& key : keys) EXPECT_TRUE(table.TryAdd(key, record)) << key;
    EXPECT_FALSE(table.TryAdd("a", record));
    // Every key must still be found after growing, including those added before it.
    for (const std::string& key : keys) EXPECT_EQ(table.Find(key), &record) << key;
    EXPECT_EQ(table.Find("z"), nullptr);
  }
}

}  // namespace
}  // namespace tests
