/*
 * Checks the layer through which the novel engine reads resources and configurations from a
 * package. The fixture describes a package with one tagged script and one settings file, and
 * Finish runs a provider's routine on a component, stepping frames until its value arrives. The
 * same calls are then made against a package that does not exist, where they must give empty or
 * default answers.
 */
#include "assets/novel/project_configuration_provider.h"
#include "assets/novel/vek_asset_resource_provider.h"
#include "assets/novel/vek_asset_runners.h"
#include "engine/content/texture.h"
#include "engine/novel/resource_paths.h"
#include "support/package_test.h"

namespace tests {
namespace {

struct TextConfiguration : novel::Configuration {
  // The default of 1 differs from the 5 in the settings file, so a test can tell a loaded
  // configuration from a default one.
  void Read(const Fields& fields) override { fields.Read("speed", speed); }
  int speed = 1;
};
// The package has no settings file for this type, so asking for it yields the defaults.
struct AudioConfiguration : TextConfiguration {};

class NovelTest : public PackageTest {
 protected:
  // The types are registered by name because the settings file names its type as text. Only the
  // script carries the tag that the provider looks for.
  NovelTest() {
    novel::Configuration::Register<TextConfiguration>();
    novel::Configuration::Register<AudioConfiguration>();
    source.name = "Common";
    source.bundles = {
        {.name = "scripts.bundle", .assets = {{"Assets/Scripts_Intro.txt", "once upon a time", {"Vellumar"}}}},
        {.name = "settings.bundle",
         .assets = {{"Assets/TextConfiguration.settings", R"({"type": "TextConfiguration", "speed": 5})"}}}};
  }

  // Turns a routine with a value into one without, the form StartRoutine is given here, and passes
  // the value out through the pointer, which must stay valid until the routine ends.
  template <class T>
  static Routine<> Store(Routine<T> routine, std::optional<T>* result) {
    *result = co_await std::move(routine);
  }

  template <class T>
  static T Finish(Routine<T> routine) {
    // The routine writes into this local variable, so Finish must not return before it is filled.
    std::optional<T> result;
    SceneObject::Create("runner").AddComponent<Component>().StartRoutine(Store(std::move(routine), &result));
    RunUntil([&] { return result.has_value(); });
    return *result;
  }

  const AssetType text = AssetType::Of<TextAsset>();
};

TEST_F(NovelTest, PathRules) {
  // The last two segments are joined by an underscore and earlier ones dropped. A slash at the end
  // or start counts as an empty segment, hence "b_" and "_a".
  for (const auto& [path, location] : {std::pair("a/b/c", "b_c"), {"a", "a"}, {"a/b/", "b_"}, {"/a", "_a"}}) {
    EXPECT_EQ(PackageLocationOf(path), location);
  }
  // "ab/w" would be taken for a child of "a" if only the prefix were compared, and the two files
  // in a/b must yield their folder once.
  const std::vector<std::string> paths = {"top", "a/x", "a/b/y", "a/b/z", "ab/w"};
  EXPECT_THAT(novel::ResourcePathsAtFolder(paths, "a"), ElementsAre("a/x"));
  EXPECT_THAT(novel::FolderPathsAtFolder(paths, "a"), ElementsAre("a/b"));
  EXPECT_THAT(novel::FolderPathsAtFolder(paths, ""), ElementsAre("a", "ab"));
}

TEST_F(NovelTest, ResourcesAndConfigurationsComeFromThePackage) {
  DownloadAll(StartUpdated());
  const auto provider = VekAssetProviderManager().GetProvider(VekAssetProviderSettings::VekAssetTypeName);
  // "Story" is dropped, leaving Scripts_Intro, the address of the script.
  EXPECT_TRUE(Finish(provider->ResourceExistsAsync("Story/Scripts/Intro", text)));
  EXPECT_FALSE(Finish(provider->ResourceExistsAsync("TextConfiguration", text))) << "it lacks the tag";
  EXPECT_THAT(Finish(provider->LocateResourcesAsync("Scripts_Intro", text)), ElementsAre("Scripts_Intro"));
  EXPECT_THAT(Finish(provider->LocateResourcesAsync("", text)), IsEmpty()) << "the cache answers by path alone";
  // A type that does not fit gives an empty resource, and this must not spoil the load of the same
  // path as text below.
  EXPECT_FALSE(Finish(provider->LoadResourceAsync("Scripts/Intro", AssetType::Of<Texture>())).object);

  std::vector<std::string> messages;
  provider->messageLogged.Add([&](const std::string& message) { messages.push_back(message); });
  const auto resource = Finish(provider->LoadResourceAsync("Scripts/Intro", text));
  EXPECT_EQ(dynamic_cast<TextAsset&>(*resource.object).Bytes(), "once upon a time");
  // The duration has at most three decimals and no trailing zero: 0 and 0.25 match, 0.250 does
  // not.
  EXPECT_THAT(messages, ElementsAre(testing::MatchesRegex(
                            R"(Resource `Scripts/Intro` loaded over (0|[1-9][0-9]*)(\.[0-9]{0,2}[1-9])? seconds\.)")));
  provider->UnloadResource("Scripts/Intro");
  // Unloading the resource frees its bundle at once, with no separate call to unload unused
  // assets.
  EXPECT_FALSE(Bundle::IsLoaded("scripts.bundle"));

  const ProjectConfigurationProvider configurations("Common");
  EXPECT_EQ(configurations.GetConfiguration<TextConfiguration>()->speed, 5);
  EXPECT_EQ(configurations.GetConfiguration<AudioConfiguration>()->speed, 1);
}

TEST_F(NovelTest, WithoutItsPackageEveryAnswerIsEmpty) {
  const auto provider = std::make_shared<VekAssetResourceProvider>("Missing");
  // Construction logs the missing package and does not throw, so the provider can still be asked.
  EXPECT_EQ(Logged("资源包Missing未找到"), 1);
  EXPECT_FALSE(Finish(provider->LoadResourceAsync("a/b", text)).object);
  EXPECT_FALSE(Finish(provider->ResourceExistsAsync("a/b", text)));
  EXPECT_TRUE(Finish(provider->LocateFoldersAsync("")).empty());
  EXPECT_EQ(ProjectConfigurationProvider("Missing").GetConfiguration<TextConfiguration>()->speed, 1);
}

}  // namespace
}  // namespace tests
