#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/application/permissions.h"
#include "engine/application/preferences.h"
#include "engine/content/audio_clip.h"
#include "engine/content/bundle.h"
#include "engine/content/resources.h"
#include "engine/content/texture.h"
#include "engine/core/file.h"
#include "engine/ui/graphic.h"
#include "support/engine_test.h"

namespace {

std::atomic<bool> isLockingAsNfs = false;

}  // namespace

/// Takes the place of the system's for the whole test program, the launcher's library included. While the tests lock as
/// NFS does, it refuses, as NFS does, the locks that a record lock could not stand for: a shared one on a file that is
/// not open for reading and an exclusive one on a file that is not open for writing.
int flock(int descriptor, int operation) noexcept {
  static const auto system = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  const int access = ::fcntl(descriptor, F_GETFL) & O_ACCMODE;
  if (isLockingAsNfs &&
      (((operation & LOCK_SH) && access == O_WRONLY) || ((operation & LOCK_EX) && access == O_RDONLY))) {
    errno = EBADF;
    return -1;
  }
  return system(descriptor, operation);
}

namespace tests {
namespace {

using StorageTest = EngineTest;

/// Has the locks of this process, and of those that it forks, taken as NFS takes them, while it lives.
class LockingAsNfs {
 public:
  explicit LockingAsNfs(bool isOn) { isLockingAsNfs = isOn; }
  LockingAsNfs(const LockingAsNfs&) = delete;
  LockingAsNfs& operator=(const LockingAsNfs&) = delete;
  ~LockingAsNfs() { isLockingAsNfs = false; }
};

/// Runs `work` in a child process, which ends with it: with the status 0 if it returns, 1 if it throws.
pid_t Fork(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(RunLogged("a child process", work) ? 0 : 1);
  return child;
}

/// Runs `work` in a child process and gives the child's status once it has ended.
int RunInChild(const std::function<void()>& work) {
  int status = -1;
  ::waitpid(Fork(work), &status, 0);
  return status;
}

std::vector<std::string> NamesOf(const std::optional<AssetList>& assets) {
  std::vector<std::string> names;
  for (const auto& asset : assets.value()) names.push_back(asset->Name());
  return names;
}

TEST_F(StorageTest, DamagedPreferencesCountAsEmptyAndAFullDiskLeavesThemWhole) {
  const std::string path = Path("data/preferences.json");
  ReplaceFile(path, R"({"kept": "half)");
  EXPECT_EQ(Preferences::GetString("kept", "fallback"), "fallback");
  EXPECT_EQ(Logged("preferences.json"), 1);
  Preferences::SetString("text", "old");
  Preferences::SetInt("number", 2);
  EXPECT_EQ(Preferences::GetInt("text", -1), -1);
  const std::string before = ReadFile(path);
  EXPECT_EQ(CompactJson(Fields::Parse(before, path).Object()), R"({"text":"old","number":2})");

  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{10, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_ERROR(Preferences::SetString("text", "new"), "preferences.json");
  limit.rlim_cur = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_EQ(Preferences::GetString("text"), "old");
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_THAT(std::vector(std::filesystem::directory_iterator(Path("data")), {}),
              ElementsAre(std::filesystem::path(path)))
      << "no draft is left";
}

TEST_F(StorageTest, AnIntegerPreferenceThatDoesNotFitCountsAsAbsent) {
  ReplaceFile(Path("data/preferences.json"), R"({"wraps": 4294967298, "unsigned": 18446744073709551615,
      "below": -4294967294, "greatest": 2147483647, "least": -2147483648, "float": 2.0})");
  for (const auto& [key, expected] : std::map<std::string, int>{{"wraps", 7},
                                                                {"unsigned", 7},
                                                                {"below", 7},
                                                                {"greatest", 2147483647},
                                                                {"least", -2147483648},
                                                                {"float", 7}}) {
    EXPECT_EQ(Preferences::GetInt(key, 7), expected) << key;
  }
}

/// Two launches on one data directory change a store at once, while a third reads it as a launch does when it starts.
TEST_F(StorageTest, TwoLaunchesThatShareTheDataDirectoryNeitherTearNorRefuseTheirWrites) {
  constexpr int kWrites = 600;
  const std::vector<std::pair<std::string, std::function<void(int)>>> stores = {
      {"preferences.json", [](int value) { Preferences::SetInt("count", value); }},
      {"permissions.json", [](int value) { Permissions::SetGranted("android.permission.CAMERA", value % 2 == 0); }}};
  std::filesystem::create_directories(Path("data"));
  for (const auto& [name, write] : stores) {
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
      if (writers.emplace_back(::fork()) != 0) continue;
      bool isRefused = false;
      for (int i = 0; i < kWrites; ++i) isRefused |= !RunLogged("a write", [&] { write(writer * kWrites + i); });
      std::_Exit(isRefused ? 1 : 0);
    }

    const std::string path = Path("data/" + name);
    int reads = 0, torn = 0;
    while (!writers.empty()) {
      std::erase_if(writers, [&](pid_t writer) {
        int status = -1;
        if (::waitpid(writer, &status, WNOHANG) != writer) return false;
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "a write of " << name << " was refused";
        return true;
      });
      if (!std::filesystem::exists(path)) continue;
      ++reads;
      try {
        Fields::Parse(ReadFile(path), path);
      } catch (const FormatError&) {
        ++torn;
      }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads of " << name;
  }
  std::vector<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(Path("data"))) files.push_back(file.path().filename());
  EXPECT_THAT(files, testing::UnorderedElementsAre("preferences.json", "permissions.json")) << "no draft is left";
}

/// A launch that the system kills while it replaces the preferences leaves its draft; the launches after it do not
/// let such drafts pile up in the data directory.
TEST_F(StorageTest, DraftsOfLaunchesKilledWhileTheyWriteAreGoneOnceTheNextLaunchWrites) {
  std::filesystem::create_directories(Path("data"));
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      for (int i = 0;; ++i) Preferences::SetInt("count", i);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + kill));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
  }
  // The next launch comes a day later.
  for (const auto& file : std::filesystem::directory_iterator(Path("data"))) {
    std::filesystem::last_write_time(file.path(), file.last_write_time() - std::chrono::hours(24));
  }
  Preferences::SetInt("count", -1);
  std::vector<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(Path("data"))) files.push_back(file.path().filename());
  EXPECT_THAT(files, ElementsAre("preferences.json"));
  const std::string path = Path("data/preferences.json");
  EXPECT_EQ(CompactJson(Fields::Parse(ReadFile(path), path).Object()), R"({"count":-1})");
}

/// A write that pauses for long between its flushed draft and its rename, in a process that is stopped or put to sleep,
/// finds its draft where it left it when it goes on. Only the drafts of writers that have ended are swept, on NFS too,
/// which takes a lock as a record lock: shared only on a file open for reading, exclusive only on one open for writing.
/// A draft's name tells nothing of whether its writer runs: in a pid namespace of its own, as a container gives, every
/// launch has the same pid, so the draft of a killed launch bears the pid of every later one.
TEST_F(StorageTest, AnOldDraftIsSweptOnlyOnceItsWriterHasEnded) {
  const pid_t self = ::getpid();
  struct Writer {
    const char* name;
    unsigned id;
    bool isKept;
  };
  const std::vector<Writer> writers = {
      {"a write of this process that goes on", 1, true},
      {"a write of a stopped process", 2, true},
      {"a write whose process has ended", 3, false},
      {"a write that has ended, of a process with this one's pid", static_cast<unsigned>(self), false}};
  for (const bool isNfs : {false, true}) {
    SCOPED_TRACE(isNfs ? "on NFS" : "on a local file system");
    const LockingAsNfs locking(isNfs);
    const std::string folder = Path(isNfs ? "nfs" : "local"), path = folder + "/preferences.json";
    std::filesystem::create_directories(folder);
    const auto draftOf = [&](unsigned writer) { return fmt::format("{}.{:08x}{:08x}.new", path, writer, 0U); };
    // As a write does, the writer holds its draft's lock until it renames the draft. These drafts are an hour old.
    const auto startDraft = [&](unsigned writer) {
      auto draft = std::make_unique<File>(draftOf(writer), File::Mode::Create);
      draft->Write("{\"half");
      EXPECT_TRUE(draft->TryLock());
      std::filesystem::last_write_time(draftOf(writer),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
      return draft;
    };
    const auto held = startDraft(1);
    if (isNfs) EXPECT_ERROR(File(draftOf(1), File::Mode::Read).TryLock(), "Bad file descriptor") << "as NFS refuses it";
    const pid_t stopped = Fork([&] {
      // Killed with the test, however that ends.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      const auto draft = startDraft(2);
      ::raise(SIGSTOP);
    });
    ::waitpid(stopped, nullptr, WUNTRACED);
    const auto startDraftsAndEnd = [&] {
      EXPECT_EQ(RunInChild([&] {
                  for (const Writer& writer : writers) {
                    if (!writer.isKept) startDraft(writer.id);
                  }
                }),
                0)
          << "a writer could not start its draft";
    };

    const auto write = [&] { ReplaceFile(path, "{}"); };
    std::vector<std::pair<const char*, std::function<void()>>> sweepers = {{"this process", write}};
    if (::geteuid() == 0) {
      sweepers.emplace_back("a process of another user", [&] {
        using std::filesystem::perms;
        std::filesystem::permissions(Path(""), perms::group_exec | perms::others_exec,
                                     std::filesystem::perm_options::add);
        std::filesystem::permissions(folder, perms::all);
        EXPECT_EQ(RunInChild([&] {
                    if (::setuid(65534) != 0) throw std::system_error(errno, std::generic_category(), "setuid");
                    write();
                  }),
                  0)
            << "the unprivileged write failed";
      });
    }
    for (const auto& [sweeper, sweep] : sweepers) {
      startDraftsAndEnd();
      sweep();
      for (const Writer& writer : writers) {
        EXPECT_EQ(std::filesystem::exists(draftOf(writer.id)), writer.isKept)
            << "the draft of " << writer.name << ", swept by " << sweeper;
      }
    }
    ::kill(stopped, SIGKILL);
    ::waitpid(stopped, nullptr, 0);
  }
}

/// A write neither waits nor fails on what else lies beside the file under a draft's name. A pipe holds whoever opens
/// it to read until someone opens it to write.
TEST_F(StorageTest, AWriteDoesNotWaitOnAPipeThatBearsADraftsName) {
  const std::string path = Path("data/preferences.json"), pipe = path + ".0000000100000000.new";
  std::filesystem::create_directories(Path("data"));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
  std::filesystem::last_write_time(pipe, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  auto write = std::async(std::launch::async, [&] { ReplaceFile(path, "{}"); });
  const bool isDone = write.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(isDone) << "the write waits on the pipe";
  // Lets a write that waits go on, so that the test ends.
  if (!isDone) ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
  write.get();
  EXPECT_EQ(ReadFile(path), "{}");
}

TEST_F(StorageTest, ABundleServesItsAssetsByKindUntilItIsLetGoOf) {
  const std::string zip = sample::Zip({.name = "ui",
                                       .assets = {{"a/Zed.dll.bytes", "z"},
                                                  {"a/Box.object", R"({"name": "Box"})"},
                                                  {"a/Sheet.png", "?"},
                                                  {"a/Sheet.png#second", "?"},
                                                  {"a/Sheet.png#first", "?"}},
                                       .deflated = true});
  auto bundle = Bundle::LoadFromMemoryAsync(zip)->Take();
  const auto any = AssetType::Any();
  EXPECT_TRUE(Bundle::IsLoaded("ui"));
  EXPECT_THAT(NamesOf(bundle->Load(AssetScope::WholeBundle, "", any)), ElementsAre("Zed.dll", "Box", "Sheet"));
  EXPECT_THAT(NamesOf(bundle->LoadAsync(AssetScope::WithSubAssets, "a/Sheet.png", AssetType::Of<Texture>())->Take()),
              ElementsAre("Sheet", "second", "first"));
  EXPECT_THAT(NamesOf(bundle->Load(AssetScope::One, "a/Box.object", AssetType::Of<TextAsset>())), IsEmpty());
  EXPECT_FALSE(bundle->Load(AssetScope::One, "a/Missing", any));

  const auto asset = bundle->Load(AssetScope::One, "a/Zed.dll.bytes", any)->front();
  bundle.reset();
  EXPECT_FALSE(Bundle::IsLoaded("ui"));
  EXPECT_TRUE(asset->IsUnloaded());
}

TEST_F(StorageTest, ADamagedBundleFailsWhenItIsOpenedWithOneMessageThatNamesIt) {
  const std::string zip = sample::Zip({.name = "b", .assets = {{"first", "sound"}, {"last", "to be damaged"}}});
  std::string flipped = zip;
  flipped[zip.find("damaged")] ^= 1;
  for (int count = 0;
       const std::string& bytes : {flipped, zip.substr(0, zip.size() / 2), std::string("text"), std::string()}) {
    ReplaceFile(Path("bad.bundle"), bytes);
    EXPECT_FALSE(Bundle::LoadFromFileAsync(Path("bad.bundle"))->Take());
    EXPECT_EQ(Logged("bad.bundle"), ++count);
  }
  EXPECT_FALSE(Bundle::LoadFromFile(Path("missing.bundle")));
}

TEST_F(StorageTest, AnAssetThatCannotBeReadIsLoggedAndPassedOverWhenATemplateLooksForAnother) {
  const auto bundle = Bundle::LoadFromMemory(
      sample::Zip({.name = "icons", .assets = {{"a/Icon.object", "{"}, {"a/Icon.png", "?"}, {"a/Blot.object", "["}}}));
  Resources::Add("Blot.png", "?");
  SceneObject& image = Build(R"({"name": "I", "components": [{"type": "RawImage", "texture": "Icon"}],
      "children": [{"name": "J", "components": [{"type": "RawImage", "texture": "Blot"}]}]})");
  EXPECT_EQ(image.GetComponent<RawImage>()->texture->SourceBundle(), bundle);
  EXPECT_TRUE(image.FindChild("J")->GetComponent<RawImage>()->texture);
  EXPECT_EQ(Logged("a/Icon.object"), 1);
  EXPECT_EQ(Logged("a/Blot.object"), 1);
}

/// A little-endian field of a ZIP record.
std::uint32_t FieldOf(const std::string& bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  std::memcpy(&value, &bytes.at(at), width);
  return value;
}

void SetField(std::string& bytes, std::size_t at, std::size_t width, std::uint32_t value) {
  std::memcpy(&bytes.at(at), &value, width);
}

TEST_F(StorageTest, ABundleWhoseEntriesOverlapOrStateMoreThanTheirBytesHoldIsRefused) {
  // One deflated megabyte of zeros, whose central directory is then edited.
  const std::string zip =
      sample::Zip({.name = "bomb", .assets = {{"zeros00", std::string(1 << 20, '\0')}}, .deflated = true});
  const std::size_t end = zip.size() - 22 - 4, directory = FieldOf(zip, end + 16, 4);
  const std::string entry = zip.substr(directory, end - directory);

  // Forty entries that all point at the one megabyte.
  std::string overlapping = zip.substr(0, directory);
  for (int i = 0; i < 40; ++i) overlapping += entry.substr(0, 51) + fmt::format("{:02}", i) + entry.substr(53);
  std::string tail = zip.substr(end);
  SetField(tail, 8, 2, 40);
  SetField(tail, 10, 2, 40);
  SetField(tail, 12, 4, static_cast<std::uint32_t>(40 * entry.size()));
  overlapping += tail;

  // An entry that states more than deflated bytes can inflate to.
  std::string overstated = zip;
  SetField(overstated, directory + 24, 4, FieldOf(zip, directory + 20, 4) * 1033);

  ReplaceFile(Path("fine.bundle"), zip);
  EXPECT_TRUE(Bundle::LoadFromFile(Path("fine.bundle")));
  for (const std::string& bytes : {overlapping, overstated}) {
    ReplaceFile(Path("bomb.bundle"), bytes);
    EXPECT_FALSE(Bundle::LoadFromFile(Path("bomb.bundle")));
  }
  EXPECT_EQ(Logged("bomb.bundle"), 2);
  EXPECT_FALSE(Bundle::LoadFromMemory(overlapping));
}

TEST_F(StorageTest, AnApplicationsResourcesOverrideTheLaunchersAndBadOnesAreNamed) {
  sample::WriteFiles(Path("resources"), {{"HotUpdate.object", R"({"name": "Mine"})"},
                                         {"Odd.settings", R"({"type": "Odd"})"},
                                         {"Blot.png", "\x89PNG"},
                                         {"Hiss.wav", "RIFF"}});
  Resources::AddFolder(Path("resources"));
  EXPECT_EQ(Resources::Require<ObjectTemplate>("HotUpdate")->Root().name, "Mine");
  EXPECT_ERROR(Resources::Require<TextAsset>("HotUpdate"), "HotUpdate");
  EXPECT_ERROR(Resources::Load<Asset>("Odd"), "Odd.settings");
  EXPECT_ERROR(Resources::Load<Texture>("Blot")->Size(), "Blot");
  EXPECT_ERROR(Resources::Load<AudioClip>("Hiss")->Samples(), "Hiss");
}

}  // namespace
}  // namespace tests
