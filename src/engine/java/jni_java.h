#pragma once

#include "engine/java/java.h"

namespace engine {

/// Java through JNI. The JVM is that of JAVA_HOME, or else the one the launcher was built with; its class path is
/// launcher.jar beside this library, then the application's. Once started it stays for the life of the process; if it
/// fails to start, it is not tried again, and every Bind fails.
class JniJava final : public Java {
 public:
  std::unique_ptr<JavaClass> Bind(const std::string& className) override;
};

}  // namespace engine
