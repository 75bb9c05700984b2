#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "content/content_server.h"
#include "engine/application/application.h"
#include "engine/application/device.h"
#include "engine/core/clock.h"
#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/scene/object_builder.h"

namespace tests {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Fault = sample::ContentServer::Fault;

/// Expects a statement to throw an error whose text holds `text`.
#define EXPECT_ERROR(statement, text) \
  EXPECT_THAT([&] { statement; }, testing::ThrowsMessage<std::exception>(HasSubstr(text)))

/// A launcher in a folder of its own, whose clock and frames the test moves by hand. One to a process.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// One frame, that many seconds after the last.
  static void Step(double seconds = 0);
  /// Steps until the condition holds, and throws if it never does. The default pace leaves the network far more real
  /// time than any time-out asks for; tests that wait for retries choose a faster one.
  static void RunUntil(const std::function<bool()>& condition, double secondsPerFrame = 0.0005);

  /// Runs until an operation or a handle is done, and hands it back.
  template <class Pending>
  static Pending Await(Pending pending, double secondsPerFrame = 0.0005) {
    RunUntil([&] { return pending->IsDone(); }, secondsPerFrame);
    return pending;
  }

  static SceneObject& Build(const std::string& templateJson, const Placement& placement = {});

  /// How many log messages so far hold the text.
  int Logged(std::string_view text) const;
  std::vector<std::string> Errors() const { return _errors; }

  std::string Path(const std::string& relative) const { return _folder + "/" + relative; }
  sample::ContentServer& Server();
  /// The file names that the server was asked for since the last call.
  std::vector<std::string> RequestedFiles();

 private:
  std::string _folder;
  std::vector<std::string> _log, _errors;
  ListenerId _hook;
  std::optional<sample::ContentServer> _server;
};

/// Puts the values of a table's row into the name of its test.
struct RowName {
  std::string operator()(const auto& info) const { return info.param.name; }
};

}  // namespace tests
