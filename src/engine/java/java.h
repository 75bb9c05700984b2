#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <variant>

#include "engine/core/text.h"

namespace engine {

/// The JVM could not be started, something is not there, or the Java code threw.
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A Java String, null included, or a Java int. The arguments of a call decide which overload it reaches.
using JavaValue = std::variant<Text, int>;
using JavaArguments = std::initializer_list<JavaValue>;

/// A Java object, kept from Java's garbage collector for as long as this is held.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  /// Calls an instance method that returns void.
  virtual void Call(const std::string& method, JavaArguments arguments) = 0;
};

/// A Java class, kept loaded for as long as this is held.
class JavaClass {
 public:
  virtual ~JavaClass() = default;
  /// Calls a static method that returns void.
  virtual void CallStatic(const std::string& method, JavaArguments arguments) = 0;
  /// Calls a static method that takes nothing and returns an object of this class. Null for Java's null.
  virtual std::unique_ptr<JavaObject> CallFactory(const std::string& method) = 0;
  /// Reads a static field of the type Object. Null for Java's null.
  virtual std::unique_ptr<JavaObject> GetStaticField(const std::string& field) = 0;
};

/// The way to the host's Java code. Main thread only: a call from another thread throws a std::logic_error. Every
/// other failure throws a JavaError.
class Java {
 public:
  /// The launcher's own class. It has the static field `activity`, and the host sends its messages through it.
  static constexpr const char* kPlayerClass = "launcher.Player";

  /// Unless another is installed, this is a real JVM, which is loaded when the first class is bound.
  static Java& Current();
  static void Install(std::unique_ptr<Java> java);

  virtual ~Java() = default;
  /// Takes a name such as "java.lang.String".
  virtual std::unique_ptr<JavaClass> Bind(const std::string& className) = 0;
};

}  // namespace engine
