// Packs the sample game with fresh keys, serves it slowly enough to watch, and writes the application folder that
// fetches it. It prints one line when it is ready, and serves until its standard input ends.

#include <fmt/format.h>

#include <iostream>

#include "content/sample_game.h"

int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("usage: sample_server APPLICATION_FOLDER");

  const sample::SigningKey key;
  sample::PackageSource package = sample::GamePackage("1.0.1", key);
  for (unsigned i = 0; i < 6; ++i) {
    package.bundles.push_back({.name = fmt::format("levels{}.bundle", i),
                               .assets = {{fmt::format("Assets/Levels/Pack{}.bytes", i), sample::Noise(2 << 20, i)}}});
  }

  sample::ContentServer server;
  server.LimitSpeed(700 << 10);
  Publish(server, package);
  sample::WriteFiles(argv[1], ApplicationFiles(server.Url(), key, R"({"useSdk": true})"));
  std::cout << "Serving the sample game at " << server.Url() << std::endl;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max());
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
