#include "launch/main.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/application/application.h"
#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/frame_loop.h"
#include "engine/ui/screen.h"
#include "launch/boot.h"
#include "player/application_folder.h"
#include "player/command_line.h"
#include "player/terminal.h"
#include "player/window.h"

namespace player {
namespace {

using namespace engine;

std::atomic<bool> isInterrupted = false;

/// A standard stream that was closed would lend its number to the next file that is opened.
void OpenClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

void HandleSignals() {
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isInterrupted = true; });
  // Both come back as errors of the call that caused them.
  for (const int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
}

std::unique_ptr<FrontEnd> SetUpDevice(const Options& options) {
  Device& device = Device::Current();
  device.language = options.language;
  device.reachability = options.network;
  if (options.screen) Screen::Current().size = *options.screen;

  std::unique_ptr<FrontEnd> window = options.headless ? nullptr : Window::TryOpen();
  device.hasDisplay = window != nullptr;
  return window ? std::move(window) : std::make_unique<Terminal>();
}

void RunFrames(FrontEnd& frontEnd) {
  bool isAnnounced = false;
  for (FramePacer pacer; !Application::WantsToQuit() && !isInterrupted; pacer.WaitForNextFrame()) {
    frontEnd.ReadInput();
    if (Application::WantsToQuit()) break;
    FrameLoop::Step();
    if (launch::Main::HasHandedOver() && !std::exchange(isAnnounced, true)) frontEnd.PrintLine("Game started");
    frontEnd.Present();
  }
}

/// Holds the data directory while the launcher runs, by the lock of the directory itself, which needs no right to write
/// there: launchers that shared it would share each bundle's download as well, and a phone runs one at a time too.
/// False, with the reason logged, if another launcher holds it. A directory that the launcher may not open, only enter,
/// or one on a file system that keeps no locks, is run from unheld, with a warning.
bool HoldDataDirectory(std::optional<File>& lock) {
  const std::string& data = Application::Current().dataDirectory;
  std::filesystem::create_directories(data);
  try {
    if (lock.emplace(data, File::Mode::Read).TryLock()) return true;
  } catch (const std::system_error& error) {
    Log::Warning(fmt::format("The data directory {} is not held against other launchers: {}", data, error.what()));
    return true;
  }
  Log::Error("The data directory " + data + " is held by another launcher");
  return false;
}

int Run(const Options& options) {
  launch::RegisterLauncher();
  std::optional<File> dataLock;
  try {
    InstallApplication(options.appFolder, options.dataFolder);
    launch::CheckConfiguration();
    // The command that is refused here runs once the other launcher has ended: it was not a bad one.
    if (!HoldDataDirectory(dataLock)) return kUnfinished;
  } catch (const std::runtime_error& error) {
    Log::Error(error.what());
    return kBadInvocation;
  }
  if (!launch::OpenFirstScene()) return kBadInvocation;

  const auto frontEnd = SetUpDevice(options);
  Application::Current().urlOpener = [&](const std::string& url) { frontEnd->OpenUrl(url); };
  RunLogged("the frame loop", [&] { RunFrames(*frontEnd); });
  FrameLoop::Shutdown();
  Application::Current().urlOpener = nullptr;
  return launch::Main::HasHandedOver() && !frontEnd->IsStranded() ? kHandedOver : kUnfinished;
}

}  // namespace
}  // namespace player

int main(int argc, char** argv) {
  player::OpenClosedStandardStreams();
  player::HandleSignals();
  const auto parsed = player::ParseCommandLine(argc, argv);
  const auto* options = std::get_if<player::Options>(&parsed);
  return options ? player::Run(*options) : *std::get_if<int>(&parsed);
}
