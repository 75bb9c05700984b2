/*
 * Times downloads of generated bundles from a local nginx, beside curl fetching the same
 * addresses. Serve packs a source and writes its files below `www`; Download takes them through a
 * package of the asset system, and RunLaunch through a whole launcher process. Runs of the two
 * sides alternate, and Tidy empties their folders in between, so that neither finds files from an
 * earlier run. The Nginx object has to live as long as anything is fetched.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/services/game_query_services.h"
#include "content/sample_game.h"
#include "engine/core/file.h"
#include "harness.h"
#include "hotupdate/content_addresses.h"
#include "support/process.h"

namespace bench {
namespace {

using namespace assets;
using namespace std::chrono_literals;

/// Serves the folder "www" on a free loopback port.
class Nginx {
 public:
  Nginx() {
    // What follows the last slash of `url`, its host and port, is where nginx listens. With the
    // daemon and the master process off, the child started below is the server itself.
    sample::WriteFiles(Path(""), {{"nginx.conf", fmt::format(R"(
        daemon off; master_process off; pid nginx.pid; events {{}}
        http {{
          access_log off; sendfile on;
          client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .; scgi_temp_path .;
          server {{ listen {}; root www; }}
        }})",
                                                             url.substr(url.rfind('/') + 1))}});
    _process.emplace(std::vector<std::string>{"nginx", "-p", Path(""), "-c", "nginx.conf", "-e", "stderr"}, "",
                     Path("nginx"));
    // Returns once nginx answers, as a refused connection is tried again. Without -f a 404 counts
    // as an answer too, which matters because `www` is still to be filled.
    Shell("curl -s -o /dev/null --retry 5 --retry-connrefused " + url);
  }

  // The temporary server only finds a free port: it is destroyed at the end of this initialiser,
  // which frees the port for nginx. The constructor's body relies on `url` being set by then.
  const std::string url = sample::ContentServer().Url();

 private:
  std::optional<tests::Process> _process;
};

// The index is also the seed, so the bundles differ from each other but are the same in every run.
void AddNoise(sample::PackageSource& source, unsigned count, std::size_t size) {
  for (unsigned i = 0; i < count; ++i) {
    source.bundles.push_back(
        {fmt::format("noise{}.bundle", i), {{fmt::format("Assets/{}.bytes", i), sample::Noise(size, i)}}});
  }
}

/// Returns the addresses of the package's bundles.
std::string Serve(const Nginx& server, const sample::PackageSource& source) {
  const sample::PackedPackage packed = Pack(source);
  // The same folder name is appended to `www` here and to the server's url below, so that files
  // and addresses match.
  sample::WriteFiles(Path("www") + sample::kServerFolder, packed.files);
  std::string urls;
  // Each address starts with a space, so the list can follow a command directly. The manifest's
  // files are not in it.
  for (const auto& bundle : packed.bundles)
    urls += fmt::format(" {}{}/{}", server.url, sample::kServerFolder, bundle.FileName());
  return urls;
}

/// Fetches the files as fast as a common tool does, without verifying or caching them.
void FetchWithCurl(const std::string& urls) {
  // With -f an HTTP error fails the command, so that Shell throws and a run that fetched error
  // pages is not timed.
  Shell(
      "curl --no-progress-meter -f -Z --parallel-immediate --parallel-max 10 --create-dirs --output-dir curl "
      "--remote-name-all" +
      urls);
}

/// So that no run pays for writing out or deleting what the one before left.
void Tidy() {
  for (const char* folder : {"vek", "curl", "launch"}) std::filesystem::remove_all(Path(folder));
  ::sync();
}

/// The seconds that a batch takes into an empty cache.
double Download(const Nginx& server, const std::string& name, std::vector<double>& frames) {
  // Only the batch is timed; initialisation and the manifest come before it. `frames` is
  // overwritten with the batch's seconds of work per frame. The package is destroyed at the end,
  // so that the next run can create one of the same name.
  Tidy();
  HostPlayModeParameters parameters;
  const std::string folder = server.url + sample::kServerFolder;
  parameters.RemoteServices = std::make_shared<hotupdate::RemoteServices>(folder, folder);
  parameters.BuildinQueryServices = std::make_shared<GameQueryServices>();
  const auto package = VekAssets::CreatePackage(name);
  RunFrames(*package->InitializeAsync(parameters));
  // The version has to be the one that ServeNoise packs, as it is part of the manifest's file
  // name.
  RunFrames(*package->UpdatePackageManifestAsync("1", false, 60));

  const auto batch = package->CreateResourceDownloader(10, 0, 60);
  batch->BeginDownload();
  const double seconds = Time([&] { frames = RunFrames(*batch); });
  VekAssets::DestroyPackage(name);
  return seconds;
}

/// What a real launch took until its hand-over, and the most memory it held by then.
struct Launch {
  double seconds, peakMebibytes;
};

// Polls the launcher's output every millisecond, for up to 60 seconds. The memory is read while
// `launcher` is still in scope, because a process's entry in /proc goes away with it.
Launch RunLaunch() {
  const auto start = std::chrono::steady_clock::now();
  const tests::Process launcher({LAUNCHER, "--app", Path("app"), "--data", Path("launch"), "--headless"}, "",
                                Path("launcher"));
  while (launcher.Output().find("Game started") == std::string::npos) {
    if (std::chrono::steady_clock::now() - start > 60s) {
      throw std::runtime_error("The launch failed. " + launcher.Log());
    }
    std::this_thread::sleep_for(1ms);
  }
  // Taken before the status is read, so that the reading does not count.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::array<char, 4096> buffer;
  const std::string status(
      engine::File(fmt::format("/proc/{}/status", launcher.Id()), engine::File::Mode::Read).Read(buffer));
  // The line gives the peak in kB: 204800 becomes 200 MiB. The conversion skips the blanks before
  // the number and stops at the unit.
  return {seconds, std::stod(status.substr(status.find("VmHWM:") + std::size("VmHWM:"))) / 1024};
}

/// A first launch and one with nothing new, by turns with `curl -Z` on the files that the first one downloads.
std::vector<Row> MeasureLaunches(const Nginx& server) {
  const sample::SigningKey key;
  sample::PackageSource game = sample::GamePackage("1.0.1", key);
  AddNoise(game, 16, 64 << 20);
  const std::string urls = Serve(server, game);
  sample::WriteFiles(Path("www"), {{sample::kServerFolder + std::string("/WhiteVersionInfo.json"), game.version},
                                   {"DecryptionInfo.json", fmt::format(R"(["{}", "{}"])", game.key, game.iv)}});
  sample::WriteFiles(Path("app"), sample::ApplicationFiles(server.url, key));

  std::vector<double> downloading, idle, added, curl;
  for (int run = 0; run < 5; ++run) {
    Tidy();
    const Launch first = RunLaunch();
    ::sync();
    // No Tidy comes before this one: it starts with the data that the first launch left.
    // Subtracting it leaves the cost of the download, so 3.0 s and then 0.5 s count as 2.5 s.
    const Launch again = RunLaunch();
    downloading.push_back(first.peakMebibytes);
    idle.push_back(again.peakMebibytes);
    added.push_back(first.seconds - again.seconds);
    Tidy();
    curl.push_back(Time([&] { FetchWithCurl(urls); }));
  }
  const double ours = Quantile(downloading, 0.5), yardstick = Quantile(idle, 0.5);
  return {RatioRow("A first launch that downloads it, less one with nothing new", added, "`curl -Z`", curl, 0.8),
          {"Peak memory of a launch that downloads it", fmt::format("{:.1f} MiB", ours),
           fmt::format("nothing to download: {:.1f} MiB", yardstick), fmt::format("{:+.1f} MiB", ours - yardstick),
           "≤ +32 MiB", ours - yardstick <= 32}};
}

std::string ServeNoise(const Nginx& server, const std::string& name, unsigned count, std::size_t size) {
  sample::PackageSource source{{.name = name, .version = "1"}};
  AddNoise(source, count, size);
  return Serve(server, source);
}

}  // namespace

std::vector<Row> MeasureDownloads() {
  const Nginx server;
  const std::string largeUrls = ServeNoise(server, "Large", 16, 64 << 20);
  // Nothing is fetched with curl here, so the addresses are not kept.
  ServeNoise(server, "Small", 600, 32 << 10);

  std::vector<double> large, curl, busiestFrames, small, frames;
  for (int run = 0; run < 7; ++run) {
    large.push_back(Download(server, "Large", frames));
    // `frames` holds the latest run only, so its percentile has to be taken before the next
    // Download.
    busiestFrames.push_back(Quantile(frames, 0.99));
    Tidy();
    curl.push_back(Time([&] { FetchWithCurl(largeUrls); }));
  }
  while (small.size() < 3) small.push_back(Download(server, "Small", frames));

  // Two yardsticks are worked out, not measured. 600 bundles at one start a frame and 60 frames a
  // second take 10 s, so 10.5 s still meets the first target; a tenth of a frame is about 1.67 ms.
  std::vector<Row> rows = {
      RatioRow("600 bundles of 32 KiB", small, "one start a frame", {10}, 1.05),
      RatioRow("1 GiB in 16 bundles, verified and cached", large, "`curl -Z`", curl, 0.8),
      RatioRow("Main-thread work during it, 99th percentile", busiestFrames, "a frame", {1.0 / 60}, 0.1)};
  std::ranges::move(MeasureLaunches(server), std::back_inserter(rows));
  return rows;
}

}  // namespace bench
