#include "support/recording_java.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/fields.h"

namespace tests {
namespace {

using namespace engine;

class Recorder final : public JavaClass, public JavaObject {
 public:
  explicit Recorder(RecordingJava& java) : _java(java) {}

  void Call(const std::string& method, JavaArguments arguments) override {
    const RecordingJava::Call call{method, arguments};
    _java.calls.push_back(call);
    if (_java.onCall) _java.onCall(call);
  }
  void CallStatic(const std::string& method, JavaArguments arguments) override { Call(method, arguments); }
  std::unique_ptr<JavaObject> CallFactory(const std::string&) override { return std::make_unique<Recorder>(_java); }
  std::unique_ptr<JavaObject> GetStaticField(const std::string&) override { return nullptr; }

 private:
  RecordingJava& _java;
};

}  // namespace

RecordingJava& RecordingJava::Install() {
  Java::Install(std::make_unique<RecordingJava>());
  return static_cast<RecordingJava&>(Java::Current());
}

std::unique_ptr<JavaClass> RecordingJava::Bind(const std::string&) { return std::make_unique<Recorder>(*this); }

int RecordingJava::Count(const std::string& method) const {
  return static_cast<int>(std::ranges::count(calls, method, &Call::method));
}

std::vector<std::string> RecordingJava::Events() const {
  std::vector<std::string> events;
  for (const Call& call : calls) {
    if (call.method != "sendEvent") continue;
    std::string& event = events.emplace_back(std::get<Text>(call.arguments[0]).value().substr(std::size("unity_") - 1));
    if (const auto& value = std::get<Text>(call.arguments[1])) {
      int status = -1;
      std::string description;
      Fields::Parse(*value, event).Read("status", status);
      Fields::Parse(*value, event).Read("desc", description);
      event += fmt::format(" {}{}{}", std::array{"Start", "Suc", "Fail"}.at(status), description.empty() ? "" : " ",
                           description);
    }
  }
  return events;
}

}  // namespace tests
