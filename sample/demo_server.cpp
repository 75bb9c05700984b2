// Packs the sample game, serves it slowly enough to watch, and writes the application folder that fetches it. It
// prints one line when it is ready, and serves until its standard input ends.
//
// The keys are fresh for each run unless files are named for them. An installed application runs only code that its
// signing key signed, and decrypts its cached bundles with the one bundle key that the server hands out; so to publish
// the next version to it, run again with the same key files, on the same port, with a new version. A run that the
// application in its folder could not take refuses before it serves. A key file that is not there is made, so that the
// first run of a game makes its keys and every later run reuses them.
//
// A published version is final: copies of the application keep what they took of it. Beside the signing key's file, a
// record notes what went out under each version signed with that key, and a run that would publish a version again with
// other files refuses, whichever application folder it writes. A run notes its version there before it serves it, and
// runs at once with one key take turns at the record. Packing is reproducible, so the same game with the same keys
// gives the same files again.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <thread>

#include "assets/core/hash_utility.h"
#include "content/sample_game.h"
#include "engine/core/file.h"
#include "engine/core/json.h"
#include "hotupdate/version.h"

// A game's packer is a copy of this file with these lines changed: the name that it prints, and the application's
// identity, by which the launcher keeps each game's data apart.
constexpr const char* kGame = "the sample game";
constexpr const char* kIdentifier = "com.example.puzzle";
constexpr const char* kBuildId = "sample build";

namespace {

using engine::Json;

/// The text of the file. If there is none, what `make` gives, which is first written there for its owner's eyes only.
std::string Kept(const std::string& path, const std::string& what, const std::function<std::string()>& make) {
  if (std::filesystem::exists(path)) return engine::ReadFile(path);
  std::string text = make();
  const mode_t earlier = ::umask(077);
  try {
    engine::ReplaceFile(path, text);
  } catch (...) {
    ::umask(earlier);
    throw;
  }
  ::umask(earlier);
  std::cerr << fmt::format("Made a new {} in {}\n", what, path);
  return text;
}

sample::SigningKey SigningKeyIn(const std::string& path) {
  if (path.empty()) return {};
  const std::string pem = Kept(path, "signing key", [] { return sample::SigningKey().PrivatePem(); });
  try {
    return sample::SigningKey(pem);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(path + " is not the PEM of an Ed25519 private key");
  }
}

/// The file holds what the server hands out as DecryptionInfo.json.
void TakeBundleKey(const std::string& path, sample::PackageSource& package) {
  if (path.empty()) return;
  constexpr std::size_t kSize = 16;
  const std::string text = Kept(path, "bundle key", [&] { return Json::array({package.key, package.iv}).dump(); });
  const Json texts = engine::ParseJson(text, path);
  // The application counts the characters of the initialisation vector, not its bytes.
  const auto isSecret = [](const Json& secret) {
    if (!secret.is_string()) return false;
    const auto& characters = secret.get_ref<const std::string&>();
    return characters.size() == kSize && std::ranges::none_of(characters, [](char c) { return (c & 0x80) != 0; });
  };
  if (!texts.is_array() || texts.size() != 2 || !isSecret(texts[0]) || !isSecret(texts[1])) {
    throw engine::FormatError(path, fmt::format(R"(not ["key", "iv"], two texts of {} ASCII characters each)", kSize));
  }
  package.key = texts[0];
  package.iv = texts[1];
}

/// The text without its white space, in which two PEMs of one key may differ.
std::string Squeezed(std::string text) {
  std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
  return text;
}

/// Whether the folder holds an application already. Publishing an update does not install it again, so it has to be
/// one that takes what the server serves.
bool IsInstalledFor(const std::string& folder, const sample::ContentServer& server, const sample::SigningKey& key) {
  if (!std::filesystem::exists(folder + "/app.json")) return false;
  const auto read = [&](const std::string& file) { return engine::ParseJson(engine::ReadFile(file), file); };
  const std::string keyFile = folder + "/" + read(folder + "/app.json").value("codeSigningKey", "");
  if (Squeezed(engine::ReadFile(keyFile)) != Squeezed(key.PublicPem())) {
    throw std::invalid_argument(fmt::format(
        "{} is not the public half of the signing key, so the application would refuse the code: publish with the key "
        "that it was written with, or to another folder",
        keyFile));
  }
  const std::string configFile = folder + "/resources/ChannelConfig.json";
  const std::string url = read(configFile).value("defaultUrl", "");
  if (url != server.Url()) {
    throw std::invalid_argument(fmt::format(
        "The defaultUrl of {} is {}, not this server's {}: publish on the port that it was written for, or to another "
        "folder",
        configFile, url, server.Url()));
  }
  return true;
}

/// What copies of the application keep of a version once they have taken it: its manifest, which they cache under the
/// version's number, and the bundles that it lists, by name.
Json FilesOf(const sample::PackedPackage& packed) {
  Json bundles = Json::object();
  for (const auto& bundle : packed.bundles) bundles[bundle.BundleName] = bundle.FileHash;
  return {{"manifest", assets::HashUtility::BytesMD5(packed.files.at(packed.manifestFileName))}, {"bundles", bundles}};
}

/// Adds the version to those that went out under the signing key. Throws if it went out with other files.
void AddFinal(Json& published, const std::string& version, const sample::PackedPackage& packed,
              const std::string& signingKeyFile) {
  const Json files = FilesOf(packed);
  if (!published.contains(version)) published[version] = files;
  if (published[version] == files) return;
  const Json before = published[version].value("bundles", Json::object()), &now = files["bundles"];
  std::set<std::string> changed;
  for (const Json* side : {&before, &now}) {
    for (const auto& bundle : side->items()) {
      if (before.value(bundle.key(), "") != now.value(bundle.key(), "")) changed.insert(bundle.key());
    }
  }
  std::string latest = version;
  for (const auto& earlier : published.items()) {
    const auto parsed = hotupdate::Version::Parse(earlier.key());
    if (parsed && hotupdate::Version::Parse(latest)->HasLowerPatchThan(*parsed)) latest = earlier.key();
  }
  throw std::invalid_argument(fmt::format(
      "Version {} went out signed by {} with other content (in {}), which the copies that took it keep: a published "
      "version is final, so publish the next version, one after {} (the same game with the same keys packs the same "
      "files)",
      version, signingKeyFile, changed.empty() ? "its manifest" : fmt::format("{}", fmt::join(changed, ", ")), latest));
}

/// Holds the record until the hold is destroyed or the process ends, however it ends, by a lock file beside it that
/// only packers take: packers that run at once with one signing key take turns, so that each reads what the other
/// wrote. One that another user made is locked open for reading. None if there is no lock file and none can be made,
/// where the record cannot be written either; and where it cannot be locked, the packer goes on unheld, and says so.
std::unique_ptr<engine::File> HoldRecord(const std::string& publishedFile) {
  const std::string lockFile = publishedFile.substr(0, publishedFile.rfind('.')) + ".lock";
  try {
    std::unique_ptr<engine::File> hold;
    try {
      hold = std::make_unique<engine::File>(lockFile, engine::File::Mode::Append);
    } catch (const std::system_error&) {
      if (!std::filesystem::exists(lockFile)) return nullptr;
      hold = std::make_unique<engine::File>(lockFile, engine::File::Mode::Read);
    }
    if (!hold->TryLock()) {
      std::cerr << fmt::format("Waiting for another packer to record what it publishes in {}\n", publishedFile);
      while (!hold->TryLock()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return hold;
  } catch (const std::system_error& error) {
    std::cerr << fmt::format(
        "{}, so packers that run at once with this signing key may lose a version from its record\n", error.what());
    return nullptr;
  }
}

/// Notes the version in the record of what went out under the signing key, before it goes out: a copy may take it as
/// soon as it is served. Throws if it went out with other files. Between the check and the note, `install` writes the
/// application, so that a run that cannot write it notes nothing. A record that cannot be written is only warned of,
/// so that key files in a folder that the packer may not write to, as a mount of secrets is, still publish.
void Record(const std::string& publishedFile, const std::string& version, const sample::PackedPackage& packed,
            const std::string& signingKeyFile, const std::function<void()>& install) {
  const auto hold = HoldRecord(publishedFile);
  Json published = Json::object();
  if (std::filesystem::exists(publishedFile)) {
    published = engine::ParseJson(engine::ReadFile(publishedFile), publishedFile);
  }
  try {
    if (!published.is_object()) throw engine::FormatError(publishedFile, "not an object of versions");
    AddFinal(published, version, packed, signingKeyFile);
  } catch (const Json::exception&) {
    throw engine::FormatError(publishedFile, "not a record of the versions that went out");
  }
  install();
  try {
    engine::ReplaceFile(publishedFile, published.dump(2));
  } catch (const std::system_error& error) {
    std::cerr << fmt::format("{} cannot be written ({}), so a later run cannot tell what went out under {}\n",
                             publishedFile, error.code().message(), version);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  std::string applicationFolder, version = "1.0.1", signingKeyFile, bundleKeyFile;
  int port = 0;
  CLI::App app(fmt::format("Packs and serves {}, and writes the application that fetches it.", kGame), "sample_server");
  app.add_option("APPLICATION_FOLDER", applicationFolder, "Written unless it holds an application already")->required();
  app.add_option("--version", version, "The version to publish (default: 1.0.1)")->check([](const std::string& text) {
    // The application takes another major or minor version for a new application, not for an update.
    const auto application = hotupdate::Version::OfApplication(sample::kApplicationVersion);
    const auto published = hotupdate::Version::Parse(text);
    if (!published) return text + " is not three decimal numbers such as 1.0.2";
    if (published->IsSameBuildAs(application)) return std::string();
    return fmt::format("{} is not an update of the application {}, which takes only {}.{}.x", text,
                       sample::kApplicationVersion, application.majorPart, application.minorPart);
  });
  app.add_option("--signing-key", signingKeyFile, "The PEM of the Ed25519 private key that signs the code")
      ->type_name("FILE");
  app.add_option("--bundle-key", bundleKeyFile, R"(["key", "iv"] of the encrypted bundles)")->type_name("FILE");
  app.add_option("--port", port, "The loopback port to serve on (default: a free one)")->check(CLI::Range(1, 65535));
  CLI11_PARSE(app, argc, argv);

  const sample::SigningKey key = SigningKeyIn(signingKeyFile);
  sample::PackageSource package = sample::GamePackage(version, key);
  TakeBundleKey(bundleKeyFile, package);
  for (unsigned i = 0; i < 6; ++i) {
    // Each version brings new levels in the first pack, so that an update has something to fetch.
    const unsigned seed = i == 0 ? static_cast<unsigned>(std::hash<std::string>()(version)) : i;
    package.bundles.push_back(
        {.name = fmt::format("levels{}.bundle", i),
         .assets = {{fmt::format("Assets/Levels/Pack{}.bytes", i), sample::Noise(2 << 20, seed)}}});
  }

  sample::ContentServer server(port);
  server.LimitSpeed(700 << 10);
  const bool installed = IsInstalledFor(applicationFolder, server, key);
  const sample::PackedPackage packed = sample::Pack(package);
  const auto install = [&] {
    if (installed) {
      std::cerr << fmt::format("The application in {} is left as it is\n", applicationFolder);
    } else {
      sample::WriteFiles(applicationFolder,
                         ApplicationFiles(server.Url(), key, R"({"useSdk": true})", {kIdentifier, kBuildId}));
    }
  };
  // With a fresh signing key, no copy has taken anything yet. Every path to the key's file finds the one record.
  if (signingKeyFile.empty()) {
    install();
  } else {
    Record(std::filesystem::weakly_canonical(signingKeyFile).string() + ".published.json", version, packed,
           signingKeyFile, install);
  }
  Publish(server, package, packed);
  std::cout << "Serving " << kGame << " at " << server.Url() << std::endl;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max());
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
