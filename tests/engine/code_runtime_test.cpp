/*
 * Loads native modules through CodeRuntime and watches the log to see whether their code ran. The
 * modules log from static initializers, so an image that is refused must leave no line behind.
 */
#include "engine/code/code_runtime.h"

#include "engine/core/file.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using CodeRuntimeTest = EngineTest;

TEST_F(CodeRuntimeTest, RunsOnlyCodeThatTheApplicationsKeySigned) {
  const sample::SigningKey key;
  Application::Current().codeSigningKey = key.PublicPem();
  const std::string code = ReadFile(PROBE_MODULE);
  std::string tampered = key.Sign(code);
  // Changing one letter of the text inside the signed image leaves the code well formed but no
  // longer what the key signed.
  tampered[tampered.find("the probe's")] = 'T';

  for (const std::string& image :
       {tampered, sample::SigningKey().Sign(code), code, std::string(), key.Sign("no code")}) {
    EXPECT_ERROR(CodeRuntime::LoadAssembly("probe.dll", image), "probe.dll");
  }
  // The count covers all five refused images, so none of them got as far as its static
  // initializers.
  EXPECT_EQ(Logged("the probe has run"), 0);

  CodeRuntime::LoadAssembly("probe.dll", key.Sign(code));
  // Comes after the probe because its initializer calls ProbeAnswer, which the probe defines.
  CodeRuntime::LoadAssembly("dependent.dll", key.Sign(ReadFile(DEPENDENT_MODULE)));
  EXPECT_EQ(Logged("the probe has run"), 1);
  EXPECT_EQ(Logged("the probe's answer"), 1);
}

TEST_F(CodeRuntimeTest, NamesWhatIsWrongWithAMetadataImage) {
  for (const auto& [image, result] :
       std::map<std::string, std::string>{{R"({"module": "launcher", "interfaceVersion": 1})", "Ok"},
                                          {R"({"module": "launcher", "interfaceVersion": 2})", "VersionMismatch"},
                                          {R"({"module": "other", "interfaceVersion": 1})", "UnknownModule"},
                                          {R"({"module": "launcher"})", "MalformedImage"},
                                          {"\xff\xfe", "MalformedImage"}}) {
    EXPECT_EQ(ToString(CodeRuntime::RegisterMetadata(image)), result) << image;
  }
}

}  // namespace
}  // namespace tests
