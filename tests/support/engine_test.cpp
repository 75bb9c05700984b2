#include "support/engine_test.h"

#include <filesystem>

#include "engine/frame_loop.h"
#include "launch/boot.h"

namespace tests {

using namespace std::chrono_literals;

EngineTest::EngineTest() : _folder(std::filesystem::temp_directory_path() / "launcher-test-XXXXXX") {
  static bool isUsed = false;
  if (std::exchange(isUsed, true)) throw std::logic_error("Each test needs a process of its own: run them with ctest");
  if (!::mkdtemp(_folder.data())) throw std::runtime_error("Cannot create " + _folder);
  ::setenv("no_proxy", "127.0.0.1", 1);
  // Without a zone, the C library reloads its own in every mktime, under a lock that the thread sanitizer cannot see.
  ::setenv("TZ", "UTC", 1);
  ::tzset();

  Clock::RunByHand();
  launch::RegisterLauncher();
  Application& application = Application::Current();
  application.identifier = "com.example.puzzle";
  application.buildId = "build 1";
  application.dataDirectory = Path("data");
  application.filesDirectory = Path("files");
  _hook = Log::AddHook([this](const std::string& message, const std::string&, LogLevel level) {
    _log.push_back(message);
    if (level >= LogLevel::Error) _errors.push_back(message);
  });
}

EngineTest::~EngineTest() {
  Log::RemoveHook(_hook);
  FrameLoop::Shutdown();
  std::filesystem::remove_all(_folder);
}

void EngineTest::Step(double seconds) {
  Clock::Advance(seconds);
  FrameLoop::Step();
}

void EngineTest::RunUntil(const std::function<bool()>& condition, double secondsPerFrame) {
  const auto deadline = std::chrono::steady_clock::now() + 40s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The awaited condition never held");
    std::this_thread::sleep_for(1ms);
    Step(secondsPerFrame);
  }
}

SceneObject& EngineTest::Build(const std::string& templateJson, const Placement& placement) {
  return Instantiate(dynamic_cast<ObjectTemplate&>(*Asset::Decode("Test.object", templateJson)), placement);
}

int EngineTest::Logged(std::string_view text) const {
  return static_cast<int>(std::ranges::count_if(_log, [&](const auto& line) { return line.find(text) != line.npos; }));
}

sample::ContentServer& EngineTest::Server() { return _server ? *_server : _server.emplace(); }

std::vector<std::string> EngineTest::RequestedFiles() {
  std::vector<std::string> names;
  for (const auto& request : Server().TakeRequests())
    names.push_back(request.target.substr(request.target.rfind('/') + 1));
  return names;
}

}  // namespace tests

/// The HTTP library is not instrumented, so the sanitizer cannot see the guards of its statics. None of the launcher's
/// own code runs on its threads.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
