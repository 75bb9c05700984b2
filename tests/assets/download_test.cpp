/*
 * Tests downloads against a server that misbehaves on request: one file's retries, sharing and
 * resumption, then batches, then blocking loads that share a running download. A typical test sets
 * a fault, starts a batch, drives it frame by frame and compares the requests with the expected
 * ones. The blocking tests let the clock follow the wall, since no frame passes while a load
 * blocks, and time the frame. They pin one rule from several sides: blocking loads in one frame
 * together hold it for at most two time-outs, and unfinished downloads go on in later frames.
 */
#include <atomic>
#include <functional>
#include <ranges>
#include <thread>

#include "assets/download/download_helper.h"
#include "assets/loading/bundle_loaders.h"
#include "assets/services/aes_descryption.h"
#include "engine/core/thread_pool.h"
#include "engine/frame_loop.h"
#include "support/package_test.h"

namespace tests {
namespace {

using DownloadTest = PackageTest;
constexpr int kAlways = sample::ContentServer::kAlways;

struct FaultRow {
  const char* name;
  Fault fault;
  int times;
  /// Empty if the download is to succeed.
  const char* error;
};

class DownloadFaultTest : public PackageTest, public testing::WithParamInterface<FaultRow> {};

// Two retries allow three attempts, which go to main, fallback and main again. A fault that
// strikes once therefore ends at the fallback, with "mf"; a lasting one uses up all three.
TEST_P(DownloadFaultTest, RetriesFromAlternatingAddressesAndCachesOnlyWhatVerifies) {
  const FaultRow& row = GetParam();
  const Package package = StartUpdated();
  Server().Misbehave(FileOf(kArt), row.fault, row.times);
  const auto batch = package->CreateBundleDownloader("Atlas", 1, 2, 30);
  std::string error;
  batch->OnDownloadErrorCallback = [&](const std::string& name, const std::string& text) { error = name + " " + text; };
  batch->BeginDownload();
  Await(batch, kFast);

  std::string addresses;
  // The first letter after the slash tells the address: m for /main/, f for /fallback/.
  for (const auto& request : Server().TakeRequests()) addresses += request.target[1];
  const bool succeeds = row.times != kAlways;
  EXPECT_EQ(addresses, succeeds ? "mf" : "mfm");
  EXPECT_EQ(Logged("Try again download : "), std::ssize(addresses) - 1);
  EXPECT_EQ(batch->Error(), succeeds ? "" : "Failed to download file : art.bundle");
  EXPECT_THAT(error, HasSubstr(row.error));
  EXPECT_EQ(std::filesystem::exists(CacheFolderOf(kArt) + "/__data"), succeeds);
  // The file is read only where it must exist; a failed download leaves none.
  EXPECT_TRUE(!succeeds || ReadFile(CacheFolderOf(kArt) + "/__data") == packed.files[FileOf(kArt)]);
}

INSTANTIATE_TEST_SUITE_P(, DownloadFaultTest,
                         testing::Values(FaultRow{"UnavailableOnce", Fault::Unavailable, 1, ""},
                                         FaultRow{"ClosedEarlyOnce", Fault::CloseEarly, 1, ""},
                                         FaultRow{"WrongBytesOnce", Fault::WrongBytes, 1, ""},
                                         FaultRow{"StalledOnce", Fault::Stall, 1, ""},
                                         FaultRow{"Unavailable", Fault::Unavailable, kAlways, "Code : 503"},
                                         FaultRow{"SignInPage", Fault::SignInPage, kAlways, "FileNotComplete"},
                                         FaultRow{"WrongBytes", Fault::WrongBytes, kAlways, "FileCrcError Code : 200"}),
                         RowName());

TEST_F(DownloadTest, OneDownloadServesEveryoneWhoAsksForAFileAndAnEndedOneNobody) {
  auto bundle = std::make_shared<PackageBundle>();
  bundle->BundleName = "art.bundle";
  bundle->FileHash = "0123456789abcdef0123456789abcdef";
  bundle->FileSize = 5000;
  bundle->PackageName = "P";
  bundle->DeriveFileName(0);
  const auto manager = std::make_shared<DownloadManager>("P", BatchLimits::kNoTimeout);
  const ResourceAssist assist{std::make_shared<CacheManager>("P", EVerifyLevel::Low),
                              std::make_shared<PersistentManager>("P"), manager, std::make_shared<ResourceLoader>()};
  const BundleInfo remote(assist, bundle, ELoadMode::LoadFromRemote, "http://main", "http://fallback");

  // Whoever asks first sets the retries and the time-out; an unpack of the same file is the same download.
  const auto first = remote.CreateDownloader(3, 30);
  EXPECT_EQ(remote.CreateDownloader(BatchLimits::kNoTimeout, 60), first);
  EXPECT_EQ(remote.CreateUnpacker(1, 60), first);
  // Three askers hold one reference each. Two releases leave one, so the first
  // AbortUnusedDownloader spares the download; the third brings the count to 0, and the next call
  // aborts it.
  EXPECT_EQ(first->RefCount(), 3);
  first->Release();
  first->Release();
  manager->AbortUnusedDownloader();
  EXPECT_FALSE(first->IsDone());
  first->Release();
  manager->AbortUnusedDownloader();
  EXPECT_EQ(first->GetLastError(), "Failed to download :  Error : user abort Code : 0");

  // Still listed until the next update, but of no use to a newcomer.
  const auto second = remote.CreateDownloader(3, 30);
  EXPECT_NE(second, first);
  remote.CacheRecord();
  EXPECT_EQ(remote.CreateDownloader(3, 30), second) << "a running download is shared even once the file is cached";
  // With the running download gone, the record decides: the newcomer gets a finished downloader
  // that reports all 5000 bytes and has a count of 0, so there is nothing to release.
  second->Abort();
  const auto cached = remote.CreateDownloader(3, 30);
  EXPECT_TRUE(cached->IsDone() && !cached->HasError());
  EXPECT_EQ(cached->DownloadProgress(), 1);
  EXPECT_EQ(cached->DownloadedBytes(), 5000U);
  EXPECT_EQ(cached->RefCount(), 0);
}

TEST_F(DownloadTest, LargeFilesResumeFromWhatHasArrived) {
  auto parameters = Online();
  // The threshold is art's exact size, so a file that just reaches it must already resume.
  parameters.BreakpointResumeFileSize = static_cast<std::uint32_t>(Pack(source).bundles[kArt].FileSize);
  const Package package = StartUpdated(parameters);
  const std::string file = packed.files[FileOf(kArt)], half = fmt::format("bytes={}-", file.size() / 2);
  // Plants `leftOver` as the partial file of an earlier download, runs one with a single retry,
  // and returns the range of each request, empty for the whole file. The cache is cleared first,
  // or the file of the previous case would leave nothing to download.
  const auto rangesOf = [&](Fault first, const std::string& leftOver) {
    Await(package->ClearAllCacheFilesAsync());
    ReplaceFile(CacheFolderOf(kArt) + "/__data.temp", leftOver);
    Server().Misbehave(FileOf(kArt), first, 1);
    const auto batch = package->CreateBundleDownloader("Atlas", 1, 1, BatchLimits::kNoTimeout);
    batch->OnDownloadProgressCallback = [](int, int, std::int64_t total, std::int64_t now) { EXPECT_LE(now, total); };
    batch->BeginDownload();
    EXPECT_EQ(Await(batch, kFast)->Error(), "");
    std::vector<std::string> ranges;
    for (const auto& request : Server().TakeRequests()) ranges.push_back(request.range);
    return ranges;
  };
  // CloseEarly delivers half, and the retry asks for the rest.
  EXPECT_THAT(rangesOf(Fault::CloseEarly, ""), ElementsAre("", half));
  // The server ignores the range and sends the whole file, which must replace the 1000 bytes
  // rather than follow them; no retry is needed.
  EXPECT_THAT(rangesOf(Fault::IgnoreRange, file.substr(0, 1000)), ElementsAre("bytes=1000-"));
  // More bytes than the file has cannot be a beginning of it, so they are dropped before the first
  // request.
  EXPECT_THAT(rangesOf(Fault::None, file + "too long"), ElementsAre(""));
  // These 12 bytes could be a beginning, so the rest is requested from 12. The whole then fails
  // its check, the partial file goes, and the retry starts from nothing.
  EXPECT_THAT(rangesOf(Fault::None, "not the file"), ElementsAre("bytes=12-", ""));
  // A 503 says nothing about the bytes on disk, so the retry resumes from them again.
  EXPECT_THAT(rangesOf(Fault::Unavailable, file.substr(0, 1000)), ElementsAre("bytes=1000-", "bytes=1000-"));
  // Once 503 is among the clearing codes, the same answer drops the partial file. The setting
  // comes last because the case above relies on its absence.
  VekAssets::SetDownloadSystemClearFileResponseCode({503});
  EXPECT_THAT(rangesOf(Fault::Unavailable, file.substr(0, 1000)), ElementsAre("bytes=1000-", ""));
}

// Files are taken from the end of the list, one a frame however high the limit of 100 is. A pause
// holds back new starts but lets the running download finish.
TEST_F(DownloadTest, ABatchStartsOneFileAFrameFromTheEndAndNoneWhilePaused) {
  const auto batch = StartUpdated()->CreateResourceDownloader(100, 0, 60);
  std::vector<std::string> events;
  std::int64_t bytes = 0;
  batch->OnStartDownloadFileCallback = [&](const std::string& name, std::int64_t) { events.push_back(name); };
  batch->OnDownloadProgressCallback = [&](int, int, std::int64_t, std::int64_t now) { bytes = now; };
  batch->OnDownloadOverCallback = [&](bool succeeded) { events.emplace_back(succeeded ? "over" : "failed"); };
  batch->BeginDownload();
  Step();
  batch->PauseDownload();
  RunUntil([&] { return std::filesystem::exists(CacheFolderOf(kLevel) + "/__info"); });
  // Two more frames show that level's end does not start the next file during the pause.
  Step();
  Step();
  EXPECT_THAT(events, ElementsAre("level.bundle"));
  batch->ResumeDownload();
  Step();
  EXPECT_EQ(events.size(), 2U);
  Await(batch);
  EXPECT_THAT(events, ElementsAre("level.bundle", "art.bundle", "texts.bundle", "over"));
  EXPECT_EQ(bytes, batch->TotalDownloadBytes());
}

// A limit of 0 files at once still lets one run, and with 0 retries its first 503 is final, so art
// and texts are never requested.
TEST_F(DownloadTest, TheFirstFailureStopsNewStarts) {
  const auto batch = StartUpdated()->CreateResourceDownloader(0, 0, 60);
  Server().Misbehave(FileOf(kLevel), Fault::Unavailable);
  batch->BeginDownload();
  EXPECT_EQ(Await(batch)->Error(), "Failed to download file : level.bundle");
  EXPECT_THAT(RequestedFiles(), ElementsAre(FileOf(kLevel)));
}

TEST_F(DownloadTest, ACancelFromACallbackStands) {
  const auto batch = StartUpdated()->CreateBundleDownloader("Atlas", 1, 0, 60);
  // The callback holds a raw pointer, since an owning one would keep the batch alive through
  // itself. The cancel comes with the last progress report, when the batch is about to succeed,
  // and must still win.
  batch->OnDownloadProgressCallback = [raw = batch.get()](int total, int done, std::int64_t, std::int64_t) {
    if (done == total) raw->CancelDownload();
  };
  batch->OnDownloadOverCallback = [](bool) { FAIL(); };
  batch->BeginDownload();
  EXPECT_EQ(Await(batch)->Error(), "User cancel.");
}

TEST_F(DownloadTest, ACancelSparesSharedDownloadsAndALaterBatchStartsAfresh) {
  const Package package = StartUpdated();
  Server().Misbehave(FileOf(kLevel), Fault::Stall, 1);
  const auto cancelled = package->CreateResourceDownloader(10, 0, 60);
  const auto next = package->CreateBundleDownloader("Level", 1, 0, 60);
  cancelled->BeginDownload();
  cancelled->PauseDownload();
  // A pause that is undone before a frame passes leaves no trace: the next step still starts
  // level.
  cancelled->ResumeDownload();
  Step();
  cancelled->PauseDownload();
  RunUntil([&] { return !RequestedFiles().empty(); });

  const auto handle = package->LoadAssetAsync("Atlas");
  cancelled->ResumeDownload();
  Step();
  next->BeginDownload();
  // `next` has begun, but no frame has passed in which it could join level's stalled download. The
  // cancel therefore aborts that one and `next` requests the file anew, while art's download has
  // the load as a second user and runs on.
  cancelled->CancelDownload();
  EXPECT_EQ(Await(next)->Error(), "");
  EXPECT_EQ(Await(handle)->LastError(), "");
  EXPECT_THAT(RequestedFiles(), testing::UnorderedElementsAre(FileOf(kArt), FileOf(kLevel)));
}

TEST_F(DownloadTest, AnUnwritableCacheFailsTheBatch) {
  const auto batch = StartUpdated()->CreateBundleDownloader("Atlas", 1, 0, 60);
  // Placed after the start-up, so that it is the download's write that fails.
  ReplaceFile(Path("data/vek/P/CacheFiles"), "a file where the folder should be");
  batch->BeginDownload();
  EXPECT_EQ(Await(batch)->Error(), "Failed to download file : art.bundle");
}

/// Art is encrypted, so that a loader of a built-in copy of it unpacks into the cache file that its download fills.
class BlockingLoadTest : public PackageTest {
 protected:
  BlockingLoadTest() {
    source.bundles[kArt].encrypted = true;
    // Sixteen bytes, the block size of AES. The tests pass just "four" to SetKeyInfo, which has to
    // come to the same.
    source.iv = std::string("four") + std::string(12, '\0');
  }

  /// Stands for a bundle with the same file as art.bundle, but built in: it shares any running download of the file.
  static std::shared_ptr<BundleLoaderBase> LoadABuiltInCopyOfArtNow(const Package& package) {
    auto loader =
        std::make_shared<AssetBundleFileLoader>(package->CreateBundleInfo("art.bundle")->ConvertToUnpackInfo());
    loader->WaitForAsyncComplete();
    return loader;
  }

  std::string Addresses() {
    std::string addresses;
    for (const auto& request : Server().TakeRequests()) addresses += request.target[1];
    return addresses;
  }
};

struct WaitRow {
  struct Answers {
    Fault fault;
    int times;
  };
  const char* name;
  Answers main, fallback;
  /// The addresses of the attempts within the wait, and of those after it.
  const char* inWait;
  const char* later;
  bool isLoadedInWait;
  bool doesBatchSucceed;
  /// Long enough, in a row that loads within the wait, that the pause before its retry ends before the wait does.
  int timeout = 1;
};

class BlockingWaitTest : public BlockingLoadTest, public testing::WithParamInterface<WaitRow> {};

/// A batch of three retries and the row's time-out, which a blocking load shares while the clock follows the wall.
TEST_P(BlockingWaitTest, HoldsTheFrameForTwoTimeOutsAndLeavesTheRestOfTheRetriesToTheFrames) {
  const WaitRow& row = GetParam();
  constexpr int kRetries = 3;
  const int kTimeout = row.timeout;
  constexpr double kPace = 0.01;
  const Package package = StartUpdated();
  AESDescryption::SetKeyInfo(source.key, "four");
  Server().Misbehave("/main/" + FileOf(kArt), row.main.fault, row.main.times);
  Server().Misbehave("/fallback/" + FileOf(kArt), row.fallback.fault, row.fallback.times);
  struct Attempt {
    double time;
    char address;
  };
  std::vector<Attempt> attempts;
  // Called as each request is made, so it can note the clock's time, by which the attempts are
  // split into those up to `end` and those after it.
  DownloadHelper::RequestDelegate = [&](const std::string& url) {
    attempts.push_back({Clock::RealTime(), url.find("/main/") != url.npos ? 'm' : 'f'});
    return std::make_unique<WebRequest>(url);
  };
  const auto addressesOf = [&](const auto& chosen) {
    std::string addresses;
    for (const Attempt& attempt : attempts | std::views::filter(chosen)) addresses += attempt.address;
    return addresses;
  };
  const auto batch = package->CreateBundleDownloader("Atlas", 1, kRetries, kTimeout);
  batch->BeginDownload();
  // Sends the first request, so that the loader below finds a download to share.
  Step();

  const double start = Clock::RealTime();
  Clock::FollowWall(true);
  const auto loader = LoadABuiltInCopyOfArtNow(package);
  Clock::FollowWall(false);
  const double end = Clock::RealTime();
  const auto isLater = [end](const Attempt& attempt) { return attempt.time > end; };
  // With a time-out of 1 s the limit is 2.25 s, of which 0.25 s is slack.
  EXPECT_LE(end - start, 2 * kTimeout + 0.25);
  EXPECT_EQ(addressesOf(std::not_fn(isLater)), row.inWait);
  EXPECT_EQ(loader->Status() == BundleLoaderBase::EStatus::Succeed, row.isLoadedInWait);
  if (!row.isLoadedInWait) {
    EXPECT_FALSE(loader->IsDone()) << "it goes on in the frames";
    EXPECT_THAT(Errors(), ElementsAre(StartsWith("WaitForAsyncComplete failed ! Try load bundle : art.bundle")));
  }

  EXPECT_EQ(Await(batch, kPace)->Error(), row.doesBatchSucceed ? "" : "Failed to download file : art.bundle");
  EXPECT_EQ(addressesOf(isLater), row.later);
  // Starts from the end of the wait, so the first retry in the frames must wait its second too.
  double previous = end;
  for (const Attempt& attempt : attempts | std::views::filter(isLater)) {
    EXPECT_GT(attempt.time - previous, 0.9) << "a retry in the frames waits its second";
    previous = attempt.time;
  }
}

// Three retries make four attempts, so `inWait` and `later` together spell mfmf unless one
// succeeds early. In UnavailableThrice main fails twice and the fallback once, so the fourth
// attempt, the fallback's second, brings the file. In StallsOnce the time-out is 2 s: the stall
// ends at about 2 s and the pause at 3 s, while the wait may last 4 s, so the retry loads within
// it.
INSTANTIATE_TEST_SUITE_P(
    , BlockingWaitTest,
    testing::Values(
        // A stall fails one time-out into the wait, too late for the pause before its retry.
        WaitRow{"Stalls", {Fault::Stall, kAlways}, {Fault::Stall, kAlways}, "m", "fmf", false, false},
        WaitRow{"Unavailable", {Fault::Unavailable, kAlways}, {Fault::Unavailable, kAlways}, "mf", "mf", false, false},
        WaitRow{
            "StallsThenUnavailable", {Fault::Stall, kAlways}, {Fault::Unavailable, kAlways}, "m", "fmf", false, false},
        WaitRow{"UnavailableThrice", {Fault::Unavailable, 2}, {Fault::Unavailable, 1}, "mf", "mf", false, true},
        WaitRow{"StallsOnce", {Fault::Stall, 1}, {Fault::None, 0}, "mf", "", true, true, 2}),
    RowName());

/// Finds every asset in the built-in copy of art.bundle, so that a provider's loader shares any download of art.
class BuiltInArtQuery final : public IBundleQuery {
 public:
  explicit BuiltInArtQuery(Package package) : _package(std::move(package)) {}
  BundleInfo GetMainBundleInfo(const AssetInfo&) override {
    return _package->CreateBundleInfo("art.bundle")->ConvertToUnpackInfo();
  }
  // No dependencies, so a provider waits for art's download alone.
  std::vector<BundleInfo> GetDependBundleInfos(const AssetInfo&) override { return {}; }
  std::string GetMainBundleName(const AssetInfo&) override { return "art.bundle"; }
  std::vector<std::string> GetDependBundleNames(const AssetInfo&) override { return {}; }
  bool ManifestValid() const override { return true; }
  std::optional<BundleInfo> CreateBundleInfo(const std::string&) override { return std::nullopt; }

 private:
  Package _package;
};

/// Two blocking loads of the bundle through handles in one frame, as a game makes them, and then the frames go on.
TEST_P(BlockingWaitTest, ThroughHandlesHoldsOneFrameForTwoTimeOutsAndNoLaterFrame) {
  const WaitRow& row = GetParam();
  constexpr int kRetries = 3;
  const int kTimeout = row.timeout;
  const Package package = StartUpdated();
  AESDescryption::SetKeyInfo(source.key, "four");
  Server().Misbehave("/main/" + FileOf(kArt), row.main.fault, row.main.times);
  Server().Misbehave("/fallback/" + FileOf(kArt), row.fallback.fault, row.fallback.times);
  std::vector<double> attempts;
  DownloadHelper::RequestDelegate = [&](const std::string& url) {
    attempts.push_back(Clock::RealTime());
    return std::make_unique<WebRequest>(url);
  };
  const auto batch = package->CreateBundleDownloader("Atlas", 1, kRetries, kTimeout);
  batch->BeginDownload();
  Step();
  const auto manager = std::make_shared<ResourceManager>("P");
  manager->Initialize(false, false, std::make_shared<BuiltInArtQuery>(package));

  Clock::FollowWall(true);
  const double start = Clock::RealTime();
  const AssetInfo atlas = package->GetAssetInfo("Atlas");
  const auto handle = manager->LoadAssetAsync(atlas, 0);
  handle->WaitForAsyncComplete();
  const bool isLoadedInWait = handle->Status() == EOperationStatus::Succeed;
  // Another kind of load makes a second waiter on the same bundle. Its wait has to fit into what
  // the first left of the frame's two time-outs.
  const auto allAssets = manager->LoadAllAssetsAsync(atlas, 0);
  allAssets->WaitForAsyncComplete();
  const double end = Clock::RealTime();
  const std::size_t attemptsInFrame = attempts.size();
  double longestFrame = 0;
  // The 20 s bound ends the loop even if a load never does.
  while ((!batch->IsDone() || !handle->IsDone() || !allAssets->IsDone()) && Clock::RealTime() - end < 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double frame = Clock::RealTime();
    FrameLoop::Step();
    // As a package advances its own manager, so that the loads end with the download.
    manager->Update();
    longestFrame = std::max(longestFrame, Clock::RealTime() - frame);
  }
  Clock::FollowWall(false);

  EXPECT_LE(end - start, 2 * kTimeout + 0.25) << "the frame of the two blocking loads";
  EXPECT_LE(attemptsInFrame, 2U) << "one retry in that frame";
  EXPECT_LE(longestFrame, 0.25) << "a later frame";
  double previous = end;
  for (const double attempt : attempts | std::views::filter([end](double time) { return time > end; })) {
    EXPECT_GT(attempt - previous, 0.9) << "a retry in the frames waits its second";
    previous = attempt;
  }
  EXPECT_EQ(isLoadedInWait, row.isLoadedInWait);
}

TEST_F(BlockingLoadTest, HandsADownloadThatRetriesForEverBackToTheFramesWhole) {
  const Package package = StartUpdated();
  Server().Misbehave(FileOf(kArt), Fault::Unavailable);
  // A load's own download has no limit of retries here, so a wait that lasted until its end would
  // never return.
  const auto handle = package->LoadAssetAsync("Atlas");
  Step();
  // The loader is dropped at once; `handle` still needs the download, which is why the retries go
  // on.
  LoadABuiltInCopyOfArtNow(package);
  EXPECT_EQ(Addresses(), "mf");
  EXPECT_THAT(Errors(), ElementsAre(StartsWith("WaitForAsyncComplete failed ! Try load bundle : art.bundle")));
  Step();
  EXPECT_EQ(Logged("Try again download : "), 1) << "the next try waits for its second again";

  Server().Misbehave(FileOf(kArt), Fault::None);
  // The key is needed only now: until the fault ended, there was nothing to decrypt.
  AESDescryption::SetKeyInfo(source.key, "four");
  EXPECT_EQ(Await(handle, kFast)->LastError(), "");
}

/// Finds every asset in the built-in copy of level.bundle, which depends on the built-in copies of texts and art: each
/// of its loaders shares any download of its file.
class BuiltInCopiesQuery final : public IBundleQuery {
 public:
  explicit BuiltInCopiesQuery(Package package) : _package(std::move(package)) {}
  BundleInfo GetMainBundleInfo(const AssetInfo&) override { return CopyOf("level.bundle"); }
  std::vector<BundleInfo> GetDependBundleInfos(const AssetInfo&) override {
    return {CopyOf("texts.bundle"), CopyOf("art.bundle")};
  }
  std::string GetMainBundleName(const AssetInfo&) override { return "level.bundle"; }
  std::vector<std::string> GetDependBundleNames(const AssetInfo&) override { return {"texts.bundle", "art.bundle"}; }
  bool ManifestValid() const override { return true; }
  std::optional<BundleInfo> CreateBundleInfo(const std::string&) override { return std::nullopt; }

 private:
  BundleInfo CopyOf(const std::string& bundleName) const {
    return _package->CreateBundleInfo(bundleName)->ConvertToUnpackInfo();
  }
  Package _package;
};

/// One blocking load whose three bundles each share a stalled download.
TEST_F(BlockingLoadTest, OfAnAssetWithStalledDependenciesHoldsItsFrameForTwoTimeOuts) {
  for (auto& bundle : source.bundles) bundle.encrypted = true;
  constexpr int kTimeout = 1;
  const Package package = StartUpdated();
  AESDescryption::SetKeyInfo(source.key, "four");
  for (const int bundle : {kTexts, kArt, kLevel}) Server().Misbehave(FileOf(bundle), Fault::Stall);
  const auto batch = package->CreateResourceDownloader(3, 3, kTimeout);
  batch->BeginDownload();
  // A batch starts one file a frame, so three frames get all three downloads under way before the
  // wait begins.
  for (int frame = 0; frame < 3; ++frame) Step();
  const auto manager = std::make_shared<ResourceManager>("P");
  manager->Initialize(false, false, std::make_shared<BuiltInCopiesQuery>(package));

  Clock::FollowWall(true);
  const double start = Clock::RealTime();
  const auto handle = manager->LoadAssetAsync(package->GetAssetInfo("Atlas"), 0);
  handle->WaitForAsyncComplete();
  const double end = Clock::RealTime();
  Clock::FollowWall(false);

  EXPECT_FALSE(handle->IsDone());
  // With a wait of two time-outs for each bundle, one after another, this would be about 6 s
  // instead of 2 s.
  EXPECT_LE(end - start, 2 * kTimeout + 0.25) << "the frame of one blocking load";
  batch->CancelDownload();
  manager->ForceUnloadAllAssets();
}

/// A blocking load of a built-in copy, in the frame in which an earlier blocking load waited out a stalled download.
TEST_F(BlockingLoadTest, OfABuiltInCopyAfterAStalledOneInTheSameFrameStillFinishes) {
  source.bundles[kLevel].encrypted = true;
  const Package package = StartUpdated();
  // Puts the files where the application's own are looked for, so that the copy of level has a
  // source; art's loader joins the stalled download instead.
  sample::WriteFiles(Path("files/vek/P"), packed.files);
  AESDescryption::SetKeyInfo(source.key, "four");
  Server().Misbehave(FileOf(kArt), Fault::Stall);
  // Its wait retries once, a second after the first stall, and ends with the second stall at its deadline.
  const auto batch = package->CreateBundleDownloader("Atlas", 1, 3, 2);
  batch->BeginDownload();
  Step();

  Clock::FollowWall(true);
  EXPECT_FALSE(LoadABuiltInCopyOfArtNow(package)->IsDone());
  // By now the first wait has used up the frame's two time-outs, 4 s. A copy that can go on at
  // once must still end, and within 0.25 s.
  const double start = Clock::RealTime();
  const auto level =
      std::make_shared<AssetBundleFileLoader>(package->CreateBundleInfo("level.bundle")->ConvertToUnpackInfo());
  level->WaitForAsyncComplete();
  const double end = Clock::RealTime();
  Clock::FollowWall(false);

  // Nothing of it comes from the server: only the file that the application ships is copied.
  EXPECT_TRUE(level->Status() == BundleLoaderBase::EStatus::Succeed);
  EXPECT_THAT(Errors(), ElementsAre(StartsWith("WaitForAsyncComplete failed ! Try load bundle : art.bundle")));
  EXPECT_LE(end - start, 0.25);
  batch->CancelDownload();
}

/// Blocking waits in one frame on the copies of three shipped files, while every worker is busy so that no copy begins.
TEST_F(BlockingLoadTest, OnCopiesOfShippedFilesThatStallHoldTheirFrameForTwoTimeOuts) {
  constexpr int kTimeout = 1;
  const Package package = StartUpdated();
  sample::WriteFiles(Path("files/vek/P"), packed.files);
  const auto isReleased = std::make_shared<std::atomic<bool>>(false);
  // The jobs sleep until the flag changes, and 16 of them fill a pool of up to 16 workers. Each
  // shares ownership of the flag, since a job may still look at it after the test has returned.
  for (int worker = 0; worker < 16; ++worker) ThreadPool::Queue([isReleased] { isReleased->wait(false); });
  std::vector<std::shared_ptr<DownloaderBase>> copies;
  for (const char* bundle : {"texts.bundle", "art.bundle", "level.bundle"}) {
    copies.push_back(package->CreateBundleInfo(bundle)->ConvertToUnpackInfo().CreateDownloader(1, kTimeout));
    copies.back()->SendRequest();
  }

  Clock::FollowWall(true);
  const double start = Clock::RealTime();
  // Alone, each wait could last 2 s; the second and third must find that time already spent.
  for (const auto& copy : copies) copy->WaitForAsyncComplete();
  const double end = Clock::RealTime();
  Clock::FollowWall(false);
  *isReleased = true;
  // The flag is set before the notification, because a woken job looks at it again and would go
  // back to sleep on false. Without the release the workers would stay blocked for later tests.
  isReleased->notify_all();

  EXPECT_LE(end - start, 2 * kTimeout + 0.25) << "the frame of the three blocking waits";
  for (const auto& copy : copies) {
    copy->Release();
    copy->Abort();
  }
}

/// A game that loads the asset synchronously in each frame, as long as it has not come, while the server answers 503.
TEST_F(BlockingLoadTest, InEveryFrameLeavesTheRetriesTheirPause) {
  const Package package = StartUpdated();
  AESDescryption::SetKeyInfo(source.key, "four");
  Server().Misbehave(FileOf(kArt), Fault::Unavailable);
  std::vector<double> attempts;
  DownloadHelper::RequestDelegate = [&](const std::string& url) {
    attempts.push_back(Clock::RealTime());
    return std::make_unique<WebRequest>(url);
  };
  // With 1000 retries the batch cannot give up within the 2 s.
  const auto batch = package->CreateBundleDownloader("Atlas", 1, 1000, 1);
  batch->BeginDownload();
  Step();
  const auto manager = std::make_shared<ResourceManager>("P");
  manager->Initialize(false, false, std::make_shared<BuiltInArtQuery>(package));
  const AssetInfo atlas = package->GetAssetInfo("Atlas");

  Clock::FollowWall(true);
  const double start = Clock::RealTime();
  while (Clock::RealTime() - start < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    FrameLoop::Step();
    manager->Update();
    // The handle is dropped at once, so each frame asks anew. If each of these waits granted
    // itself a retry, the server would be asked far more often than once a second, which the count
    // below rules out.
    manager->LoadAssetAsync(atlas, 0)->WaitForAsyncComplete();
  }
  Clock::FollowWall(false);

  // Outside a wait the attempts go a second apart; the first wait may add its one retry at once.
  int unpaused = 0;
  // Counts the gaps under 0.9 s: attempts at 0, 0.1, 1.1 and 2.1 s give one. Starting at 1 keeps
  // the index before it valid.
  for (std::size_t attempt = 1; attempt < attempts.size(); ++attempt) {
    unpaused += attempts[attempt] - attempts[attempt - 1] < 0.9;
  }
  EXPECT_LE(unpaused, 1) << "of " << attempts.size() << " attempts in 2 s";
  batch->CancelDownload();
  manager->ForceUnloadAllAssets();
}

}  // namespace
}  // namespace tests
