#include "engine/java/java.h"

#include "engine/core/immortal.h"
#include "engine/java/jni_java.h"

namespace engine {
namespace {

struct Installed {
  std::unique_ptr<Java> java = std::make_unique<JniJava>();
};

}  // namespace

Java& Java::Current() { return *Immortal<Installed>().java; }

void Java::Install(std::unique_ptr<Java> java) { Immortal<Installed>().java = std::move(java); }

}  // namespace engine
