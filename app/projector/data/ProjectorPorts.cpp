/*
 * Keeps one process-wide set of ports, filled from defaults and the environment on first use or by
 * setCurrent; after reset the next current() reads the environment again.
 */
#include "app/projector/data/ProjectorPorts.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<ProjectorPorts>& projectorPortsSet() {
  static std::optional<ProjectorPorts> ports;
  return ports;
}

ProjectorPorts projectorPortsFromEnvironment() {
  ProjectorPorts ports;
  if (const char* phone = std::getenv("QM_PROJECTOR_PHONE_PORT")) {
    // Text that is not a number gives 0, which the range check rejects, so 7003 stays.
    const int port = std::atoi(phone);
    if (port > 0 && port < 65536) ports.phonePort = port;
  }
  return ports;
}

}  // namespace

ProjectorPorts ProjectorPorts::current() {
  auto& set = projectorPortsSet();
  if (!set) set = projectorPortsFromEnvironment();
  return *set;
}

void ProjectorPorts::setCurrent(const ProjectorPorts& ports) { projectorPortsSet() = ports; }

void ProjectorPorts::reset() { projectorPortsSet().reset(); }
