#pragma once

#include <functional>
#include <vector>

#include "engine/java/java.h"

namespace tests {

/// A host that takes every call and answers none, for tests that need no JVM.
class RecordingJava final : public engine::Java {
 public:
  struct Call {
    std::string method;
    std::vector<engine::JavaValue> arguments;
  };

  static RecordingJava& Install();

  std::unique_ptr<engine::JavaClass> Bind(const std::string& className) override;
  int Count(const std::string& method) const;
  /// The analytics events so far, as "<name> <status>" with the name's "unity_" left off, and the description of a
  /// failure after that.
  std::vector<std::string> Events() const;

  std::vector<Call> calls;
  /// Runs inside each call, and may throw.
  std::function<void(const Call&)> onCall;
};

}  // namespace tests
