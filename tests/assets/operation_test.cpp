/*
 * Steps the operation scheduler and calls the VekAssets registry through the PackageTest fixture,
 * and checks order, error texts and log counts. The first two tests start Job operations whose
 * work is a lambda, then call Step() to let updates and callbacks happen. The later ones take a
 * package through refusal, failed start, successful start and destruction, so their lines depend
 * on the state that the lines before them left. Clock::Advance moves time within a job's work,
 * which is how a test uses up the budget of a step.
 */
#include "assets/package/remote_debugger_in_runtime.h"
#include "engine/scene/world.h"
#include "support/package_test.h"

namespace tests {
namespace {

using OperationTest = PackageTest;

/// Runs a function in each update, and succeeds when that returns true.
class Job final : public GameAsyncOperation {
 public:
  explicit Job(std::function<bool()> work) : _work(std::move(work)) {}

 private:
  void OnStart() override {}
  // False leaves the job running, so work that never returns true ends only when something else,
  // such as ClearPackageOperation, ends it.
  void OnUpdate() override { _work() ? Succeed() : void(); }

  std::function<bool()> _work;
};

// The job comes back already started, and callers still set Priority and Completed on it; that
// works because the work first runs in a later Step().
std::shared_ptr<Job> StartJob(std::function<bool()> work, const std::string& packageName = "") {
  return OperationSystem::Start<Job>(packageName, std::move(work));
}

TEST_F(OperationTest, HigherPrioritiesGoFirstAndTheBudgetDefersTheRest) {
  VekAssets::SetOperationSystemMaxTimeSlice(0);
  EXPECT_EQ(Logged("MaxTimeSlice minimum value is 10 milliseconds."), 1);
  std::string order;
  // 0xFFFFFFFF must sort as the largest unsigned priority; read as a signed -1 it would go last.
  for (const auto& [name, priority] : {std::pair('a', 0U), {'b', 5}, {'c', 0}, {'d', 0xFFFFFFFF}}) {
    // name is copied because the work runs after the loop variable is gone. With 6 ms per job, d
    // and b bring the first step to 12 ms, past the budget of 10, so a and c wait for the next
    // one, in the order they were started.
    StartJob([&, name = name] {
      order += name;
      Clock::Advance(0.006);
      return true;
    })->Priority = priority;
  }
  Step();
  EXPECT_EQ(order, "db");
  Step();
  EXPECT_EQ(order, "dbac");
}

TEST_F(OperationTest, AnAbortStillCallsBackButDestroyingTheSystemDoesNot) {
  std::vector<std::string> ended;
  const auto note = [&](AsyncOperationBase& job) { ended.push_back(job.PackageName() + ": " + job.Error()); };
  const auto aborted = StartJob([] { return false; }, "A");
  aborted->Completed(note);
  // note is subscribed twice and one subscription is taken back, so the abort calls it once;
  // subscribing again after the end, below, calls it at once and gives the second entry.
  aborted->RemoveCompleted(aborted->Completed(note));
  // Destroying everything from inside a callback keeps job B, whose work would succeed, from ever
  // reaching note.
  aborted->Completed([](auto&) { VekAssets::Destroy(); });
  StartJob([] { return true; }, "B")->Completed(note);

  OperationSystem::ClearPackageOperation("A");
  Step();
  Step();
  aborted->Completed(note);
  EXPECT_THAT(ended, ElementsAre("A: user abort", "A: user abort"));
  EXPECT_EQ(Logged("Async operaiton has been abort : Job"), 1);
  EXPECT_ERROR(VekAssets::GetPackage("A"), "VekAssets not initialize !");
}

TEST_F(OperationTest, MisuseOfTheRegistryAndOfAPackageIsNamed) {
  VekAssets::Initialize();
  EXPECT_EQ(Logged("VekAssets is initialized !"), 1);
  EXPECT_EQ(std::ranges::count(World::Current().Objects(), "[VekAssets]", &SceneObject::Name), 1);
  EXPECT_ERROR(VekAssets::LoadAssetSync("Hello"), "Default package is null");
  EXPECT_ERROR(VekAssets::CreatePackage(""), "Package name is null or empty !");
  // Both lookups run, as the first finds nothing, yet just one error is logged.
  EXPECT_FALSE(VekAssets::TryGetPackage("P") || VekAssets::GetPackage("P"));
  EXPECT_THAT(Errors(), ElementsAre("Not found resource package : P"));
  const Package package = VekAssets::CreatePackage("P");
  EXPECT_ERROR(VekAssets::CreatePackage("P"), "Package P already existed !");

  EXPECT_ERROR(package->InitializeAsync(HostPlayModeParameters()), "IRemoteServices is null.");
  EXPECT_ERROR(package->InitializeAsync(SubGameHostPlayModeParameters()), "IRemoteServices is null.");
  EXPECT_ERROR(package->InitializeAsync(Online<WebPlayModeParameters>()), "WebPlayMode only support WebGL plateform !");
  EXPECT_ERROR(package->InitializeAsync(EditorSimulateModeParameters()), "editor");

  // Not awaited, so that the next two lines meet a start still under way. Once it has failed, the
  // package accepts another InitializeAsync.
  const auto failing = package->InitializeAsync(OfflinePlayModeParameters());
  EXPECT_ERROR(package->InitializeAsync(Online()), "ResourcePackage is initialized yet.");
  EXPECT_ERROR(package->GetPackageVersion(), "Package initialize not completed !");
  EXPECT_ERROR(Await(failing); package->GetPackageVersion(), "Package initialize failed ! URL : jar:file://");
  EXPECT_TRUE(Await(package->InitializeAsync(Online()))->HasSucceeded());
  EXPECT_ERROR(package->LoadAssetAsync("Hello"), "Not found active package manifest !");
  EXPECT_ERROR(package->ClearUnusedCacheFilesAsync(), "Not found active package manifest !");
  VekAssets::DestroyPackage("P");
  // The test's pointer outlives the registry entry, and a destroyed package answers as one that
  // was never initialised.
  EXPECT_ERROR(package->UpdatePackageVersionAsync(false, 60), "Package initialize not completed !");
}

TEST_F(OperationTest, TheDefaultPackageIsForwardedToAndTheDebuggerReportsOnIt) {
  VekAssets::SetDefaultPackage(StartUpdated());
  EXPECT_EQ(VekAssets::CreateResourceDownloader("art", 1, 0)->TotalDownloadCount(), 2);
  EXPECT_EQ(VekAssets::GetAssetInfos("greeting").size(), 1U);
  EXPECT_EQ(TextOf(VekAssets::LoadAssetAsync<TextAsset>("Hello", 1U)), "hello");
  EXPECT_FALSE(VekAssets::IsNeedDownloadFromRemote("Hello"));

  struct Editor : EditorConnection {
    void Send(const std::string&, const std::string& bytes) override { answers.push_back(bytes); }
    std::vector<std::string> answers;
  };
  const auto editor = std::make_shared<Editor>();
  SceneObject::Create("debugger").AddComponent<RemoteDebuggerInRuntime>().Connect(editor);
  for (const char* command : {R"({"CommandType": 0})", R"({"CommandType": 5})"}) {
    editor->received.Raise(RemoteDebuggerInRuntime::kMsgSendEditorToPlayer, command);
  }
  // One answer for two commands: 5 is unknown and only logs an error. art.bundle is loaded because
  // Hello's bundle depends on it.
  EXPECT_THAT(editor->answers,
              ElementsAre(HasSubstr(R"({"BundleName":"art.bundle","RefCount":1,"Status":"Succeed"})")));
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("5")));
}

TEST_F(OperationTest, TheWebPlatformStartsAWebPackageWithItsServicesButWithoutAMiniGameCache) {
  Device::Current().platform = Platform::Web;
  const Package package = VekAssets::CreatePackage(source.name);
  auto withoutRemote = Online<WebPlayModeParameters>();
  withoutRemote.RemoteServices = nullptr;
  EXPECT_ERROR(package->InitializeAsync(withoutRemote), "IRemoteServices is null.");
  auto withoutBuildin = Online<WebPlayModeParameters>();
  withoutBuildin.BuildinQueryServices = nullptr;
  EXPECT_ERROR(package->InitializeAsync(withoutBuildin), "IBuildinQueryServices is null.");

  Publish();
  EXPECT_EQ(Await(package->InitializeAsync(Online<WebPlayModeParameters>()))->Error(), "");
  EXPECT_EQ(Await(package->UpdatePackageVersionAsync(false, 60))->PackageVersion(), source.version);
  EXPECT_EQ(Await(package->UpdatePackageManifestAsync(source.version, false, 60))->Error(), "");
  EXPECT_EQ(package->CreateResourceDownloader(10, 0, 60)->TotalDownloadCount(), 3);
}

}  // namespace
}  // namespace tests
