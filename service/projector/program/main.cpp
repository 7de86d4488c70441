// projector-receiver: the projection PC on this machine. Listens on 127.0.0.1 (port
// 7003 unless --port), announces itself to 127.0.0.1:7001 every second (--announce-port)
// and, with --picture FILE, writes the mirrored screen there after every frame.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "service/projector/ProjectorReceiver.h"

namespace {
volatile std::sig_atomic_t gReceiverStop = 0;
void onReceiverSignal(int) { gReceiverStop = 1; }
}  // namespace

int main(int argc, char** argv) {
  // A thread per connection: without a cap glibc gives many of them a malloc arena of
  // their own, and 1,000 stalled peers then hold some 60 MiB of half-used arenas.
  mallopt(M_ARENA_MAX, 2);
  ProjectorReceiver::Options options;
  std::string picturePath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--port") options.port = std::atoi(value.c_str());
    else if (flag == "--announce-port") options.announcePort = std::atoi(value.c_str());
    else if (flag == "--phone-port") options.phonePort = std::atoi(value.c_str());
    else if (flag == "--name") options.name = value;
    else if (flag == "--picture") picturePath = value;
  }
  ProjectorReceiver receiver(options);
  if (!receiver.start()) {
    std::fprintf(stderr, "projector-receiver: cannot listen on port %d\n", options.port);
    return 1;
  }
  std::signal(SIGINT, onReceiverSignal);
  std::signal(SIGTERM, onReceiverSignal);
  std::printf("projector-receiver listening on 127.0.0.1:%d\n", receiver.port());
  std::fflush(stdout);
  int shownFrames = 0;
  while (!gReceiverStop) {
    receiver.announce();
    receiver.waitFor([&](const ProjectorReceiver::Counts& c) { return c.frames != shownFrames; }, 1.0);
    const int frames = receiver.counts().frames;
    if (!picturePath.empty() && frames != shownFrames) receiver.writePicture(picturePath);
    shownFrames = frames;
  }
  receiver.stop();
  return 0;
}
