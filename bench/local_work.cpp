/*
 * Times work that needs no network: scanning the cache, decoding a manifest, opening an encrypted
 * bundle, releasing handles and masking logged replies. Some are set against a tool or a plain
 * pass over the same data, others against themselves at an eighth or a tenth of the size. For the
 * latter the target is 12, which time that grows in step with the size meets at 8 or 10, and
 * quadratic time misses at 64 or 100. Preparation is kept out of the timed parts.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "assets/cache/package_caching_operation.h"
#include "assets/core/hash_utility.h"
#include "assets/services/aes_descryption.h"
#include "content/packer.h"
#include "harness.h"
#include "sdk/bridge/secret_masking.h"

namespace bench {
namespace {

using namespace assets;

constexpr int kRuns = 9;

/// Times the two by turns, so that both meet the same machine.
std::array<std::vector<double>, 2> Race(const std::function<double()>& work, const std::function<void()>& yardstick) {
  std::array<std::vector<double>, 2> times;
  for (int run = 0; run < kRuns; ++run) {
    // The work returns its own seconds, so it can prepare things untimed; the yardstick is timed
    // as a whole.
    times[0].push_back(work());
    times[1].push_back(Time(yardstick));
  }
  return times;
}

// Gives each number a text of its own in the form of a real file hash.
std::string HashOf(std::size_t number) { return HashUtility::BytesMD5(std::to_string(number)); }

/// Fills a cache, and returns what scans it.
std::function<double()> CacheScan(const std::string& name, std::size_t count) {
  const auto persistent = std::make_shared<PersistentManager>(name);
  persistent->Initialize("", "", false);
  for (std::size_t i = 0; i < count; ++i) {
    PackageBundle bundle;
    bundle.FileHash = HashOf(i);
    sample::WriteFiles("", {{persistent->GetCachedDataFilePath(bundle), "abc"}});
    CacheHelper::WriteInfoToFile(persistent->GetCachedInfoFilePath(bundle), "c2412435", 3);
  }
  ::sync();
  // The returned function shares ownership of `persistent`, so it can be called after this one
  // returns. Each call makes a new CacheManager, so that no scan profits from what an earlier one
  // recorded.
  return [=] {
    const auto cache = std::make_shared<CacheManager>(name, EVerifyLevel::Middle);
    const double seconds =
        Time([&] { RunFrames(*OperationSystem::Start<PackageCachingOperation>(name, persistent, cache)); });
    // A scan that skipped entries would look fast, so the count is checked after each one.
    if (cache->GetAllCachedFilesCount() != count) throw std::runtime_error("The scan missed bundles");
    return seconds;
  };
}

std::string LargeManifest() {
  std::vector<PackageAsset> assets(200'000);
  std::vector<PackageBundle> bundles(20'000);
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // Ten assets share a bundle: asset 199,999 points to bundle 19,999, the last one. Changing
    // either count means changing this division, or the indices leave the list.
    assets[i] = {fmt::format("Chapter{}_Sprite{}", i / 100, i),
                 fmt::format("Assets/Res/Chapter{}/Sprite{}.png", i / 100, i),
                 HashOf(i),
                 {"art"},
                 static_cast<std::int32_t>(i / 10)};
  }
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    bundles[i].BundleName = fmt::format("assets_res_chapter{}_{}.bundle", i / 10, i);
    bundles[i].FileHash = HashOf(i);
    bundles[i].FileCRC = "c2412435";
    bundles[i].Tags = {"art"};
    bundles[i].DependIDs = {0, 1, 2};
  }
  return sample::EncodeManifest({.name = "P", .version = "1", .includeGuids = true}, assets, bundles);
}

Row MeasureDecoding() {
  const std::string bytes = LargeManifest();
  // The decoder is created before the clock starts, and its frames run inside it.
  const auto decode = [&] {
    const auto decoder = OperationSystem::Start<DeserializeManifestOperation>("P", bytes);
    return Time([&] { RunFrames(*decoder); });
  };
  const auto [ours, md5] = Race(decode, [&] { HashUtility::BytesMD5(bytes); });
  return RatioRow("Decoding a manifest of 200,000 assets and 20,000 bundles", ours, "MD5 of it", md5, 12);
}

Row MeasureDecryption() {
  const sample::PackageSource keys;
  const std::string zip = sample::Zip({"large.bundle", {{"Assets/Large.bytes", sample::Noise(64 << 20, 1)}}});
  sample::WriteFiles(Path(""), {{"encrypted", sample::Encrypt(zip, keys.key, keys.iv)}});
  AESDescryption::SetKeyInfo(keys.key, keys.iv);
  // The stream is local, so closing it is part of the time.
  const auto open = [] {
    ManagedStream stream;
    if (!AESDescryption().LoadAssetBundle({"", Path("encrypted")}, stream)) throw std::runtime_error("It did not open");
  };
  // openssl takes the key and the vector as hexadecimal digits, so each character is written as
  // its code: "a1" becomes 6131.
  const auto hex = [](const std::string& text) { return fmt::format("{:02x}", fmt::join(text, "")); };
  // The names are relative, as Shell runs in the benchmark's folder. The commands are joined by
  // &&, so a failure in any of them makes Shell throw.
  const std::string tools = fmt::format(
      "openssl enc -d -aes-128-cbc -K {} -iv {} -in encrypted -out plain.zip && "
      "unzip -tqq plain.zip && rm plain.zip",
      hex(keys.key), hex(keys.iv));
  const auto [ours, theirs] = Race([&] { return Time(open); }, [&] { Shell(tools); });
  return RatioRow("Opening an encrypted 64 MiB bundle", ours, "`openssl enc -d`, `unzip -t`", theirs, 0.7);
}

/// Writes more than any cache holds, so that nothing that was there before is left.
void EvictCaches() {
  // Static, so that the memory is set up once. Steps of 64 bytes touch each line of a cache with
  // lines of that size or larger, which takes about 4.2 million writes.
  static std::vector<char> bytes(256 << 20);
  for (std::size_t i = 0; i < bytes.size(); i += 64) ++bytes[i];
}

/// The seconds that releasing that many handles of one provider takes, the oldest first. The caches hold none of the
/// handles at the start, so that the time grows with their number and not with whether they fit in a cache.
double ReleaseOldestFirst(std::size_t count) {
  const auto provider = std::make_shared<CompletedProvider>(AssetInfo("P", "Released"));
  std::vector<std::shared_ptr<AssetHandle>> handles(count);
  // All of them count on the one provider. The vector holds them until after the timing, so
  // destroying them is not part of it.
  for (auto& handle : handles) handle = provider->CreateHandle<AssetHandle>();
  EvictCaches();
  const double seconds = Time([&] {
    for (const auto& handle : handles) handle->Release();
  });
  if (provider->RefCount() != 0) throw std::runtime_error("Handles were left");
  return seconds;
}

Row MeasureReleasing() {
  std::array<std::vector<double>, 2> times;
  for (int run = 0; run < kRuns; ++run) {
    times[0].push_back(ReleaseOldestFirst(40'000));
    times[1].push_back(ReleaseOldestFirst(4'000));
  }
  return RatioRow("Releasing 40,000 handles of one provider, oldest first", times[0], "4,000 of them", times[1], 12);
}

/// The seconds that the log takes to mask a reply of about that many bytes: `shape` around the units, numbered, with
/// `between` between them.
double MaskReply(std::string_view shape, std::string_view unit, std::string_view between, std::size_t bytes) {
  std::string units;
  // `between` goes before each unit but the first, so `"m{}":1` with a comma gives
  // `"m0":1,"m1":1`. A unit without a placeholder ignores the number. The loop stops once the size
  // is reached, so the last unit may go past it.
  for (int i = 0; units.size() < bytes; ++i) units.append(i ? between : "").append(fmt::format(fmt::runtime(unit), i));
  // Doubled braces in a shape come out as single ones, so the first shape gives
  // {"save":"token=x&token=x&..."}. The reply is built before the clock starts.
  const std::string reply = fmt::format(fmt::runtime(shape), units);
  return Time([&] {
    // Keeps the result in use and shows that the masking took place. The search is timed too, at
    // both sizes. It has an effect on the token shape only, as the small members never contain
    // this text.
    if (sdk::MaskSecrets(reply).find("=x&") != std::string::npos) throw std::runtime_error("A token was left");
  });
}

/// A query string every value of which is a credential, and one object of many small members, as a cloud save may
/// hold them.
std::vector<Row> MeasureMasking() {
  const auto measure = [](std::string_view what, std::string_view shape, std::string_view unit,
                          std::string_view between) {
    std::array<std::vector<double>, 2> times;
    for (int run = 0; run < kRuns; ++run) {
      // 1 MiB is eight times 128 KiB, so linear masking comes out near 8.
      times[0].push_back(MaskReply(shape, unit, between, 1 << 20));
      times[1].push_back(MaskReply(shape, unit, between, 128 << 10));
    }
    return RatioRow(fmt::format("Masking a logged reply that holds 1 MiB of {}", what), times[0], "128 KiB of it",
                    times[1], 12);
  };
  return {measure("`token=x&`", R"({{"save":"{}"}})", "token=x&", ""),
          measure("small members in one object", "{{{}}}", R"("m{}":1)", ",")};
}

}  // namespace

std::vector<Row> MeasureLocalWork() {
  const auto scanTenth = CacheScan("Tenth", 2'000);
  // The command reads the info files that CacheScan wrote, so its path has to go with the name
  // "Full" and with the working directory that main sets.
  const auto [scan, find] =
      Race(CacheScan("Full", 20'000), [] { Shell("find vek/Full/CacheFiles -name __info -exec cat {} + >/dev/null"); });
  // `scan` serves two rows. For the second, Race gets an empty yardstick, and only its first
  // series, the scans of the smaller cache, is used.
  std::vector<Row> rows = {RatioRow("Start-up scan of 20,000 cached bundles", scan, "`find` and `cat`", find, 0.75),
                           RatioRow("The same", scan, "a scan of 2,000", Race(scanTenth, [] {})[0], 12),
                           MeasureDecoding(), MeasureDecryption(), MeasureReleasing()};
  std::ranges::move(MeasureMasking(), std::back_inserter(rows));
  return rows;
}

}  // namespace bench
