#pragma once

namespace engine {

/// The process's one T, made on first use and never destroyed, so that static destructors and foreign threads
/// (the JVM's) can still reach it while the process exits.
template <class T>
T& Immortal() {
  static T& instance = *new T;
  return instance;
}

}  // namespace engine
