#pragma once

#include <string>

// The projector's ports: the PCs' announcements (UDP 7001), the PC's link and command
// port (TCP 7003) and the phone's port for slide pushes (TCP 7003), and the address
// the phone listens on. Tests set their own; a PC software on the same machine as the
// client takes 7003 itself, so the phone's port can be moved with the environment
// variable QM_PROJECTOR_PHONE_PORT (scripts/run does). Main thread.
struct ProjectorPorts {
  int announcePort = 7001;
  int pcPort = 7003;
  int phonePort = 7003;
  std::string listenAddress = "0.0.0.0";

  static ProjectorPorts current();
  static void setCurrent(const ProjectorPorts& ports);
  static void reset();
};
