#include "player/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>
#include <sstream>

namespace player {
namespace {

using engine::Reachability;
using engine::SystemLanguage;

SystemLanguage LanguageOfTag(const std::string& tag) {
  if (tag == "zh-Hans") return SystemLanguage::SimplifiedChinese;
  if (tag == "zh-Hant") return SystemLanguage::TraditionalChinese;
  return tag.starts_with("en") ? SystemLanguage::English : SystemLanguage::Other;
}

std::string TagOfLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string locale = std::string(value).substr(0, 5);
    if (locale == "zh_CN" || locale == "zh_SG") return "zh-Hans";
    if (locale == "zh_TW" || locale == "zh_HK" || locale == "zh_MO") return "zh-Hant";
    return locale;
  }
  return "en";
}

engine::Vec2 ParseScreen(const std::string& text) {
  constexpr int kMaxPixels = 16384;
  std::istringstream stream(text);
  int width = 0, height = 0;
  char separator = 0;
  stream >> width >> separator >> height;
  if (!stream || !stream.eof() || separator != 'x' || std::min(width, height) < 1 ||
      std::max(width, height) > kMaxPixels) {
    throw CLI::ValidationError("--screen", text + " is not a size such as 1280x720");
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
  const std::map<std::string, Reachability> networks = {
      {"local", Reachability::LocalNetwork}, {"mobile", Reachability::MobileData}, {"none", Reachability::None}};
  Options options;
  std::string language = TagOfLocale();
  std::string network = "local";

  CLI::App app("Brings a game up to date from its content server, and hands over to it.", "launcher");
  app.option_defaults()->take_last();
  app.add_option("--app", options.appFolder, "The application folder")->required()->type_name("DIR");
  app.add_option("--data", options.dataFolder, "The persistent data (default: under $XDG_DATA_HOME)")->type_name("DIR");
  app.add_flag("--headless", options.headless, "Use the terminal as the screen");
  app.add_option_function<std::string>(
         "--screen", [&](const std::string& size) { options.screen = ParseScreen(size); },
         "The screen's size in pixels")
      ->type_name("WxH");
  app.add_option("--language", language, "zh-Hans, zh-Hant or any other tag (default: the locale's)")->type_name("TAG");
  app.add_option("--network", network, "How the device is connected (default: local)")->check(CLI::IsMember(networks));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? EXIT_SUCCESS : kBadInvocation;
  }
  options.language = LanguageOfTag(language);
  options.network = networks.at(network);
  return options;
}

}  // namespace player
