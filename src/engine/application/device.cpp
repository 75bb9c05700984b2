#include "engine/application/device.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <fstream>

#include "engine/core/immortal.h"

namespace engine {

Device::Device() {
  utsname system{};
  ::uname(&system);
  operatingSystem = fmt::format("{} {}", system.sysname, system.release);
  model = system.machine;

  // The machine id is confidential; only a digest of it may leave the device.
  std::string machineId;
  std::ifstream("/etc/machine-id") >> machineId;
  uniqueId = fmt::format("{:016x}", std::hash<std::string>()(machineId + system.nodename));
}

Device& Device::Current() { return Immortal<Device>(); }

}  // namespace engine
